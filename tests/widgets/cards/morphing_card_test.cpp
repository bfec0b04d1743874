// The morphing card and the card that scales by its angle from the line of sight.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "tests/widgets/hover_fixture.h"
#include "widgets/cards/hovertemplate_button_v2.h"
#include "widgets/cards/smart_angle_card.h"

namespace arhome::widgets {
namespace {

constexpr Vec3 kCardPos{0, 1.5f, 2}, kCardScale{0.5f, 0.8f, 1};
constexpr Vec3 kMaskPos{0, 0, 0.05f}, kMaskScale{1.2f, 1.2f, 1};
constexpr Vec3 kPreviewPoint{0.6f, 1.8f, 1.9f};
constexpr Color kSmart{0.1f, 0.4f, 0.9f, 1}, kSmartRest{0.9f, 0.9f, 0.9f, 1};
constexpr Color kMainHover{1, 0.8f, 0, 1}, kMainRest{0.5f, 0.5f, 0.5f, 1};
constexpr Color kSecondHover{1, 1, 1, 1}, kSecondRest{0, 0, 0, 0.5f};
constexpr Vec3 kHighlightHover{1.1f, 1.1f, 1}, kHighlightRest{1, 1, 1};

// Sets z to 0 so that sizes go through the same comparisons as positions. It dereferences the
// RectTransform, so it suits what Rect makes but not Profile, which is a plain object.
Vec3 Size3(const GameObject& o) { return Vec3(o.GetComponent<RectTransform>()->rectSize(), 0); }
// Searches the children too: Highlight carries no Image itself, so its colour is read from its
// child Glow.
Color ColorOf(const GameObject& o) { return o.GetComponentInChildren<Image>(true)->color; }

class MorphingCard : public HoverFixture {
 protected:
  GameObject& Rect(const std::string& name, Vec3 position, Vec2 size, Transform* parent) {
    GameObject& o = Object(name, position, Vec3(1), parent);
    o.AddComponent<RectTransform>().sizeDelta = size;
    return o;
  }
  GameObject& Picture(const std::string& name, Color c, Transform* parent, bool shown = true) {
    GameObject& o = Object(name, {0, 0, 0}, Vec3(1), parent);
    o.AddComponent<Image>().color = c;
    o.SetActive(shown);
    return o;
  }

  // The card at kCardPos with its mask and sound; its canvas of morphing parts beside it
  // (in canvas units); two previews, a preview point and the content a click switches.
  HovertemplateButtonV2& Make(const std::string& name = "MorphCard", Vec3 at = kCardPos) {
    HovertemplateButtonV2* card = nullptr;
    // A root of its own rather than a child of the card, so the card's lean and growth do not
    // carry the morphing parts along. At scale 0.001 the 400 by 700 content measures 0.4 by 0.7 in
    // the world.
    GameObject& canvas = Object(name + "Canvas", at + Vec3(0, 0, 0.1f), Vec3(0.001f));
    Transform* c = &canvas.transform();
    Build(name, nullptr, [&](GameObject& o) {
      o.transform().SetLocalPosition(at);
      o.transform().SetLocalScale(kCardScale);
      o.AddComponent<BoxCollider>().size = {0.8f, 0.75f, 0.02f};
      o.AddComponent<AudioSource>();
      card = &o.AddComponent<HovertemplateButtonV2>();
      card->Second_move = &Object("Mask", kMaskPos, kMaskScale, &o.transform());
      card->hoversound = AudioClip::Sine("hover", 880, 0.1f);
      card->clicksound = AudioClip::Sine("click", 1200, 0.05f);
      card->MorphContent = {&Rect("Content", {0, 0, 0}, {400, 700}, c), &Rect("Shadow", {0, 0, 1}, {400, 700}, c)};
      card->MorphTitle = {&Rect("Title", {-25, -250, -30}, {500, 200}, c)};
      card->Profile = &Object("Profile", {-200, -300, -30}, Vec3(1), c);
      card->ContentColorBG = &Picture("ContentBG", kSmartRest, c);
      card->SmartColor = kSmart;
      card->DefaultSmartColor = kSmartRest;
      GameObject& highlight = Object("Highlight", {0, 0, 0}, kHighlightRest, c);
      Picture("Glow", kMainRest, &highlight.transform());
      card->HoverMain = {&highlight};
      card->hovermaincolor = kMainHover;
      card->defaultmaincolor = kMainRest;
      card->hoverscale = kHighlightHover;
      card->defaultscale = kHighlightRest;
      card->HoverSecond = {&Picture("Outline", kSecondRest, c)};
      card->hoversecondcolor = kSecondHover;
      card->defaultsecondcolor = kSecondRest;
      card->SmartBg = {&Picture("SmartBg", {1, 1, 1, 0}, c)};
      card->OtherBg = {&Picture("OtherBg", {1, 1, 1, 1}, c)};
      // Created away from the card and at zero scale, so the first frame's check that they stand
      // at the card shows that the card moved them there.
      card->Preview = {&Object(name + "Preview1", {5, 5, 5}, Vec3(0)), &Object(name + "Preview2", {-5, 5, 5}, Vec3(0))};
      card->PreviewPos = &Object("PreviewPoint", kPreviewPoint).transform();
      card->MainContent = {&Picture("Player", {1, 1, 1, 0}, nullptr, false)};
      card->OtherContent = {&Picture("Grid", {1, 1, 1, 1}, nullptr)};
    });
    return *card;
  }
  Transform& MaskOf(Component& card) { return *card.transform().Find("Mask"); }

