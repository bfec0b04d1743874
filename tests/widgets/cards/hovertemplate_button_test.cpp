/*
 * Runs three kinds of hover card through enter, press, release and exit and compares the card and
 * its child mask with poses worked out by hand. The fixture builds a card, then pins the reticle
 * at a chosen offset from it before each frame, since the hover pose follows that offset. Some
 * tests call the pointer handlers directly to time a pose, while others aim the laser and press,
 * so that hits and misses on the collider count too. A first Step comes before the handlers are
 * called, so the card has started by then. The reload card is tested across a scene change, and
 * the last card also for its highlight colours and the content it shows.
 */
#include "widgets/cards/hovertemplate_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "tests/widgets/hover_fixture.h"

namespace arhome::widgets {
namespace {

// The card's and its mask's start pose (the mask is the card's child).
constexpr Vec3 kCardPos{0, 1.5f, 2}, kCardScale{0.5f, 0.8f, 1}, kCardRoa{0, 10, 0};
// The mask's yaw of 350 degrees undoes the card's 10, so at rest the two layers are turned
// differently and cannot be mixed up in a check.
constexpr Vec3 kMaskPos{0, 0, 0.05f}, kMaskScale{1.2f, 1.2f, 1}, kMaskRoa{0, 350, 0};

// A layer's local position, local scale and local Euler angles in degrees. The mask's values are
// relative to the card.
struct Pose {
  Vec3 pos, scale, roa;
};

class Cards : public HoverFixture {
 protected:
  // A card of type C at kCardPos, 0.4 m by 0.6 m, with its mask, its own audio source and
  // a hover clip.
  template <class C>
  C& Card(const std::string& name = "Card") {
    C* card = nullptr;
    Build(name, nullptr, [&](GameObject& o) {
      o.transform().SetLocalPosition(kCardPos);
      o.transform().SetLocalScale(kCardScale);
      o.transform().SetLocalEulerAngles(kCardRoa);
      // The size is in the card's own units: 0.8 * 0.5 gives the 0.4 m width and 0.75 * 0.8 the
      // 0.6 m height. A change to kCardScale changes the area the laser can hit.
      o.AddComponent<BoxCollider>().size = {0.8f, 0.75f, 0.02f};
      o.AddComponent<AudioSource>();
      // MaskOf() finds this child by the name "Mask", so the two have to agree.
      GameObject& mask = Object("Mask", kMaskPos, kMaskScale, &o.transform());
      mask.transform().SetLocalEulerAngles(kMaskRoa);
      card = &o.AddComponent<C>();
      card->Second_move = &mask;
      // The clip's name is what the played sound is compared with later.
      card->hoversound = AudioClip::Sine("hover", 880, 0.1f);
    });
    return *card;
  }
  Transform& MaskOf(Component& card) { return *card.transform().Find("Mask"); }

  // The placed reticle, held at `offset` from the card's world position for the next frame.
  void HoldReticle(const Component& card, Vec2 offset) {
    // The reticle is made on first use only and then kept. A test that never calls HoldReticle()
    // or Frames() therefore runs without one, which the missing-reticle test relies on.
    if (!m_reticle) m_reticle = &PlacedReticle(xr::ControllerAnchor::RightLaserAnchor);
    // The offset is added to where the card is now, not to kCardPos. The card slides by up to 1.3
    // m, and a reticle fixed in the world would change the offset, and with it the target pose, on
    // each frame.
    m_reticle->SetPosition(card.transform().position() + Vec3(offset, 0));
  }
  // Places the reticle again before each single Step, so the card meets the same offset in every
  // frame. With the default offset it stays on the card's centre.
  void Frames(const Component& card, int n, double dt, Vec2 offset = {0, 0}) {
    for (int i = 0; i < n; ++i) {
      HoldReticle(card, offset);
      Step(1, dt);
    }
  }

  // The laser from in front of the card at its centre, or up and away from it.
  void AimAtCard() { PointLaser({0, 1.5f, 0}, kCardPos); }
  // This ray is at a height of 10 m when it reaches the card's depth, far above the card even at
  // its hover size.
  void AimAway() { PointLaser({0, 1.5f, 0}, {0, 10, 2}); }

