/*
 * Drives a clip switcher through whole fades and checks the clip, the alpha and the log after
 * chosen frames. Build makes the wall but runs no frame; the first Step starts the switcher, which
 * fades in the clip at its current index. Each later click moves the index on and, if no fade is
 * running, starts a switch that ends when isFading drops. Tests therefore go Build, Step, Settle,
 * and then Click and Settle for each further clip.
 */
#include "home/video/state_switcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome {
namespace {

using home::StateSwitcher;

constexpr Vec3 kScreenAt{0, 0, 10};

struct SwitcherOptions {
  int clips = 3;
  bool secondPlayer = true;
  bool renderer = true;
};

// The room's video wall: the switcher's screen (player, renderer, collider) and a
// second screen beside it under the same parent.
class VideoWall : public XrFixture {
 protected:
  // Builds the wall; `setup` changes the switcher's settings before its start.
  template <class F>
  void Build(SwitcherOptions o, F setup) {
    GameObject& wall = engine.CreateObject("VideoWall");
    GameObject& screen = engine.CreateObject("Screen", &wall.transform());
    screen.transform().SetPosition(kScreenAt);
    screen.AddComponent<BoxCollider>();
    first = Ref<VideoPlayer>(screen.AddComponent<VideoPlayer>());
    if (o.renderer) {
      auto& r = screen.AddComponent<MeshRenderer>();
      // Each wall gets its own material, because the fade writes to sharedMaterial and one shared
      // between tests would carry its alpha along. The three unequal colour channels let a test
      // notice a fade that touches more than alpha.
      r.sharedMaterial = std::make_shared<Material>();
      r.sharedMaterial->color = Color(0.8f, 0.6f, 0.4f, 1);
      renderer = Ref<Renderer>(r);
    }
    if (o.secondPlayer)
      second = Ref<VideoPlayer>(engine.CreateObject("SecondScreen", &wall.transform()).AddComponent<VideoPlayer>());
    switcher = Ref<StateSwitcher>(screen.AddComponent<StateSwitcher>());
    for (int i = 0; i < o.clips; ++i) {
      clips.push_back(std::make_shared<VideoClip>("clip" + std::to_string(i), 30));
      switcher->videoClips.push_back(clips.back());
    }
    // Runs after the clips are added and before any frame, so a test can override every setting
    // the switcher reads at its start.
    setup(*switcher);
    PointLaser({0, 0, 8}, kScreenAt);
  }
  void Build(SwitcherOptions o = {}) {
    Build(o, [](StateSwitcher&) {});
  }

  // Needs a wall built with a renderer; without one the Ref is none.
  float Alpha() { return renderer->sharedMaterial->color.a; }
  std::string ClipOf(const Ref<VideoPlayer>& p) { return p->clip ? p->clip->name() : "none"; }
  // Steps until the running switch (if any) has ended.
  void Settle(double dt = kDt) {
    // The limit of 1000 frames turns a fade that never ends into a failed assertion instead of a
    // hung test.
    for (int i = 0; i < 1000 && switcher->isFading; ++i) Step(1, dt);
    // A fatal assertion in a helper leaves only the helper, so the calling test still runs on
    // after a failure here.
    ASSERT_FALSE(switcher->isFading);
  }

