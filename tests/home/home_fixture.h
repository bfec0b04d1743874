#pragma once
// A home scene (loader, light controller, panel and picture content) against the
// loopback bridge, with helpers to write the configuration file and to wait for
// the controller's light requests to finish.

#include <fstream>
#include <string>
#include <vector>

#include "platform/io/files.h"
#include "platform/xr/driver/driver.h"
#include "platform/xr/xr.h"
#include "sim/home_scene.h"
#include "tests/support/engine_fixture.h"

namespace arhome {

inline std::string ConfigText(const std::string& hueip, const std::string& huekey,
                              const std::string& lightids = "[2,4]", int startlightstrenth = 35000,
                              int brightless = 178) {
  return R"({"offset":{"x":1.3,"y":0.0,"z":0.0},"lightids":)" + lightids + R"(,"startlightstrenth":)" +
         std::to_string(startlightstrenth) + R"(,"brightless":)" + std::to_string(brightless) +
         R"(,"isstartthirdeye":false,"hueip":")" + hueip + R"(","huekey":")" + huekey + R"("})";
}

class HomeFixture : public BridgeFixture {
 protected:
  std::string ConfigPath() const { return PathJoin(dataDir, "housepos.json"); }

  void WriteConfig(const std::string& text) { std::ofstream(ConfigPath(), std::ios::binary) << text; }
  // A configuration that points at the loopback bridge.
  void WriteBridgeConfig(const std::string& lightids = "[2,4]", int startlightstrenth = 35000, int brightless = 178) {
    WriteConfig(ConfigText(bridge().address(), bridgeKey, lightids, startlightstrenth, brightless));
  }

  // Loads the home scene; its components are created at once and start in the next frame.
  void LoadHome() {
    engine.RegisterScene("Home", [this](Engine& e) {
      xr::Driver(e).BuildRig();
      home = sim::BuildHomeScene(e);
    });
    engine.LoadScene("Home");
  }

  xr::Runtime& runtime() { return m_driver.runtime(); }
  xr::Driver& driver() { return m_driver; }
  home::HueController& controller() { return *home.controller; }

  // Lines that end a light request, whatever its outcome.
  std::size_t Finished() const {
    std::size_t n = 0;
    for (auto& e : const_cast<HomeFixture*>(this)->log().Entries())
      if (e.text.rfind("Hue request successful! Response: ", 0) == 0 ||
          e.text.rfind("Error sending Hue request: ", 0) == 0)
        ++n;
    return n;
  }
  // Steps until `n` light requests have finished.
  bool WaitFinished(std::size_t n) {
    return StepUntil([&] { return Finished() >= n; });
  }

  std::vector<std::string> Bodies() const {
    std::vector<std::string> out;
    for (auto& r : const_cast<HomeFixture*>(this)->bridge().Requests()) out.push_back(r.body);
    return out;
  }
  // The light ids in the order the controller sent them ("...lights/<id>/stateapiUrl").
  std::vector<int> SentIds() {
    std::vector<int> ids;
    for (auto& e : log().Entries()) {
      const std::string& t = e.text;
      const std::string tail = "/stateapiUrl";
      if (t.size() < tail.size() || t.compare(t.size() - tail.size(), tail.size(), tail) != 0) continue;
      auto at = t.rfind("/lights/");
      ids.push_back(std::stoi(t.substr(at + 8)));
    }
    return ids;
  }

  sim::HomeScene home;

 private:
  xr::Driver m_driver{engine};
};

}  // namespace arhome
