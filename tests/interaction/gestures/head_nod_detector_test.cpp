/*
 * Tests how HeadNodDetector turns head movement into a nod, first on its angle measure, then on
 * its steps with velocities fed frame by frame, and last on whole head motions at several frame
 * rates. The fed tests pin down the rule: five net downward frames above 20 degrees a second
 * complete step 0, five upward frames within one second complete step 1, and the frame after that
 * raises the static OnHeadNod event and returns to step 0. Because that event belongs to no single
 * detector, the fixture's tally hears whichever detector raises it. The closing tests check that a
 * subscription ends with its component or its scene.
 */
#include "interaction/gestures/head_nod_detector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/core/subscription.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome::interaction {
namespace {

// Table rows print as their names.
template <class Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this overload by argument-dependent lookup. The constraint keeps it to types
// with a name member, so other types of this namespace still print in GoogleTest's default way.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A detector whose frames see the velocities a test gives, one per frame (0 once they run out).
class FedDetector : public HeadNodDetector {
 public:
  // Mutable because the const override below consumes the front value. A frame in which the
  // detector doesn't ask for a velocity leaves its value queued, and later frames then read one
  // value behind.
  mutable std::deque<float> velocities;
  float GetCurrentAngularVelocity() const override {
    if (velocities.empty()) return 0;
    const float v = velocities.front();
    velocities.pop_front();
    return v;
  }
};

// A scene listener of the nod event that counts what it hears into a tally shared with the test.
class NodListener : public Component {
 public:
  // Held by shared_ptr so that a test can keep a copy and still read the count after the component
  // has been destroyed.
  std::shared_ptr<int> heard = std::make_shared<int>(0);
  void Start() override {
    // The callback captures the tally itself and not the component, so counting never touches a
    // member of the listener.
    m_nod = Subscription<void()>(HeadNodDetector::OnHeadNod, WhileAlive([h = heard] { ++*h; }));
  }

 private:
  Subscription<void()> m_nod;
};

// A forward at `elevation` degrees above the horizontal plane, worked out in double.
Vec3 Forward(double elevation) {
  // Double matters near the horizon, where a test row is only 0.001 degrees off the plane and the
  // sign of y decides the result. An elevation of 30 gives (0, 0.5, 0.866).
  const double e = elevation * 3.14159265358979323846 / 180;
  return {0.0f, static_cast<float>(std::sin(e)), static_cast<float>(std::cos(e))};
}

// Fixture with a level head 1.6 m up and a tally of every nod raised while the test runs.
class NodTest : public XrFixture {
 protected:
  NodTest() {
    m_nods = Subscription<void()>(HeadNodDetector::OnHeadNod, [this] { ++nods; });
    driver().SetHeadPose({0, 1.6f, 0}, math::Identity());
  }
  template <class D = HeadNodDetector>
  D& Detector(const char* name = "NodDetector") {
    // The engine owns the object, and the reference is valid until that object is destroyed. The
    // camera is assigned here, before the detector's first frame.
    D& d = engine.CreateObject(name).AddComponent<D>();
    d.cameraTransform = runtime().headCamera();
    return d;
  }
  // One frame per velocity, at `fps`.
  void Feed(FedDetector& d, const std::vector<float>& velocities, int fps = 60) {
    // The value is queued before its frame is stepped, so the detector reads it in that same frame
    // if it asks for a velocity at all.
    for (float v : velocities) {
      d.velocities.push_back(v);
      Step(1, 1.0 / fps);
    }
  }

  int nods = 0;

