// One layout pass of a flexible grid of 100 children (counts, cell size and the
// placement of every child), as the UI runs it every frame.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_util.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "widgets/layout/layout_groups.h"

namespace arhome {
namespace {

void BM_FlexibleGridLayoutPass(benchmark::State& state) {
  Engine engine;
  GameObject& panel = engine.CreateObject("Panel");
  panel.AddComponent<RectTransform>().sizeDelta = {1200, 900};
  auto& grid = panel.AddComponent<widgets::FlexiableGridLayout>();
  grid.padding = {10, 10, 10, 10};
  grid.spacing = {8, 8};
  grid.childAlignment = TextAnchor::MiddleCenter;
  constexpr int kChildren = 100;
  for (int i = 0; i < kChildren; ++i)
    engine.CreateObject("Item " + std::to_string(i), &panel.transform()).AddComponent<RectTransform>();
  auto& ui = engine.Service<UiRegistry>();
  ui.RunLayoutPass();
  bench::TimeFrames(state, kChildren, [&] { ui.RunLayoutPass(); });
}
BENCHMARK(BM_FlexibleGridLayoutPass);

}  // namespace
}  // namespace arhome
