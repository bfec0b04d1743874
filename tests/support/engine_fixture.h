#pragma once
// The shared test fixture: an engine with a fresh data folder, frame stepping with a
// fixed dt, objects built as a scene builds them, and (BridgeFixture) a loopback light
// bridge on a free port.
//
//   class MyTest : public BridgeFixture {};
//   TEST_F(MyTest, Sends) { ...; ASSERT_TRUE(StepUntil([&] { return bridge().RequestCount() == 2; })); }
//
// Frames run in lockstep with HTTP, as in the simulator (sim/lockstep.h): a request
// sent in one frame has reached its peer when the frame ends and its answer arrives
// in the next frame, unless the bridge's delay fault holds it; that delay and the
// requests' time limits count the engine's unscaled time. So what a test sees of a
// request is fixed by the frames it steps, and Drain() gives every request in flight
// its end, after which "nothing was sent" or "nothing more arrived" is final.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "sim/bridge_emulator.h"
#include "sim/lockstep.h"

namespace arhome {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60;

  // Sets the fresh data folder as the engine's AppData path.
  EngineFixture();
  // Fails the test when a peer left frames out of lockstep (it did not answer at all).
  void TearDown() override;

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
  // Steps frames until `done` holds; false when it still does not hold after
  // `maxFrames` frames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600, double dt = kDt);
  // Steps frames until no request is in flight, so that each has had its end (its
  // answer, its failure or its time-out); false when some are still in flight after
  // `maxFrames` frames.
  bool Drain(int maxFrames = 6000, double dt = kDt);

  // Keeps the frames in lockstep with `bridge` (none: with whatever peer answers).
  void LockstepWith(sim::BridgeEmulator* bridge);

  // Creates the object inactive, lets `setUp` add and set its components, then activates
  // it: the creation steps run with the settings in place, as they do in a scene.
  template <class F>
  GameObject& Build(const std::string& name, Transform* parent, F&& setUp) {
    GameObject& o = engine.CreateObject(name, parent);
    o.SetActive(false);
    setUp(o);
    o.SetActive(true);
    return o;
  }

 private:
  std::optional<sim::Lockstep> m_lockstep;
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
