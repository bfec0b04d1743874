#include "tests/support/engine_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace arhome {

namespace fs = std::filesystem;

EngineFixture::TempFolder::TempFolder() {
  std::string tmpl = (fs::temp_directory_path() / "arhome-test-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot create a temporary data folder");
  path = tmpl;
}

EngineFixture::TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path, ec);
}

EngineFixture::EngineFixture() { engine.Service<AppData>().persistentDataPath = dataDir; }

void EngineFixture::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) engine.Step(dt);
}

bool EngineFixture::StepUntil(const std::function<bool()>& done, int maxFrames, double dt) {
  HttpClient& http = engine.Service<HttpClient>();
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    http.WaitForActivity(kHttpWaitMs);
    engine.Step(dt);
  }
  return done();
}

void BridgeFixture::SetUp() {
  m_bridge = std::make_unique<sim::BridgeEmulator>(bridgeKey, bridgeLights);
  ASSERT_TRUE(m_bridge->Start()) << "the loopback bridge could not listen";
}

void BridgeFixture::TearDown() {
  if (m_bridge) m_bridge->Stop();
}

std::string BridgeFixture::BridgeBaseUrl() const { return "http://" + m_bridge->address() + "/api/" + bridgeKey; }

}  // namespace arhome