  // Compares local values, so the mask is checked on its own and not together with the movement it
  // inherits from the card.
  void ExpectPose(const Transform& t, const Pose& p, const std::string& what) {
    ExpectSettled(t.localPosition(), p.pos, what + " position");
    ExpectSettled(t.localScale(), p.scale, what + " scale");
    ExpectAngles(t.localEulerAngles(), p.roa, 1e-3f, what + " rotation");
  }

  static inline const Pose kCardRest{kCardPos, kCardScale, kCardRoa};
  static inline const Pose kMaskRest{kMaskPos, kMaskScale, kMaskRoa};
  // Pressed: both 0.15 back (-0.5 * Zforward), at 95 % of the hover size; the tilt is left as it is.
  static inline const Pose kCardPressed{kCardPos + Vec3(0, 0, 0.15f), kCardScale * 1.3f * 0.95f, kCardRoa};
  // In numbers, the card ends at z 2.15 with scale (0.6175, 0.988, 1.235), and the mask at local z
  // 0.2 with scale (1.596, 1.596, 1.33).
  static inline const Pose kMaskPressed{kMaskPos + Vec3(0, 0, 0.15f), kMaskScale * 1.4f * 0.95f, kMaskRoa};

 private:
  TransformRef m_reticle;
};

// ---------------------------------------------------------------- the hover pose

struct HoverCase {
  const char* name;
  Vec2 offset;  // the reticle from the card, in world x and y
  // The axes cross over for the tilt: a y offset turns about x with the same sign, an x offset
  // about y with the opposite sign. For the card, (-0.02, -0.04) gives a slide of 13 * offset =
  // (-0.26, -0.52) and a tilt of 65 * offset = (-2.6, 1.3).
  Pose card, mask;
};

// Card: shift 1.3 * 10 per metre, tilt 1.3 * 50 degrees per metre, z -0.3; mask: 1.4 * 10,
// 1.4 * 50, z 0.5 * -0.1.
const HoverCase kHover[] = {
    {"ReticleOnTheCentre",
     {0, 0},
     {kCardPos + Vec3(0, 0, -0.3f), kCardScale * 1.3f, kCardRoa},
     {kMaskPos + Vec3(0, 0, -0.05f), kMaskScale * 1.4f, kMaskRoa}},
    {"ReticleUpAndRight",
     {0.1f, 0.1f},
     {kCardPos + Vec3(1.3f, 1.3f, -0.3f), kCardScale * 1.3f, kCardRoa + Vec3(6.5f, -6.5f, 0)},
     {kMaskPos + Vec3(1.4f, 1.4f, -0.05f), kMaskScale * 1.4f, kMaskRoa + Vec3(7, -7, 0)}},
    {"ReticleDownAndLeft",
     {-0.02f, -0.04f},
     {kCardPos + Vec3(-0.26f, -0.52f, -0.3f), kCardScale * 1.3f, kCardRoa + Vec3(-2.6f, 1.3f, 0)},
     {kMaskPos + Vec3(-0.28f, -0.56f, -0.05f), kMaskScale * 1.4f, kMaskRoa + Vec3(-2.8f, 1.4f, 0)}},
};

class CardHoverPose : public Cards, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(CardHoverPose, BothLayersGrowComeForwardSlideAndTiltTowardTheReticle) {
  const HoverCase& c = GetParam();
  for (const FrameRate& rate : kFrameRates) {
    SCOPED_TRACE(rate.name);
    auto& card = Card<Hovertemplate_button>();
    Step(1, rate.dt);
    // Calling the handler directly fixes the frame in which the hover begins, which the one-frame
    // checks below need.
    card.OnPointerEnter({});
    ASSERT_EQ(card.icon_sound->plays().size(), 1u);
    EXPECT_EQ(card.icon_sound->plays()[0].clip, "hover");
    EXPECT_EQ(card.icon_sound->plays()[0].volume, 0.9f);

    Frames(card, 1, rate.dt, c.offset);
    // One frame of a 0.7 s tween from the rest pose. This catches a wrong duration, which the
    // settled check further down would not notice.
    ExpectNear(card.transform().localScale(), OneFrame(kCardScale, c.card.scale, 0.7, rate.dt), 1e-6f,
               "card scale, one frame in");
    ExpectNear(card.transform().localPosition(), OneFrame(kCardPos, c.card.pos, 0.7, rate.dt), 1e-5f,
               "card position, one frame in");
    Frames(card, FramesFor(3, rate.dt), rate.dt, c.offset);
    ExpectPose(card.transform(), c.card, "card");
    ExpectPose(MaskOf(card), c.mask, "mask");

    card.OnPointerExit({});
    // The reticle keeps its offset after the exit, so the return also shows that the rest pose
    // ignores the reticle.
    Frames(card, FramesFor(3, rate.dt), rate.dt, c.offset);
    ExpectPose(card.transform(), kCardRest, "card at rest");
    ExpectPose(MaskOf(card), kMaskRest, "mask at rest");
    // The card is removed so that the next frame rate starts with a fresh one at its rest pose and
    // no second card is left in the scene.
    engine.Destroy(card.gameObject());
  }
  EXPECT_EQ(ErrorLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Reticle, CardHoverPose, ::testing::ValuesIn(kHover), RowName());

// ---------------------------------------------------------------- press, release, click

TEST_F(Cards, APressPushesBothLayersBackAndAClickOnTheCardBringsTheHoverPoseBack) {
  constexpr double dt = 1.0 / 72;
  auto& card = Card<Hovertemplate_button>();
  AimAtCard();
  Frames(card, FramesFor(2, dt), dt);
  // The laser alone has to have set this. Without a hover the press below would miss the card, so
  // the test stops here.
  ASSERT_TRUE(card.hovered());
  const std::size_t mark = log().Texts().size();
  Press();
  Frames(card, FramesFor(2, dt), dt);
  // While the button is held only the press is logged; "clicked" appears with the release.
  EXPECT_EQ(LinesSince(mark), std::vector<std::string>{"click on"});
  EXPECT_TRUE(card.pressed());
  ExpectPose(card.transform(), kCardPressed, "card pressed");
  ExpectPose(MaskOf(card), kMaskPressed, "mask pressed");

  Release();
  Frames(card, FramesFor(3, dt), dt);
  EXPECT_EQ(LinesSince(mark), (std::vector<std::string>{"click on", "clicked"}));
  EXPECT_FALSE(card.pressed());
  // kHover[0] is the case with the reticle on the centre, which is where Frames() holds it by
  // default. The row has to stay first in the table, since the tests of the last card use it the
  // same way.
  ExpectPose(card.transform(), kHover[0].card, "card hovered again");
  EXPECT_EQ(ErrorLines(), 0u);
}

// Each frame restarts the pose from where the layers stand, so one frame into a pose
// shows its duration: the pressed scales 0.3 s, the pressed places 0.7 s, the rest 1 s.
class CardPoseTimes : public Cards, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(CardPoseTimes, PressedScalesTakeThreeTenthsPressedPlacesSevenTenthsAndTheRestOneSecond) {
  const double dt = GetParam().dt;
  auto& card = Card<Hovertemplate_button>();
  Transform& t = card.transform();
  Transform& mask = MaskOf(card);
  Step(1, dt);
  card.OnPointerEnter({});
  Frames(card, FramesFor(3, dt), dt);
  card.OnPointerDown({});
  // The start values are read from the layers and not taken from the expected hover pose, because
  // after 3 s they are only close to it and the one-frame checks allow just 1e-6.
  Vec3 scale = t.localScale(), pos = t.localPosition(), maskScale = mask.localScale(), maskPos = mask.localPosition();
  Frames(card, 1, dt);
  // Scale and position are checked apart because they run at different speeds when pressed. A
  // single shared duration would fail one of the two.
  ExpectNear(t.localScale(), OneFrame(scale, kCardPressed.scale, 0.3, dt), 1e-6f, "card scale, pressed");
  ExpectNear(t.localPosition(), OneFrame(pos, kCardPressed.pos, 0.7, dt), 1e-6f, "card position, pressed");
  ExpectNear(mask.localScale(), OneFrame(maskScale, kMaskPressed.scale, 0.3, dt), 1e-6f, "mask scale, pressed");
  ExpectNear(mask.localPosition(), OneFrame(maskPos, kMaskPressed.pos, 0.7, dt), 1e-6f, "mask position, pressed");

