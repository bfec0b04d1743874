// Scene unload and engine teardown: a scene of many objects destroyed at once.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_util.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace arhome {
namespace {

constexpr double kDt = 1.0 / 60;

struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += 1; }
};

struct Blinker : Component {
  void Start() override { StartCoroutine(Loop()); }
  Routine Loop() {
    for (;;) co_await WaitForSeconds(0.5f);
  }
};

// `n` objects as groups of ten: a root with a collider, a per-frame component and a
// routine, and nine children with a per-frame component each.
void BuildScene(Engine& e, int n) {
  for (int i = 0; i < n / 10; ++i) {
    GameObject& root = e.CreateObject("Group" + std::to_string(i));
    root.AddComponent<BoxCollider>();
    root.AddComponent<Spinner>();
    root.AddComponent<Blinker>();
    for (int j = 0; j < 9; ++j) e.CreateObject("Item" + std::to_string(j), &root.transform()).AddComponent<Spinner>();
  }
}

void Report(benchmark::State& state, std::chrono::nanoseconds total, int n) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["ms_per_run"] = static_cast<double>(total.count()) / runs / 1e6;
  state.counters["ns_per_object"] = static_cast<double>(total.count()) / runs / n;
}

// Loading another scene destroys every object of the current one.
void BM_SceneUnload(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine;
  engine.RegisterScene("Big", [n](Engine& e) { BuildScene(e, n); });
  engine.RegisterScene("Empty", [](Engine&) {});
  std::chrono::nanoseconds total{0};
  for (auto _ : state) {
    engine.LoadScene("Big");
    engine.Step(kDt);  // start steps: the routines run
    auto t0 = bench::Clock::now();
    engine.LoadScene("Empty");
    total += bench::Clock::now() - t0;
  }
  Report(state, total, n);
}
BENCHMARK(BM_SceneUnload)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The engine's destructor with a scene loaded.
void BM_EngineTeardown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::chrono::nanoseconds total{0};
  for (auto _ : state) {
    auto engine = std::make_unique<Engine>();
    engine->RegisterScene("Big", [n](Engine& e) { BuildScene(e, n); });
    engine->LoadScene("Big");
    engine->Step(kDt);
    auto t0 = bench::Clock::now();
    engine.reset();
    total += bench::Clock::now() - t0;
  }
  Report(state, total, n);
}
BENCHMARK(BM_EngineTeardown)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arhome
