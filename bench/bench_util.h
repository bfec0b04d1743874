#pragma once
// Frame timing for the benchmarks: runs `frame` once per benchmark iteration and
// reports the cost per item (component call, tween, routine) in nanoseconds. The
// side-by-side form also runs a peer (a bare virtual call, a bare coroutine resume,
// another tween library) on the same items in the same iteration, and reports its
// cost per item and the ratio, so that both see the same machine at the same moment.

#include <benchmark/benchmark.h>

#include <chrono>

namespace arhome::bench {

using Clock = std::chrono::steady_clock;

template <class F>
void TimeFrames(benchmark::State& state, double itemsPerFrame, F&& frame) {
  std::chrono::nanoseconds total{0};
  for (auto _ : state) {
    auto t0 = Clock::now();
    frame();
    total += Clock::now() - t0;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["ns_per_item"] = static_cast<double>(total.count()) / (frames * itemsPerFrame);
  state.counters["items"] = itemsPerFrame;
}

// ns_per_item: ours; peer_ns_per_item: the peer's; x_peer: ours over the peer's.
template <class F, class P>
void TimeSideBySide(benchmark::State& state, double itemsPerFrame, F&& frame, P&& peer) {
  std::chrono::nanoseconds ours{0}, theirs{0};
  for (auto _ : state) {
    auto t0 = Clock::now();
    frame();
    auto t1 = Clock::now();
    peer();
    theirs += Clock::now() - t1;
    ours += t1 - t0;
  }
  const double items = static_cast<double>(state.iterations()) * itemsPerFrame;
  const double a = static_cast<double>(ours.count()) / items;
  const double b = static_cast<double>(theirs.count()) / items;
  state.counters["ns_per_item"] = a;
  state.counters["peer_ns_per_item"] = b;
  state.counters["x_peer"] = b > 0 ? a / b : 0;
  state.counters["items"] = itemsPerFrame;
}

}  // namespace arhome::bench
