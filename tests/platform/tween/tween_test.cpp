/*
 * Drives the tween engine on a bare Engine: a test starts tweens, advances the clock by hand with
 * engine.Step and compares values, callback counts, handles and log entries with numbers worked
 * out beforehand. Transform tweens write to an object directly, while generic ones go through a
 * getter and a setter. Within a step the tweens take their turns in creation order, between Update
 * and LateUpdate, and callbacks run inside that walk, so the order of the calls in a test matters.
 * Many steps are powers of two, such as 0.125, which keeps sums of time exact and lets EXPECT_EQ
 * compare floats.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Must stay the first member: the three references below are initialized from it, in order of
  // declaration.
  Engine engine;
  TweenEngine& tw = engine.Service<TweenEngine>();
  GameObject& obj = engine.CreateObject("Card");
  Transform& t = obj.transform();

  // Two default steps make 0.25 s, the duration many tests use.
  void Steps(int n, double dt = 0.125) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  float X() const { return t.localPosition().x; }
};

// Absolute difference of two angles in degrees, the short way round.
float AngleGap(float a, float b) { return std::abs(math::DeltaAngle(a, b)); }

// ---------------------------------------------------------------- eases

struct EaseRow {
  // RowName() serves as the name generator of the suites, and gtest accepts only unique names of
  // letters, digits and underscores there.
  const char* name;
  Ease ease;
};

class EveryEase : public TweenTest, public ::testing::WithParamInterface<EaseRow> {};

TEST_P(EveryEase, EndsExactlyOnItsEndValue) {
  const Ease ease = GetParam().ease;
  // Exact comparison on purpose: a curve that ends at 0.9999999 would leave a tween just short of
  // its target.
  EXPECT_EQ(EaseValue(ease, 0), 0.0f);
  EXPECT_EQ(EaseValue(ease, 1), 1.0f);
  // The starts and ends are mostly values that floats cannot hold exactly. Computing start + (end
  // - start) * 1 may then miss the end by a rounding step, so the checks below hold only if the
  // end value itself is written.
  t.SetLocalPosition({1.3f, 0, 0});
  float v = 0.1f;
  arhome::Color c{0.2f, 0.4f, 0.6f, 1};
  auto h = tw.LocalPositionAxis(t, 0, 3.7f, 0.25f).SetEase(ease);
  tw.Float(
        &v, [&] { return v; }, [&](float x) { v = x; }, 0.3f, 0.25f)
      .SetEase(ease);
  tw.Color(
        &c, [&] { return c; }, [&](arhome::Color x) { c = x; }, {0.349f, 1, 0.192f, 0}, 0.25f)
      .SetEase(ease);
  Steps(2);
  EXPECT_EQ(X(), 3.7f);
  EXPECT_EQ(v, 0.3f);
  EXPECT_EQ(c, (arhome::Color{0.349f, 1, 0.192f, 0}));
  // A tween that has run its time is over, and its handle reports that without any kill.
  EXPECT_FALSE(h.IsActive());
}

constexpr EaseRow kEveryEase[] = {
    {"Linear", Ease::Linear},   {"OutQuad", Ease::OutQuad},     {"InOutQuad", Ease::InOutQuad},
    {"OutExpo", Ease::OutExpo}, {"OutBounce", Ease::OutBounce},
};
// A new ease without a row stops the build here instead of going untested.
static_assert(std::size(kEveryEase) == static_cast<std::size_t>(Ease::kCount), "every ease has a row");

INSTANTIATE_TEST_SUITE_P(Tween, EveryEase, ::testing::ValuesIn(kEveryEase), RowName());

struct EasePoint {
  const char* name;
  Ease ease;
  // t is the elapsed fraction of the duration and value the eased fraction. Out-quad at 0.5 gives
  // 1 - 0.5 * 0.5 = 0.75, in-out-quad at 0.25 gives 2 * 0.25 * 0.25 = 0.125, and out-expo at 0.5
  // gives 1 - 2^-5 = 0.96875.
  float t, value;
};

class EaseCurve : public ::testing::TestWithParam<EasePoint> {};

// EXPECT_FLOAT_EQ allows a few units in the last place, since inner points of a curve, unlike its
// ends, may carry rounding.
TEST_P(EaseCurve, HasTheStandardShape) { EXPECT_FLOAT_EQ(EaseValue(GetParam().ease, GetParam().t), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Tween, EaseCurve,
                         ::testing::Values(EasePoint{"LinearAt0_3", Ease::Linear, 0.3f, 0.3f},
                                           EasePoint{"OutQuadAtHalf", Ease::OutQuad, 0.5f, 0.75f},
                                           EasePoint{"InOutQuadAtAQuarter", Ease::InOutQuad, 0.25f, 0.125f},
                                           EasePoint{"InOutQuadAtThreeQuarters", Ease::InOutQuad, 0.75f, 0.875f},
                                           EasePoint{"OutExpoAtHalf", Ease::OutExpo, 0.5f, 0.96875f},
                                           EasePoint{"OutBounceAtHalf", Ease::OutBounce, 0.5f, 0.765625f},
                                           EasePoint{"OutBounceAt0_2", Ease::OutBounce, 0.2f, 0.3025f}),
                         RowName());

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  // No SetEase here. Halfway, out-quad has covered 0.75 of the way to 4, which is 3; a linear
  // tween would stand at 2.
  tw.LocalPosition(t, {4, 0, 0}, 1);
  engine.Step(0.5);
  EXPECT_FLOAT_EQ(X(), 3.0f);
}

// ---------------------------------------------------------------- timing

struct StartsTweenInUpdate : Component {
  // Starts at -1, a value the tween cannot produce, so a LateUpdate that never ran would show.
  float seenInLateUpdate = -1;
  // Keeps later frames from starting further tweens on the same axis.
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    engine().Service<TweenEngine>().LocalPositionAxis(transform(), 0, 1, 1).SetEase(Ease::Linear);
  }
  void LateUpdate() override { seenInLateUpdate = transform().localPosition().x; }
};

TEST_F(TweenTest, TweenStartedInUpdateHasMovedByOneDeltaInThatFrame) {
  auto& c = obj.AddComponent<StartsTweenInUpdate>();
  // One step runs Update, which starts the tween, then the tween walk, then LateUpdate. Linear
  // from 0 to 1 over 1 s, the tween stands at 0.125 by the time LateUpdate reads it.
  engine.Step(0.125);
  EXPECT_EQ(c.seenInLateUpdate, 0.125f);
}

TEST_F(TweenTest, ZeroDurationAppliesAtTheFirstUpdate) {
  int fired = 0;
  tw.LocalScale(t, {2, 3, 4}, 0).OnComplete([&] { ++fired; });
  // The call itself writes nothing, even with no duration; the old scale stays until the engine
  // steps.
  EXPECT_EQ(t.localScale(), Vec3(1));
  // The length of the step does not matter here: the first update writes the end value, fires the
  // callback and drops the tween.
  engine.Step(1.0 / 60);
  EXPECT_EQ(t.localScale(), Vec3(2, 3, 4));
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenTest, NewestOfTwoTweensOnOnePropertyWins) {
  tw.LocalPositionAxis(t, 0, 10, 1);
  tw.LocalPositionAxis(t, 0, -10, 1);
  engine.Step(0.5);
  // The first writes 7.5; the second, updated after it, starts from there.
  EXPECT_FLOAT_EQ(X(), 7.5f + (-10 - 7.5f) * 0.75f);
  // Both tweens end in this step. The first writes 10, then the second writes -10 over it, so the
  // later one decides the final value.
  engine.Step(0.5);
  EXPECT_EQ(X(), -10.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartUntilItHasPassed) {
  tw.LocalPositionAxis(t, 0, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
  engine.Step(0.125);
  t.SetLocalPosition({0.5f, 0, 0});  // the start is taken when the delay ends
  // The delay is used up exactly here, at 0.25 s, with no time left over for the movement, so x is
  // still at the start value.
  engine.Step(0.125);
  EXPECT_EQ(X(), 0.5f);
  // Half of the 0.5 s duration has passed, so x is halfway from the start of 0.5 to 1, which is
  // 0.75.
  engine.Step(0.25);
  EXPECT_EQ(X(), 0.75f);
}

TEST_F(TweenTest, IgnoreTimeScaleRunsOnUnscaledTime) {
  // With a time scale of 0, scaled time stands still; only a tween with SetUpdate(true) moves on.
  engine.SetTimeScale(0);
  GameObject& other = engine.CreateObject("Other");
  tw.LocalPositionAxis(t, 0, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  tw.LocalPositionAxis(other.transform(), 0, 1, 1).SetEase(Ease::Linear);
  engine.Step(0.5);
  EXPECT_EQ(X(), 0.5f);
  EXPECT_EQ(other.transform().localPosition().x, 0.0f);
  engine.Step(0.5);
  EXPECT_EQ(X(), 1.0f);
  // The tween on the other object is the one left: it is held at its start, not ended.
  EXPECT_EQ(tw.ActiveCount(), 1u);
}

TEST_F(TweenTest, TweenOnAnInactiveObjectKeepsRunning) {
  // An inactive object does not pause its tweens, unlike a destroyed one, which ends them.
  obj.SetActive(false);
  tw.LocalPositionAxis(t, 0, 1, 0.25f);
  Steps(2);
  EXPECT_EQ(X(), 1.0f);
}

struct EndCase {
  const char* name;
  double dt;
  float duration;
  int frames;  // the frame in which the time is up: duration / dt, rounded up
};

// These rows guard against rounding in the sum of frame times. 0.3f is really about 0.30000001,
// slightly more than fifteen steps of 0.02 s, so a plain comparison of elapsed time with duration
// would end the tween in frame 16 instead of 15.
class EndsOnTime : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndsOnTime, CompletesInTheFrameItsTimeIsUp) {
  const EndCase& c = GetParam();
  int fired = 0;
  tw.LocalPositionAxis(t, 0, 1, c.duration).SetEase(Ease::Linear).OnComplete([&] { ++fired; });
  // One frame short of the end: the callback must not have fired and x must still be below 1,
  // which catches a tween that ends early.
  Steps(c.frames - 1, c.dt);
  EXPECT_EQ(fired, 0);
  EXPECT_LT(X(), 1.0f);
  Steps(1, c.dt);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(X(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, EndsOnTime,
    ::testing::Values(EndCase{"Dt002For1s", 0.02, 1, 50}, EndCase{"Dt002For03s", 0.02, 0.3f, 15},
                      EndCase{"Dt003For03s", 0.03, 0.3f, 10}, EndCase{"Dt003For06s", 0.03, 0.6f, 20},
                      EndCase{"24HzFor1s", 1.0 / 24, 1, 24}, EndCase{"60HzFor07s", 1.0 / 60, 0.7f, 42},
                      EndCase{"72HzFor05s", 1.0 / 72, 0.5f, 36}, EndCase{"90HzFor03s", 1.0 / 90, 0.3f, 27},
                      EndCase{"120HzFor015s", 1.0 / 120, 0.15f, 18}),
    RowName());

TEST_F(TweenTest, LoopTurnsInTheFrameItsTimeIsUp) {
  GameObject& other = engine.CreateObject("Other");
  tw.LocalPositionAxis(t, 0, 1, 0.3f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
  tw.LocalPositionAxis(other.transform(), 0, 1, 0.3f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  // Ten steps of 0.03 s fill the first loop of 0.3 s, with the same rounding risk as in
  // EndsOnTime. A turn that came a frame late would leave the restarting tween near 1 instead of
  // at 0.
  Steps(10, 0.03);
  EXPECT_EQ(X(), 0.0f) << "the second loop starts over";
  EXPECT_EQ(other.transform().localPosition().x, 1.0f) << "the yoyo turns at the end";
}

// ---------------------------------------------------------------- loops

struct LoopCase {
  const char* name;
  LoopType type;
  // The number of passes, not of repeats: 1 plays once, and -1 goes on without end.
  int loops;
  std::vector<float> xs;  // after each step of 0.125 s, duration 0.25 s, linear 0 -> 1
  bool completes;
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// At the boundary between two loops a restarting tween already shows the start of the next pass:
// with two loops x goes 0.5, 0, 0.5, 1, and only the last pass shows its end value. A yoyo shows
// the turning point itself: 0.5, 1, 0.5, 0.
TEST_P(Loops, FollowTheirRule) {
  const LoopCase& p = GetParam();
  int fired = 0;
  auto h =
      tw.LocalPositionAxis(t, 0, 1, 0.25f).SetEase(Ease::Linear).SetLoops(p.loops, p.type).OnComplete([&] { ++fired; });
  for (std::size_t i = 0; i < p.xs.size(); ++i) {
    engine.Step(0.125);
    EXPECT_EQ(X(), p.xs[i]) << "step " << i + 1;
    // The callback belongs to the whole tween, not to a loop: it stays at 0 through the turns and
    // becomes 1 in the last listed step of a row that completes.
    EXPECT_EQ(fired, p.completes && i + 1 == p.xs.size() ? 1 : 0) << "step " << i + 1;
  }
  // Further steps must not move a finished tween, fire its callback again or end an endless one.
  Steps(3);
  EXPECT_EQ(h.IsActive(), !p.completes);
  EXPECT_EQ(fired, p.completes ? 1 : 0);
  // An endless tween has moved on during the extra steps, so its last listed value no longer
  // applies.
  if (p.completes) {
    EXPECT_EQ(X(), p.xs.back());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tween, Loops,
    ::testing::Values(LoopCase{"Once", LoopType::Restart, 1, {0.5f, 1}, true},
                      LoopCase{"RestartJumpsBack", LoopType::Restart, 2, {0.5f, 0, 0.5f, 1}, true},
                      LoopCase{"YoyoEvenEndsAtStart", LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0}, true},
                      LoopCase{"YoyoOddEndsAtEnd", LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1}, true},
                      LoopCase{"EndlessYoyo", LoopType::Yoyo, -1, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1}, false},
                      LoopCase{"EndlessRestart", LoopType::Restart, -1, {0.5f, 0, 0.5f, 0, 0.5f, 0, 0.5f}, false}),
    RowName());

// ---------------------------------------------------------------- overwritten values

// Several tweens on one transform channel: only the newest value is left at the end of
// the frame, but code that runs in between sees each older one as it was written.
TEST_F(TweenTest, CodeBetweenTweensOnAChannelSeesTheOlderOnesValue) {
  float seen = -1;
  tw.LocalPosition(t, {4, 0, 0}, 1).SetEase(Ease::Linear);  // 2 after 0.5 s
  // The setter serves as a probe: it ignores the value it is given and records x at its turn,
  // between the two position tweens.
  tw.Float(
        &seen, [&] { return seen; }, [&](float) { seen = X(); }, 1, 1)
      .SetEase(Ease::Linear);
  tw.LocalPosition(t, {-4, 0, 0}, 1).SetEase(Ease::Linear);  // from 2 to -4: -1 after 0.5 s
  engine.Step(0.5);
  EXPECT_EQ(seen, 2.0f);
  EXPECT_EQ(X(), -1.0f);
}

TEST_F(TweenTest, CodeBetweenTweensOnAChannelSeesTheChangeFlagTheOlderRaised) {
  GameObject& child = engine.CreateObject("Child", &t);
  // Both flags are cleared after the setup, so a flag seen later comes from the tweens.
  child.transform().SetHasChanged(false);
  t.SetHasChanged(false);
  bool seen = false;
  // Scaling the parent changes the child's world transform and must raise the child's flag before
  // the probe below runs, although the third tween overwrites this scale in the same frame.
  tw.LocalScale(t, Vec3(2), 1);
  tw.Float(
      &seen, [] { return 0.0f; }, [&](float) { seen = child.transform().hasChanged(); }, 1, 1);
  tw.LocalScale(t, Vec3(3), 1);
  engine.Step(0.5);
  EXPECT_TRUE(seen);
}

TEST_F(TweenTest, OlderTweenShowsAgainWhenTheNewerIsKilledById) {
  tw.LocalScale(t, Vec3(3), 1).SetEase(Ease::Linear);  // from 1 to 3
  tw.LocalScale(t, Vec3(0), 1).SetEase(Ease::Linear).SetId("shrink");
  engine.Step(0.25);
  EXPECT_EQ(t.localScale().x, 1.5f * 0.75f);  // the newer starts from 1.5
  // Kill returns how many tweens it ended.
  EXPECT_EQ(tw.Kill("shrink"), 1);
  // The older tween goes on from its own start and clock, not from the 1.125 left behind: at 0.5 s
  // it is halfway from 1 to 3, which is 2.
  engine.Step(0.25);
  EXPECT_EQ(t.localScale().x, 2.0f);
}

// A callback later in the walk changes the ease and the loops of a tween that has had
// its turn: the value it wrote at its turn stands.
TEST_F(TweenTest, SettingsChangedAfterATweensTurnLeaveItsValueOfThatFrame) {
  GameObject& other = engine.CreateObject("Other");
  auto h = tw.LocalPosition(t, {4, 0, 0}, 1);  // out-quad: 3 after 0.5 s
  // A tween with no duration works as a hook here: it completes in the first walk, and being
  // created later, it runs its callback after h has written 3.
  tw.LocalScale(other.transform(), Vec3(2), 0).OnComplete([&] {
    h.SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  });
  engine.Step(0.5);
  EXPECT_EQ(X(), 3.0f);
  // Now the new ease counts: 0.75 of the time on a straight line to 4 is 3 again, where out-quad
  // would give 3.75. The yoyo loops have not turned yet.
  engine.Step(0.25);
  EXPECT_EQ(X(), 3.0f);  // linear at 0.75
}

TEST_F(TweenTest, ReparentingInTheWalkKeepsTheWorldPoseATweenGaveARoot) {
  GameObject& parent = engine.CreateObject("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  tw.Position(t, {2, 0, 0}, 1).SetEase(Ease::Linear);
  tw.Position(t, {-2, 0, 0}, 1).SetEase(Ease::Linear);  // from 1 to -2: -0.5 after 0.5 s
  // The parent's scale of 2 is written before this callback runs, and the root's world x is then
  // -0.5. Keeping that pose under a parent at 10 with scale 2 needs a local x of (-0.5 - 10) / 2 =
  // -5.25.
  tw.LocalScale(parent.transform(), Vec3(2), 0).OnComplete([&] { t.SetParent(&parent.transform()); });
  engine.Step(0.5);
  EXPECT_EQ(t.position().x, -0.5f);
  EXPECT_EQ(X(), (-0.5f - 10) / 2);
}

// ---------------------------------------------------------------- relative and from

enum class FromKind { None, EndValue, Given };

struct VariantCase {
  const char* name;
  bool relative;
  FromKind from;
  float given;                  // the From value
  float atOnce, halfway, last;  // x from 2, toward 10 (relative: by 3), linear over 1 s
};

class Variants : public TweenTest, public ::testing::WithParamInterface<VariantCase> {};

// In the relative rows the amounts count from the current x of 2. RelativeFromValue starts at 2 +
// 1 = 3 and ends at 2 + 3 = 5, passing 4, while RelativeFrom starts at 2 + 3 = 5 and returns to 2.
TEST_P(Variants, StartAndEndWhereTheyAreMeant) {
  const VariantCase& c = GetParam();
  t.SetLocalPosition({2, 0, 0});
  auto h = tw.LocalPositionAxis(t, 0, c.relative ? 3 : 10, 1).SetEase(Ease::Linear).SetRelative(c.relative);
  // From moves x during the call, without waiting for a frame. It comes after SetRelative because
  // the jump depends on it: 3 means x = 5 when relative.
  if (c.from == FromKind::EndValue) h.From();
  if (c.from == FromKind::Given) h.From(c.given);
  EXPECT_EQ(X(), c.atOnce) << "before any frame";
  engine.Step(0.5);
  EXPECT_EQ(X(), c.halfway);
  engine.Step(0.5);
  EXPECT_EQ(X(), c.last);
  EXPECT_FALSE(h.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Tween, Variants,
                         ::testing::Values(VariantCase{"To", false, FromKind::None, 0, 2, 6, 10},
                                           VariantCase{"Relative", true, FromKind::None, 0, 2, 3.5f, 5},
                                           VariantCase{"From", false, FromKind::EndValue, 0, 10, 6, 2},
                                           VariantCase{"FromValue", false, FromKind::Given, 4, 4, 7, 10},
                                           VariantCase{"RelativeFrom", true, FromKind::EndValue, 0, 5, 3.5f, 2},
                                           VariantCase{"RelativeFromValue", true, FromKind::Given, 1, 3, 4, 5}),
                         RowName());

TEST_F(TweenTest, FromAVectorJumpsToItAtOnce) {
  t.SetLocalScale(Vec3(1.15f));
  // The end equals the scale the object already has, so the jump to the From value must not
  // replace the target: one second later the scale is exactly 1.15f again.
  tw.LocalScale(t, Vec3(1.15f), 1).SetEase(Ease::Linear).From(Vec3(1, 2, 3));
  EXPECT_EQ(t.localScale(), Vec3(1, 2, 3));
  engine.Step(1);
  EXPECT_EQ(t.localScale(), Vec3(1.15f));
}

// ---------------------------------------------------------------- rotations

struct TurnCase {
  const char* name;
  float fromY, toY, halfwayY;
};

class ShortestTurn : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

// The turn takes the smaller of the two angles. From 90 to 300 is 210 degrees up but 150 down, so
// halfway it stands at 90 - 75 = 15; from 0 to 270 it goes 90 down and passes 315.
TEST_P(ShortestTurn, GoesTheShorterWay) {
  const TurnCase& p = GetParam();
  t.SetLocalEulerAngles({0, p.fromY, 0});
  tw.LocalRotation(t, {0, p.toY, 0}, 1).SetEase(Ease::Linear);
  engine.Step(0.5);
  // Compared by AngleGap because one direction can be read back as 0 or 360, or as -45 or 315.
  EXPECT_LT(AngleGap(t.localEulerAngles().y, p.halfwayY), 1e-3f);
  EXPECT_LT(AngleGap(t.localEulerAngles().x, 0), 1e-3f);
  engine.Step(0.5);
  EXPECT_LT(AngleGap(t.localEulerAngles().y, p.toY), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Tween, ShortestTurn,
                         ::testing::Values(TurnCase{"From350To10UpThroughZero", 350, 10, 0},
                                           TurnCase{"From10To350DownThroughZero", 10, 350, 0},
                                           TurnCase{"From0To270DownThroughZero", 0, 270, 315},
                                           TurnCase{"From90To300DownThroughZero", 90, 300, 15},
                                           TurnCase{"From20To100Directly", 20, 100, 60}),
                         RowName());

TEST_F(TweenTest, RotationActsOnTheWorldRotation) {
  GameObject& parent = engine.CreateObject("Parent");
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  t.SetParent(&parent.transform(), false);
  // The target is a world angle: under a parent turned by 90, a world y of 180 means a local y of
  // 90.
  tw.Rotation(t, {0, 180, 0}, 0.25f);
  Steps(2);
  EXPECT_LT(AngleGap(t.eulerAngles().y, 180), 1e-3f);
  EXPECT_LT(AngleGap(t.localEulerAngles().y, 90), 1e-3f);
}

TEST_F(TweenTest, RotateByTurnsByTheWholeAmount) {
  // Unlike LocalRotation, RotateBy does not take the shorter way. Halfway through 270 degrees it
  // stands at 135; turning 90 degrees the other way would show 315.
  tw.RotateBy(t, {0, 270, 0}, 1, true).SetEase(Ease::Linear);
  engine.Step(0.5);
  EXPECT_LT(AngleGap(t.localEulerAngles().y, 135), 1e-3f);
  engine.Step(0.5);
  EXPECT_LT(AngleGap(t.localEulerAngles().y, 270), 1e-3f);
}

// With three axes at once, halving the angles gives a different rotation from the midpoint of the
// shortest arc between the two orientations. The test pins the halved angles: 15, 30 and 45.
TEST_F(TweenTest, InBetweenRotationsAreThoseOfTheInBetweenAngles) {
  tw.RotateBy(t, {30, 60, 90}, 1, true).SetEase(Ease::Linear);
  engine.Step(0.5);
  EXPECT_LT(math::Angle(t.localRotation(), math::Euler(15, 30, 45)), 1e-2f);
}

// A tile's wiggle: reset at once, then swing by 0.8 degrees and back three times on
// unscaled time, leaving the tile exactly where it started.
TEST_F(TweenTest, RelativeYoyoWiggleLeavesTheRotationWhereItStarted) {
  engine.SetTimeScale(0);
  t.SetLocalEulerAngles({0, 0, 5});
  // This reset runs on scaled time, which stands still, yet it applies at the first update because
  // it has no duration. It must be created before the wiggle, which takes its start at its own
  // turn and so swings from 0, not from 5.
  tw.LocalRotation(t, {0, 0, 0}, 0);
  tw.RotateBy(t, {0, 0, 0.8f}, 0.125f, true).SetLoops(6, LoopType::Yoyo).SetEase(Ease::InOutQuad).SetUpdate(true);
  // Half of one 0.125 s swing: in-out-quad at 0.5 is 0.5, so the angle is 0.4.
  engine.Step(1.0 / 16);
  EXPECT_NEAR(t.localEulerAngles().z, 0.4f, 1e-4f);
  engine.Step(1.0 / 16);
  EXPECT_NEAR(t.localEulerAngles().z, 0.8f, 1e-4f);
  // Six swings of 0.125 s last 0.75 s, or twelve steps of 1/16 s; two are done and ten remain. An
  // even number of yoyo loops ends at the start, here exactly the identity rotation.
  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 16);
  EXPECT_EQ(tw.ActiveCount(), 0u);
  EXPECT_EQ(t.localRotation(), Quat(1, 0, 0, 0));
}

// ---------------------------------------------------------------- kills

TEST_F(TweenTest, KillByTargetStopsItsTweensWhereTheyStand) {
  GameObject& child = engine.CreateObject("Child", &t);
  float v = 0;
  int fired = 0;
  tw.LocalPosition(t, {4, 0, 0}, 1).OnComplete([&] { ++fired; });
  tw.LocalScale(t, Vec3(3), 1);
  // This tween writes a local, but SetTarget ties it to the transform, so killing by that
  // transform ends it too.
  tw.Float(
        &v, [&] { return v; }, [&](float x) { v = x; }, 1, 1)
      .SetTarget(&t);
  tw.LocalScale(child.transform(), Vec3(2), 1);
  engine.Step(0.5);
  // Three tweens are bound to t. The child's is not among them, since a kill does not reach down
  // the hierarchy. At this point out-quad has covered 0.75 of the way: x is 3, the scale 1 + 2 *
  // 0.75 = 2.5 and v 0.75.
  EXPECT_EQ(tw.Kill(&t), 3);
  engine.Step(0.5);
  EXPECT_FLOAT_EQ(X(), 3.0f);
  EXPECT_FLOAT_EQ(t.localScale().x, 2.5f);
  EXPECT_FLOAT_EQ(v, 0.75f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(child.transform().localScale(), Vec3(2));
}

TEST_F(TweenTest, KillByTargetMatchesTheTargetATweenHasNow) {
  GameObject& other = engine.CreateObject("Other");
  tw.LocalScale(t, Vec3(3), 1).SetTarget(&other.transform());                                // moved away
  tw.LocalScale(other.transform(), Vec3(3), 1).SetTarget(&t).SetTarget(&other.transform());  // and back
  tw.LocalPosition(other.transform(), {4, 0, 0}, 1).SetTarget(&t);                           // moved here
  engine.Step(1.0 / 72);
  // Matches only the position tween of the other object, which was moved to t; the scale tween on
  // t itself now answers to the other target.
  EXPECT_EQ(tw.Kill(&t), 1);
  EXPECT_EQ(tw.Kill(&t), 0);
  EXPECT_EQ(tw.Kill(&other.transform()), 2);
}

TEST_F(TweenTest, KillById) {
  float a = 0, b = 0, c = 0;
  // Capturing the reference parameter by reference binds the lambdas to a, b or c themselves, so
  // they stay valid after this helper has returned.
  auto tweenOf = [&](float& x) {
    return tw.Float(
        &x, [&x] { return x; }, [&x](float y) { x = y; }, 1, 1);
  };
  tweenOf(a).SetId("shanshuo");
  tweenOf(b).SetId("shanshuo");
  tweenOf(c).SetId("jianbian");
  engine.Step(0.5);
  // An id may be shared, and one call ends all tweens that carry it. Without the complete flag
  // they stay where they are, at 0.75.
  EXPECT_EQ(tw.Kill("shanshuo"), 2);
  EXPECT_EQ(tw.Kill("shanshuo"), 0);
  engine.Step(0.5);
  EXPECT_FLOAT_EQ(a, 0.75f);
  EXPECT_FLOAT_EQ(b, 0.75f);
  EXPECT_EQ(c, 1.0f);
}

TEST_F(TweenTest, KillWithCompleteAppliesTheFinalValueAndCallsBack) {
  int fired = 0;
  auto h = tw.LocalPositionAxis(t, 0, 1, 1).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++fired; });
  tw.LocalPositionAxis(t, 1, 7, 1).SetId("up");
  engine.Step(0.25);
  // Completing skips the remaining time and both loops, then writes the value the last loop would
  // end on and fires the callback within this call.
  h.Kill(true);
  EXPECT_EQ(X(), 0.0f);  // two yoyo loops end at the start
  EXPECT_EQ(tw.Kill(std::string("up"), true), 1);
  EXPECT_EQ(t.localPosition().y, 7.0f);
  EXPECT_EQ(fired, 1);
  // The tween is already over, so a second completion must not fire the callback again.
  h.Kill(true);
  EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, HandleOfAnEndedTweenDoesNothing) {
  TweenHandle none;
  EXPECT_FALSE(none.IsActive());
  // A handle that never had a tween accepts the whole chain of calls without effect.
  none.SetEase(Ease::Linear).Kill(true);
  auto h = tw.LocalPositionAxis(t, 0, 1, 0.125f);
  engine.Step(0.125);
  EXPECT_FALSE(h.IsPlaying());
  // On a live tween From(5.0f) would move x to 5 at once; here x stays at 1.
  h.SetLoops(-1).From(5.0f).Kill(true);
  EXPECT_EQ(X(), 1.0f);
}

// ---------------------------------------------------------------- lifetime

struct Holder : Component {
  float value = 0;
};

struct DestroysItsObjectInUpdate : Component {
  void Update() override { engine().Destroy(gameObject()); }
};

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
  GameObject& other = engine.CreateObject("Other");
  auto& holder = other.AddComponent<Holder>();
  int fired = 0;
  tw.LocalScale(t, Vec3(2), 1).OnComplete([&] { ++fired; });
  tw.Position(t, {1, 2, 3}, 1);
  Holder* hp = &holder;
  // The component's own address is the target, which ties the tween to the component's life. After
  // the object is destroyed hp dangles, so neither lambda may be called again.
  tw.Float(
        hp, [hp] { return hp->value; }, [hp](float v) { hp->value = v; }, 1, 1)
      .OnComplete([&] { ++fired; });
  engine.Step(0.5);
  engine.Destroy(obj);  // outside a frame: gone at once
  engine.Destroy(other);
  // Ten steps go past the end of the 1 s tweens, so a late completion or a logged error would have
  // shown by now.
  Steps(10);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(tw.ActiveCount(), 0u);
  EXPECT_TRUE(engine.log().Entries().empty());
}

TEST_F(TweenTest, ObjectDestroyedDuringTheFrameEndsItsTweensBeforeTheyWrite) {
  GameObject& doomed = engine.CreateObject("Doomed");
  tw.LocalScale(doomed.transform(), Vec3(2), 1);
  // The object destroys itself in Update, which comes before the tween walk of the same frame, so
  // the scale tween must end without touching it or logging an error.
  doomed.AddComponent<DestroysItsObjectInUpdate>();
  Steps(3);
  EXPECT_EQ(tw.ActiveCount(), 0u);
  EXPECT_TRUE(engine.log().Entries().empty());
}

TEST_F(TweenTest, SceneUnloadEndsEveryTween) {
  engine.RegisterScene("A", [](Engine&) {});
  engine.RegisterScene("B", [](Engine&) {});
  engine.LoadScene(0);
  // A plain local belongs to no scene, yet its tween ends with the unload as well and v keeps its
  // 0.75.
  float v = 0;
  tw.Float(
      &v, [&] { return v; }, [&](float x) { v = x; }, 1, 1);
  engine.Step(0.5);
  engine.LoadScene(1);
  EXPECT_EQ(tw.ActiveCount(), 0u);
  engine.Step(0.5);
  EXPECT_FLOAT_EQ(v, 0.75f);
}

// ---------------------------------------------------------------- callbacks

TEST_F(TweenTest, CompletionCallbackMayStartAndKillTweens) {
  GameObject& other = engine.CreateObject("Other");
  // Declared outside the callback so that the handle of the tween started there can be checked
  // after the step.
  TweenHandle back;
  int fired = 0;
  // A jump: up, then down again from the top once the first half completes.
  tw.PositionAxis(t, 1, 2, 0.125f).OnComplete([&] {
    ++fired;
    tw.Kill(&other.transform());  // later in this frame's walk: stopped before it moves
    back = tw.PositionAxis(t, 1, 0, 0.25f).SetEase(Ease::Linear);
  });
  tw.LocalPositionAxis(other.transform(), 0, 5, 1);
  // The first tween completes and its callback runs before the other object's tween has its turn.
  // The tween started in the callback gets no turn in this walk, so y stays at 2, and it is the
  // only active one left.
  engine.Step(0.125);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(t.position().y, 2.0f);
  EXPECT_EQ(other.transform().localPosition().x, 0.0f);
  EXPECT_TRUE(back.IsActive());
  EXPECT_EQ(tw.ActiveCount(), 1u);
  engine.Step(0.125);  // the new tween starts in the next frame, from the top
  EXPECT_EQ(t.position().y, 1.0f);
  engine.Step(0.125);
  EXPECT_EQ(t.position().y, 0.0f);
  EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, ExceptionsFromCallbacksAndSettersAreLoggedAndTheFrameGoesOn) {
  float v = 0;
  // The end value is written before the callback runs, so x reaches 1 although the callback
  // throws.
  tw.LocalPositionAxis(t, 0, 1, 0.125f).OnComplete([] { throw std::runtime_error("boom"); });
  tw.Float(
      &v, [] { return 0.0f; }, [](float) { throw MissingReference("a reference to Image is none"); }, 1, 1);
  tw.LocalPositionAxis(t, 1, 1, 0.125f);
  // The three tweens share this walk: the first two log their errors in that order, and the third
  // still moves y to 1. The setter's tween ends at the throw although its duration is 1 s.
  engine.Step(0.125);
  EXPECT_EQ(t.localPosition(), Vec3(1, 1, 0));
  EXPECT_EQ(engine.log().Texts(LogLevel::Error),
            (std::vector<std::string>{"Exception in a tween (OnComplete): boom",
                                      "MissingReference in a tween (update): a reference to Image is none"}));
  EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenTest, AFloatSetterThatThrowsMidwayEndsOnlyItsOwnTween) {
  float v = 0, w = 0;
  int calls = 0;
  tw.Float(
        &v, [&] { return v; },
        [&](float x) {
          // Throws before the assignment, so v keeps the value of the second step, 2/72.
          if (++calls == 3) throw std::runtime_error("volume out of range");
          v = x;
        },
        1, 1)
      .SetEase(Ease::Linear);
  tw.Float(
        &w, [&] { return w; }, [&](float x) { w = x; }, 1, 1)
      .SetEase(Ease::Linear);
  // Half a second in total. The failed tween is not called again, so calls stays at 3, while the
  // second tween reaches 0.5 and is the one still active.
  for (int i = 0; i < 36; ++i) engine.Step(1.0 / 72);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(v, static_cast<float>(2.0 / 72));
  EXPECT_EQ(w, 0.5f);
  EXPECT_EQ(engine.log().Texts(LogLevel::Error),
            (std::vector<std::string>{"Exception in a tween (update): volume out of range"}));
  EXPECT_EQ(tw.ActiveCount(), 1u);
}

// ---------------------------------------------------------------- generic values

TEST_F(TweenTest, GenericValuesThroughGetterAndSetter) {
  Vec2 size{0, 0};
  Vec3 p{0, 0, 0};
  arhome::Color c = arhome::Color::Clear();
  tw.Vector2(
        &size, [&] { return size; }, [&](Vec2 x) { size = x; }, {1280, 720}, 1)
      .SetEase(Ease::Linear);
  tw.Vector3(
        &p, [&] { return p; }, [&](Vec3 x) { p = x; }, {2, 4, 6}, 1)
      .SetEase(Ease::Linear);
  tw.Color(
        &c, [&] { return c; }, [&](arhome::Color x) { c = x; }, arhome::Color::White(), 1)
      .SetEase(Ease::Linear);
  // Components are interpolated separately. The color goes from all zeros to all ones, alpha
  // included, so halfway all four channels are 0.5.
  engine.Step(0.5);
  EXPECT_EQ(size, Vec2(640, 360));
  EXPECT_EQ(p, Vec3(1, 2, 3));
  EXPECT_EQ(c, (arhome::Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

}  // namespace
}  // namespace arhome
