// The engine's frame loop: per-frame component calls and routine resumption, each
// beside its floor (a bare virtual call on the same components in the same order, a
// bare coroutine resume).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <coroutine>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "platform/core/engine.h"

namespace arhome {
namespace {

constexpr double kDt = 1.0 / 60;

struct Counter : Component {
  int frames = 0;
  void Update() override { ++frames; }
};

struct Waiter : Component {
  int resumes = 0;
  int bareResumes = 0;  // the peer's count, on the same component
  void Start() override { StartCoroutine(Loop()); }
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++resumes;
    }
  }
};

struct Sleeper : Component {
  void Start() override { StartCoroutine(Loop()); }
  Routine Loop() {
    for (;;) co_await WaitForSeconds(3600);
  }
};

// The peer of a per-frame step: the same virtual call on the same components, in the
// engine's order, with nothing around it.
void CallEach(const std::vector<Component*>& comps) {
  for (Component* c : comps) c->Update();
  benchmark::ClobberMemory();
}

// 1,000 objects with two components each whose Update does trivial work.
void BM_ComponentUpdate(benchmark::State& state) {
  Engine engine;
  constexpr int kObjects = 1000;
  std::vector<Component*> comps;
  for (int i = 0; i < kObjects; ++i) {
    GameObject& o = engine.CreateObject("Object" + std::to_string(i));
    comps.push_back(&o.AddComponent<Counter>());
    comps.push_back(&o.AddComponent<Counter>());
  }
  engine.Step(kDt);  // start steps
  bench::TimeSideBySide(
      state, 2.0 * kObjects, [&] { engine.Step(kDt); }, [&] { CallEach(comps); });
}
BENCHMARK(BM_ComponentUpdate);

// 100,000 objects made first, then one component added to each in shuffled order, as
// components come and go over a long session: the engine calls them in creation order,
// so consecutive calls land on objects far apart in memory.
void BM_ComponentUpdateShuffled(benchmark::State& state) {
  Engine engine;
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<GameObject*> objects;
  objects.reserve(n);
  for (std::size_t i = 0; i < n; ++i) objects.push_back(&engine.CreateObject("Object" + std::to_string(i)));
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::shuffle(order.begin(), order.end(), std::mt19937(12345));
  std::vector<Component*> comps;
  comps.reserve(n);
  for (std::size_t i : order) comps.push_back(&objects[i]->AddComponent<Counter>());
  engine.Step(kDt);
  bench::TimeSideBySide(
      state, static_cast<double>(n), [&] { engine.Step(kDt); }, [&] { CallEach(comps); });
}
BENCHMARK(BM_ComponentUpdateShuffled)->Arg(100000);

// A coroutine and nothing else: resumed, it counts and suspends again.
struct BareTask {
  struct promise_type {
    BareTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> h;
};

BareTask BareLoop(int& resumes) {
  for (;;) {
    co_await std::suspend_always{};
    ++resumes;
  }
}

// 1,000 routines, each waiting for the next frame in a loop, beside 1,000 bare
// coroutines resumed in a loop that count on the same components.
void BM_RoutineNextFrame(benchmark::State& state) {
  Engine engine;
  constexpr int kRoutines = 1000;
  std::vector<Waiter*> waiters;
  for (int i = 0; i < kRoutines; ++i)
    waiters.push_back(&engine.CreateObject("Object" + std::to_string(i)).AddComponent<Waiter>());
  engine.Step(kDt);  // start steps start the routines
  std::vector<std::coroutine_handle<>> bare;
  for (Waiter* w : waiters) bare.push_back(BareLoop(w->bareResumes).h);
  bench::TimeSideBySide(
      state, kRoutines, [&] { engine.Step(kDt); },
      [&] {
        for (auto h : bare) h.resume();
        benchmark::ClobberMemory();
      });
  for (auto h : bare) h.destroy();
}
BENCHMARK(BM_RoutineNextFrame);

// 10,000 routines asleep for an hour: what each costs a frame while it sleeps.
void BM_RoutineSleeping(benchmark::State& state) {
  Engine engine;
  constexpr int kRoutines = 10000;
  for (int i = 0; i < kRoutines; ++i) engine.CreateObject("Object" + std::to_string(i)).AddComponent<Sleeper>();
  engine.Step(kDt);
  bench::TimeFrames(state, kRoutines, [&] { engine.Step(kDt); });
}
BENCHMARK(BM_RoutineSleeping);

// The frame with nothing in it, for reference.
void BM_EmptyFrame(benchmark::State& state) {
  Engine engine;
  bench::TimeFrames(state, 1, [&] { engine.Step(kDt); });
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
}  // namespace arhome
