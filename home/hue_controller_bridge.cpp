// Light controller: the light bridge client. Each SetLightColor is one PUT of one
// light state, owned by one routine on the controller; nothing is queued or retried.

#include "home/bridge_address.h"
#include "home/hue_controller.h"
#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/io/json.h"
#include "platform/net/http.h"
#include "platform/ui/ui.h"

namespace arhome::home {

namespace {

// The bridge answers a wrong key or an unknown light with status 200 and a list of
// error objects; their descriptions, or none when the answer reports no error.
std::vector<std::string> BridgeErrors(const std::string& answer) {
  std::vector<std::string> out;
  Json j = Json::parse(answer, nullptr, /*allow_exceptions=*/false);
  if (!j.is_array()) return out;
  for (const Json& item : j) {
    if (!item.is_object()) continue;
    auto e = item.find("error");
    if (e == item.end()) continue;
    if (e->is_object() && e->contains("description") && (*e)["description"].is_string())
      out.push_back((*e)["description"].get<std::string>());
    else
      out.push_back(e->dump());
  }
  return out;
}

}  // namespace

void HueController::SetLightColor(int lightID1, int newHue, int newSaturation, int newBrightness) {
  huevalue->SetText(fmt::Int(newHue));
  std::string body = "{\"on\":true, \"bri\":" + fmt::Int(newBrightness) + ", \"hue\":" + fmt::Int(newHue) +
                     ", \"sat\":" + fmt::Int(newSaturation) + "}";
  std::string endpoint = "/lights/" + fmt::Int(lightID1) + "/state";
  StartCoroutine(SendHueRequest(std::move(endpoint), "PUT", std::move(body)));
}

void HueController::ReportFailure(const std::string& error) {
  huevalue2->SetText(fmt::Int(hue));
  log().Error("Error sending Hue request: " + fmt::Redact(error, huekey));
}

Routine HueController::SendHueRequest(std::string apiEndpoint, std::string method, std::string jsonData) {
  if (!IsBridgeAddress(hueip)) {
    ReportFailure("the bridge address (hueip in housepos.json) is empty or not a host name or address");
    co_return;
  }
  if (!IsBridgeKey(huekey)) {
    ReportFailure("the bridge key (huekey in housepos.json) is empty or holds characters that are not URL-safe");
    co_return;
  }
  const std::string address = hueApiBaseUrl + apiEndpoint;
  log().Info(fmt::Redact(address, huekey) + "apiUrl");

  auto request = std::make_unique<HttpRequest>(engine(), address, method);
  request->SetBody(jsonData);
  request->SetRequestHeader("Content-Type", "application/json");
  request->SetTimeout(requestTimeout);
  request->AddRedaction(huekey);
  co_await request->Send();

  if (request->result() != HttpResult::Success) {
    ReportFailure(request->error());
    co_return;
  }
  std::vector<std::string> bridgeErrors = BridgeErrors(request->text());
  if (!bridgeErrors.empty()) {
    std::string joined;
    for (auto& e : bridgeErrors) joined += (joined.empty() ? "" : "; ") + e;
    ReportFailure(joined);
    co_return;
  }
  huevalue3->SetText(fmt::Int(hue));
  log().Info("Hue request successful! Response: " + fmt::Redact(request->text(), huekey));
}

}  // namespace arhome::home
