/*
 * Frame-by-frame checks of thumb- and hand-driven scrollers and of a helix of items that turns
 * with the thumb. A test builds objects in a simulated engine, fills in the component's fields,
 * feeds touch, head or hand input through the driver and calls Step, which is where input turns
 * into movement. Inputs have to be set before the Step that should see them, and a touch needs one
 * resting frame first, since movement is the difference between two touched frames. The scroller
 * tests compare a running total and the tweens it starts. The helix tests compare yaw and height
 * with sums worked out beside the component, several of them at each frame rate in a shared table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/format.h"
#include "platform/tween/tween.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"
#include "widgets/scrollers/slide_scrollers.h"
#include "widgets/scrollers/spiral_creater.h"

namespace arhome::widgets {
namespace {

using xr::ControllerHand;
using xr::HandGesture;

const auto R = ControllerHand::Right;

// Table rows print as their names.
template <class Row>
requires requires(const Row& r) { r.name; }
// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the row types. The constraint keeps it from taking over the printing of types without a name
// member.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Compares axis by axis, so a failure names the axis. A tolerance of 0 asks for equality.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "axis " << i;
}

// Out-expo written out: 1 - 2^(-10 t).
double OutExpo(double t) { return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t); }

// ---------------------------------------------------------------- the three twins

enum class Twin { SlideRotate, SlideSimple, HandScroll };

// One row is one input applied to a scroller whose total is preset. A start close to a limit lets
// a single input cross it: 175 plus 0.5 * 20 would be 185, and the total stops at 180.
struct TwinCase {
  const char* name;
  Twin twin;
  bool vertical;
  float startTotal;
  float input;  // the touch movement along the mode's axis, or the hand's height above the head
  float total;  // after the input
  Vec3 target;  // world Euler angles, or the local position for SlideSimple
};

// Runs the same scenario over three component types with no common interface used here; Make hides
// the difference behind two getters.
class Twins : public XrFixture, public ::testing::WithParamInterface<TwinCase> {
 protected:
  static constexpr Vec3 kHead{0, 1.5f, 0};

  // The scroller under test on "Content", which starts off its target (local position
  // (3, 1, -2), turned by (10, 20, 30)) under a parent at (0, 1, 2).
  GameObject& Make(const TwinCase& c) {
    // The parent's offset tells local from world positions: a target written as a world position
    // would leave the local one off by (0, 1, 2). The parent is not turned, so world and local
    // rotations agree.
    GameObject& parent = engine.CreateObject("Shelf");
    parent.transform().SetPosition({0, 1, 2});
    GameObject& o = engine.CreateObject("Content", &parent.transform());
    o.transform().SetLocalPosition({3, 1, -2});
    o.transform().SetRotation(math::Euler(10, 20, 30));
    switch (c.twin) {
      case Twin::SlideRotate: {
        auto& s = o.AddComponent<SlideRotate>();
        s.VerticalOn = c.vertical;
        s._TotalRotateVal = c.startTotal;
        total = [&s] { return s._TotalRotateVal; };
        touchVal = [] { return SlideRotate::_TouchVal; };
        break;
      }
      case Twin::SlideSimple: {
        auto& s = o.AddComponent<SlideSimple>();
        s.VerticalOn = c.vertical;
        s._TotalRotateVal = c.startTotal;
        total = [&s] { return s._TotalRotateVal; };
        touchVal = [] { return SlideSimple::_TouchVal; };
        break;
      }
      case Twin::HandScroll: {
        GameObject& hand = engine.CreateObject("RightHand");
        // The hand's height matters only in the vertical rows. The horizontal rows of this
        // scroller are driven by the touch, and no open-hand gesture is set for them.
        hand.transform().SetPosition({0.2f, kHead.y + c.input, 0.4f});
        auto& s = o.AddComponent<YoutubeHandScroll>();
        s.VerticalOn = c.vertical;
        s._TotalRotateVal = c.startTotal;
        s.HandPos = Ref<GameObject>(hand);
        total = [&s] { return s._TotalRotateVal; };
        touchVal = [] { return YoutubeHandScroll::_TouchVal; };
        break;
      }
    }
    return o;
  }

  // Empty until Make has run. The total getter holds a reference to the component, so it may be
  // called only while "Content" exists; the touch value is a static member and needs no instance.
  std::function<float()> total, touchVal;
};

TEST_P(Twins, AddTheInputBoundTheTotalAndTweenTowardIt) {
  const TwinCase& c = GetParam();
  // Only the vertical hand scroller reads the hand; its horizontal mode takes the touch branch
  // below like the other two.
  const bool hand = c.twin == Twin::HandScroll && c.vertical;
  driver().SetHeadPose(kHead, math::Identity());
  GameObject& o = Make(c);
  if (hand) {
    driver().SetHandTracked(R, true);
    driver().SetHandGesture(R, HandGesture::OpenHand);
    // A single open-hand frame applies the input once. The gesture then changes to Grab because an
    // open hand adds its height again in each frame, and the total would run past the row's value
    // during the long wait.
    Step();
    driver().SetHandGesture(R, HandGesture::Grab);
  } else {
    const Vec2 at{0.1f, -0.2f};
    driver().SetTouch(R, at);
    Step();  // the first touched frame moves nothing
    EXPECT_EQ(total(), c.startTotal);
    driver().SetTouch(R, at + (c.vertical ? Vec2(0, c.input) : Vec2(c.input, 0)));
    Step();
  }
  EXPECT_EQ(total(), c.total);
  // The movement is a difference of two float positions, so it is compared within a few units of
  // rounding, not exactly.
  EXPECT_FLOAT_EQ(touchVal(), c.input);
  // Held still, the scroller keeps tweening toward the same target, and gets there.
  Step(12 * 60);
  EXPECT_EQ(total(), c.total);
  if (c.twin == Twin::SlideSimple) {
    // The newest tween's step shrinks below the float spacing a little short of the target.
    ExpectNear(o.transform().localPosition(), c.target, 1e-4f + 2e-6f * glm::length(c.target));
    EXPECT_EQ(o.transform().localRotation(), math::Euler(10, 20, 30)) << "only the position moves";
  } else {
    // The target replaces the starting rotation of (10, 20, 30) and is not added to it.
    EXPECT_LT(math::Angle(o.transform().rotation(), math::Euler(c.target)), 0.01f);
    ExpectNear(o.transform().localPosition(), {3, 1, -2}, 0);
  }
}

// The totals follow from a factor per unit of input: 20 for SlideRotate and YoutubeHandScroll, and
// for SlideSimple 15 across and 5 up. So 88 + 0.5 * 5 = 90.5 stops at 90. The hand scroller
// differs at its upper end across: 95.5 + 5 = 100.5 jumps back to 10, while exactly 100 is kept.
// Vertical rotation negates the total, so 25 becomes -25 about x.
INSTANTIATE_TEST_SUITE_P(
    Scrollers, Twins,
    ::testing::Values(
        TwinCase{"RotateAcross", Twin::SlideRotate, false, 30, 0.25f, 35, {0, 35, 0}},
        TwinCase{"RotateAcrossPast180StopsAt180", Twin::SlideRotate, false, 175, 0.5f, 180, {0, 180, 0}},
        TwinCase{"RotateAcrossBelowMinus180", Twin::SlideRotate, false, -170, -0.75f, -180, {0, -180, 0}},
        TwinCase{"RotateUpAndDown", Twin::SlideRotate, true, 10, 0.75f, 25, {-25, 0, 0}},
        TwinCase{"RotateUpAndDownBelowMinus10", Twin::SlideRotate, true, -5, -0.5f, -10, {10, 0, 0}},
        TwinCase{"SlideUpDropsXAndZ", Twin::SlideSimple, true, 0, 0.5f, 2.5f, {0, 2.5f, 0}},
        TwinCase{"SlideUpPast90StopsAt90", Twin::SlideSimple, true, 88, 0.5f, 90, {0, 90, 0}},
        TwinCase{"SlideUpBelowMinus10", Twin::SlideSimple, true, -8, -0.5f, -10, {0, -10, 0}},
        TwinCase{"SlideAcross", Twin::SlideSimple, false, 0, -0.5f, -7.5f, {-7.5f, 0, 0}},
        TwinCase{"SlideAcrossBelowMinus180", Twin::SlideSimple, false, -175, -0.5f, -180, {-180, 0, 0}},
        TwinCase{"HandScrollAcrossPast100GoesBackTo10", Twin::HandScroll, false, 95.5f, 0.25f, 10, {0, 10, 0}},
        TwinCase{"HandScrollAcrossAtExactly100Stays", Twin::HandScroll, false, 95, 0.25f, 100, {0, 100, 0}},
        TwinCase{"HandScrollAcrossBelowMinus10", Twin::HandScroll, false, -7, -0.25f, -10, {0, -10, 0}},
        TwinCase{"HandAboveTheHeadScrollsUp", Twin::HandScroll, true, 0, 0.25f, 5, {-5, 0, 0}},
        TwinCase{"HandBelowTheHeadBelowMinus10", Twin::HandScroll, true, 0, -0.75f, -10, {10, 0, 0}}),
    RowName());

class Scrollers : public XrFixture {};

TEST_F(Scrollers, TheFirstFramesChaseTheTargetWithOneNewTweenPerFrame) {
  // Each frame's tween starts from where the previous frame's tween stands after its
  // second step, and moves one step of its own: a 6 s out-expo.
  for (const FrameRate& rate : kFrameRates) {
    const double dt = rate.dt;
    SCOPED_TRACE(rate.name);
    GameObject& o = engine.CreateObject("Content");
    o.transform().SetLocalPosition({0, 2, 1});
    auto& s = o.AddComponent<SlideSimple>();
    // The eased fractions after one and two frames of a 6 s tween. At dt = 1/60 they are about
    // 0.0191 and 0.0378, so after the first frame the height is 2 * (1 - 0.0191), about 1.962.
    const double one = OutExpo(dt / 6), two = OutExpo(2 * dt / 6);
    // Frame 1 touches without moving: a tween toward (0, 0, 0), the total's target.
    driver().SetTouch(R, {0, 0});
    Step(1, dt);
    Vec3 start{0, 2, 1}, to{0, 0, 0};
    ExpectNear(o.transform().localPosition(), start + (to - start) * static_cast<float>(one), 2e-5f);
    // Frame 2 moves the thumb by 0.5: the total is 7.5; then the thumb rests.
    driver().SetTouch(R, {0.5f, 0});
    for (int frame = 2; frame <= 5; ++frame) {
      Step(1, dt);
      // The start point is worked out with the old target, before `to` changes. In frame 2 the
      // previous tween still heads for (0, 0, 0); from frame 3 on both tweens head for 7.5, which
      // is 0.5 * 15.
      const Vec3 from = start + (to - start) * static_cast<float>(two);
      start = from;
      to = {7.5f, 0, 0};
      ExpectNear(o.transform().localPosition(), from + (to - from) * static_cast<float>(one), 2e-5f);
    }
    EXPECT_EQ(s._TotalRotateVal, 7.5f);
    // Resets the scene for the next frame rate: the released touch makes the next pass begin with
    // a first touched frame again, and the 6 s tweens still running are killed so they do not
    // reach into it.
    engine.Destroy(o);
    driver().ReleaseTouch(R);
    Step(1, dt);
    engine.Service<TweenEngine>().KillAll();
  }
}

TEST_F(Scrollers, TwinsStartATweenEveryFrameEvenWithoutInput) {
  engine.CreateObject("Rotate").AddComponent<SlideRotate>();
  engine.CreateObject("Slide").AddComponent<SlideSimple>().VerticalOn = true;
  engine.CreateObject("Scroll").AddComponent<YoutubeHandScroll>().HandPos =
      Ref<GameObject>(engine.CreateObject("RightHand"));
  auto& tweens = engine.Service<TweenEngine>();
  Step(30, k72);
  // Three scrollers times 30 frames. Thirty frames last under half a second, so none of the 6 s
  // tweens has finished and left the count.
  EXPECT_EQ(tweens.ActiveCount(), 90u);
  EXPECT_TRUE(log().Texts().empty());
}

TEST_F(Scrollers, TheHandScrollFollowsOnlyAnOpenRightHandAndLogsEachStep) {
  driver().SetHeadPose({0, 1.5f, 0}, math::Identity());
  GameObject& hand = engine.CreateObject("RightHand");
  hand.transform().SetPosition({0.3f, 1.75f, 0.5f});
  GameObject& o = engine.CreateObject("List");
  auto& s = o.AddComponent<YoutubeHandScroll>();
  s.VerticalOn = true;
  s.HandPos = Ref<GameObject>(hand);
  auto& tweens = engine.Service<TweenEngine>();
  driver().SetHandTracked(R, true);
  for (HandGesture g : {HandGesture::None, HandGesture::Grab, HandGesture::Pinch, HandGesture::Point}) {
    driver().SetHandGesture(R, g);
    Step();
  }
  EXPECT_EQ(s._TotalRotateVal, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u) << "no tween while the hand is not open";
  EXPECT_TRUE(log().Texts().empty());
  // The hand's position is recorded even in frames whose gesture does not scroll.
  EXPECT_EQ(s.lastHandPos, Vec3(0.3f, 1.75f, 0.5f));

  driver().SetHandGesture(R, HandGesture::OpenHand);
  Step(3);  // a hand a quarter above the head: 5 degrees a frame
  // The hand is 1.75 - 1.5 = 0.25 above the head, which gives 0.25 * 20 = 5 a frame and 15 after
  // three.
  EXPECT_EQ(s._TotalRotateVal, 15);
  EXPECT_EQ(s.deltaY, 0.25f);
  // Stays 0 although the hand stands 0.3 to the side: only the height counts in vertical mode.
  EXPECT_EQ(s.deltaX, 0);
  EXPECT_EQ(tweens.ActiveCount(), 3u);
  const std::vector<std::string> step{"hand moved", "Distance=0.25", "0.25"};
  std::vector<std::string> three;
  for (int i = 0; i < 3; ++i) three.insert(three.end(), step.begin(), step.end());
  EXPECT_EQ(log().Texts(LogLevel::Info), three);

  hand.transform().SetPosition({0.3f, 1.5f, 0.5f});  // at head height: held still
  Step(2);
  EXPECT_EQ(s._TotalRotateVal, 15);
  driver().SetHandTracked(R, false);  // a lost hand has no gesture
  // Drops what the open-hand frames logged, so the check below sees the lost hand's frame alone.
  log().Clear();
  Step();
  EXPECT_TRUE(log().Texts().empty());
}

// The two instances read different axes of one touch, so each stores a different number in the
// shared static and the final value shows which was written last.
TEST_F(Scrollers, TheClassWideTouchValueIsTheLastInputOfAnyInstance) {
  auto& first = engine.CreateObject("First").AddComponent<SlideRotate>();
  auto& second = engine.CreateObject("Second").AddComponent<SlideRotate>();
  second.VerticalOn = true;
  driver().SetTouch(R, {0, 0});
  Step();
  driver().SetTouch(R, {0.25f, 0.5f});
  Step();
  EXPECT_EQ(first._TotalRotateVal, 5);
  EXPECT_EQ(second._TotalRotateVal, 10);
  EXPECT_EQ(SlideRotate::_TouchVal, 0.5f) << "the second one added last";
}

// ---------------------------------------------------------------- the helix

class Helix : public XrFixture {
 protected:
  static constexpr Vec3 kRoot{1, 2, 3};

  // Sets the fields between AddComponent and the first Step, because the items are placed in
  // Start. The caller has to Step once before looking at the children, and may still change fields
  // until then.
  SpiralCreater& Make(int amount, float step) {
    GameObject& item = engine.CreateTemplate("Card");
    GameObject& root = engine.CreateObject("Helix");
    root.transform().SetPosition(kRoot);
    auto& s = root.AddComponent<SpiralCreater>();
    s.p = &item.transform();
    s.amount = amount;
    s.step = step;
    return s;
  }
  // The touch moves by `dx` in each of `frames` frames (the first touched frame moves nothing).
  void Stroke(float dx, int frames, double dt) {
    // Touches at the current position first, so a stroke of n moving frames has n + 1 touched
    // frames, and time thresholds count that extra one.
    driver().SetTouch(R, {m_touch, 0});
    Step(1, dt);
    for (int i = 0; i < frames; ++i) {
      m_touch += dx;
      driver().SetTouch(R, {m_touch, 0});
      Step(1, dt);
    }
  }
  // The helix's yaw and height as they should stand, beside the component's own record.
  void ExpectPose(const SpiralCreater& s, double yaw, double height, float tolerance = 1e-4f) {
    EXPECT_NEAR(s.yRotation, yaw, tolerance);
    EXPECT_NEAR(s.rootPosition.y, height, tolerance);
    EXPECT_LT(math::Angle(s.transform().localRotation(), math::Euler(0, static_cast<float>(yaw), 0)), 0.01f);
    ExpectNear(s.transform().position(), {kRoot.x, static_cast<float>(height), kRoot.z}, tolerance);
  }

  // Carries over from stroke to stroke and is not reset on release; only differences between
  // frames matter.
  float m_touch = -0.9f;
};

TEST_F(Helix, PlacesOneItemPerStepBelowTheAmountFacingTheAxis) {
  SpiralCreater& s = Make(3, 1);
  Step();
  const auto& items = s.transform().children();
  // Stops the test on a wrong count, since the loop below indexes the children.
  ASSERT_EQ(items.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    const double t = i;
    const Transform& item = *items[static_cast<std::size_t>(i)];
    EXPECT_EQ(item.gameObject().name(), "Card(Clone)");
    ExpectNear(item.localPosition(), Vec3(10 * std::cos(t), 2 * t, 10 * std::sin(t)), 1e-5f);
    // Facing the helix's axis: the yaw of the direction (-cos t, -sin t), turned a quarter.
    const double yaw = std::atan2(-std::cos(t), -std::sin(t)) * 180 / M_PI + 90;
    EXPECT_LT(math::Angle(item.localRotation(), math::Euler(0, static_cast<float>(yaw), 0)), 0.01f);
  }
  ExpectNear(items[0]->localPosition(), {10, 0, 0}, 0);
  // The expected values belong to the last angle below 3, which is 2: a height of 2 * 2 = 4.
  EXPECT_EQ(s.x, 10 * std::cos(2.0f));
  EXPECT_EQ(s.y, 4);
  EXPECT_EQ(s.rootPosition, kRoot);
  EXPECT_TRUE(log().Texts().empty());
}

struct RefusedStep {
  const char* name;
  int amount;
  float step;
  // The whole log line, including how the step is printed, such as NaN or 1E-06.
  std::string error;
};

class HelixSteps : public Helix, public ::testing::WithParamInterface<RefusedStep> {};

TEST_P(HelixSteps, AStepThatCannotReachTheAmountMakesNothing) {
  const RefusedStep& c = GetParam();
  SpiralCreater& s = Make(c.amount, c.step);
  Step();
  EXPECT_EQ(s.transform().childCount(), 0);
  EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{c.error});
  EXPECT_EQ(s.rootPosition, kRoot);
  // The root still turns with the thumb.
  Stroke(0.25f, 6, k60);
  EXPECT_LT(s.yRotation, 0);
}

// Zero and negative steps never climb to the amount, and NaN compares false with everything. The
// last row is positive but lost in rounding: near 100 neighbouring floats are about 7.6e-6 apart,
// so adding 1e-6 leaves 100 as it was.
INSTANTIATE_TEST_SUITE_P(
    Helix, HelixSteps,
    ::testing::Values(
        RefusedStep{"Zero", 3, 0, "SpiralCreater: step 0 cannot reach the angle 3; no items made"},
        RefusedStep{"Negative", 3, -0.5f, "SpiralCreater: step -0.5 cannot reach the angle 3; no items made"},
        RefusedStep{"NotANumber", 3, NAN, "SpiralCreater: step NaN cannot reach the angle 3; no items made"},
        RefusedStep{"TooSmallToMoveTheAngle", 100, 1e-6f,
                    "SpiralCreater: step 1E-06 cannot reach the angle 100; no items made"}),
    RowName());

// The first angle, 0, is already not below an amount of 0, so an empty helix is a valid result
// and, unlike a refused step, logs nothing. The movement tests below use it to work without items.
TEST_F(Helix, AnAmountBelowOneMakesNoItemsButTheRootStillTurns) {
  SpiralCreater& s = Make(0, 1);
  Step();
  EXPECT_EQ(s.transform().childCount(), 0);
  EXPECT_TRUE(log().Texts().empty());
  EXPECT_EQ(s.rootPosition, kRoot);
}

// The first angle is 0 and the next is infinite, hence not below 3. Item 0 must still land exactly
// on angle 0, although 0 * infinity would be NaN.
TEST_F(Helix, AnEndlessStepPlacesOnlyTheFirstItem) {
  SpiralCreater& s = Make(3, INFINITY);
  Step();
  ASSERT_EQ(s.transform().childCount(), 1);
  ExpectNear(s.transform().GetChild(0)->localPosition(), {10, 0, 0}, 0);
  EXPECT_TRUE(log().Texts().empty());
}

TEST_F(Helix, AMissingTemplateIsOneErrorLineAndTheRootStillTurnsWhereItStands) {
  SpiralCreater& s = Make(3, 1);
  s.p = nullptr;
  Step();
  EXPECT_EQ(s.transform().childCount(), 0);
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>{"MissingReference in SpiralCreater on \"Helix\" (Start): a reference to "
                                     "GameObject is none"});
  Stroke(0.25f, 6, k60);
  EXPECT_LT(s.yRotation, 0);
  // The failure in Start must not lose the root's place: turning changes the height, while x and z
  // stay as they were set.
  EXPECT_EQ(s.transform().position().x, kRoot.x);
  EXPECT_EQ(s.transform().position().z, kRoot.z);
}

TEST_F(Helix, StopsAtTenThousandItemsEachPlacedFromItsIndex) {
  SpiralCreater& s = Make(1001, 0.1f);  // 10010 angles below 1001
  Step();
  // The cap cuts the helix short but keeps the 10000 items already made, and reports it once.
  ASSERT_EQ(s.transform().childCount(), SpiralCreater::MAX_ITEMS);
  EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{"SpiralCreater: the helix stops at 10000 items"});
  // Summing 0.1 ten thousand times in float drifts by far more than this.
  const double t = 9999 * 0.1;
  // At an angle near 1000 floats are about 6e-5 apart, and a radius of 10 magnifies that error
  // tenfold, hence the wider tolerance.
  ExpectNear(s.transform().GetChild(9999)->localPosition(), Vec3(10 * std::cos(t), 2 * t, 10 * std::sin(t)), 2e-3f);
}

TEST_F(Helix, FollowsAStrokeAfterTheThresholdThenCoastsToAStop) {
  SpiralCreater& s = Make(0, 1);
  Step();
  for (const FrameRate& rate : kFrameRates) {
    const double dt = rate.dt;
    SCOPED_TRACE(rate.name);
    // One helix serves all frame rates, so each pass measures from where the last one came to
    // rest.
    const double yaw0 = s.yRotation, height0 = s.rootPosition.y;
    // A stroke to the right of 0.25 a frame for 0.25 s: the frames of the touch that
    // come after its first 0.05 s turn the helix 0.5 degrees down and raise it 0.025.
    const int frames = static_cast<int>(std::lround(0.25 / dt));
    Stroke(0.25f, frames, dt);
    // At 60 frames a second the stroke has 15 moving frames, k = 2 to 16, of which 4 to 16 lie
    // past 0.05 s: 13 frames, -6.5 degrees and 0.325 up. The 1e-9 keeps a frame that falls right
    // on the threshold from counting through rounding.
    int following = 0;
    for (int k = 2; k <= frames + 1; ++k)  // the touched frames that move, counted from the first touched one
      if (k * dt > 0.05 + 1e-9) ++following;
    ExpectPose(s, yaw0 - 0.5 * following, height0 + 0.025 * following);
    EXPECT_FLOAT_EQ(s._tmp, 0.25f);

    // Coasting: 0.25 degrees a frame less 0.05 degrees a frame per second, for 5 s.
    driver().ReleaseTouch(R);
    const int coast = static_cast<int>(std::lround(5 / dt));
    double yaw = s.yRotation, height = s.rootPosition.y;
    for (int k = 0; k < coast; ++k) {
      Step(1, dt);
      // The first coasting frame moves at full speed; the loss grows with the time since release.
      // At 60 frames a second the 300 frames add up to 37.625 degrees.
      const double speed = 0.25 - k * dt * 0.05;
      yaw -= speed;
      height += speed * 0.05;
      if (k == 0 || k == coast / 2) ExpectPose(s, yaw, height, 2e-3f);
    }
    ExpectPose(s, yaw, height, 2e-3f);
    // Two extra frames let the timer get past the end despite rounding; the pose must not move in
    // them.
    Step(2, dt);
    EXPECT_EQ(s._tmp, 0) << "stopped after 5 s";
    EXPECT_EQ(s.rotationDamp, 0);
    EXPECT_EQ(s.timer, 0);
    ExpectPose(s, yaw, height, 2e-3f);
  }
}

TEST_F(Helix, AFlickShorterThanTheThresholdOnlyLeavesACoast) {
  for (const FrameRate& rate : kFrameRates) {
    const double dt = rate.dt;
    SCOPED_TRACE(rate.name);
    SpiralCreater& s = Make(0, 1);
    // No separate Step is needed first: Start runs within the stroke's resting frame.
    Stroke(-0.1f, 1, dt);  // two touched frames: 2/60 s at most
    ExpectPose(s, 0, kRoot.y);
    EXPECT_FLOAT_EQ(s._tmp, -0.1f);
    driver().ReleaseTouch(R);
    // A stroke to the left coasts the other way: the yaw grows and the helix sinks.
    Step(1, dt);
    ExpectPose(s, 0.1, kRoot.y - 0.005);
    const int coast = static_cast<int>(std::lround(2 / dt));
    Step(coast + 1, dt);
    EXPECT_EQ(s._tmp, 0) << "0.1 degrees a frame stops after 2 s";
    const double n = coast;
    // The closed sum of 0.1 - 0.05 * dt * k for k from 0 to n - 1. At 60 frames a second n is 120,
    // giving 12 - 5.95 = 6.05 degrees.
    const double turned = n * 0.1 - 0.05 * dt * n * (n - 1) / 2;
    ExpectPose(s, turned, kRoot.y - 0.05 * turned, 2e-3f);
    // Each pass makes its own helix, so the expected yaw can start from 0 and the height from
    // kRoot.
    engine.Destroy(s.gameObject());
  }
}

TEST_F(Helix, TheCoastStartsFromTheLargerOfTheLastTwoMovements) {
  SpiralCreater& s = Make(0, 1);
  driver().SetTouch(R, {0, 0});
  Step();
  for (float at : {0.05f, 0.25f, 0.35f}) {  // movements 0.05, 0.2, 0.1
    driver().SetTouch(R, {at, 0});
    Step();
  }
  // The last two movements are 0.2 and 0.1; the larger sets the coast, so a thumb slowing just
  // before release does not cut it short.
  EXPECT_FLOAT_EQ(s._tmp, 0.2f);
  EXPECT_FLOAT_EQ(s.rotationDamp, 0.1f);
  driver().SetTouch(R, {0.35f, 0});  // resting thumb: no movement, nothing changes
  Step();
  // Had the resting frame been recorded as a movement of 0, the last two would be 0.1 and 0, and
  // this would have dropped to 0.1.
  EXPECT_FLOAT_EQ(s._tmp, 0.2f);
}

}  // namespace
}  // namespace arhome::widgets
