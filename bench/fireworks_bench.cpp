// The fireworks' audio analysis: what one frame of the show reads and computes from
// the music (256 + 1024 output samples, a 1024-bin Blackman-Harris spectrum of 2048,
// the loudness, the zero-crossing rate and the tempo figure), beside its parts and
// against the frame time of a 90 Hz headset.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_util.h"
#include "platform/core/engine.h"
#include "platform/media/media.h"
#include "widgets/effects/fireworks_controller.h"

namespace arhome {
namespace {

constexpr double kDt = 1.0 / 90;
constexpr double kFrameBudgetNs = 1e9 / 90;

// A show on a playing noise clip, one second in.
struct Show {
  Engine engine;
  AudioSource* source = nullptr;
  widgets::FireworksController* show = nullptr;

  Show() {
    engine.log().SetKeepEntries(false);
    GameObject& point = engine.CreateObject("LaunchPoint");
    GameObject& music = engine.CreateObject("Music");
    source = &music.AddComponent<AudioSource>();
    source->clip = AudioClip::Noise("noise", 10, 0.3f);
    source->loop = true;
    source->Play();
    show = &music.AddComponent<widgets::FireworksController>();
    show->launchPoint = &point.transform();
    show->fireworksPrefab0 = engine.CreateTemplate("Firework");
    show->fireworksPrefab1 = engine.CreateTemplate("ChangeFirework");
    show->mlight = engine.CreateObject("Light").AddComponent<Light>();
    show->animator = engine.CreateObject("Stage").AddComponent<Animator>();
    for (int i = 0; i < 90; ++i) engine.Step(kDt);
  }
};

// The frame's cost as a share of a 90 Hz frame, in percent.
void ReportShare(benchmark::State& state) {
  state.counters["pct_of_90Hz_frame"] = state.counters["ns_per_item"].value / kFrameBudgetNs * 100;
}

// The three figures of one frame, as the show's step computes them.
void BM_FireworksAnalysis(benchmark::State& state) {
  Show s;
  bench::TimeFrames(state, 1, [&] {
    benchmark::DoNotOptimize(s.show->GetVolumeFromAudio());
    benchmark::DoNotOptimize(s.show->GetTempoFromAudio(s.show->GetZeroCrossingRateFromAudio()));
  });
  ReportShare(state);
}
BENCHMARK(BM_FireworksAnalysis);

// Its parts: the output samples alone (256 + 1024, and the spectrum's 2048) ...
void BM_FireworksOutputSamples(benchmark::State& state) {
  Show s;
  std::vector<float> a(256), b(1024), d(2048);
  bench::TimeFrames(state, 1, [&] {
    s.source->GetOutputData(a, 0);
    s.source->GetOutputData(b, 0);
    s.source->GetOutputData(d, 0);
    benchmark::DoNotOptimize(d.data());
  });
  ReportShare(state);
}
BENCHMARK(BM_FireworksOutputSamples);

// ... and the 1024-bin spectrum alone (its samples, window and FFT).
void BM_FireworksSpectrum(benchmark::State& state) {
  Show s;
  std::vector<float> bins(1024);
  bench::TimeFrames(state, 1, [&] {
    s.source->GetSpectrumData(bins, 0, FFTWindow::BlackmanHarris);
    benchmark::DoNotOptimize(bins.data());
  });
  ReportShare(state);
}
BENCHMARK(BM_FireworksSpectrum);

// A whole frame of the show (figures, log line, launches and tweens).
void BM_FireworksFrame(benchmark::State& state) {
  Show s;
  bench::TimeFrames(state, 1, [&] { s.engine.Step(kDt); });
  ReportShare(state);
}
BENCHMARK(BM_FireworksFrame);

}  // namespace
}  // namespace arhome
