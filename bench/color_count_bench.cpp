// Most frequent colour of a full-HD picture, next to a plain pass that only reads
// every pixel of the same picture: the floor that counting cannot beat.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "home/color_getter.h"
#include "platform/core/engine.h"
#include "platform/media/texture.h"

namespace arhome {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

Color RandomColor(std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(0, 255);
  auto b = [&] { return static_cast<unsigned char>(byte(rng)); };
  return Color32{b(), b(), b(), b()}.ToColor();
}

// Every pixel drawn at random from `distinct` colours (0: every pixel a random
// 8-bit colour, so nearly all of them are distinct). Random draws give no runs of
// equal neighbours, the hardest order for a count.
std::shared_ptr<Texture2D> Picture(int distinct) {
  std::mt19937 rng(7);
  auto tex = std::make_shared<Texture2D>(kWidth, kHeight);
  std::vector<Color> palette;
  palette.reserve(static_cast<std::size_t>(distinct));
  for (int i = 0; i < distinct; ++i) palette.push_back(RandomColor(rng));
  std::uniform_int_distribution<std::size_t> pick(0, palette.empty() ? 0 : palette.size() - 1);
  for (Color& c : tex->pixels) c = palette.empty() ? RandomColor(rng) : palette[pick(rng)];
  return tex;
}

// Reads every component of every pixel once.
std::uint32_t ReadAll(const Texture2D& tex) {
  std::uint32_t acc = 0;
  for (const Color& c : tex.pixels) {
    std::uint32_t w[4];
    std::memcpy(w, &c, sizeof w);
    acc ^= w[0] + w[1] + w[2] + w[3];
  }
  return acc;
}

void BM_MostFrequentColour(benchmark::State& state) {
  Engine engine;
  engine.log().SetKeepEntries(false);
  auto& getter = engine.CreateObject("Colours").AddComponent<home::ColorGetter>();
  const auto tex = Picture(static_cast<int>(state.range(0)));
  using Clock = std::chrono::steady_clock;
  Clock::duration count{0}, read{0};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(ReadAll(*tex));
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(getter.GetMostFrequentColorFromRTexture(*tex));
    auto t2 = Clock::now();
    read += t1 - t0;
    count += t2 - t1;
  }
  const double pixels = static_cast<double>(state.iterations()) * kWidth * kHeight;
  const double countNs = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(count).count());
  const double readNs = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(read).count());
  state.counters["ns_per_pixel"] = countNs / pixels;
  state.counters["read_ns_per_pixel"] = readNs / pixels;
  state.counters["x_read"] = countNs / readNs;
}
// 513 distinct colours, and random colours (about 2 million distinct).
BENCHMARK(BM_MostFrequentColour)->Arg(513)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arhome
