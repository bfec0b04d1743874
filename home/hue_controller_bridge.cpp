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

// The bridge reports a wrong key or an unknown light inside a 200 answer: as a list
// whose entries are {"success":{...}} or {"error":{...}} in any mix and order, or as
// one bare {"error":{...}}. The errors' descriptions (the whole error value when it
// has none), or none when the answer reports no error.
std::vector<std::string> BridgeErrors(const Json& answer) {
  std::vector<std::string> out;
  auto read = [&out](const Json& entry) {
    if (!entry.is_object()) return;
    auto e = entry.find("error");
    if (e == entry.end()) return;
    if (e->is_object() && e->contains("description") && (*e)["description"].is_string())
      out.push_back((*e)["description"].get<std::string>());
    else
      out.push_back(DumpCompact(*e));
  };
  if (answer.is_array())
    for (const Json& entry : answer) read(entry);
  else
    read(answer);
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

std::string HueController::MaskedAddress(const std::string& address) const {
  // Only the key's own segment is masked: a short key may also stand in the host, the
  // port or the light's path, which must read as they are.
  const std::string keyed = "http://" + hueip + "/api/" + huekey;
  if (address.starts_with(keyed) && (address.size() == keyed.size() || address[keyed.size()] == '/'))
    return address.substr(0, keyed.size() - huekey.size()) + "***" + address.substr(keyed.size());
  return fmt::Redact(address, huekey);
}

void HueController::ReportFailure(const std::string& error) {
  huevalue2->SetText(fmt::Int(hue));
  log().Error("Error sending Hue request: " + fmt::Redact(error, huekey));
}

Routine HueController::SendHueRequest(std::string apiEndpoint, std::string method, std::string jsonData) {
  if (!IsBridgeAddress(hueip)) {
    ReportFailure("the bridge address (hueip in housepos.json) is empty, longer than " +
                  std::to_string(kMaxHostNameLength) + " characters or not a host name or address");
    co_return;
  }
  if (!IsBridgeKey(huekey)) {
    ReportFailure("the bridge key (huekey in housepos.json) is empty, longer than " +
                  std::to_string(kMaxBridgeKeyLength) + " characters or holds characters that are not URL-safe");
    co_return;
  }
  const std::string address = hueApiBaseUrl + apiEndpoint;
  log().Info(MaskedAddress(address) + "apiUrl");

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
  // An answer that is not JSON is a success (the bridge's answer is not inspected
  // beyond its errors); one nested too deep to read is not.
  JsonError why = JsonError::None;
  const std::optional<Json> answer = ParseJson(request->text(), &why);
  if (why == JsonError::TooDeep) {
    ReportFailure("the bridge's answer " + Describe(why));
    co_return;
  }
  const std::vector<std::string> bridgeErrors = answer ? BridgeErrors(*answer) : std::vector<std::string>();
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
