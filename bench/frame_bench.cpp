// The engine's frame loop: per-frame component calls and routine resumption.

#include <benchmark/benchmark.h>

#include <string>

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
  void Start() override { StartCoroutine(Loop()); }
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++resumes;
    }
  }
};

// 1,000 objects with two components each whose Update does trivial work.
void BM_ComponentUpdate(benchmark::State& state) {
  Engine engine;
  constexpr int kObjects = 1000;
  for (int i = 0; i < kObjects; ++i) {
    GameObject& o = engine.CreateObject("Object" + std::to_string(i));
    o.AddComponent<Counter>();
    o.AddComponent<Counter>();
  }
  engine.Step(kDt);  // start steps
  bench::TimeFrames(state, 2.0 * kObjects, [&] { engine.Step(kDt); });
}
BENCHMARK(BM_ComponentUpdate);

// 1,000 routines, each waiting for the next frame in a loop.
void BM_RoutineNextFrame(benchmark::State& state) {
  Engine engine;
  constexpr int kRoutines = 1000;
  for (int i = 0; i < kRoutines; ++i) engine.CreateObject("Object" + std::to_string(i)).AddComponent<Waiter>();
  engine.Step(kDt);  // start steps start the routines
  bench::TimeFrames(state, kRoutines, [&] { engine.Step(kDt); });
}
BENCHMARK(BM_RoutineNextFrame);

// The frame with nothing in it, for reference.
void BM_EmptyFrame(benchmark::State& state) {
  Engine engine;
  bench::TimeFrames(state, 1, [&] { engine.Step(kDt); });
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
}  // namespace arhome