  std::vector<std::shared_ptr<VideoClip>> clips;
  Ref<VideoPlayer> first, second;
  Ref<Renderer> renderer;
  Ref<StateSwitcher> switcher;
};

TEST_F(VideoWall, ClicksCycleTheClipsOnBothPlayersInOrderAfterTheStartClip) {
  Build();
  Step();
  Settle();
  std::vector<std::string> order{ClipOf(first)};
  for (int i = 0; i < 4; ++i) {
    Click();
    Settle();
    EXPECT_EQ(ClipOf(second), ClipOf(first));
    order.push_back(ClipOf(first));
  }
  // Four clicks after clip0 go through 1 and 2, wrap to 0 and reach 1 again, which covers the wrap
  // and the step after it.
  EXPECT_EQ(order, (std::vector<std::string>{"clip0", "clip1", "clip2", "clip0", "clip1"}));
  EXPECT_EQ(Alpha(), 1);
  EXPECT_EQ(renderer->sharedMaterial->color.r, 0.8f) << "only the alpha is faded";
}

TEST_F(VideoWall, AClickDuringAFadeAdvancesTheIndexButSwitchesNothingSoTheNextClickSkipsOne) {
  Build();
  Step();
  Settle();
  Click();
  EXPECT_TRUE(switcher->isFading);
  Step(30);
  // The first click set the index to 1 and started the switch to clip1. This one only moves the
  // index to 2, so the third click goes from 2 to 0 and clip2 is never shown.
  Click();
  EXPECT_EQ(switcher->currentVideoIndex, 2);
  Settle();
  EXPECT_EQ(ClipOf(first), "clip1") << "the running switch keeps the clip it started with";
  Click();
  Settle();
  EXPECT_EQ(switcher->currentVideoIndex, 0);
  EXPECT_EQ(ClipOf(first), "clip0");
}

class VideoWallAtRate : public VideoWall, public ::testing::WithParamInterface<FrameRate> {};

// The fade's clock adds each frame's duration (a float) until it reaches the fade's
// length; the alpha goes 1 → 0 over that, the clips change on both players in the
// frame the picture is fully transparent, then 0 → 1.
TEST_P(VideoWallAtRate, TheStartClipArrivesWithAFadeOutAndInAndTheClipChangesWhenTransparent) {
  const double dt = GetParam().dt;
  Build();
  struct Frame {
    float alpha;
    bool clipSet;
  };
  std::vector<Frame> expected;
  // Read from the component, so the expected frames follow its default length.
  const float d = switcher->fadeDuration;
  float elapsed = 0;
  // The sum is kept in float like the switcher's own clock; a double could cross the length one
  // frame earlier or later and shift every frame after it. With a length of 1 and frames of 0.25
  // this gives 1, 0.75, 0.5 and 0.25.
  for (; elapsed < d; elapsed += static_cast<float>(dt)) expected.push_back({1 - elapsed / d, false});
  float in = 0;
  // The end of the fade out and the start of the fade in share this frame, so alpha 0 appears
  // once. In the example above, 0.25, 0.5, 0.75 and 1 follow, which makes nine frames in all.
  expected.push_back({0, true});
  for (in += static_cast<float>(dt); in < d; in += static_cast<float>(dt)) expected.push_back({in / d, true});
  expected.push_back({1, true});

  for (std::size_t k = 0; k < expected.size(); ++k) {
    Step(1, dt);
    ASSERT_NEAR(Alpha(), expected[k].alpha, 1e-6) << "frame " << k;
    ASSERT_EQ(ClipOf(first), expected[k].clipSet ? "clip0" : "none") << "frame " << k;
    ASSERT_EQ(ClipOf(second), ClipOf(first)) << "frame " << k;
    // The flag is already down in the frame that reaches full alpha, not one frame later.
    ASSERT_EQ(switcher->isFading, k + 1 < expected.size()) << "frame " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, VideoWallAtRate, ::testing::ValuesIn(kFrameRates), RowName());

TEST_F(VideoWall, AFadeOfNoLengthSwitchesTheClipWithinOneFrame) {
  // A length of zero leaves no frame for either half of the fade, and alpha must still end at 1
  // rather than at the result of dividing by zero.
  Build({}, [](StateSwitcher& s) { s.fadeDuration = 0; });
  Step();
  EXPECT_EQ(ClipOf(first), "clip0");
  EXPECT_EQ(Alpha(), 1);
  EXPECT_FALSE(switcher->isFading);
  // Press and release are stepped by hand, with no Settle after them, so the switch has to be
  // complete by the end of the second frame.
  Press();
  Step();
  Release();
  Step();
  EXPECT_EQ(ClipOf(first), "clip1");
  EXPECT_EQ(ClipOf(second), "clip1");
  EXPECT_EQ(Alpha(), 1);
  EXPECT_FALSE(switcher->isFading);
}

TEST_F(VideoWall, WithoutASecondPlayerTheFadeStillEndsAndLaterClicksSwitch) {
  Build({.secondPlayer = false});
  Step();
  Settle();
  EXPECT_EQ(switcher->anotherVideoPlayer, nullptr);
  EXPECT_EQ(ClipOf(first), "clip0");
  Click();
  Settle();
  EXPECT_EQ(ClipOf(first), "clip1");
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

// The second player is looked for under the switcher's parent only: a screen with no
// parent has none, even with another player below it.
TEST_F(VideoWall, AScreenWithoutAParentHasNoSecondPlayer) {
  GameObject& screen = engine.CreateObject("Screen");
  first = Ref<VideoPlayer>(screen.AddComponent<VideoPlayer>());
  screen.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>();
  // This player sits below the screen itself, where a search through the screen's own children
  // would wrongly pick it up.
  Ref<VideoPlayer> inset(engine.CreateObject("Inset", &screen.transform()).AddComponent<VideoPlayer>());
  switcher = Ref<StateSwitcher>(screen.AddComponent<StateSwitcher>());
  switcher->videoClips.push_back(std::make_shared<VideoClip>("clip0", 30));
  Step();
  Settle();
  EXPECT_EQ(switcher->videoPlayer, first);
  EXPECT_EQ(switcher->anotherVideoPlayer, nullptr);
  EXPECT_EQ(ClipOf(first), "clip0");
  EXPECT_EQ(ClipOf(inset), "none");
}

// `errors` lists every error line of the test, from the start and the click together. Without
// clips both of them complain, hence the same line twice. A bad numberOfVideos does not disturb
// the start, which still shows clip0, and is reported only by the click.
struct BadClick {
  const char* name;
  int clips;
  int numberOfVideos;
  const char* startClip;  // on the player after the start
  std::vector<std::string> errors;
};

class VideoWallRefuses : public VideoWall, public ::testing::WithParamInterface<BadClick> {};

// A click that cannot choose a clip changes nothing and says why in one line.
TEST_P(VideoWallRefuses, AClickThatCannotChooseAClip) {
  const BadClick c = GetParam();
  Build({.clips = c.clips}, [&](StateSwitcher& s) { s.numberOfVideos = c.numberOfVideos; });
  Step();
  Settle();
  EXPECT_EQ(ClipOf(first), c.startClip);
  // One line is already there when the wall has no clips and none in the other cases, so the click
  // is measured by the difference.
  const std::size_t before = log().Texts(LogLevel::Error).size();
  Click();
  EXPECT_FALSE(switcher->isFading);
  // The index must not move on a refused click, unlike a click during a fade, which does advance
  // it.
  EXPECT_EQ(switcher->currentVideoIndex, 0);
  EXPECT_EQ(ClipOf(first), c.startClip);
  const auto errors = log().Texts(LogLevel::Error);
  EXPECT_EQ(errors.size(), before + 1);
  EXPECT_EQ(errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoWallRefuses,
    ::testing::Values(
        BadClick{"NoClips",
                 0,
                 3,
                 "none",
                 {"Please assign video clips in the inspector.", "Please assign video clips in the inspector."}},
        BadClick{
            "NoVideos", 3, 0, "clip0", {"numberOfVideos is 0: it must be from 1 to the number of video clips (3)"}},
        BadClick{"NegativeVideos",
                 3,
                 -2,
                 "clip0",
                 {"numberOfVideos is -2: it must be from 1 to the number of video clips (3)"}},
        BadClick{"MoreVideosThanClips",
                 2,
                 3,
                 "clip0",
                 {"numberOfVideos is 3: it must be from 1 to the number of video clips (2)"}}),
    RowName());

TEST_F(VideoWall, AStartIndexBeyondTheClipsIsReportedAndNothingIsRead) {
  // Three clips allow indexes 0 to 2. With 5 the start has to stop before it reads the list, so no
  // fade begins and both the index and the list size are reported.
  Build({}, [](StateSwitcher& s) { s.currentVideoIndex = 5; });
  Step();
  EXPECT_EQ(log().Texts(LogLevel::Error), (std::vector<std::string>{"There is no video clip at index 5 (3 clips)"}));
  EXPECT_FALSE(switcher->isFading);
  EXPECT_EQ(ClipOf(first), "none");
}

TEST_F(VideoWall, AScreenWithoutARendererEndsEachSwitchWithAnErrorLineAndStaysIdle) {
  Build({.renderer = false});
  // No Settle is needed: the switch fails in the very frame it starts and must still lower
  // isFading, or every later click would be taken for one during a fade.
  Step();
  const std::string line = "MissingReference in StateSwitcher on \"Screen\" (routine): a reference to Renderer is none";
  EXPECT_EQ(log().Texts(LogLevel::Error), (std::vector<std::string>{line}));
  EXPECT_FALSE(switcher->isFading);
  Click();
  EXPECT_FALSE(switcher->isFading) << "the next click is not ignored";
  // One line from the start and one from the click show that the second switch was really tried.
  EXPECT_EQ(log().Texts(LogLevel::Error).size(), 2u);
}

}  // namespace
}  // namespace arhome
