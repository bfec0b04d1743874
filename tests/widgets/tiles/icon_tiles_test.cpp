/*
 * Drives the tile widgets the way a wearer does: a box stands in the laser's path, the laser is
 * aimed at it or away, the engine is stepped, and the tests read the tints, labels, sounds,
 * animator flags and log lines that result. Each test's scene is wired before its first frame,
 * which runs with the laser aimed away, so that the components start without a hover and the first
 * aim at the box gives a real enter.
 */
#include "widgets/tiles/icon_tiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/color_getter.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"
#include "tests/widgets/widget_fixture.h"

namespace arhome::widgets {
namespace {

// Lies on the path of a laser cast from the rig's origin along +z, so Aim(kAhead) hits a box
// placed here, while AimAway points almost straight up and misses it.
constexpr Vec3 kAhead{0, 0, 2};

class IconTiles : public WidgetFixture {};

// ---- Exit button ----

class ExitButton : public IconTiles {
 protected:
  ExitButton() {
    GameObject& o = Box("Exit", kAhead);
    face = Ref<Image>(o.AddComponent<Image>());
    face->color = Color(0.5f, 0.5f, 0.5f, 1);  // the scene's own tint, which no hover restores
    exit = Ref<hoverexit>(o.AddComponent<hoverexit>());
    exit->exitbutton = face;
    exit->headcamera = Ref<GameObject>(runtime().headCamera()->gameObject());
    AimAway();
    Step();
  }
  // A click on the exit button, the head turned by `euler` meanwhile.
  void ClickWithHead(Vec3 euler) {
    // The head turns before the click, because the menu takes its yaw from the head's pose at that
    // moment.
    driver().SetHeadPose(Vec3(0), math::Euler(euler));
    Aim(kAhead);
    Click();
  }
  GameObject* Menu() { return engine.FindWithTag("arhomemenu"); }

