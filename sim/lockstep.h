#pragma once
// Frames in lockstep with an in-process light bridge (the simulator's and the tests'
// loopback emulator): a request sent in one frame is answered before the next frame
// starts, unless the bridge's delay fault holds it, and that delay and every
// request's time limit count the engine's unscaled time. So a session's timeline is
// the same on every run and machine, and a frame's requests have a defined end.
//
//   Lockstep lockstep(engine, &bridge);
//   engine.Step(1.0 / 60);   // settles before and after the frame
//   lockstep.Drain(1.0 / 60);
//
// It hooks into the engine's frame begin and end, so every Engine::Step runs in
// lockstep while it lives. Without a bridge, every request in flight is answered
// (or fails) before the next frame.

#include <memory>

#include "platform/core/engine.h"

namespace arhome::sim {

class BridgeEmulator;

class Lockstep {
 public:
  // How long one settle waits for a peer, in real time, before it gives up: far
  // more than a loopback answer takes, so only a peer that hangs reaches it.
  static constexpr int kSettleLimitMs = 5000;

  // The engine and `bridge` (may be none) must outlive this object.
  Lockstep(Engine& engine, BridgeEmulator* bridge);
  Lockstep(const Lockstep&) = delete;
  Lockstep& operator=(const Lockstep&) = delete;
  ~Lockstep();

  // Steps frames of `dt` until no request is in flight; false when some still are
  // after `maxFrames` frames.
  bool Drain(double dt, int maxFrames = 6000);
  // False once a settle gave up on a peer that did not answer in kSettleLimitMs.
  bool allSettled() const;

 private:
  struct State;
  std::shared_ptr<State> m_state;  // shared with the engine's hooks, which outlive this
};

}  // namespace arhome::sim