  // The reticles the card reads: the gaze anchor's in each frame, the right laser's on a
  // release; each held at its offset from the card.
  void Hold(const Component& card, Vec2 gaze, Vec2 laser = {0, 0}) {
    // The reticles are made on the first call and reused after it. A test that must run without a
    // gaze reticle therefore has to avoid Hold and Frames and call Step directly.
    if (!m_gaze) m_gaze = &PlacedReticle(xr::ControllerAnchor::GazePoseTrackerAnchor);
    if (!m_laser) m_laser = &PlacedReticle(xr::ControllerAnchor::RightLaserAnchor);
    // The offset is added to the card's current position, so the reticle travels with the card.
    // With a fixed world point the offset would change as the card leaned, and the lean would have
    // no constant target to check.
    m_gaze->SetPosition(card.transform().position() + Vec3(gaze, 0));
    m_laser->SetPosition(card.transform().position() + Vec3(laser, 0));
  }
  void Frames(const Component& card, int n, double dt, Vec2 gaze = {0, 0}, Vec2 laser = {0, 0}) {
    for (int i = 0; i < n; ++i) {
      // Hold comes before Step so that the card reads a reticle placed for that same frame, and so
      // that the reticles exist in the first one.
      Hold(card, gaze, laser);
      Step(1, dt);
    }
  }
  void AimAtCard() { PointLaser({0, 1.5f, 0}, kCardPos); }
  // At the card's depth this aim is 8.5 above the card's centre, far beyond a collider that is
  // 0.75 × 0.8 = 0.6 high at rest.
  void AimAway() { PointLaser({0, 1.5f, 0}, {0, 10, 2}); }
  // Find gives null for a hidden object, as the content test shows with Grid, so Player may be
  // looked up here only after a click has shown it.
  GameObject& Named(const std::string& n) { return *engine.Find(n); }

 private:
  TransformRef m_gaze, m_laser;
};

// ---------------------------------------------------------------- the morph

class MorphRates : public MorphingCard, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(MorphRates, EnteringMorphsIntoTheWidePanelWithinASecondAndLeavingMorphsBack) {
  const double dt = GetParam().dt;
  auto& card = Make();
  Frames(card, 1, dt);
  EXPECT_EQ(Named("MorphCardPreview1").transform().position(), kCardPos) << "previews start at the card";

