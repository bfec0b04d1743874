#include "widgets/tiles/color_analysis_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/jobs.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"
#include "tests/widgets/widget_fixture.h"

namespace arhome::widgets {
namespace {

// The analysis as first written: every pixel's list of every other pixel similar
// to it, the first of the longest lists, and its mean.
struct Pairwise {
  std::size_t slot = 0;
  std::size_t similar = 0;
  Color mean{0, 0, 0, 1};
};

Pairwise PairwiseAnalysis(const std::vector<Color32>& pixels) {
  auto similar = [](Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 6 && std::abs(a.a - b.a) < 11;
  };
  std::vector<std::vector<Color>> lists(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i)
    for (std::size_t j = 0; j < pixels.size(); ++j)
      if (j != i && similar(pixels[i], pixels[j]))
        lists[i].push_back(
            Color(pixels[j].r / 255.0f, pixels[j].g / 255.0f, pixels[j].b / 255.0f, pixels[j].a / 255.0f));
  Pairwise out;
  for (std::size_t i = 1; i < lists.size(); ++i)
    if (lists[i].size() > lists[out.slot].size()) out.slot = i;
  out.similar = lists[out.slot].size();
  out.mean = jobsystemanlansyts::GetAverageColor(lists[out.slot]);
  return out;
}

// Colours clustered around `centre`, close enough for many similar pairs, near the
// alpha cells' edges (multiples of 64) or at the ends of the byte range; one pixel in
// ten anywhere.
std::vector<Color32> ClusteredPixels(unsigned seed, std::size_t n, Color32 centre) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> jitter(-3, 2), alphaJitter(-8, 7), wild(0, 9), byte(0, 255);
  auto clamp = [](int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); };
  std::vector<Color32> out;
  for (std::size_t i = 0; i < n; ++i) {
    if (wild(rng) == 0)
      out.push_back({clamp(byte(rng)), clamp(byte(rng)), clamp(byte(rng)), clamp(byte(rng))});
    else
      out.push_back({clamp(centre.r + jitter(rng)), clamp(centre.g + jitter(rng)), clamp(centre.b + jitter(rng)),
                     clamp(centre.a + alphaJitter(rng))});
  }
  return out;
}

// Pixels along one channel (0 red, 1 green, 2 blue, 3 alpha) of `base`, most of
// them at `peak` and fewer the farther off, and `noise` pixels of any colour, in a
// shuffled order. The analysis's cells along red, green and blue are 128 wide for
// fewer than 256 colours and 32 wide from 2048 (64 along alpha): a peak whose reach
// just touches a cell's edge is found only when the cells past it are searched.
std::vector<Color32> LinePixels(unsigned seed, int channel, int peak, int reach, int noise = 0) {
  std::vector<Color32> out;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  const int line = (2 * reach + 5) * (reach + 3);  // at most, pixels along the line
  out.reserve(static_cast<std::size_t>(noise) + static_cast<std::size_t>(line));
  for (int i = 0; i < noise; ++i)
    out.push_back({static_cast<unsigned char>(byte(rng)), static_cast<unsigned char>(byte(rng)),
                   static_cast<unsigned char>(byte(rng)), static_cast<unsigned char>(byte(rng))});
  for (int v = peak - reach - 2; v <= peak + reach + 2; ++v)
    for (int k = 0; k < reach + 3 - std::abs(v - peak); ++k) {
      unsigned char c[4] = {100, 150, 200, 128};
      c[channel] = static_cast<unsigned char>(v);
      out.push_back({c[0], c[1], c[2], c[3]});
    }
  std::shuffle(out.begin(), out.end(), rng);
  return out;
}

struct PairwiseCase {
  const char* name;
  std::vector<Color32> pixels;
};

class MatchesPairwise : public EngineFixture, public ::testing::WithParamInterface<PairwiseCase> {};

