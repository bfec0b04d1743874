#pragma once
// The shared test fixture: an engine with a fresh data folder, frame stepping with a
// fixed dt, and (BridgeFixture) a loopback light bridge on a free port.
//
//   class MyTest : public BridgeFixture {};
//   TEST_F(MyTest, Sends) { ...; ASSERT_TRUE(StepUntil([&] { return bridge().RequestCount() == 2; })); }

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "sim/bridge_emulator.h"

namespace arhome {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60;
  // How long StepUntil waits for HTTP activity between two frames, in milliseconds.
  static constexpr int kHttpWaitMs = 10;

  // Sets the fresh data folder as the engine's AppData path.
  EngineFixture();

 private:
  // A fresh, empty folder, removed after the engine is gone (its components may still
  // write while they are destroyed).
  struct TempFolder {
    TempFolder();
    ~TempFolder();
    std::string path;
  } m_folder;

 protected:
  Engine engine;
  const std::string dataDir = m_folder.path;

  Log& log() { return engine.log(); }

  void Step(int frames = 1, double dt = kDt);
  // Step(0.25) would silently run no frame at all; use Step(1, 0.25) or engine.Step(0.25).
  void Step(double) = delete;
  // Steps frames until `done` holds, waiting for HTTP activity between frames; false
  // when it still does not hold after `maxFrames` frames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600, double dt = kDt);
};

class BridgeFixture : public EngineFixture {
 protected:
  // Set these in a derived fixture's constructor to change the bridge before it starts
  // (a derived SetUp must call BridgeFixture::SetUp first).
  std::string bridgeKey = "testkey";
  std::vector<int> bridgeLights{2, 4};

  void SetUp() override;
  void TearDown() override;

  sim::BridgeEmulator& bridge() { return *m_bridge; }
  // "http://127.0.0.1:<port>/api/<key>", the base address of the bridge's calls.
  std::string BridgeBaseUrl() const;

 private:
  std::unique_ptr<sim::BridgeEmulator> m_bridge;
};

}  // namespace arhome
