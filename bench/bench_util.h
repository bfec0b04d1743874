#pragma once
// Frame timing for the benchmarks: runs `frame` once per benchmark iteration and
// reports the cost per item (component call, tween, routine) in nanoseconds.

#include <benchmark/benchmark.h>

#include <chrono>

namespace arhome::bench {

template <class F>
void TimeFrames(benchmark::State& state, double itemsPerFrame, F&& frame) {
  std::chrono::nanoseconds total{0};
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    total += std::chrono::steady_clock::now() - t0;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["ns_per_item"] = static_cast<double>(total.count()) / (frames * itemsPerFrame);
  state.counters["items"] = itemsPerFrame;
}

}  // namespace arhome::bench