  card.OnPointerEnter({});
  ASSERT_EQ(card.icon_sound->plays().size(), 1u);
  EXPECT_EQ(card.icon_sound->plays()[0].clip, "hover");
  EXPECT_EQ(card.icon_sound->plays()[0].volume, 0.9f);
  // No frame has run since the enter, so the handler itself must have set this colour, not a
  // tween.
  ExpectColor(ColorOf(Named("Outline")), kSecondHover, "secondary highlight, at once");
  Frames(card, 1, dt);
  ExpectNear(Size3(Named("Content")), OneFrame({400, 700, 0}, {1280, 720, 0}, 1, dt), 1e-3f, "one frame in");

  // One frame of the second has already run above, hence the minus one. Most comparisons that
  // follow are exact, so the morph must land on its targets and not merely come near them.
  Frames(card, FramesFor(1, dt) - 1, dt);
  for (const char* rect : {"Content", "Shadow"}) EXPECT_EQ(Size3(Named(rect)), Vec3(1280, 720, 0)) << rect;
  EXPECT_EQ(Named("Profile").transform().localPosition(), Vec3(-550, -300, -30));
  EXPECT_EQ(Named("Title").transform().localPosition(), Vec3(0, -300, -30));
  EXPECT_EQ(Size3(Named("Title")), Vec3(1200, 200, 0));
  ExpectColor(ColorOf(Named("ContentBG")), kSmart, "content background");
  ExpectColor(ColorOf(Named("Highlight")), kMainHover, "highlight");
  EXPECT_EQ(Named("Highlight").transform().localScale(), kHighlightHover);
  EXPECT_EQ(ColorOf(Named("SmartBg")).a, 1);
  EXPECT_EQ(ColorOf(Named("OtherBg")).a, 0);
  for (const char* p : {"MorphCardPreview1", "MorphCardPreview2"}) {
    EXPECT_EQ(Named(p).transform().position(), kPreviewPoint) << p;
    EXPECT_EQ(Named(p).transform().localScale(), Vec3(1)) << p;
  }

