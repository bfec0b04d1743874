#include "sim/lockstep.h"

#include "platform/net/http.h"
#include "sim/bridge_emulator.h"

namespace arhome::sim {

struct Lockstep::State {
  Engine* engine;
  BridgeEmulator* bridge;
  bool allSettled = true;

  void Settle() {
    if (!engine) return;
    HttpClient& http = engine->Service<HttpClient>();
    const bool ok = http.Settle([this](int port) { return bridge && bridge->Holds(port); }, kSettleLimitMs);
    allSettled = allSettled && ok;
  }
};

Lockstep::Lockstep(Engine& engine, BridgeEmulator* bridge) : m_state(std::make_shared<State>(State{&engine, bridge})) {
  engine.Service<HttpClient>().SetLockstep(true);
  if (bridge) {
    bridge->SetClock(engine.time().unscaledTime);
    bridge->ReleaseDue();
  }
  // Frame begin: what changed between frames settles before any component runs, and
  // requests that arrive during the frame are stamped with its time. Frame end: held
  // answers now due go out, and the frame's requests get their answers.
  std::weak_ptr<State> weak = m_state;
  engine.AddHook(Phase::FrameBegin, [weak] {
    auto s = weak.lock();
    if (!s || !s->engine) return;
    s->Settle();
    if (s->bridge) s->bridge->SetClock(s->engine->time().unscaledTime);
  });
  engine.AddHook(Phase::FrameEnd, [weak] {
    auto s = weak.lock();
    if (!s || !s->engine) return;
    if (s->bridge) s->bridge->ReleaseDue();
    s->Settle();
  });
}

Lockstep::~Lockstep() {
  if (m_state->engine) m_state->engine->Service<HttpClient>().SetLockstep(false);
  m_state->engine = nullptr;
}

bool Lockstep::Drain(double dt, int maxFrames) {
  HttpClient& http = m_state->engine->Service<HttpClient>();
  for (int i = 0; i < maxFrames && http.inFlight() > 0; ++i) m_state->engine->Step(dt);
  return http.inFlight() == 0;
}

bool Lockstep::allSettled() const { return m_state->allSettled; }

}  // namespace arhome::sim
