#include "widgets/effects/fireworks_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/media/media.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/row_name.h"

namespace arhome::widgets {
namespace {

template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The log texts as the show writes them (replacement characters included).
const std::string kFigures[3] = {"ʵʱ������", " ���ࣺ", "�����ʣ�"};
const std::string kMediumLine = "�����е��̻���";
const std::string kSmallLine = "����С�̻���";
const std::string kBigLine = "�������̻���";

// A square wave of `amplitude` that changes sign every `half` samples (from + to -), at
// 48 kHz: its mean size is exactly the amplitude, and 1024 samples of it cross zero about
// 1024 / half times. `half` 0: a constant.
std::shared_ptr<AudioClip> Square(float amplitude, int half, float seconds = 10) {
  auto clip = AudioClip::Silence("square", seconds);
  for (std::size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = half == 0 || (i / static_cast<std::size_t>(half)) % 2 == 0 ? amplitude : -amplitude;
  return clip;
}

float OutQuad(double t) { return static_cast<float>(t * (2 - t)); }

template <class Show>
class ShowFixture : public EngineFixture {
 protected:
  // Call before the first frame to change the show's settings.
  void Build(std::shared_ptr<AudioClip> music, bool loop = true, bool withAnimator = true) {
    GameObject& stage = engine.CreateObject("Stage");
    if (withAnimator) animator = Ref<Animator>(stage.AddComponent<Animator>());
    GameObject& point = engine.CreateObject("LaunchPoint");
    point.transform().SetPosition({0, 2, 5});
    launchPoint = point;
    light = Ref<Light>(engine.CreateObject("FireworksLight").AddComponent<Light>());
    GameObject& speaker = engine.CreateObject("Music");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    source.clip = std::move(music);
    source.loop = loop;
    source.Play();
    Show& s = speaker.AddComponent<Show>();
    s.launchPoint = &point.transform();
    s.mlight = light;
    s.animator = animator;
    show = Ref<Show>(s);
  }
  GameObject& Template(const char* name) { return engine.CreateTemplate(name); }
  // The copies of a template alive now.
  std::vector<GameObject*> Copies(const std::string& templateName) {
    std::vector<GameObject*> out;
    for (GameObject* o : engine.RootObjects())
      if (o->name() == templateName + "(Clone)") out.push_back(o);
    return out;
  }
  float y() { return launchPoint->transform().position().y; }

  Ref<Show> show;
  Ref<Animator> animator;
  Ref<Light> light;
  Ref<GameObject> launchPoint;
};

class Fireworks : public ShowFixture<FireworksController> {
 protected:
  void Build(std::shared_ptr<AudioClip> music, bool loop = true, bool withAnimator = true) {
    ShowFixture::Build(std::move(music), loop, withAnimator);
    show->fireworksPrefab0 = Template("Firework");
    show->fireworksPrefab1 = Template("ChangeFirework");
  }
};

// ---------------------------------------------------------------- figures and their line

TEST_F(Fireworks, SilenceIsTheLowestLoudnessNoCrossingsAndTheSlowestTempoAndLaunchesNothing) {
  Build(AudioClip::Silence("silence", 5));
  Step(90);
  EXPECT_EQ(log().Count(kFigures[0] + "0.1" + kFigures[1] + "40" + kFigures[2] + "0"), 90u) << "one line a frame";
  EXPECT_EQ(log().Entries().size(), 90u);
  EXPECT_TRUE(Copies("Firework").empty());
  EXPECT_TRUE(Copies("ChangeFirework").empty());
  EXPECT_EQ(y(), 2);
}

TEST_F(Fireworks, TheLineShowsEachFigureInTheShortestFloatForm) {
  // 0.5 loud: 0.1 + 0.4 x 0.5 = 0.3; crossings every 4 samples: 255 of 1023 pairs, over 1024.
  Build(Square(0.5f, 4));
  Step(3);
  const std::string line = log().Entries().back().text;
  const std::string head = kFigures[0] + "0.3" + kFigures[1], tail = kFigures[2] + "0.24902344";
  ASSERT_EQ(line.rfind(head, 0), 0u) << line;
  ASSERT_EQ(line.size() - line.rfind(tail), tail.size()) << line;
  // The tempo figure: 40 + 200 (z + (M - z) / 2) with z = 2 x 0.249 and a small mean spectrum M.
  const float tempo = std::stof(line.substr(head.size(), line.size() - head.size() - tail.size()));
  EXPECT_GT(tempo, 40 + 100 * (2 * 255.0f / 1024));
  EXPECT_LT(tempo, 91);
}

struct CrossingCase {
  const char* name;
  float even, odd;  // the samples at even and at odd positions
  const char* rate;
};

class ZeroCrossings : public Fireworks, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(ZeroCrossings, CountAZeroSampleAsNonNegative) {
  auto clip = AudioClip::Silence("alternating", 2);
  for (std::size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = i % 2 == 0 ? GetParam().even : GetParam().odd;
  Build(clip);
  Step(3);
  const std::string line = log().Entries().back().text;
  const std::string tail = kFigures[2] + GetParam().rate;
  ASSERT_GE(line.size(), tail.size());
  EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
}

INSTANTIATE_TEST_SUITE_P(Samples, ZeroCrossings,
                         ::testing::Values(
                             // 0, -0.1, 0, ...: each of the 1023 pairs crosses, over 1024.
                             CrossingCase{"ZeroAndBelowCrossEveryPair", 0, -0.1f, "0.99902344"},
                             CrossingCase{"ZeroAndAboveNeverCross", 0, 0.1f, "0"}),
                         RowName());

// ---------------------------------------------------------------- loud and quiet frames

struct LaunchCase {
  const char* name;
  float amplitude;
  int half;
  float minVolume, maxVolume, volumeThreshold;
  const char* copyOf;  // the template launched at 1 s, or none
  const std::string* line;
  float scale;
  float intensity;
  Color color;
  float speed;  // the animator's after the loud frames (1: untouched)
};

class Launches : public Fireworks, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launches, FollowTheLoudnessInSizeScaleAndLight) {
  const LaunchCase& c = GetParam();
  Build(Square(c.amplitude, c.half));
  show->minVolume = c.minVolume;
  show->maxVolume = c.maxVolume;
  show->volumeThreshold = c.volumeThreshold;
  Step(59);
  EXPECT_TRUE(Copies("Firework").empty() && Copies("ChangeFirework").empty()) << "nothing before 1 s";
  // The copy stands where the launch point is when the frame begins, turned by three
  // random angles drawn in the order x, y, z.
  const Vec3 from = launchPoint->transform().position();
  engine.random().Seed(7);
  Random draws(7);
  const float x = draws.Range(0.0f, 360.0f), y = draws.Range(0.0f, 360.0f), z = draws.Range(0.0f, 360.0f);
  Step(1);
  const std::string other = std::string(c.copyOf ? c.copyOf : "") == "Firework" ? "ChangeFirework" : "Firework";
  EXPECT_TRUE(Copies(other).empty());
  if (!c.copyOf) {
    EXPECT_TRUE(Copies("Firework").empty() && Copies("ChangeFirework").empty());
  } else {
    const auto copies = Copies(c.copyOf);
    ASSERT_EQ(copies.size(), 1u);
    const Transform& copy = copies[0]->transform();
    EXPECT_NEAR(copy.localScale().x, c.scale, 1e-5f);
    EXPECT_EQ(copy.localScale(), Vec3(copy.localScale().x));
    EXPECT_EQ(copy.position(), from);
    const Quat turned = math::Euler(x, y, z);
    EXPECT_NEAR(std::abs(glm::dot(copy.rotation(), turned)), 1, 1e-6f)
        << "Euler angles " << x << ", " << y << ", " << z;
  }
  EXPECT_EQ(c.line ? log().Count(*c.line) : 0u, c.line ? 1u : 0u);
  // The light leaves intensity 1 and white with out-quad tweens of 1 s: three quarters of the
  // way half a second in.
  Step(29);
  EXPECT_NEAR(light->intensity, 1 + (c.intensity - 1) * OutQuad(0.5), 1e-5f);
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR((&light->color.r)[k], 1 + ((&c.color.r)[k] - 1) * OutQuad(0.5), 1e-5f) << "colour " << k;
  Step(41);  // the light's one-second tweens have ended
  EXPECT_NEAR(light->intensity, c.intensity, 1e-5f);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR((&light->color.r)[k], (&c.color.r)[k], 1e-5f) << "colour " << k;
  EXPECT_NEAR(animator->speed, c.speed, 1e-4f);
}

const Color kWhite{1, 1, 1, 1};

INSTANTIATE_TEST_SUITE_P(Frames, Launches,
                         ::testing::Values(
                             // 0.1 + 0.4 x 0.8 = 0.42: medium, b = 1.
                             LaunchCase{"LoudIsMediumWithTheDefaults", 0.8f, 10, 0.1f, 0.5f, 0.3f, "Firework",
                                        &kMediumLine, 1.3f, 1.6f, Color(0, 0, 1, 1), 4.2f},
                             // Crossings at a quarter: the sized firework takes the timer, the change waits.
                             LaunchCase{"LoudAndBusyLaunchesOnlyTheSized", 0.8f, 4, 0.1f, 0.5f, 0.3f, "Firework",
                                        &kMediumLine, 1.3f, 1.6f, Color(0, 0, 1, 1), 4.2f},
                             // 0.1 + 0.4 x 0.2 = 0.18: quiet; b = 0.4; the light, animator and launch point untouched.
                             LaunchCase{"QuietButBusyLaunchesAChange", 0.2f, 2, 0.1f, 0.5f, 0.3f, "ChangeFirework",
                                        nullptr, 1.1f, 1, kWhite, 1},
                             // 0.1 + 0.4 x 0.25 = 0.2 under a lowered threshold: small, b = 0.5.
                             LaunchCase{"SmallUnderALowerThreshold", 0.25f, 10, 0.1f, 0.5f, 0.15f, "Firework",
                                        &kSmallLine, 0.3f, 0.85f, Color(0.75f, 0.75f, 1, 1), 2},
                             // 0.1 + 0.9 x 0.9 = 0.91 with a wider range: big, b = 1.
                             LaunchCase{"BigWithAWiderRange", 0.9f, 10, 0.1f, 1, 0.3f, "Firework", &kBigLine, 2.4f,
                                        1.5f, Color(1, 0, 1, 1), 9.1f},
                             // 0.3 + 0.2 x 0.8 = 0.46, but b is 0 when the range starts at the small bound.
                             LaunchCase{"RangeFromTheSmallBoundGivesBZero", 0.8f, 10, 0.3f, 0.5f, 0.3f, "Firework",
                                        &kMediumLine, 1, 1.3f, Color(0.5f, 0.5f, 1, 1), 4.6f},
                             // Loud, but no crossings at all: not a loud frame.
                             LaunchCase{"LoudButSteadyIsNotLoud", 0.8f, 0, 0.1f, 0.5f, 0.3f, nullptr, nullptr, 0, 1,
                                        kWhite, 1}),
                         RowName());

TEST_F(Fireworks, AQuietChangeLeavesTheLaunchPointWhereItIs) {
  Build(Square(0.2f, 2));
  Step(90);
  EXPECT_EQ(Copies("ChangeFirework").size(), 1u);
  EXPECT_EQ(y(), 2);
}

// ---------------------------------------------------------------- one timer

struct RateCase {
  const char* name;
  int fps;
};

class LaunchTimer : public Fireworks, public ::testing::WithParamInterface<RateCase> {};

TEST_P(LaunchTimer, StartsAtMostOneFireworkASecondAndEachCopyLivesThreePointTwoSeconds) {
  const int fps = GetParam().fps;
  Build(Square(0.8f, 4, 3.5f), false);
  std::vector<int> launchFrames;
  std::size_t alive = 0;
  for (int frame = 1; frame <= 4 * fps; ++frame) {
    Step(1, 1.0 / fps);
    const std::size_t now = Copies("Firework").size();
    if (now > alive) launchFrames.push_back(frame);
    alive = now;
    ASSERT_TRUE(Copies("ChangeFirework").empty()) << "frame " << frame;
  }
  EXPECT_EQ(launchFrames, (std::vector<int>{fps, 2 * fps, 3 * fps}));
  const int firstGoes = (21 * fps + 4) / 5;  // the first frame at 4.2 s: 3.2 s after the first launch
  Step(firstGoes - 4 * fps - 1, 1.0 / fps);
  EXPECT_EQ(Copies("Firework").size(), 3u);
  Step(1, 1.0 / fps);
  EXPECT_EQ(Copies("Firework").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Rates, LaunchTimer,
                         ::testing::Values(RateCase{"At60Hz", 60}, RateCase{"At72Hz", 72}, RateCase{"At90Hz", 90}),
                         RowName());

// ---------------------------------------------------------------- the jump

struct JumpCase {
  const char* name;
  float minVolume;
  float target;  // above the start height
  bool oneJump;  // only the first frame is loud
};

class LaunchPointJump : public Fireworks, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(LaunchPointJump, RisesTowardItsTargetWithAnOutQuadAndBouncesBackToWhereItStarted) {
  // Loud in the first frame; the crossings leave the window a frame or two later.
  auto clip = Square(0.8f, 10, 2);
  std::fill(clip->samples.begin() + 1000, clip->samples.end(), 0.0f);
  Build(clip, false);
  show->minVolume = GetParam().minVolume;
  const double dt = 1.0 / 72;
  Step(1, dt);
  EXPECT_NEAR(y(), 2 + GetParam().target * OutQuad(dt / 0.5), 1e-4f);
  if (GetParam().oneJump) {
    Step(35, dt);
    EXPECT_NEAR(y(), 2 + GetParam().target, 1e-4f) << "at the top after 0.5 s";
    // The way back starts in the next frame; out-bounce at its middle has gone 0.765625:
    // 7.5625 (0.5 - 1.5 / 2.75)^2 + 0.75.
    Step(18, dt);
    EXPECT_NEAR(y(), 2 + GetParam().target * (1 - 0.765625f), 1e-4f) << "a quarter second into the bounce";
  }
  Step(GetParam().oneJump ? 62 : 80, dt);
  EXPECT_EQ(y(), 2) << "back after another 0.5 s";
}

INSTANTIATE_TEST_SUITE_P(Bounds, LaunchPointJump,
                         ::testing::Values(
                             // v = 0.42: a = 0.32 / 0.5 = 0.64, target -1 + 7 x 0.64.
                             JumpCase{"WithTheDefaults", 0.1f, 3.48f, true},
                             // a = 0 when the range starts at the jump's bound: it dips one below. Silence reads
                             // 0.6 then, so every frame with crossings in its window is loud.
                             JumpCase{"RangeFromTheJumpBoundDips", 0.6f, -1, false}),
                         RowName());

// ---------------------------------------------------------------- missing animator, the second show

TEST_F(Fireworks, WithoutAnAnimatorTheStartReportsItOnceAndTheShowGoesOn) {
  Build(Square(0.8f, 10), true, false);
  Step(130);
  EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{"Animator component is not assigned!"});
  EXPECT_EQ(Copies("Firework").size(), 2u);
}

class FixShow : public ShowFixture<FireworksControllerFix> {
 protected:
  void Build(std::shared_ptr<AudioClip> music) {
    ShowFixture::Build(std::move(music), false);
    show->fireworksPrefabsm = Template("Small");
    show->fireworksPrefabmid = Template("Mid");
    show->fireworksPrefabbig = Template("Big");
    show->fireworksPrefabbot = Template("Bot");
  }
};

TEST_F(FixShow, LaunchesTheTemplateOfEachSizeAndItsCopiesLiveTheirSetLifetime) {
  Build(Square(0.8f, 10, 1.5f));
  Step(60);
  ASSERT_EQ(Copies("Mid").size(), 1u);
  EXPECT_TRUE(Copies("Small").empty() && Copies("Big").empty() && Copies("Bot").empty());
  Step(299);
  EXPECT_EQ(Copies("Mid").size(), 1u) << "alive until 5 s after its launch";
  Step(1);
  EXPECT_TRUE(Copies("Mid").empty());
}

}  // namespace
}  // namespace arhome::widgets