  Ref<Image> face;
  Ref<hoverexit> exit;
};

TEST_F(ExitButton, AnnouncesTheNativeControllerScreenOnceAtStart) {
  EXPECT_EQ(driver().controllerDisplayModes(),
            std::vector<xr::ControllerDisplayMode>{xr::ControllerDisplayMode::Native});
  // Three more frames add nothing, so the announcement belongs to the start and not to the frame
  // update.
  Step(3);
  EXPECT_EQ(driver().controllerDisplayModes().size(), 1u);
}

TEST_F(ExitButton, HoverTintsGreenAndLeavingRestoresPureWhite) {
  Aim(kAhead);
  Step();
  EXPECT_EQ(face->color, Color(0.349f, 1, 0.192f, 1));
  AimAway();
  Step();
  EXPECT_EQ(face->color, Color::White());
}

// Compares component by component with no wrap at 360, so 359.9999 and 0 count as different.
// Expected angles must have the form that eulerAngles() returns, such as 200 and not -160.
void ExpectEuler(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

// The head's 20 degrees of pitch and 5 of roll must not reach the panel. Only the yaw of 90 is
// kept, so the menu stands upright.
TEST_F(ExitButton, ClickOpensTheHomeMenuUprightTowardTheHeadsYaw) {
  ClickWithHead({20, 90, 5});
  EXPECT_EQ(driver().homeMenuCalls(), 1);
  ASSERT_NE(Menu(), nullptr);
  ExpectEuler(Menu()->transform().GetChild(0)->eulerAngles(), {0, 90, 0});
  ExpectEuler(Menu()->transform().eulerAngles(), {0, 0, 0});  // the menu's root is the runtime's

  // A turned root: the panel's world rotation is set, not its own.
  Menu()->transform().SetEulerAngles({10, 45, 0});
  // The laser leaves for a frame so that the second click begins with a new enter, as the first
  // did.
  AimAway();
  Step();
  ClickWithHead({-15, 200, 30});
  ExpectEuler(Menu()->transform().GetChild(0)->eulerAngles(), {0, 200, 0});
  ExpectEuler(Menu()->transform().eulerAngles(), {10, 45, 0});
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

// The menu as the runtime made it at the first click, spoilt before the second.
struct MenuFault {
  const char* name;
  void (*spoil)(Engine&, GameObject& menu);
};

class MissingMenu : public ExitButton, public ::testing::WithParamInterface<MenuFault> {};

// The first click is needed to make the menu that gets spoilt. The log is cleared after the frame
// that follows, so the comparison sees only what the second click writes.
TEST_P(MissingMenu, LogsOneErrorAndTurnsNothing) {
  ClickWithHead({0, 30, 0});
  ASSERT_NE(Menu(), nullptr);
  GetParam().spoil(engine, *Menu());
  Step();
  log().Clear();

  ClickWithHead({0, 120, 0});
  // The runtime is still asked to open its menu, and only the turning is left out.
  EXPECT_EQ(driver().homeMenuCalls(), 2);
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>{"hoverexit: the home menu (tagged \"arhomemenu\") or its first child is missing"});
  // The error comes once per click and is not repeated on later frames.
  Step(2);
  EXPECT_EQ(log().Texts(LogLevel::Error).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, MissingMenu,
                         ::testing::Values(MenuFault{"Untagged",
                                                     [](Engine&, GameObject& menu) { menu.SetTag("Untagged"); }},
                                           MenuFault{"WithoutChild",
                                                     [](Engine& e, GameObject& menu) {
                                                       e.Destroy(menu.transform().GetChild(0)->gameObject());
                                                     }}),
                         RowName());

// ---- Icon tile ----

constexpr Color kInk{0.2f, 0.4f, 0.6f, 1};
constexpr Color kPaper{1, 1, 1, 1};

class IconTile : public IconTiles {
 protected:
  IconTile() {
    GameObject& o = Box("Icon", kAhead);
    o.AddComponent<home::ColorGetter>();
    tile = Ref<hovericon>(o.AddComponent<hovericon>());
    GameObject& bg = engine.CreateObject("Background", &o.transform());
    // Starts inactive so that the tests can see the hover switch it on.
    bg.SetActive(false);
    background = Ref<Image>(bg.AddComponent<Image>());
    tile->iconbgcolor = background;
    // 3 x 2: five pixels of ink, one of paper.
    tile->icon = std::make_shared<Texture2D>(3, 2);
    tile->icon->Fill(kInk);
    // Must follow Fill, which would overwrite it. The odd pixel sits at (0, 0), so code that took
    // this pixel's colour instead of the most frequent one would give paper and fail.
    tile->icon->SetPixel(0, 0, kPaper);
    AimAway();
    Step();
  }
  void Hover() {
    Aim(kAhead);
    Step();
  }
  void Leave() {
    AimAway();
    Step();
  }

  Ref<hovericon> tile;
  Ref<Image> background;
};

TEST_F(IconTile, HoverShowsTheBackgroundInTheIconsMostFrequentColour) {
  log().Clear();
  Hover();
  EXPECT_TRUE(background->gameObject().activeSelf());
  EXPECT_EQ(background->color, kInk);
  EXPECT_EQ(log().Texts(), (std::vector<std::string>{"Color[]pixls", "iconcolor"}));
}

// The background is still active from the first hover, so the second is judged by its colour and
// by exactly one new scan line in the log.
TEST_F(IconTile, EveryEnterScansTheIconAfreshAndLeavingKeepsTheBackground) {
  Hover();
  Leave();
  EXPECT_TRUE(background->gameObject().activeSelf());
  EXPECT_EQ(background->color, kInk);

  tile->icon->Fill(kPaper);  // the icon changes: nothing is cached
  log().Clear();
  Hover();
  EXPECT_EQ(background->color, kPaper);
  EXPECT_EQ(log().Count("iconcolor"), 1u);
}

// ---- Sound-test tile ----

TEST_F(IconTiles, SoundTilePlaysFromTheStartAndLeavingOnlyResetsTheLabel) {
  GameObject& o = Box("Chime", kAhead);
  auto& source = o.AddComponent<AudioSource>();
  source.clip = AudioClip::Sine("chime", 440, 2);
  auto& tile = o.AddComponent<testaudo>();
  auto& label = engine.CreateObject("Label").AddComponent<Text>();
  tile.info = label;
  AimAway();
  Step();

  Aim(kAhead);
  // Thirty frames let playback move past zero, so that a time of 0 after the second enter can only
  // come from a restart. They also show that a long hover does not play again on each frame.
  Step(30);
  EXPECT_TRUE(source.isPlaying());
  // The label takes the name of the tile's object, "Chime", and not that of the clip, "chime".
  EXPECT_EQ(label.text, "Chime");
  AimAway();
  Step();
  EXPECT_EQ(label.text, "100000");
  EXPECT_TRUE(source.isPlaying());  // leaving does not stop the sound

  Aim(kAhead);
  Step();
  EXPECT_EQ(source.plays().size(), 2u);
  EXPECT_FLOAT_EQ(source.time(), 0);  // started again from the beginning in this frame
}

// ---- Animated icon ----

class AnimatedIcon : public IconTiles, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(AnimatedIcon, HoveringIsTrueExactlyOnTheFramesBetweenEnterAndExit) {
  const double dt = GetParam().dt;
  GameObject& o = Box("AnimatedIcon", kAhead);
  auto& icon = o.AddComponent<Icon_hover_ani>();
  GameObject& front = engine.CreateObject("Front", &o.transform());
  auto& animator = front.AddComponent<Animator>();
  icon.iconfront = front;
  AimAway();
  Step(1, dt);
  EXPECT_FALSE(animator.GetBool("hovering"));

  // Frame by frame: away, away, on, on, on, away, on.
  const bool on[] = {false, false, true, true, true, false, true};
  // The flag is compared after a single step, so a change that came one frame late would fail. The
  // last entry checks that a new enter works after an exit.
  for (bool pointed : on) {
    if (pointed)
      Aim(kAhead);
    else
      AimAway();
    Step(1, dt);
    EXPECT_EQ(animator.GetBool("hovering"), pointed);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, AnimatedIcon, ::testing::ValuesIn(kFrameRates), RowName());

}  // namespace
}  // namespace arhome::widgets
