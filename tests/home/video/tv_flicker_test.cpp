/*
 * Checks a component that sets a lamp's intensity from one pixel of a playing video's frame. Build
 * creates lamp, video and texture every time and leaves out only the links to the flicker
 * component, so a test can still watch the objects it was not given. The first Step starts the
 * component: it records the lamp's intensity and plays the video. From then on each Step follows
 * the frame, and disabling puts the recorded intensity back.
 */
#include "home/video/tv_flicker.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/media/media.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

using home::TVFlicker;

// Lies outside the 0.5 to 1 that the component produces at multiplier 1, so a restored intensity
// cannot be mistaken for a followed one.
constexpr float kLampIntensity = 3;

// A lamp at intensity 3 and a playing video whose 4 × 4 frame is `rest` everywhere
// but at its origin pixel.
class TvLight : public EngineFixture {
 protected:
  void Build(bool withLight = true, bool withVideo = true) {
    GameObject& lamp = engine.CreateObject("TVLight");
    light = Ref<Light>(lamp.AddComponent<Light>());
    light->intensity = kLampIntensity;
    GameObject& screen = engine.CreateObject("Screen");
    video = Ref<VideoPlayer>(screen.AddComponent<VideoPlayer>());
    video->clip = std::make_shared<VideoClip>("movie", 60);
    frame = std::make_shared<RenderTexture>(4, 4);
    video->targetTexture = frame;
    flicker = Ref<TVFlicker>(engine.CreateObject("TVFlicker").AddComponent<TVFlicker>());
    if (withLight) flicker->tvLight = light;
    if (withVideo) flicker->videoPlayer = video;
  }
  void ShowFrame(Color origin, Color rest) {
    // The fill covers the whole texture, so the origin pixel has to be written after it.
    frame->Fill(rest);
    frame->SetPixel(0, 0, origin);
  }

  Ref<Light> light;
  Ref<VideoPlayer> video;
  std::shared_ptr<RenderTexture> frame;
  Ref<TVFlicker> flicker;
};

// The intensity is (0.5 + 0.5 × brightness) × multiplier, where brightness is the mean of red,
// green and blue, held to at most 1. Pure red has brightness 1/3 and gives about 0.667; white at
// multiplier 2 gives 2. Alpha plays no part: transparent black gives the same 0.5 as opaque black.
struct OriginCase {
  const char* name;
  Color origin;
  float multiplier;
  float intensity;
};

class TvLightOrigin : public TvLight, public ::testing::WithParamInterface<OriginCase> {};

TEST_P(TvLightOrigin, TheLightFollowsTheBrightnessOfTheFramesOriginPixel) {
  const OriginCase c = GetParam();
  Build();
  flicker->intensityMultiplier = c.multiplier;
  // The other 15 pixels contrast with the origin, so reading the wrong pixel or the mean shows up.
  // For a black origin among white, the mean would give about 0.97 instead of 0.5.
  const Color rest = c.origin.r > 0.5f ? Color::Black() : Color::White();
  ShowFrame(c.origin, rest);
  Step();
  EXPECT_TRUE(video->isPlaying()) << "the start plays the video";
  EXPECT_NEAR(light->intensity, c.intensity, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rows, TvLightOrigin,
                         ::testing::Values(OriginCase{"Black", {0, 0, 0, 1}, 1, 0.5f},
                                           OriginCase{"White", {1, 1, 1, 1}, 1, 1},
                                           OriginCase{"MidGrey", {0.5f, 0.5f, 0.5f, 1}, 1, 0.75f},
                                           OriginCase{"PureRed", {1, 0, 0, 1}, 1, 0.5f + 0.5f / 3},
                                           OriginCase{"BrighterThanWhiteIsWhite", {2, 2, 2, 1}, 1, 1},
                                           OriginCase{"TransparentBlackIsBlack", {0, 0, 0, 0}, 1, 0.5f},
                                           OriginCase{"WhiteDoubled", {1, 1, 1, 1}, 2, 2},
                                           OriginCase{"BlackHalved", {0, 0, 0, 1}, 0.5f, 0.25f}),
                         RowName());

TEST_F(TvLight, AVideoThatIsNotPlayingOrHasNoRenderTextureLeavesTheLightAsItIs) {
  Build();
  ShowFrame(Color::White(), Color::White());
  Step();
  ASSERT_EQ(light->intensity, 1);
  video->Pause();
  // A black frame would pull the light down to 0.5, so staying at 1 proves that the paused video
  // is not read.
  ShowFrame(Color::Black(), Color::Black());
  Step();
  EXPECT_EQ(light->intensity, 1);
  video->Play();
  video->targetTexture = nullptr;
  Step();
  EXPECT_EQ(light->intensity, 1);
  video->targetTexture = frame;
  Step();
  EXPECT_EQ(light->intensity, 0.5f);
}

TEST_F(TvLight, DisablingRestoresTheIntensityRecordedAtStartAndEnablingFollowsAgain) {
  Build();
  ShowFrame(Color::Black(), Color::Black());
  Step();
  EXPECT_EQ(flicker->originalIntensity, kLampIntensity);
  EXPECT_EQ(light->intensity, 0.5f);
  flicker->SetEnabled(false);
  // Checked without a Step in between: the disable itself restores the light, not the next frame.
  EXPECT_EQ(light->intensity, kLampIntensity);
  Step();
  EXPECT_EQ(light->intensity, kLampIntensity);
  flicker->SetEnabled(true);
  Step();
  EXPECT_EQ(light->intensity, 0.5f);
}

TEST_F(TvLight, WithoutAVideoTheErrorIsLoggedOnceAndADisableGivesBackTheLightsOwnIntensity) {
  Build(true, false);
  Step(5);
  EXPECT_EQ(log().Texts(LogLevel::Error), (std::vector<std::string>{"TV Light or VideoPlayer not assigned!"}));
  // A value that is neither the recorded 3 nor 0 shows that the disable writes the recorded
  // intensity, which the start must have read even though the video was missing.
  light->intensity = 2;
  flicker->SetEnabled(false);
  EXPECT_EQ(light->intensity, kLampIntensity) << "the intensity read at start, never an unrecorded 0";
}

TEST_F(TvLight, WithoutALightNothingIsTouched) {
  Build(false, true);
  Step(3);
  EXPECT_EQ(log().Texts(LogLevel::Error), (std::vector<std::string>{"TV Light or VideoPlayer not assigned!"}));
  // The start gives up before it plays the video when either link is missing.
  EXPECT_FALSE(video->isPlaying());
  flicker->SetEnabled(false);
  EXPECT_EQ(light->intensity, kLampIntensity);
}

TEST_F(TvLight, ADisableBeforeTheStartLeavesTheLightAlone) {
  Build();
  // Nothing has been recorded at this point, so a restore here would write a meaningless intensity
  // to the lamp. Recording has to wait until the component really starts, after it is enabled
  // again.
  flicker->SetEnabled(false);
  EXPECT_EQ(light->intensity, kLampIntensity);
  Step();
  flicker->SetEnabled(true);
  ShowFrame(Color::White(), Color::White());
  Step();
  EXPECT_EQ(flicker->originalIntensity, kLampIntensity);
  EXPECT_EQ(light->intensity, 1);
}

}  // namespace
}  // namespace arhome