TEST_P(MatchesPairwise, SameSlotSameCountAndTheMeanOfItsList) {
  const std::vector<Color32>& pixels = GetParam().pixels;
  const Pairwise expected = PairwiseAnalysis(pixels);
  // The workers take these small textures too, whatever their number of colours.
  for (JobSystem* jobs : {&engine.Service<JobSystem>(), static_cast<JobSystem*>(nullptr)}) {
    SCOPED_TRACE(jobs ? "on the workers" : "on one thread");
    const ColorAnalysisResult got = AnalyzeSimilarColors(pixels, jobs, 0);
    ASSERT_TRUE(got.found);
    EXPECT_EQ(got.slot, expected.slot);
    EXPECT_EQ(got.similar, expected.similar);
    // Sums taken in another order: equal well within 1/255.
    EXPECT_NEAR(got.mean.r, expected.mean.r, 1e-5f);
    EXPECT_NEAR(got.mean.g, expected.mean.g, 1e-5f);
    EXPECT_NEAR(got.mean.b, expected.mean.b, 1e-5f);
    EXPECT_EQ(got.mean.a, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RandomTextures, MatchesPairwise,
    ::testing::Values(PairwiseCase{"OnePixel", ClusteredPixels(1, 1, {16, 16, 16, 64})},
                      PairwiseCase{"TwoPixels", ClusteredPixels(2, 2, {16, 16, 16, 64})},
                      PairwiseCase{"RowCorner8x8", ClusteredPixels(3, 64, {16, 16, 16, 64})},
                      PairwiseCase{"RowCorner16x16", ClusteredPixels(4, 256, {32, 48, 100, 128})},
                      PairwiseCase{"Black24x20", ClusteredPixels(5, 480, {0, 0, 0, 0})},
                      PairwiseCase{"White32x32", ClusteredPixels(6, 1024, {255, 255, 255, 255})},
                      PairwiseCase{"RowCorner32x32", ClusteredPixels(7, 1024, {240, 15, 200, 191})},
                      PairwiseCase{"RowCorner64x32", ClusteredPixels(12, 2048, {96, 111, 31, 127})},
                      PairwiseCase{"RedLineAcrossARow", LinePixels(8, 0, 20, 5)},
                      PairwiseCase{"GreenLineAcrossARow", LinePixels(9, 1, 43, 5)},
                      PairwiseCase{"BlueLine", LinePixels(10, 2, 100, 5)},
                      PairwiseCase{"AlphaLineAcrossARow", LinePixels(11, 3, 73, 10)},
                      PairwiseCase{"RedReachUpToACellEdge", LinePixels(15, 0, 123, 5)},
                      PairwiseCase{"GreenReachDownToACellEdge", LinePixels(16, 1, 132, 5)},
                      PairwiseCase{"BlueReachUpToACellEdgeAmidNoise", LinePixels(17, 2, 59, 5, 3000)}),
    RowName());

// Enough colours for the worker threads: their answer is the calling thread's.
TEST(ColorAnalysis, WorkerThreadsGiveTheOneThreadAnswer) {
  std::mt19937 rng(13);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<Color32> pixels = ClusteredPixels(14, 20000, {128, 64, 200, 255});
  for (int i = 0; i < 40000; ++i)
    pixels.push_back({static_cast<unsigned char>(byte(rng)), static_cast<unsigned char>(byte(rng)),
                      static_cast<unsigned char>(byte(rng)), 255});
  Engine engine;
  const ColorAnalysisResult workers = AnalyzeSimilarColors(pixels, &engine.Service<JobSystem>());
  const ColorAnalysisResult one = AnalyzeSimilarColors(pixels, nullptr);
  EXPECT_EQ(workers.slot, one.slot);
  EXPECT_EQ(workers.similar, one.similar);
  EXPECT_EQ(workers.mean, one.mean);
  EXPECT_GT(workers.similar, 100u);
}

TEST(ColorAnalysis, EqualCountsGoToTheFirstPixelsSlot) {
  // Two groups of three alike pixels, every slot listing two: the dark group sorts
  // first by colour, but the red group's first pixel comes first.
  const std::vector<Color32> pixels = {{200, 0, 0, 255}, {10, 10, 10, 255}, {10, 10, 11, 255},
                                       {201, 0, 0, 255}, {10, 11, 10, 255}, {202, 0, 0, 255}};
  const ColorAnalysisResult got = AnalyzeSimilarColors(pixels, nullptr);
  EXPECT_EQ(got.slot, 0u);
  EXPECT_EQ(got.similar, 2u);
  EXPECT_NEAR(got.mean.r, 201.5f / 255, 1e-6f);
}

struct SimilarCase {
  const char* name;
  Color32 a, b;
  bool similar;
};

class SimilarColors : public ::testing::TestWithParam<SimilarCase> {};

TEST_P(SimilarColors, SumOfColourDifferencesBelowSixAndAlphaBelowEleven) {
  EXPECT_EQ(ColorAnalysisJob::IsSimilarColor(GetParam().a, GetParam().b), GetParam().similar);
  EXPECT_EQ(ColorAnalysisJob::IsSimilarColor(GetParam().b, GetParam().a), GetParam().similar);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, SimilarColors,
                         ::testing::Values(SimilarCase{"Apart2_2_1_10", {10, 20, 30, 40}, {12, 22, 31, 50}, true},
                                           SimilarCase{"Apart2_2_2_0", {10, 20, 30, 40}, {12, 22, 32, 40}, false},
                                           SimilarCase{"MixedSigns5", {10, 20, 30, 40}, {8, 21, 32, 30}, true},
                                           SimilarCase{"Alpha11", {10, 20, 30, 40}, {10, 20, 30, 51}, false},
                                           SimilarCase{"Same", {1, 2, 3, 4}, {1, 2, 3, 4}, true}),
                         RowName());

TEST(ColorAnalysis, UniformTextureIsItsOwnColourWithEveryOtherPixelSimilar) {
  const std::vector<Color32> pixels(std::size_t{64} * 64, Color32{51, 102, 153, 255});
  const ColorAnalysisResult got = AnalyzeSimilarColors(pixels, nullptr);
  EXPECT_EQ(got.slot, 0u);
  EXPECT_EQ(got.similar, 4095u);
  EXPECT_EQ(got.mean, Color(0.2f, 0.4f, 0.6f, 1));
  // Memory in proportion to the colours, not to the similar pairs.
  EXPECT_LT(got.workingBytes, 16u * 1024);
}

TEST(ColorAnalysis, ListHelpersTakeTheFirstLongestListAndAverageWithOpaqueAlpha) {
  const std::vector<std::vector<Color>> lists = {
      {Color::Red()}, {Color::Blue(), Color::Green()}, {Color::White(), Color::Black()}};
  EXPECT_EQ(jobsystemanlansyts::GetLargestColorList(lists), &lists[1]);
  EXPECT_EQ(jobsystemanlansyts::GetLargestColorList({}), nullptr);
  EXPECT_EQ(jobsystemanlansyts::GetAverageColor(lists[1]), Color(0, 0.5f, 0.5f, 1));
  EXPECT_EQ(jobsystemanlansyts::GetAverageColor({}), Color(0, 0, 0, 1));
}

// ---- The component ----

class Analyser : public EngineFixture {
 protected:
  jobsystemanlansyts& Make(std::shared_ptr<Texture2D> tex) {
    GameObject& o = engine.CreateObject("Analyser");
    auto& a = o.AddComponent<jobsystemanlansyts>();
    a.targetTexture = std::move(tex);
    a.showimgae = Ref<Image>(engine.CreateObject("Swatch").AddComponent<Image>());
    a.showimgae->color = kBefore;
    return a;
  }
  static constexpr Color kBefore{0.3f, 0.3f, 0.3f, 1};
};

TEST_F(Analyser, PaintsTheMeanOfTheLargestSimilarGroupAtStart) {
  auto tex = std::make_shared<Texture2D>(4, 2);
  tex->Fill(Color32{200, 100, 50, 255}.ToColor());
  tex->SetPixel(0, 0, Color32{0, 0, 255, 255}.ToColor());
  tex->SetPixel(1, 0, Color32{203, 100, 50, 255}.ToColor());
  jobsystemanlansyts& a = Make(tex);
  Step();
  // Pixel 1 (203) is similar to the six others of 200: their mean.
  EXPECT_NEAR(a.showimgae->color.r, 200.0f / 255, 1e-6f);
  EXPECT_NEAR(a.showimgae->color.g, 100.0f / 255, 1e-6f);
  EXPECT_NEAR(a.showimgae->color.b, 50.0f / 255, 1e-6f);
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

struct MissingCase {
  const char* name;
  bool texture;
  const char* error;
};

class AnalyserWithoutPixels : public Analyser, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(AnalyserWithoutPixels, LogsOneErrorAndLeavesTheImage) {
  jobsystemanlansyts& a = Make(GetParam().texture ? std::make_shared<Texture2D>(0, 0) : nullptr);
  log().Clear();
  Step(2);
  EXPECT_EQ(a.showimgae->color, kBefore);
  EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AnalyserWithoutPixels,
    ::testing::Values(MissingCase{"NoTexture", false, "No target texture assigned!"},
                      MissingCase{"EmptyTexture", true,
                                  "jobsystemanlansyts: the target texture has no pixels; the image keeps its colour"}),
    RowName());

}  // namespace
}  // namespace arhome::widgets
