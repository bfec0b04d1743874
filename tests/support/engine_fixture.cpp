/*
 * Gives a test its own engine on a temporary data folder and runs frames on demand, with a
 * Lockstep object tying them to HTTP traffic. The constructor sets the path and installs a
 * Lockstep without a bridge; BridgeFixture starts a bridge and swaps in a Lockstep bound to it.
 * Teardown judges that Lockstep first, then stops the bridge and unbinds it.
 */
#include "tests/support/engine_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace arhome {

namespace fs = std::filesystem;

EngineFixture::TempFolder::TempFolder() {
  std::string tmpl = (fs::temp_directory_path() / "arhome-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so tmpl names the real folder afterwards.
  if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot create a temporary data folder");
  path = tmpl;
}

EngineFixture::TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path, ec);
}

EngineFixture::EngineFixture() {
  engine.Service<AppData>().persistentDataPath = dataDir;
  LockstepWith(nullptr);
}

void EngineFixture::TearDown() {
  EXPECT_TRUE(m_lockstep->allSettled()) << "a request's peer did not answer within " << sim::Lockstep::kSettleLimitMs
                                        << " ms of real time, so the frames were not in lockstep";
}

void EngineFixture::LockstepWith(sim::BridgeEmulator* bridge) {
  m_lockstep.reset();
  m_lockstep.emplace(engine, bridge);
}

void EngineFixture::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) engine.Step(dt);
}

bool EngineFixture::StepUntil(const std::function<bool()>& done, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames; ++i) {
    // Checked before each step, so a condition that already holds costs no frame.
    if (done()) return true;
    engine.Step(dt);
  }
  return done();
}

bool EngineFixture::Drain(int maxFrames, double dt) { return m_lockstep->Drain(dt, maxFrames); }

void BridgeFixture::SetUp() {
  m_bridge = std::make_unique<sim::BridgeEmulator>(bridgeKey, bridgeLights);
  ASSERT_TRUE(m_bridge->Start()) << "the loopback bridge could not listen";
  LockstepWith(m_bridge.get());
}

void BridgeFixture::TearDown() {
  EngineFixture::TearDown();
  if (m_bridge) m_bridge->Stop();
  LockstepWith(nullptr);  // the bridge goes before the engine
}

std::string BridgeFixture::BridgeBaseUrl() const { return "http://" + m_bridge->address() + "/api/" + bridgeKey; }

}  // namespace arhome
