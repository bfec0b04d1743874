/*
 * Checks how the hover buttons react when the pointer arrives, stays and leaves: a pulse, a
 * background that drifts with the reticle, layers that grow, and parts that switch on, recolour or
 * move. HoverButtons::Make builds one panel layout for whichever variant is asked for, and a table
 * of targets drives the same test over the variants at each headset frame rate. Separate tests
 * cover the lean's details, the pet's jump and the card's parts. Tests that call Hover()
 * themselves first step one frame, in which the widget takes its start values, and then move the
 * reticle before each leaning frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/ar_interactive_item.h"
#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "tests/widgets/hover_fixture.h"
#include "widgets/buttons/button_hover_simple.h"

namespace arhome::widgets {
namespace {

using interaction::ARInteractiveItem;

// The layers' start values, in the panel's units (a thousandth of a metre).
constexpr Vec3 kBgPos{10, 20, -5};
// The axes differ so that a growth by ratio shows on each: times 1.1 this gives {2.2, 1.1, 1.1}.
constexpr Vec3 kBgScale{2, 1, 1};
// Times 1.025 this gives the {4.1, 4.1, 1.025} that the growing variants expect.
constexpr Vec3 kMainScale{4, 4, 1};
// Where the test holds the reticle: 0.01 right of and 0.02 above the background, in metres.
constexpr Vec3 kOffset{0.01f, 0.02f, 0};
// The two silhouette colours differ in alpha as well as in red and green, so a tween that left
// alpha alone would be noticed.
constexpr Color kSilhouetteHover{0.2f, 0.6f, 1, 1};
constexpr Color kSilhouetteRest{1, 1, 1, 0.5f};

// Handles to the parts of one built button. Each part exists for every variant, even one that has
// no field for it, so the same checks can run on all of them.
struct Button {
  Ref<ARInteractiveItem> item;
  Ref<GameObject> panel, bg, main, particle, light, dragon, silhouette;
};

// Make is public because the variant table, outside the class, takes its address.
class HoverButtons : public HoverFixture {
 public:
  // A panel scaled like a canvas (a millimetre per unit) at (0, 1.5, 2), holding a button
  // of type B: its item (with a 1 m square collider), the two layers and whatever else
  // the variant takes, every setting it has wired.
  template <class B>
  Button Make() {
    Button b;
    GameObject& panel = Object("Panel", {0, 1.5f, 2}, Vec3(0.001f));
    Transform* p = &panel.transform();
    b.panel = &panel;
    b.bg = &Object("BG", kBgPos, kBgScale, p);
    b.main = &Object("Main", {0, 0, -10}, kMainScale, p);
    b.particle = &Object("Particle", {0, 0, -20}, Vec3(1), p);
    // Particle and light start inactive, so finding them active later means that the hover
    // switched them on.
    b.particle->SetActive(false);
    b.light = &Object("Light", {0, 0, -20}, Vec3(1), p);
    b.light->SetActive(false);
    b.dragon = &Object("Dragon", {0, 100, 0}, Vec3(1), p);
    b.dragon->AddComponent<Animator>();
    b.silhouette = &Object("Silhouette", {0, 0, -1}, Vec3(1), p);
    b.silhouette->AddComponent<Image>().color = kSilhouetteRest;
    // The widget goes on an object that Build activates only after this callback, so its
    // references are wired before its creation step needs them.
    Build("Button", p, [&](GameObject& o) {
      o.AddComponent<BoxCollider>().size = {1000, 1000, 10};
      b.item = &o.AddComponent<ARInteractiveItem>();
      auto& c = o.AddComponent<B>();
      c.m_Interactive = b.item;
      c.Main = b.main;
      // Each of these tests asks at compile time whether B declares the field. A variant without
      // it skips the line instead of failing to compile, so one template serves all the types.
      if constexpr (requires { c.BG; }) c.BG = b.bg;
      if constexpr (requires { c.Particle; }) c.Particle = b.particle;
      if constexpr (requires { c.Light; }) c.Light = b.light;
      if constexpr (requires { c.Dragon; }) c.Dragon = b.dragon;
      if constexpr (requires { c.silhouette; }) {
        c.silhouette = b.silhouette;
        c.hovermaincolor = kSilhouetteHover;
        c.defaultmaincolor = kSilhouetteRest;
      }
      // Title stands for the card's whole group of fields: a type that has it must have the other
      // four too, or Make does not compile for it.
      if constexpr (requires { c.Title; }) {
        c.Title = &Object("Title", {0, 50, -1}, Vec3(1), p).AddComponent<TextMesh>();
        c.SubTitle = &Object("SubTitle", {0, 30, -1}, Vec3(1), p).AddComponent<TextMesh>();
        c.ProfileSB = &Object("ProfileSB", {0, 10, -1}, Vec3(1), p).AddComponent<TextMesh>();
        c.Profile = &Object("Profile", {-40, 0, -1}, Vec3(1), p);
        c.Time = &Object("Time", {40, 0, -1}, Vec3(1), p);
      }
    });
    return b;
  }

  // The reticle, held at `offset` from the background's world position for the next frame.
  void HoldReticle(const Button& b, Vec3 offset = kOffset) {
    // The reticle is made at the first call and then reused, so a test that has not called this
    // yet runs without one.
    if (!m_reticle) m_reticle = &PlacedReticle(xr::ControllerAnchor::RightLaserAnchor);
    // The offset is taken from where the background is now. Moving the reticle along keeps their
    // distance constant, and with it the drift target, which would otherwise shrink as the
    // background approaches.
    m_reticle->SetPosition(b.bg->transform().position() + offset);
  }
  // Places the reticle anew before each step, because the step before it may have moved the
  // background.
  void Lean(const Button& b, int frames, double dt, Vec3 offset = kOffset) {
    for (int i = 0; i < frames; ++i) {
      HoldReticle(b, offset);
      Step(1, dt);
    }
  }

 private:
  TransformRef m_reticle;
};

// ---------------------------------------------------------------- the variants' targets

struct Variant {
  // One row of expectations. A drift of 1.1 and 2.2 units from kBgPos gives x 10 + 1.1 = 11.1 and
  // y 20 + 2.2 = 22.2; the pet drifts the other way, to 8.9 and 17.8. A part that a variant leaves
  // alone has its start value as target.
  const char* name;
  // Picks the Make instance for the row's widget type, so that the test body needs no type of its
  // own.
  Button (HoverButtons::*make)();
  // Hover targets with the reticle held at kOffset, and how long a lean tween takes.
  Vec3 bgPos, bgScale, mainScale;
  // In seconds, used for the way out and for the way back.
  float lean;
  // Whether the hover activates the particle and the light, and whether it recolours the
  // silhouette.
  bool particle, light, silhouette;
};

// 0.01 m times ratio 1.1 times 100 is 1.1 panel units; 0.02 m gives 2.2.
const Variant kVariants[] = {
    {"Simple",
     &HoverButtons::Make<ButtonHoverSimple>,
     {11.1f, 22.2f, -5},
     {2.2f, 1.1f, 1.1f},
     {4.1f, 4.1f, 1.025f},
     0.7f,
     false,
     false,
     false},
    {"Gun",
     &HoverButtons::Make<ButtonHoverGun>,
     {11.1f, 22.2f, -5},
     {2.2f, 1.1f, 1.1f},
     {4.1f, 4.1f, 1.025f},
     0.7f,
     true,
     false,
     false},
    {"PetDriftsAwayAndDoesNotGrow",
     &HoverButtons::Make<ButtonHoverPet>,
     {8.9f, 17.8f, -5},
     kBgScale,
     {4.1f, 4.1f, 1.025f},
     0.7f,
     false,
     false,
     false},
    {"ProfileGrowsOnlyItsMain",
     &HoverButtons::Make<ButtonHoverProfile>,
     kBgPos,
     kBgScale,
     {4.1f, 4.1f, 1.025f},
     0.7f,
     true,
     true,
     false},
    {"SimpleCardGrowsWithoutDrift",
     &HoverButtons::Make<ButtonHoverSimpleCard>,
     kBgPos,
     {2.2f, 1.1f, 1.1f},
     {4.1f, 4.1f, 1.025f},
     1,
     false,
     false,
     false},
    {"SonicTakesItsHoverScale",
     &HoverButtons::Make<ButtonHoverSonic>,
     {11.1f, 22.2f, -5},
     {685, 685, 685},
     {4.1f, 4.1f, 1.025f},
     0.7f,
     false,
     false,
     true},
    {"WebKeepsItsMain",
     &HoverButtons::Make<ButtonHoverWeb>,
     {11.1f, 22.2f, -5},
     {2.2f, 1.1f, 1.1f},
     kMainScale,
     0.7f,
     false,
     false,
     false},
};

class HoverButtonVariants : public HoverButtons, public ::testing::WithParamInterface<Variant> {};

// Walks one variant through arrival, the first leaning frame, the settled hover, the first frame
// back and the end, once for each frame rate with a newly built panel.
TEST_P(HoverButtonVariants, PulseLeanTowardTheirTargetsAndComeBackExactlyToTheStart) {
  const Variant& v = GetParam();
  for (const FrameRate& rate : kFrameRates) {
    SCOPED_TRACE(rate.name);
    const Button b = (this->*v.make)();
    Step(1, rate.dt);  // start: the layers' start values are taken
    Transform& bg = b.bg->transform();
    Transform& main = b.main->transform();
    // The list of pulses keeps growing over the three rates, so the counts are taken relative to
    // this.
    const std::size_t before = pulses().size();
    b.item->Hover();
    ASSERT_EQ(pulses().size(), before + 1);
    EXPECT_EQ(pulses().back().duration, 0.1f);
    EXPECT_EQ(pulses().back().frequency, 200);
    EXPECT_EQ(pulses().back().amplitude, 0.8f);
    EXPECT_EQ(pulses().back().hand, xr::ControllerHand::Right);

    // The first frame's step shows each target, its duration and the out-expo ease.
    Lean(b, 1, rate.dt);
    // At 60 Hz a 0.7 s lean is at t = 0.0238 after one frame, where out-expo has covered about
    // 0.152 of the way: x is near 10.17 for a target of 11.1. A wrong duration or ease would miss
    // that.
    ExpectNear(bg.localPosition(), OneFrame(kBgPos, v.bgPos, v.lean, rate.dt), 1e-4f, "BG position, one frame in");
    ExpectNear(bg.localScale(), OneFrame(kBgScale, v.bgScale, v.lean, rate.dt), 1e-4f, "BG scale, one frame in");
    ExpectNear(main.localScale(), OneFrame(kMainScale, v.mainScale, v.lean, rate.dt), 1e-5f, "Main, one frame in");

    // Three seconds outlast the longest lean in the table, which is 1 s.
    Lean(b, FramesFor(3, rate.dt), rate.dt);
    ExpectSettled(bg.localPosition(), v.bgPos, "BG position while hovered");
    ExpectSettled(bg.localScale(), v.bgScale, "BG scale while hovered");
    ExpectSettled(main.localScale(), v.mainScale, "Main while hovered");
    EXPECT_EQ(b.particle->activeSelf(), v.particle);
    EXPECT_EQ(b.light->activeSelf(), v.light);
    const Color silhouette = b.silhouette->GetComponent<Image>()->color;
    // Only a row that recolours the silhouette checks it here; the colour after leaving is checked
    // for every row.
    if (v.silhouette) {
      ExpectNear({silhouette.r, silhouette.g, silhouette.b}, {0.2f, 0.6f, 1}, 1e-5f, "silhouette");
      EXPECT_NEAR(silhouette.a, 1, 1e-5f);
    }

    // The return tweens start after every hover tween, so they write last and end last;
    // they take as long as the lean.
    const Vec3 bgPos = bg.localPosition(), bgScale = bg.localScale(), mainScale = main.localScale();
    // The way back is measured from the values read just above, not from the table's targets,
    // since the hover is only required to settle near those.
    b.item->Out();
    Step(1, rate.dt);
    ExpectNear(bg.localPosition(), OneFrame(bgPos, kBgPos, v.lean, rate.dt), 1e-4f, "BG position, one frame back");
    ExpectNear(bg.localScale(), OneFrame(bgScale, kBgScale, v.lean, rate.dt), 1e-4f, "BG scale, one frame back");
    ExpectNear(main.localScale(), OneFrame(mainScale, kMainScale, v.lean, rate.dt), 1e-4f, "Main, one frame back");
    // With the frame already stepped this covers the longest return of 1 s. The checks that follow
    // ask for exact equality, so a return that stops just short of the start fails.
    Step(FramesFor(1, rate.dt), rate.dt);
    EXPECT_EQ(bg.localPosition(), kBgPos);
    EXPECT_EQ(bg.localScale(), kBgScale);
    EXPECT_EQ(main.localScale(), kMainScale);
    EXPECT_FALSE(b.particle->activeSelf());
    EXPECT_FALSE(b.light->activeSelf());
    ExpectColor(b.silhouette->GetComponent<Image>()->color, kSilhouetteRest, "silhouette after out");
    EXPECT_EQ(pulses().size(), before + 1) << "only the arrival pulses";
    // The button's parts all hang under the panel, and the next rate builds its own.
    engine.Destroy(*b.panel);
  }
  // Checked once after the loop, so it covers all three rates.
  EXPECT_EQ(ErrorLines(), 0u);
}

// RowName puts the row's name at the end, as in
// Family/HoverButtonVariants.PulseLeanTowardTheirTargetsAndComeBackExactlyToTheStart/Gun.
INSTANTIATE_TEST_SUITE_P(Family, HoverButtonVariants, ::testing::ValuesIn(kVariants), RowName());

// ---------------------------------------------------------------- the lean in detail

TEST_F(HoverButtons, TheLeanFollowsTheReticleFromWhereTheBackgroundStandsNow) {
  // The laser touches the button 0.02 m right of and 0.03 m above its centre; the BG's
  // drift moves it toward that point, which shrinks what is left to drift: in panel
  // units x settles where x = 10 + 110 (0.02 - 0.001 x), y where y = 20 + 110 (0.03 - 0.001 y).
  Reticle(xr::ControllerAnchor::RightLaserAnchor, "BrightReticle");

  const Button b = Make<ButtonHoverSimple>();
  // The ray runs parallel to the z axis, so it meets the panel's parts at x = 0.02 and y = 1.5 +
  // 0.03, whatever their depth.
  PointLaser({0.02f, 1.53f, 0}, {0.02f, 1.53f, 2});
  Step(FramesFor(3, 1.0 / 72), 1.0 / 72);
  EXPECT_EQ(pulses().size(), 1u) << "one pulse when the laser arrives";
  // Solving the equations above gives 1.11 x = 10 + 2.2 = 12.2 and 1.11 y = 20 + 3.3 = 23.3, so
  // the background settles near x 10.99 and y 20.99.
  ExpectNear(b.bg->transform().localPosition(), {12.2f / 1.11f, 23.3f / 1.11f, -5}, 1e-3f, "BG");
  ExpectNear(b.bg->transform().localScale(), {2.2f, 1.1f, 1.1f}, 1e-4f, "BG scale");

  // This ray is at y = 10 when it reaches the panel's z of 2, while the 1 m collider around y =
  // 1.5 ends at y = 2.
  PointLaser({0.02f, 1.53f, 0}, {0.02f, 10, 2});  // off the button
  // The return gets no more than its own 0.7 s before the exact checks.
  Step(FramesFor(0.7, 1.0 / 72), 1.0 / 72);
  EXPECT_EQ(b.bg->transform().localPosition(), kBgPos);
  EXPECT_EQ(b.bg->transform().localScale(), kBgScale);
  EXPECT_EQ(b.main->transform().localScale(), kMainScale);
  EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(HoverButtons, AReticleOnTheBackgroundSendsItBackToItsStartWhileItStillGrows) {
  const Button b = Make<ButtonHoverSimple>();
  Step();
  b.item->Hover();
  // 60 frames are 1 s, longer than the 0.7 s lean, so x is close to 11.1. The assertion after it
  // proves that there is a drift to undo.
  Lean(b, 60, 1.0 / 60);
  ASSERT_GT(b.bg->transform().localPosition().x, 11);
  // With no offset the drift target is the start position plus nothing, while the growth does not
  // depend on the offset and keeps its target.
  Lean(b, FramesFor(3, 1.0 / 60), 1.0 / 60, Vec3(0));
  ExpectNear(b.bg->transform().localPosition(), kBgPos, 1e-4f, "BG");
  ExpectNear(b.bg->transform().localScale(), {2.2f, 1.1f, 1.1f}, 1e-4f, "BG scale");
}

TEST_F(HoverButtons, WithoutAReticleEachHoveredFrameLogsOneErrorAndStartsNoTween) {
  const Button b = Make<ButtonHoverSimple>();
  Step();
  b.item->Hover();
  Step(3);
  // Comparing the whole list also fails on any other error, or on a second one in a frame.
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>(3,
                                     "MissingReference in ButtonHoverSimple on \"Button\" (Update): no "
                                     "BrightLaserReticle under the glasses runtime's pointer anchor 5"));
  EXPECT_EQ(b.bg->transform().localPosition(), kBgPos);
  EXPECT_EQ(b.bg->transform().localScale(), kBgScale);
  EXPECT_EQ(b.main->transform().localScale(), kMainScale);

  // This first call to Lean is what creates the reticle. The hover begun earlier still holds, so
  // no new Hover() is needed.
  Lean(b, 1, 1.0 / 60);  // a reticle comes: the lean starts in that frame
  EXPECT_EQ(ErrorLines(), 3u);
  EXPECT_GT(b.bg->transform().localPosition().x, kBgPos.x);
}

TEST_F(HoverButtons, ThePetJumpsOnTheReleaseOfTheTriggerEvenWithoutAClick) {
  const Button b = Make<ButtonHoverPet>();
  Animator& dragon = *b.dragon->GetComponent<Animator>();
  PointLaser({0, 1.5f, 0}, {0, 1.5f, 2});
  Step();
  // Calls the item's click directly, with no trigger edge behind it.
  b.item->Click();  // a click alone does nothing for the pet
  EXPECT_TRUE(dragon.playedStates.empty());
  // At the default 1/60 s a frame, the trigger is held for about 0.67 s.
  Click(xr::ControllerButton::TRIGGER, 40);  // held 40 frames: longer than the item's click window
  EXPECT_EQ(dragon.playedStates, std::vector<std::string>{"Anim_Dra_Jump"});
  // A press held for one frame also adds exactly one jump, so the count follows the releases and
  // not the length of the hold.
  Click();
  EXPECT_EQ(dragon.playedStates, (std::vector<std::string>{"Anim_Dra_Jump", "Anim_Dra_Jump"}));
}

TEST_F(HoverButtons, TheCardsPartsMoveOutOnHoverAndBackOnOut) {
  const Button b = Make<ButtonHoverSimpleCard>();
  // Make puts the item and the widget on the same object, so the item leads to the card.
  auto& card = *b.item->GetComponent<ButtonHoverSimpleCard>();
  // Each part gets targets of its own, so a tween wired to the wrong part would end at a wrong
  // value.
  card.TargetPos_Title = {0, 80, -2};
  card.TargetScale_Title = {1.5f, 1.5f, 1};
  card.TargetPos_SubTitle = {0, 60, -2};
  card.TargetScale_SubTitle = {1.2f, 1.2f, 1};
  card.TargetPos_Profile = {-60, 10, -2};
  card.TargetScale_Profile = {2, 2, 1};
  card.TargetPos_Time = {60, 10, -2};
  card.TargetScale_Time = {0.5f, 0.5f, 1};
  Step();
  // The step above must have recorded the positions that Make gave the parts.
  EXPECT_EQ(card.StartPos_Title, Vec3(0, 50, -1));
  EXPECT_EQ(card.StartPos_Profile, Vec3(-40, 0, -1));
  EXPECT_EQ(card.StartPos_Time, Vec3(40, 0, -1));
  // Starting every channel at 0 makes each colour during the fade simply its target times the
  // eased progress.
  card.Title->color = card.SubTitle->color = card.ProfileSB->color = Color(0, 0, 0, 0);

  constexpr double dt = 1.0 / 90;
  b.item->Hover();
  Step(1, dt);
  // The subtitle's move takes 2 s, every other part's 1 s, and every colour 1 s.
  auto colourNear = [](const TextMesh& t, Color expected, const std::string& what) {
    ExpectNear({t.color.r, t.color.g, t.color.b}, {expected.r, expected.g, expected.b}, 1e-5f, what);
    EXPECT_NEAR(t.color.a, expected.a, 1e-5f) << what;
  };
  // At 90 Hz this is 1 - 2^(-10/90), about 0.074. The subtitle's 2 s move is at half that t and
  // has covered only about 0.038.
  const float second = OutExpo(dt);  // one frame into a 1 s tween
  ExpectNear(card.Title->transform().localPosition(), OneFrame({0, 50, -1}, {0, 80, -2}, 1, dt), 1e-4f, "Title");
  ExpectNear(card.Title->transform().localScale(), OneFrame(Vec3(1), {1.5f, 1.5f, 1}, 1, dt), 1e-5f, "Title scale");
  colourNear(*card.Title, Color(second, second, second, second), "Title colour");
  ExpectNear(card.SubTitle->transform().localPosition(), OneFrame({0, 30, -1}, {0, 60, -2}, 2, dt), 1e-4f, "SubTitle");
  ExpectNear(card.SubTitle->transform().localScale(), OneFrame(Vec3(1), {1.2f, 1.2f, 1}, 2, dt), 1e-5f,
             "SubTitle scale");
  // The subtitle fades to half grey at full alpha, so its colour channels are near 0.037 while its
  // alpha is near 0.074.
  colourNear(*card.SubTitle, Color(0.5f * second, 0.5f * second, 0.5f * second, second), "SubTitle colour");
  ExpectNear(card.Profile->transform().localPosition(), OneFrame({-40, 0, -1}, {-60, 10, -2}, 1, dt), 1e-4f, "Profile");
  ExpectNear(card.Profile->transform().localScale(), OneFrame(Vec3(1), {2, 2, 1}, 1, dt), 1e-5f, "Profile scale");
  colourNear(*card.ProfileSB, Color(second, second, second, second), "ProfileSB colour");
  ExpectNear(card.Time->transform().localPosition(), OneFrame({40, 0, -1}, {60, 10, -2}, 1, dt), 1e-4f, "Time");
  ExpectNear(card.Time->transform().localScale(), OneFrame(Vec3(1), {0.5f, 0.5f, 1}, 1, dt), 1e-5f, "Time scale");
  // Together with the first frame this outlasts the subtitle's 2 s, the longest tween, so the
  // moved parts can be compared exactly.
  Step(FramesFor(2, dt), dt);
  EXPECT_EQ(card.Title->transform().localPosition(), Vec3(0, 80, -2));
  EXPECT_EQ(card.Title->transform().localScale(), Vec3(1.5f, 1.5f, 1));
  ExpectColor(card.Title->color, Color(1, 1, 1, 1), "Title");
  EXPECT_EQ(card.SubTitle->transform().localPosition(), Vec3(0, 60, -2));
  EXPECT_EQ(card.SubTitle->transform().localScale(), Vec3(1.2f, 1.2f, 1));
  ExpectColor(card.SubTitle->color, Color(0.5f, 0.5f, 0.5f, 1), "SubTitle");
  EXPECT_EQ(card.Profile->transform().localPosition(), Vec3(-60, 10, -2));
  EXPECT_EQ(card.Profile->transform().localScale(), Vec3(2, 2, 1));
  ExpectColor(card.ProfileSB->color, Color(1, 1, 1, 1), "ProfileSB");
  EXPECT_EQ(card.Time->transform().localPosition(), Vec3(60, 10, -2));
  EXPECT_EQ(card.Time->transform().localScale(), Vec3(0.5f, 0.5f, 1));

  b.item->Out();
  Step(1, dt);
  // The way back starts from the exact targets, which the checks above have just established.
  ExpectNear(card.Title->transform().localPosition(), OneFrame({0, 80, -2}, {0, 50, -1}, 1, dt), 1e-4f, "Title back");
  ExpectNear(card.SubTitle->transform().localPosition(), OneFrame({0, 60, -2}, {0, 30, -1}, 2, dt), 1e-4f,
             "SubTitle back");
  ExpectNear(card.Time->transform().localPosition(), OneFrame({60, 10, -2}, {40, 0, -1}, 1, dt), 1e-4f, "Time back");
  // What remains of a colour after one frame of fading out: about 0.926, which leaves the
  // subtitle's grey near 0.463.
  const float left = 1 - second;
  colourNear(*card.SubTitle, Color(0.5f * left, 0.5f * left, 0.5f * left, left), "SubTitle colour back");
  colourNear(*card.ProfileSB, Color(left, left, left, left), "ProfileSB colour back");
  // Again long enough for the 2 s subtitle, which returns as slowly as it left.
  Step(FramesFor(2, dt), dt);
  EXPECT_EQ(card.Title->transform().localPosition(), Vec3(0, 50, -1));
  EXPECT_EQ(card.Title->transform().localScale(), Vec3(1));
  EXPECT_EQ(card.SubTitle->transform().localPosition(), Vec3(0, 30, -1));
  EXPECT_EQ(card.Profile->transform().localPosition(), Vec3(-40, 0, -1));
  EXPECT_EQ(card.Time->transform().localScale(), Vec3(1));
  // All three texts must lose their alpha along with their colour; the object's name tells which
  // one failed.
  for (TextMesh* t : {card.Title.get(), card.SubTitle.get(), card.ProfileSB.get()})
    ExpectColor(t->color, Color(0, 0, 0, 0), t->name());
}

}  // namespace
}  // namespace arhome::widgets
