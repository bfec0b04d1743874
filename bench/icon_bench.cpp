// Icon colours: the stand-alone analyser of a texture's most common colour, beside
// its literal pairwise form (every pixel's list of every similar pixel, on the
// worker threads); and the start-up of the 94-tile icon wall.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/jobs.h"
#include "platform/media/texture.h"
#include "platform/ui/image.h"
#include "widgets/tiles/color_analysis_job.h"
#include "widgets/tiles/icon_colour_tiles.h"

namespace arhome {
namespace {

enum Kind { kUniform = 0, kSixteen = 1, kRandom = 2 };

// Opaque icons: one colour, 16 colours at random, or every pixel a random colour.
std::shared_ptr<Texture2D> IconTexture(int side, int kind) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> byte(0, 255);
  auto random = [&] {
    return Color32{static_cast<unsigned char>(byte(rng)), static_cast<unsigned char>(byte(rng)),
                   static_cast<unsigned char>(byte(rng)), 255};
  };
  std::vector<Color32> palette;
  palette.reserve(16);
  for (int i = 0; i < 16; ++i) palette.push_back(random());
  std::uniform_int_distribution<int> pick(0, 15);
  auto tex = std::make_shared<Texture2D>(side, side);
  for (Color& c : tex->pixels)
    c = (kind == kUniform   ? palette[0]
         : kind == kSixteen ? palette[static_cast<std::size_t>(pick(rng))]
                            : random())
            .ToColor();
  return tex;
}

void SetLabel(benchmark::State& state) {
  static const char* names[] = {"uniform", "16 colours", "random"};
  state.SetLabel(names[state.range(1)]);
}

// The component's whole analysis: the pixels as 32-bit colours and the comparisons,
// on the calling thread (state.range(2) = 0), on the worker threads whatever the
// colours (1), or as the component runs it: on the workers from 16384 colours (2).
void BM_ColorAnalysis(benchmark::State& state) {
  const auto tex = IconTexture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Engine engine;
  JobSystem* jobs = state.range(2) ? &engine.Service<JobSystem>() : nullptr;
  const int parallelFrom = state.range(2) == 1 ? 0 : widgets::ColorAnalysisJob::kParallelColors;
  widgets::ColorAnalysisResult result;
  for (auto _ : state) {
    const std::vector<Color32> pixels = tex->GetPixels32();
    result = widgets::AnalyzeSimilarColors(pixels, jobs, parallelFrom);
    benchmark::DoNotOptimize(result);
  }
  SetLabel(state);
  const auto pixels = static_cast<double>(tex->pixels.size());
  // The 32-bit copy of the pixels and the analysis's own memory.
  state.counters["bytes_per_pixel"] = (4 * pixels + static_cast<double>(result.workingBytes)) / pixels;
  state.counters["ns_per_pixel"] =
      benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColorAnalysis)
    ->ArgNames({"side", "kind", "workers"})
    ->ArgsProduct({{64, 256}, {kUniform, kSixteen, kRandom}, {0, 1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The literal form: a list per pixel of every other similar pixel, built on the
// worker threads in batches of 64, then the first longest list and its mean.
void BM_ColorAnalysisPairwise(benchmark::State& state) {
  const auto tex = IconTexture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Engine engine;
  JobSystem& jobs = engine.Service<JobSystem>();
  auto similar = [](Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 6 && std::abs(a.a - b.a) < 11;
  };
  double bytes = 0;
  for (auto _ : state) {
    const std::vector<Color32> pixels = tex->GetPixels32();
    std::vector<std::vector<Color>> lists(pixels.size());
    jobs.Run(static_cast<int>(pixels.size()), 64, [&](int index) {
      const auto i = static_cast<std::size_t>(index);
      std::vector<Color> list;
      for (std::size_t j = 0; j < pixels.size(); ++j)
        if (j != i && similar(pixels[i], pixels[j])) list.push_back(pixels[j].ToColor());
      lists[i] = std::move(list);
    });
    const std::vector<Color>* largest = widgets::jobsystemanlansyts::GetLargestColorList(lists);
    benchmark::DoNotOptimize(widgets::jobsystemanlansyts::GetAverageColor(*largest));
    bytes = 4.0 * static_cast<double>(pixels.size());
    for (const auto& list : lists)
      bytes += static_cast<double>(sizeof(std::vector<Color>) + list.capacity() * sizeof(Color));
  }
  SetLabel(state);
  const auto pixels = static_cast<double>(tex->pixels.size());
  state.counters["bytes_per_pixel"] = bytes / pixels;
  state.counters["ns_per_pixel"] =
      benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColorAnalysisPairwise)
    ->ArgNames({"side", "kind"})
    ->ArgsProduct({{64}, {kUniform, kSixteen, kRandom}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The icon wall's start step: 94 tiles copied from the template "image1" and each
// analysed (white test, hue sectors) on 64 x 64 icons of every kind.
void BM_IconWallStartUp(benchmark::State& state) {
  std::vector<std::shared_ptr<Texture2D>> icons;
  icons.reserve(widgets::Addicons::kTiles);
  for (int i = 0; i < widgets::Addicons::kTiles; ++i) icons.push_back(IconTexture(64, i % 3));
  for (auto _ : state) {
    state.PauseTiming();
    {
      Engine engine;
      engine.log().SetKeepEntries(false);
      GameObject& tmpl = engine.CreateTemplate("image1");
      auto& analyzer = tmpl.AddComponent<widgets::ColorAnalyzer>();
      analyzer.showimage = Ref<Image>(engine.CreateObject("Background", &tmpl.transform()).AddComponent<Image>());
      analyzer.thisicon = Ref<Image>(engine.CreateObject("Icon", &tmpl.transform()).AddComponent<Image>());
      analyzer.iconstext = icons;
      analyzer.iconssptrits.reserve(icons.size());
      for (const auto& tex : icons) analyzer.iconssptrits.push_back(std::make_shared<Sprite>(tex));
      engine.resources().AddTemplate("image1", tmpl);
      engine.CreateObject("Wall").AddComponent<widgets::Addicons>();
      state.ResumeTiming();
      engine.Step(1.0 / 60);  // the start step makes the wall
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["tiles"] = widgets::Addicons::kTiles;
}
BENCHMARK(BM_IconWallStartUp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arhome