  Frames(card, FramesFor(3, dt), dt);
  // The card leaves without a pointer-up, so its press has not ended. The rest pose is expected
  // all the same, because being away counts before being pressed.
  card.OnPointerExit({});
  scale = t.localScale(), pos = t.localPosition(), maskScale = mask.localScale(), maskPos = mask.localPosition();
  Frames(card, 1, dt);
  ExpectNear(t.localScale(), OneFrame(scale, kCardScale, 1, dt), 1e-6f, "card scale, to rest");
  ExpectNear(t.localPosition(), OneFrame(pos, kCardPos, 1, dt), 1e-6f, "card position, to rest");
  ExpectNear(mask.localScale(), OneFrame(maskScale, kMaskScale, 1, dt), 1e-6f, "mask scale, to rest");
  ExpectNear(mask.localPosition(), OneFrame(maskPos, kMaskPos, 1, dt), 1e-6f, "mask position, to rest");
  EXPECT_EQ(ErrorLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rates, CardPoseTimes, ::testing::ValuesIn(kFrameRates), RowName());

TEST_F(Cards, APressLeavesTheTiltWhereItWas) {
  constexpr double dt = 1.0 / 90;
  auto& card = Card<Hovertemplate_button>();
  Step(1, dt);
  card.OnPointerEnter({});
  // The card is first brought to its full tilt, with the reticle up and to the right, so that
  // there is a tilt to keep.
  Frames(card, FramesFor(3, dt), dt, {0.1f, 0.1f});
  card.OnPointerDown({});
  Frames(card, FramesFor(2, dt), dt, {0.1f, 0.1f});
  ExpectAngles(card.transform().localEulerAngles(), kCardRoa + Vec3(6.5f, -6.5f, 0), 1e-3f, "card tilt");
  ExpectAngles(MaskOf(card).localEulerAngles(), kMaskRoa + Vec3(7, -7, 0), 1e-3f, "mask tilt");
  // Only the tilt stays. The 1.3 m slide in x and y is undone, as the pressed position is counted
  // from the start position.
  ExpectSettled(card.transform().localPosition(), kCardPos + Vec3(0, 0, 0.15f), "card pushed back");
}

// A press released off the card brings no click: the reference card keeps its pressed
// flag, goes to rest while the pointer is away and shows the pressed pose when it comes
// back, until a press and a release on the card.
TEST_F(Cards, AReleaseOffTheCardKeepsItPressedUntilTheNextClickOnIt) {
  constexpr double dt = 1.0 / 60;
  auto& card = Card<Hovertemplate_button>();
  AimAtCard();
  Frames(card, FramesFor(1, dt), dt);
  const std::size_t mark = log().Texts().size();
  Press();
  Frames(card, 10, dt);
  AimAway();
  // The laser is off the card for two frames before the button comes up, so the card has seen the
  // exit by the time of the release.
  Frames(card, 2, dt);
  Release();
  Frames(card, FramesFor(3, dt), dt);
  EXPECT_EQ(LinesSince(mark), std::vector<std::string>{"click on"});
  EXPECT_FALSE(card.hovered());
  EXPECT_TRUE(card.pressed());
  // Still pressed but no longer hovered, the card shows its rest pose.
  ExpectPose(card.transform(), kCardRest, "card away");

  AimAtCard();
  Frames(card, FramesFor(3, dt), dt);
  EXPECT_TRUE(card.hovered());
  ExpectPose(card.transform(), kCardPressed, "card back under the pointer");
  ExpectPose(MaskOf(card), kMaskPressed, "mask back under the pointer");

  // A full press and release on the card logs both lines again and clears the flag left from the
  // first press.
  Click();
  Frames(card, FramesFor(3, dt), dt);
  EXPECT_EQ(LinesSince(mark), (std::vector<std::string>{"click on", "click on", "clicked"}));
  EXPECT_FALSE(card.pressed());
  ExpectPose(card.transform(), kHover[0].card, "card hovered");
}

// ---------------------------------------------------------------- what a card needs

TEST_F(Cards, WithoutItsReticleEachHoveredFrameLogsOneErrorAndTheCardStays) {
  auto& card = Card<Hovertemplate_button>();
  auto& reload = Card<Hovertemplate_button_reload>("ReloadCard");
  reload.transform().SetLocalPosition({2, 1.5f, 2});
  // Plain Step() is used throughout this test, because Frames() would place the very reticle that
  // has to be absent.
  Step();
  card.OnPointerEnter({});
  reload.OnPointerEnter({});
  Step(3);
  // The reload card leans toward the runtime's own reticle, which the rig has.
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>(3,
                                     "MissingReference in Hovertemplate_button on \"Card\" (Update): no "
                                     "BrightLaserReticle under the glasses runtime's pointer anchor 5"));
  ExpectPose(card.transform(), kCardRest, "card");
  // The second card was hovered over the same frames and did change its scale, so the missing
  // reticle stops only the first kind of card.
  EXPECT_NE(reload.transform().localScale(), kCardScale);
}

TEST_F(Cards, WithoutTheRightLaserAnchorEachHoveredFrameLogsOneError) {
  auto& card = Card<Hovertemplate_button>();
  Step();
  // The anchor goes only after the first frame, so the card has started normally and the two
  // errors come from the two hovered frames that follow.
  engine.Destroy(runtime().GetAnchor(xr::ControllerAnchor::RightLaserAnchor)->root().gameObject());
  card.OnPointerEnter({});
  Step(2);
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>(2,
                                     "MissingReference in Hovertemplate_button on \"Card\" (Update): the glasses "
                                     "runtime has no pointer anchor 5"));
  ExpectPose(card.transform(), kCardRest, "card");
}

// Two frames give three errors, one from Start and one from each Update. The card is never hovered
// here, so its update needs the mask at rest too.
TEST_F(Cards, WithoutItsMaskTheCardReportsItOnceAtStartAndOncePerFrame) {
  Hovertemplate_button* card = nullptr;
  Build("Card", nullptr, [&](GameObject& o) { card = &o.AddComponent<Hovertemplate_button>(); });
  Step(2);
  const std::string missing = "a reference to GameObject is none";
  EXPECT_EQ(log().Texts(LogLevel::Error),
            (std::vector<std::string>{"MissingReference in Hovertemplate_button on \"Card\" (Start): " + missing,
                                      "MissingReference in Hovertemplate_button on \"Card\" (Update): " + missing,
                                      "MissingReference in Hovertemplate_button on \"Card\" (Update): " + missing}));
}

// ---------------------------------------------------------------- the reload card

struct ReloadCase {
  const char* name;
  float timeScale;
  // Frames from the click to the load, which is 60 / timeScale: 120 at half speed and 30 at double
  // speed.
  int framesToWait;  // at 60 frames a second: one second of game time
};

const ReloadCase kReload[] = {{"AtNormalSpeed", 1, 60}, {"AtHalfSpeed", 0.5f, 120}, {"AtDoubleSpeed", 2, 30}};

class ReloadCard : public Cards, public ::testing::WithParamInterface<ReloadCase> {
 protected:
  // The scene with the card, and the one the card loads, which says when it is built.
  void Load() {
    // The scene is built by this callback, so reload is set only once the scene has been loaded.
    // Both scenes build a rig of their own.
    engine.RegisterScene("Cards", [this](Engine&) {
      reload = &Card<Hovertemplate_button_reload>("ReloadCard");
      driver().BuildRig();
    });
    engine.RegisterScene("HandUIUX_gym2", [](Engine& e) {
      e.log().Info("HandUIUX_gym2 is built");
      xr::Driver(e).BuildRig();
    });
    engine.LoadScene("Cards");
  }
  // Turns false when the card is destroyed, which is how the test sees that the old scene has
  // ended.
  Ref<Hovertemplate_button_reload> reload;
};

TEST_P(ReloadCard, AClickLoadsHandUIUX_gym2OneSecondOfGameTimeLaterBetweenItsTwoLines) {
  engine.SetTimeScale(GetParam().timeScale);
  Load();
  AimAtCard();
  // This frame lets the laser find the card, so that the click lands on it.
  Step();
  Click();
  const std::int64_t clicked = engine.time().frameCount;
  EXPECT_EQ(log().Texts().back(), "clicked");
  // Stops one frame short of the full second to catch a load that comes too early; the single Step
  // below then has to bring it.
  Step(GetParam().framesToWait - 1);
  EXPECT_FALSE(log().Contains("Before reloading scene")) << "not before a second of game time";
  EXPECT_TRUE(reload);
  Step();
  EXPECT_EQ(engine.time().frameCount - clicked, GetParam().framesToWait);
  const std::vector<std::string> lines = log().Texts();
  ASSERT_GE(lines.size(), 3u);
  // The new scene's line comes after "After reloading scene", so the load call returns before the
  // scene is built.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"Before reloading scene", "After reloading scene", "HandUIUX_gym2 is built"}));
  EXPECT_EQ(engine.ActiveScene().name, "HandUIUX_gym2");
  EXPECT_FALSE(reload) << "the card ends with its scene";
  EXPECT_EQ(ErrorLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ReloadCard, ::testing::ValuesIn(kReload), RowName());

// A plain TEST_F on a parameterized fixture runs once and has no parameter, so GetParam() must not
// be called in here.
TEST_F(ReloadCard, ASecondClickWithinTheSecondEndsWithTheOldSceneSoTheSceneLoadsOnce) {
  Load();
  AimAtCard();
  Step();
  Click();
  Step(30);
  Click();
  // Long enough for both waits to run out. The second one would end about half a second after the
  // first load if it outlived its scene.
  Step(120);
  EXPECT_EQ(log().Count("clicked"), 2u);
  EXPECT_EQ(log().Count("Before reloading scene"), 1u);
  EXPECT_EQ(log().Count("After reloading scene"), 1u);
  EXPECT_EQ(log().Count("HandUIUX_gym2 is built"), 1u);
}

// ---------------------------------------------------------------- HovertemplateButtonV3

class CardV3 : public Cards {
 protected:
  // Adds to the common card a highlight and two content objects. The image sits on a child of the
  // highlight, so a recolouring has to reach below the object listed in HoverMain.
  HovertemplateButtonV3& Make() {
    auto& card = Card<HovertemplateButtonV3>();
    GameObject& highlight = Object("Highlight", {0, 0, -0.01f}, Vec3(1), &card.transform());
    Object("Glow", {0, 0, 0}, Vec3(1), &highlight.transform()).AddComponent<Image>().color = kGlowRest;
    card.HoverMain = {&highlight};
    card.hovermaincolor = kGlowHover;
    card.defaultmaincolor = kGlowRest;
    card.hoverscale = {1.2f, 1.2f, 1};
    card.defaultscale = Vec3(1);
    GameObject& main = Object("MainContent", {0, 0, 0});
    main.AddComponent<Image>();
    // The main content starts hidden and the other one shown, the reverse of what a click should
    // leave, so the click's effect is visible.
    main.SetActive(false);
    GameObject& other = Object("OtherContent", {0, 0, 0});
    other.AddComponent<Image>();
    card.MainContent = {&main};
    card.OtherContent = {&other};
    return card;
  }
  Color Glow(HovertemplateButtonV3& card) {
    return card.transform().Find("Highlight/Glow")->gameObject().GetComponent<Image>()->color;
  }

  static constexpr Color kGlowHover{1, 0.8f, 0.2f, 1}, kGlowRest{0.3f, 0.3f, 0.3f, 1};
};

TEST_F(CardV3, LeansWithoutTiltAndRecoloursItsHighlightsOnHover) {
  constexpr double dt = 1.0 / 72;
  auto& card = Make();
  Step(1, dt);
  card.OnPointerEnter({});
  EXPECT_EQ(card.icon_sound->plays().size(), 1u);
  Frames(card, FramesFor(3, dt), dt, {0.1f, 0.1f});
  // Same slide and growth as ReticleUpAndRight in kHover, but the angles stay at their start
  // values, as this card does not tilt.
  ExpectPose(card.transform(), {kCardPos + Vec3(1.3f, 1.3f, -0.3f), kCardScale * 1.3f, kCardRoa}, "card");
  ExpectPose(MaskOf(card), {kMaskPos + Vec3(1.4f, 1.4f, -0.05f), kMaskScale * 1.4f, kMaskRoa}, "mask");
  ExpectColor(Glow(card), kGlowHover, "highlight");
  EXPECT_EQ(card.transform().Find("Highlight")->localScale(), Vec3(1.2f, 1.2f, 1));

  card.OnPointerExit({});
  Frames(card, FramesFor(1, dt), dt, {0.1f, 0.1f});
  // Exact equality is possible because the tween runs to its end. The other cards restart theirs
  // each frame and only come close.
  EXPECT_EQ(card.transform().localPosition(), kCardPos) << "the rest pose is started once";
  EXPECT_EQ(card.transform().localScale(), kCardScale);
  EXPECT_EQ(MaskOf(card).localPosition(), kMaskPos);
  EXPECT_EQ(MaskOf(card).localScale(), kMaskScale);
  ExpectColor(Glow(card), kGlowRest, "highlight at rest");
  EXPECT_EQ(card.transform().Find("Highlight")->localScale(), Vec3(1));
}

TEST_F(CardV3, APressAndAReleaseOnTheCardShowItsMainContentEveryTime) {
  constexpr double dt = 1.0 / 60;
  auto& card = Make();
  AimAtCard();
  Frames(card, FramesFor(1, dt), dt);
  const std::size_t mark = log().Texts().size();
  Press();
  Frames(card, FramesFor(1, dt), dt);
  // The pressed pose, started once by the press.
  EXPECT_EQ(card.transform().localScale(), kCardScale * 1.3f * 0.95f);
  EXPECT_EQ(card.transform().localPosition(), kCardPos + Vec3(0, 0, 0.15f));
  EXPECT_EQ(MaskOf(card).localScale(), kMaskScale * 1.4f * 0.95f);
  Release();
  Frames(card, 1, dt);
  // The second line is logged at the release and the third says whether the pointer was inside the
  // card. The click follows only in the inside case.
  EXPECT_EQ(LinesSince(mark),
            (std::vector<std::string>{"click on", "抬起来啊啊啊啊啊啊啊啊", "在里面！！！", "clicked"}));
  EXPECT_TRUE(card.MainContent[0]->activeSelf());
  EXPECT_FALSE(card.OtherContent[0]->activeSelf());
  Frames(card, FramesFor(3, dt), dt);
  ExpectPose(card.transform(), kHover[0].card, "hovered again after the click");

  Click();
  EXPECT_EQ(log().Count("clicked"), 2u);
  // A second click leaves the same content showing, so a click sets the state and does not toggle
  // it.
  EXPECT_TRUE(card.MainContent[0]->activeSelf());
  EXPECT_FALSE(card.OtherContent[0]->activeSelf());
  EXPECT_EQ(ErrorLines(), 0u);
}

// V3 keeps its pressed flag after a release off the card, as the reference card does, but
// then skips its hover pose on later hovers.
TEST_F(CardV3, AReleaseOffTheCardSendsItToRestAndLaterHoversOnlyRecolourIt) {
  constexpr double dt = 1.0 / 90;
  auto& card = Make();
  AimAtCard();
  Frames(card, FramesFor(1, dt), dt);
  const std::size_t mark = log().Texts().size();
  Press();
  Frames(card, 5, dt);
  AimAway();
  Frames(card, 2, dt);
  Release();
  Frames(card, FramesFor(1, dt), dt);
  // Released away from the card, the third line says outside and no "clicked" follows, so the
  // press flag is not cleared.
  EXPECT_EQ(LinesSince(mark), (std::vector<std::string>{"click on", "抬起来啊啊啊啊啊啊啊啊", "在外面！！！"}));
  EXPECT_TRUE(card.pressed());
  EXPECT_EQ(card.transform().localScale(), kCardScale);
  EXPECT_EQ(card.transform().localPosition(), kCardPos);

  AimAtCard();
  Frames(card, FramesFor(1, dt), dt);
  EXPECT_TRUE(card.hovered());
  // The highlight follows the hover alone, whereas the pose also depends on the press flag. That
  // is why the colour changes here while scale and position stay at rest.
  ExpectColor(Glow(card), kGlowHover, "recoloured");
  EXPECT_EQ(card.transform().localScale(), kCardScale) << "no hover pose while the press flag stays";
  EXPECT_EQ(card.transform().localPosition(), kCardPos);
}

}  // namespace
}  // namespace arhome::widgets