  // Saved before the exit, because by now the card has leaned away from kCardPos and it returns
  // there during the same second. The previews aim at this saved place, so they and the card end
  // in different positions.
  const Vec3 cardNow = card.transform().position();
  card.OnPointerExit({});
  ExpectColor(ColorOf(Named("Outline")), kSecondRest, "secondary highlight, at once");
  Frames(card, FramesFor(1, dt), dt);
  for (const char* rect : {"Content", "Shadow"}) EXPECT_EQ(Size3(Named(rect)), Vec3(400, 700, 0)) << rect;
  EXPECT_EQ(Named("Profile").transform().localPosition(), Vec3(-200, -300, -30));
  EXPECT_EQ(Named("Title").transform().localPosition(), Vec3(-25, -250, -30));
  EXPECT_EQ(Size3(Named("Title")), Vec3(500, 200, 0));
  ExpectColor(ColorOf(Named("ContentBG")), kSmartRest, "content background");
  ExpectColor(ColorOf(Named("Highlight")), kMainRest, "highlight");
  EXPECT_EQ(Named("Highlight").transform().localScale(), kHighlightRest);
  EXPECT_EQ(ColorOf(Named("SmartBg")).a, 0);
  EXPECT_EQ(ColorOf(Named("OtherBg")).a, 0) << "the other backgrounds stay hidden after the first hover";
  for (const char* p : {"MorphCardPreview1", "MorphCardPreview2"}) {
    EXPECT_EQ(Named(p).transform().position(), cardNow) << p << " flies back to where the card was at the exit";
    EXPECT_EQ(Named(p).transform().localScale(), Vec3(0)) << p;
  }
  EXPECT_EQ(card.transform().localPosition(), kCardPos) << "the rest pose is started once";
  EXPECT_EQ(card.transform().localScale(), kCardScale);
  EXPECT_EQ(MaskOf(card).localPosition(), kMaskPos);
  EXPECT_EQ(MaskOf(card).localScale(), kMaskScale);
  EXPECT_EQ(ErrorLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rates, MorphRates, ::testing::ValuesIn(kFrameRates), RowName());

TEST_F(MorphingCard, WhileHoveredItLeansTowardTheGazeReticleWithoutTilt) {
  constexpr double dt = 1.0 / 72;
  auto& card = Make();
  Frames(card, 1, dt);
  card.OnPointerEnter({});
  // The right laser's reticle, far off, is not what it follows.
  Frames(card, FramesFor(3, dt), dt, {0.02f, -0.01f}, {0.5f, 0.5f});
  // The offset of 0.02 and -0.01 gives 0.26 and -0.13, thirteen times as much; the mask moves
  // fourteen times as much, 0.28 and -0.14. Following the laser's reticle at 0.5 would have given
  // 6.5 on both axes. The depth change does not depend on the offset: a centred reticle also gives
  // -0.3 in the content test below.
  ExpectSettled(card.transform().localPosition(), kCardPos + Vec3(0.26f, -0.13f, -0.3f), "card");
  ExpectSettled(card.transform().localScale(), kCardScale * 1.3f, "card scale");
  ExpectSettled(MaskOf(card).localPosition(), kMaskPos + Vec3(0.28f, -0.14f, -0.05f), "mask");
  ExpectSettled(MaskOf(card).localScale(), kMaskScale * 1.4f, "mask scale");
  EXPECT_EQ(card.transform().localRotation(), math::Identity());
  EXPECT_EQ(MaskOf(card).localRotation(), math::Identity());
}

TEST_F(MorphingCard, WithoutTheGazeReticleEachHoveredFrameLogsOneErrorAndTheCardStaysWhileItMorphs) {
  auto& card = Make();
  Step();
  card.OnPointerEnter({});
  Step(FramesFor(1, 1.0 / 60));
  // The whole error log is compared, so the frame before the enter must have added nothing: a card
  // that is not hovered does not ask for the reticle. After the enter there is one line per frame,
  // which counts on Step's default frame being 1/60 s.
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>(static_cast<std::size_t>(FramesFor(1, 1.0 / 60)),
                                     "MissingReference in HovertemplateButtonV2 on \"MorphCard\" (Update): no "
                                     "BrightLaserReticle under the glasses runtime's pointer anchor 0"));
  EXPECT_EQ(card.transform().localPosition(), kCardPos);
  EXPECT_EQ(card.transform().localScale(), kCardScale);
  EXPECT_EQ(MaskOf(card).localScale(), kMaskScale);
  EXPECT_EQ(Size3(Named("Content")), Vec3(1280, 720, 0)) << "the morph does not need the reticle";
}

TEST_F(MorphingCard, APressSqueezesTheCardWithItsClickSoundWithoutMovingIt) {
  constexpr double dt = 1.0 / 90;
  auto& card = Make();
  Frames(card, 1, dt);
  card.OnPointerEnter({});
  Frames(card, 20, dt, {0.02f, 0.02f});
  // Taken after 20 frames, about 0.22 s of leaning. The exact comparisons at the end show that the
  // press holds the card where it was, although the gaze reticle stays off centre.
  const Vec3 at = card.transform().localPosition(), maskAt = MaskOf(card).localPosition();
  card.OnPointerDown({});
  EXPECT_EQ(log().Texts().back(), "click on");
  // The hover clip from the enter is play 0 and the click is play 1: Make puts a single
  // AudioSource on the card, so both are recorded there.
  ASSERT_EQ(card.click_sound->plays().size(), 2u);
  EXPECT_EQ(card.click_sound->plays()[1].clip, "click");
  EXPECT_EQ(card.click_sound->plays()[1].volume, 0.9f);
  Frames(card, FramesFor(0.3, dt), dt, {0.02f, 0.02f});
  // The squeeze is measured from the full hover scale, not the rest scale: 0.5 × 1.3 × 0.8 = 0.52
  // on x, slightly larger than at rest. For the mask it is 1.2 × 1.4 × 0.95 = 1.596.
  EXPECT_EQ(card.transform().localScale(), kCardScale * 1.3f * 0.8f);
  EXPECT_EQ(MaskOf(card).localScale(), kMaskScale * 1.4f * 0.95f);
  EXPECT_EQ(card.transform().localPosition(), at);
  EXPECT_EQ(MaskOf(card).localPosition(), maskAt);
}

// On the card a press and a release squeeze it, lean it toward the right laser's reticle
// with the hover colours, and switch its content; the lean resumes in the next frame.
TEST_F(MorphingCard, APressAndAReleaseOnTheCardSwitchItsContentEveryTime) {
  constexpr double dt = 1.0 / 60;
  auto& card = Make();
  AimAtCard();
  Frames(card, FramesFor(1, dt), dt);
  ASSERT_TRUE(card.Hovered);
  const std::size_t mark = log().Texts().size();
  // The second round expects the same state as the first, Player shown and Grid hidden, so a click
  // selects the main content and does not toggle between the two.
  for (int click = 0; click < 2; ++click) {
    Press();
    Frames(card, 5, dt);
    EXPECT_TRUE(card.pressed());
    Release();
    Frames(card, 1, dt);
    EXPECT_FALSE(card.pressed());
    EXPECT_TRUE(Named("Player").activeSelf());
    EXPECT_EQ(engine.Find("Grid"), nullptr) << "hidden";
  }
  // Each round logs the press, the line for a release inside the card, and the click. When the
  // release is off the card, as in the next test, the outside line takes the second place and no
  // click follows.
  EXPECT_EQ(LinesSince(mark),
            (std::vector<std::string>{"click on", "在里面！！！", "clicked", "click on", "在里面！！！", "clicked"}));
  Frames(card, FramesFor(1, dt), dt);
  EXPECT_EQ(ColorOf(Named("Player")).a, 1);
  Frames(card, FramesFor(3, dt), dt);
  ExpectSettled(card.transform().localPosition(), kCardPos + Vec3(0, 0, -0.3f), "leaning again");
  EXPECT_EQ(ErrorLines(), 0u);
}

// Off the card a release clears the press flag (the hover-template cards keep theirs)
// and sends the card to rest; the next hover leans it again.
TEST_F(MorphingCard, AReleaseOffTheCardClearsThePressAndTheNextHoverLeansItAgain) {
  constexpr double dt = 1.0 / 72;
  auto& card = Make();
  AimAtCard();
  Frames(card, FramesFor(1, dt), dt);
  const std::size_t mark = log().Texts().size();
  Press();
  Frames(card, 5, dt);
  // The aim leaves while the press is still held, and the two frames give the card time to lose
  // the hover before the release.
  AimAway();
  Frames(card, 2, dt);
  Release();
  Frames(card, FramesFor(1, dt), dt);
  EXPECT_EQ(LinesSince(mark), (std::vector<std::string>{"click on", "在外面！！！"}));
  EXPECT_FALSE(card.pressed());
  EXPECT_FALSE(card.Hovered);
  EXPECT_EQ(card.transform().localPosition(), kCardPos);
  EXPECT_EQ(card.transform().localScale(), kCardScale);
  EXPECT_TRUE(Named("Grid").activeSelf()) << "no click";

  AimAtCard();
  Frames(card, FramesFor(3, dt), dt);
  ExpectSettled(card.transform().localPosition(), kCardPos + Vec3(0, 0, -0.3f), "leaning");
  ExpectSettled(card.transform().localScale(), kCardScale * 1.3f, "grown");
}

// ---------------------------------------------------------------- SmartAngleCard

constexpr Vec3 kHead{0, 1.6f, 0};
// The angle comes from float positions through a float arc cosine, good to about 1e-4 degrees
// at these angles, and the factor 12 / B to the same share.
void ExpectScaled(Vec3 actual, Vec3 expected, const std::string& what) {
  // The tolerance is relative to each axis: 0.3 may be off by 0.00003 and 3.6 by 0.00036. An
  // expected 0 would allow no error at all.
  for (int a = 0; a < 3; ++a)
    EXPECT_NEAR(actual[a], expected[a], 1e-4f * std::abs(expected[a])) << what << ", axis " << a;
}
constexpr Vec3 kAngleCardScale{0.3f, 0.2f, 1};

class AngleCard : public MorphingCard {
 protected:
  // The head's centre, a point 1 m ahead of it, and a card 3 m from the head, `degrees`
  // to the right of the line of sight; its morphing card stands apart.
  SmartAngleCard& Make(float degrees) {
    h2 = &MorphingCard::Make("LinkedCard", {3, 1.5f, 2});
    GameObject& center = Object("HeadCenter", kHead);
    GameObject& forward = Object("HeadForward", kHead + Vec3(0, 0, 1));
    SmartAngleCard* card = nullptr;
    Build("AngleCard", nullptr, [&](GameObject& o) {
      o.transform().SetLocalScale(kAngleCardScale);
      card = &o.AddComponent<SmartAngleCard>();
      card->HeadCenter = &center.transform();
      card->HeadForward = &forward.transform();
      card->H2 = h2;
    });
    Place(*card, degrees);
    return *card;
  }
  // Keeps the card level with the head, so the angle is purely sideways. Six degrees puts it at x
  // = 3 sin 6° ≈ 0.314 and z = 3 cos 6° ≈ 2.984 from the head; 180 degrees puts it 3 m behind.
  static void Place(SmartAngleCard& card, float degrees) {
    const float r = degrees * math::kDeg2Rad;
    card.transform().SetPosition(kHead + 3.0f * Vec3(std::sin(r), 0, std::cos(r)));
  }
  Ref<HovertemplateButtonV2> h2;
};

struct AngleCase {
  const char* name;
  float degrees, factor;
};

const AngleCase kAngles[] = {
    {"TwelveDegreesKeepsItsSize", 12, 1},
    {"SixDegreesDoubles", 6, 2},
    {"TwentyFourDegreesHalves", 24, 0.5f},
    {"ThirtySixDegreesThirds", 36, 1.0f / 3},
};

class AngleCardAngles : public AngleCard, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AngleCardAngles, EasesTowardTwelveOverTheAngleTimesItsStartScale) {
  const AngleCase& c = GetParam();
  for (const FrameRate& rate : kFrameRates) {
    SCOPED_TRACE(rate.name);
    SmartAngleCard& card = Make(c.degrees);
    Step(1, rate.dt);
    EXPECT_NEAR(card.angle(), c.degrees, 1e-3f);
    ExpectScaled(card.transform().localScale(), OneFrame(kAngleCardScale, kAngleCardScale * c.factor, 1, rate.dt),
                 "one frame in");
    Step(FramesFor(5, rate.dt), rate.dt);
    ExpectScaled(card.transform().localScale(), kAngleCardScale * c.factor, "settled");
    // Each rate needs a fresh world. Destroying every root takes the rig with it, so the rig is
    // built again before the next Make.
    for (GameObject* o : engine.RootObjects()) engine.Destroy(*o);
    driver().BuildRig();
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, AngleCardAngles, ::testing::ValuesIn(kAngles), RowName());

struct FactorCase {
  const char* name;
  float degrees, factor;
};

// Twelve over the angle, the angle counted as at least one degree.
const FactorCase kFactors[] = {
    {"OnTheLineOfSight", 0, 12},
    {"AQuarterDegree", 0.25f, 12},
    {"OneDegree", 1, 12},
    {"TwoDegrees", 2, 6},
    {"TwelveDegrees", 12, 1},
    {"NinetyDegrees", 90, 12.0f / 90},
    {"BehindTheHead", 180, 12.0f / 180},
};

class AngleCardFactor : public AngleCard, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(AngleCardFactor, IsTwelveOverTheAngleAndAtMostTwelve) {
  const FactorCase& c = GetParam();
  // The rule is checked as a pure function of the angle, then through a card that has to measure
  // the angle first. At 0.25 degrees the angle counts as 1, so both give 12 and not 48.
  EXPECT_FLOAT_EQ(SmartAngleCard::ScaleFactor(c.degrees), c.factor);
  SmartAngleCard& card = Make(c.degrees);
  Step(FramesFor(6, 1.0 / 60));
  // Float arc cosines near 0 are good to a few hundredths of a degree.
  EXPECT_NEAR(card.angle(), c.degrees, 0.05f);
  // The tight scale check holds near 0 despite the loose angle check, because anything under one
  // degree gives the same factor: whether 0 is measured as 0 or as 0.03, the result is 12.
  ExpectScaled(card.transform().localScale(), kAngleCardScale * c.factor, "settled");
  EXPECT_EQ(ErrorLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Factors, AngleCardFactor, ::testing::ValuesIn(kFactors), RowName());

TEST_F(AngleCard, ACardOnTheLineOfSightGetsTheLargestFactorNeverANumberThatIsNot) {
  // Points whose cosine rounds past 1: the card 2.9 m out along the line through a forward
  // point 0.7 m ahead, from a centre off the axes.
  SmartAngleCard& card = Make(0);
  // The forward point and the card lie on one ray from the centre, so the true angle is 0. An arc
  // cosine of a value even slightly above 1 is NaN, which could pass on into the scale.
  const Vec3 c{0.1f, 1.7f, 0.3f}, dir = math::Normalized(Vec3(0.3f, 0.1f, 0.7f));
  card.HeadCenter->SetPosition(c);
  card.HeadForward->SetPosition(c + dir * 0.7f);
  card.transform().SetPosition(c + dir * 2.9f);
  Step(FramesFor(6, 1.0 / 60));
  EXPECT_TRUE(std::isfinite(card.angle()));
  EXPECT_NEAR(card.angle(), 0, 0.05f);
  ExpectScaled(card.transform().localScale(), kAngleCardScale * 12.0f, "the largest factor");
}

struct CoincidentCase {
  const char* name;
  bool cardAtCentre;
};

const CoincidentCase kCoincident[] = {{"CardAtTheHeadsCentre", true}, {"ForwardPointAtTheHeadsCentre", false}};

class AngleCardCoincident : public AngleCard, public ::testing::WithParamInterface<CoincidentCase> {};

TEST_P(AngleCardCoincident, GivesNoAngleAndLeavesTheScaleAlone) {
  // When two of the points coincide, one direction has zero length and there is no angle to take.
  // Reading that as 0 degrees would grow the card twelvefold, toward 3.6 on x.
  SmartAngleCard& card = Make(12);
  if (GetParam().cardAtCentre)
    card.transform().SetPosition(kHead);
  else
    card.HeadForward->SetPosition(kHead);
  Step(30);
  EXPECT_EQ(card.transform().localScale(), kAngleCardScale);
  // This is the value the angle starts with. The points were made to coincide before the first
  // Step, so no earlier frame could have replaced it.
  EXPECT_EQ(card.angle(), 0.001f) << "no angle taken yet";
  EXPECT_EQ(ErrorLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Points, AngleCardCoincident, ::testing::ValuesIn(kCoincident), RowName());

TEST_F(AngleCard, WhileItsMorphingCardIsHoveredItOnlyTakesTheAngle) {
  constexpr double dt = 1.0 / 72;
  SmartAngleCard& card = Make(6);
  Frames(*h2, 10, dt);
  h2->OnPointerEnter({});
  Frames(*h2, FramesFor(1, dt), dt);  // the tweens started before run to their end
  const Vec3 held = card.transform().localScale();
  EXPECT_GT(held.x, kAngleCardScale.x);
  // At 24 degrees the target is half the start size, so any easing during the hover would shrink
  // the card and break the exact comparison with the held scale. After the exit the same angle
  // takes x to 0.3 × 0.5 = 0.15.
  Place(card, 24);
  Frames(*h2, FramesFor(1, dt), dt);
  EXPECT_NEAR(card.angle(), 24, 1e-3f);
  EXPECT_EQ(card.transform().localScale(), held);

  h2->OnPointerExit({});
  Frames(*h2, FramesFor(5, dt), dt);
  ExpectScaled(card.transform().localScale(), kAngleCardScale * 0.5f, "after the hover");
}

}  // namespace
}  // namespace arhome::widgets