 private:
  // Declared after the tally and therefore destroyed before it: the event is static and outlives
  // the fixture, so the callback, which holds this, has to be unsubscribed first.
  Subscription<void()> m_nods;
};

// ---------------------------------------------------------------- the angle measure

struct MeasureCase {
  const char* name;
  double elevation;
  float expected;
};

class Measure : public ::testing::TestWithParam<MeasureCase> {};

// A forward 30 degrees up lies 60 degrees from the vertical, hence 60, and 30 degrees down gives
// -60. Turning downward raises the value on both sides of the plane: from 20 up to 10 up it goes
// from 70 to 80, from 10 down to 25 down from -80 to -65. That is why downward velocities are
// positive. Only crossing the plane breaks this, with a jump of almost 180 the other way.
TEST_P(Measure, IsTheAngleFromTheVerticalAxisSignedByTheSideOfTheHorizontalPlane) {
  EXPECT_NEAR(HeadNodDetector::GetAngularWithHorizontalPlane(Forward(GetParam().elevation)), GetParam().expected,
              2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Elevations, Measure,
                         ::testing::Values(MeasureCase{"Up30Gives60", 30, 60},
                                           MeasureCase{"Down30GivesMinus60", -30, -60},
                                           MeasureCase{"JustAboveTheHorizonGivesAlmost90", 0.5, 89.5f},
                                           MeasureCase{"JustBelowTheHorizonGivesAlmostMinus90", -0.5, -89.5f},
                                           // A thousandth of a degree: the 180-degree jump sits at the plane itself.
                                           MeasureCase{"AThousandthOfADegreeAboveGivesAlmost90", 0.001, 89.999f},
                                           MeasureCase{"AThousandthOfADegreeBelowGivesAlmostMinus90", -0.001, -89.999f},
                                           MeasureCase{"LevelGives0", 0, 0}, MeasureCase{"StraightUpGives0", 90, 0},
                                           MeasureCase{"StraightDownGives0", -90, 0}),
                         RowName());

// ---------------------------------------------------------------- the steps, through fed velocities

TEST_F(NodTest, StepZeroCountsNetDownwardFramesAndCompletesOnTheFifth) {
  FedDetector& d = Detector<FedDetector>();
  const float fast = 30, slow = 5;
  const std::vector<float> frames = {fast, fast, fast, fast, slow, fast};
  const int counts[] = {1, 2, 3, 4, 3, 4};
  // The slow fifth frame takes one back, from 4 to 3, so after six frames there are five fast ones
  // but a net count of only four, and step 0 goes on.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    Feed(d, {frames[i]}, 72);
    EXPECT_EQ(d.headDownCounter(), counts[i]) << "frame " << i + 1;
    EXPECT_EQ(d.currentStep(), 0);
  }
  Feed(d, {fast}, 72);
  EXPECT_EQ(d.currentStep(), 1) << "the seventh frame makes five net";
  EXPECT_EQ(d.headDownCounter(), 0);
}

struct ThresholdCase {
  const char* name;
  std::vector<float> velocities;
  int step, down, up;
};

class Thresholds : public NodTest, public ::testing::WithParamInterface<ThresholdCase> {};

// Both limits are exclusive, and the two steps treat other frames differently. In step 0 a frame
// at or below 20 takes one off the count, never below zero: 25, 25, 20 counts 1, 2, 1. In step 1 a
// frame that isn't fast enough upward changes nothing: -25, 10, 40, -25 counts 1, 1, 1, 2.
TEST_P(Thresholds, CountOnlyBeyondTwentyDegreesASecond) {
  FedDetector& d = Detector<FedDetector>();
  Feed(d, GetParam().velocities, 90);
  EXPECT_EQ(d.currentStep(), GetParam().step);
  EXPECT_EQ(d.headDownCounter(), GetParam().down);
  EXPECT_EQ(d.headUpCounter(), GetParam().up);
  // Holds for the row that reaches step 2 as well, since the nod is raised one frame after the
  // fifth upward one.
  EXPECT_EQ(nods, 0);
}

// The shortest sequence that completes step 0. Rows that test the upward step start with it.
const std::vector<float> kDown = {25, 25, 25, 25, 25};
// Takes the first list by value, so appending to it leaves kDown unchanged for the next caller.
std::vector<float> Then(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Velocities, Thresholds,
    ::testing::Values(ThresholdCase{"DownAtExactly20IsSlow", {25, 25, 20}, 0, 1, 0},
                      ThresholdCase{"DownJustAbove20Counts", {25, 25, 20.01f}, 0, 3, 0},
                      ThresholdCase{"SlowFramesNeverTakeTheCountBelowZero", {5, -40, 25}, 0, 1, 0},
                      ThresholdCase{"UpAtExactlyMinus20IsNothing", Then(kDown, {-20, -20}), 1, 0, 0},
                      ThresholdCase{"UpJustBeyondMinus20Counts", Then(kDown, {-20.01f, -25}), 1, 0, 2},
                      ThresholdCase{"UpFramesAreNeverTakenBack", Then(kDown, {-25, 10, 40, -25}), 1, 0, 2},
                      ThresholdCase{"FiveUpFramesCompleteTheNod", Then(kDown, {-25, -25, -25, -25, -25}), 2, 0, 0}),
    RowName());

class UpWindow : public NodTest, public ::testing::WithParamInterface<FrameRate> {
 protected:
  // Step 0 completes in frame 5; four upward frames follow at once, and the fifth comes
  // `after` frames after frame 5, then one more frame.
  void FifthUpFrameAfter(FedDetector& d, int after) {
    // Frame numbers start at 1. At 60 Hz with `after` = 60 the list is padded with zeros to 64
    // values, which puts the fifth upward value in frame 65, 60 frames after frame 5. The zeros
    // don't disturb the upward count. `after` must be at least 5, or the resize would cut off
    // upward values.
    std::vector<float> v = Then(kDown, {-25, -25, -25, -25});
    v.resize(static_cast<std::size_t>(5 + after - 1), 0.0f);
    v.push_back(-25);
    v.push_back(0);
    Feed(d, v, GetParam().hz);
  }
};

// The end of the window is inclusive: the fifth upward frame, one full second after step 0
// completed, still completes the nod, and the extra frame raises it.
TEST_P(UpWindow, StillCountsAFrameExactlyOneSecondAfterStepZero) {
  FedDetector& d = Detector<FedDetector>();
  FifthUpFrameAfter(d, GetParam().hz);
  EXPECT_EQ(nods, 1) << "raised in the frame after the fifth upward one";
  EXPECT_EQ(d.currentStep(), 0);
}

TEST_P(UpWindow, FallsBackToStepZeroOneFrameLater) {
  FedDetector& d = Detector<FedDetector>();
  FifthUpFrameAfter(d, GetParam().hz + 1);
  EXPECT_EQ(nods, 0);
  EXPECT_EQ(d.currentStep(), 0);
  EXPECT_EQ(d.headUpCounter(), 0);
  // The late frame took no velocity, so the last frame took the late one's and left its own.
  EXPECT_EQ(d.velocities.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rates, UpWindow, ::testing::ValuesIn(kFrameRates), RowName());

// ---------------------------------------------------------------- real head motions

struct MotionCase {
  const char* name;
  // Also the side of the plane the motion starts on: at 10 it stays below the horizon while going
  // down, at 0 it has to cross the jump in the angle measure.
  float startPitch;  // degrees, down positive
  enum { Nod, Shake } motion;
  float degrees, seconds;
  int nods;
};

class Motions : public NodTest, public ::testing::WithParamInterface<std::tuple<MotionCase, FrameRate>> {};

TEST_P(Motions, AreNodsOnlyWhenTheHeadGoesDownAndUpQuickly) {
  const auto& [c, rate] = GetParam();
  driver().SetHeadPose({0, 1.6f, 0}, math::Euler(c.startPitch, 30, 0));
  Step(1, rate.dt);
  Detector();
  // Frames at rest, so that the motion is measured from the starting pose.
  Step(3, rate.dt);
  if (c.motion == MotionCase::Nod)
    driver().NodHead(c.degrees, c.seconds);
  else
    driver().ShakeHead(c.degrees, c.seconds);
  // The extra half second leaves room for the frame that raises the nod after the last upward one.
  // At 60 Hz a 0.5 s motion gets 60 frames and a 2 s motion 150.
  Step(static_cast<int>(std::ceil((c.seconds + 0.5) * rate.hz)), rate.dt);
  EXPECT_EQ(nods, c.nods);
}

// The parameter is a tuple with no name of its own. Joining the motion's name and the rate's gives
// each combination the unique test name that GoogleTest requires.
std::string MotionName(const ::testing::TestParamInfo<std::tuple<MotionCase, FrameRate>>& info) {
  return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(
    Head, Motions,
    ::testing::Combine(::testing::Values(MotionCase{"NodBelowTheHorizon", 10, MotionCase::Nod, 15, 0.5f, 1},
                                         // The frame that crosses the plane downward reads as a
                                         // slow one, the upward crossing as nothing.
                                         MotionCase{"NodFromALevelGaze", 0, MotionCase::Nod, 15, 0.5f, 1},
                                         MotionCase{"SlowNod", 10, MotionCase::Nod, 15, 2.0f, 0},
                                         MotionCase{"HeadShake", 10, MotionCase::Shake, 30, 0.6f, 0}),
                       ::testing::ValuesIn(kFrameRates)),
    MotionName);

TEST_F(NodTest, AFrameWithoutElapsedTimeChangesNothingAndKeepsTheForwardBeforeIt) {
  driver().SetHeadPose({0, 1.6f, 0}, math::Euler(10, 0, 0));
  Step();
  HeadNodDetector& d = Detector();
  Step(2);
  engine.SetTimeScale(0);
  // The head moves in real time while the game stands still: a nod, then 10 degrees down.
  driver().NodHead(15, 0.5f);
  for (int i = 0; i < 40; ++i) {
    Step();
    ASSERT_EQ(d.currentStep(), 0) << "paused frame " << i;
    ASSERT_EQ(d.headDownCounter(), 0) << "paused frame " << i;
  }
  // If a paused frame stored its forward, the first running frame would start from 20 degrees, see
  // no movement and count nothing.
  driver().SetHeadPose({0, 1.6f, 0}, math::Euler(20, 0, 0));
  Step();
  EXPECT_EQ(d.headDownCounter(), 0);
  EXPECT_EQ(nods, 0);

  engine.SetTimeScale(1);
  Step();
  // The first running frame measures from the forward before the pause: 10 degrees in one frame.
  EXPECT_EQ(d.headDownCounter(), 1);
}

// ---------------------------------------------------------------- listeners

TEST_F(NodTest, EachDetectorRaisesTheNodAndDestroyedListenersHearNoMore) {
  FedDetector& first = Detector<FedDetector>("FirstDetector");
  FedDetector& second = Detector<FedDetector>("SecondDetector");
  NodListener& stays = engine.CreateObject("Stays").AddComponent<NodListener>();
  NodListener& goes = engine.CreateObject("Goes").AddComponent<NodListener>();
  // Copies of the shared tallies, because one of the listeners is destroyed before its count is
  // read again.
  const auto staysHeard = stays.heard, goesHeard = goes.heard;
  // The frame that raises the nod takes no velocity.
  const std::vector<float> nod = Then(kDown, {-25, -25, -25, -25, -25});
  auto nodBoth = [&] {
    for (float v : nod) {
      first.velocities.push_back(v);
      second.velocities.push_back(v);
      Step(1, 1.0 / 72);
    }
    // The eleventh frame raises both nods and leaves both detectors in step 0 with empty queues,
    // so the sequence can be run again.
    Step(1, 1.0 / 72);
  };
  nodBoth();
  EXPECT_EQ(*staysHeard, 2) << "two detectors on one camera: the nod is heard twice";
  EXPECT_EQ(*goesHeard, 2);

  engine.Destroy(goes.gameObject());
  nodBoth();
  EXPECT_EQ(*staysHeard, 4);
  EXPECT_EQ(*goesHeard, 2);
  EXPECT_EQ(HeadNodDetector::OnHeadNod.Count(), 2u) << "the test's own listener and the one that stays";
}

TEST_F(NodTest, AfterASceneLoadsAgainOnlyItsNewListenersHearANod) {
  std::vector<std::shared_ptr<int>> tallies;
  // Runs on each load and builds a new rig, detector and listener. The tallies live in the test,
  // so the first listener's count can still be read after its scene is gone.
  engine.RegisterScene("Nods", [&tallies](Engine& e) {
    xr::Driver(e).BuildRig();
    auto& d = e.CreateObject("NodDetector").AddComponent<FedDetector>();
    d.cameraTransform = xr::Driver(e).runtime().headCamera();
    tallies.push_back(e.CreateObject("Listener").AddComponent<NodListener>().heard);
  });
  engine.LoadScene("Nods");
  Step();
  engine.LoadScene("Nods");
  Step();
  ASSERT_EQ(tallies.size(), 2u);
  EXPECT_EQ(HeadNodDetector::OnHeadNod.Count(), 2u) << "the test's own listener and the new scene's";
  auto& d = *engine.FindObjectOfType<FedDetector>();
  for (float v : Then(kDown, {-25, -25, -25, -25, -25})) {
    d.velocities.push_back(v);
    Step();
  }
  Step();
  // The first listener went with its scene before any nod, so it stays at 0, while the single new
  // detector gives the new listener and the fixture one nod each.
  EXPECT_EQ(*tallies[0], 0);
  EXPECT_EQ(*tallies[1], 1);
  EXPECT_EQ(nods, 1);
}

}  // namespace
}  // namespace arhome::interaction
