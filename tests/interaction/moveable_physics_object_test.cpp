/*
 * Drives a carried crate from input to result: controller poses, trigger clicks and touchpad
 * slides go in through the driver, frames are stepped, and the crate's target, distance, tension,
 * body and transform are compared. GrabTest poses the head and both hands, MakeCrate builds the
 * crate with its settings applied during the build, and PickUp or TriggerAutoSelect starts the
 * carrying that steering, slides and facing depend on. Frame counts matter, because the release
 * frame already carries the object and pushes on the touchpad are ignored for the first 0.3 s.
 * Static flags outlive a test, so the fixture sets them again for each one.
 */
#include "interaction/moveable_physics_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "interaction/ar_interactive_item.h"
#include "interaction/laser/flex_laser_visual.h"
#include "platform/media/render.h"
#include "tests/interaction/laser_fixture.h"
#include "tests/support/row_name.h"

namespace arhome::interaction {
namespace {

using xr::ControllerButton;
using xr::ControllerHand;

// What MakeCrate builds from. The defaults give an unrotated crate of unit scale 2 m ahead of the
// right controller, at (0.2, 1.25, 2.25).
struct CrateSetup {
  float distance = 2;  // straight ahead of the controller
  Vec3 scale{1};
  Vec3 colliderCenter{0};
  Quat rotation{1, 0, 0, 0};
  // Called on the new carrier before its item is added; left empty, it is skipped and the carrier
  // keeps its defaults.
  std::function<void(MoveablePhysicsObject&)> settings;
};

class GrabTest : public LaserFixture {
 protected:
  GrabTest() {
    // Both flags are static and keep whatever an earlier test in the same process left in them.
    ARInteractiveItem::forceDeselectOnce = false;
    MoveablePhysicsObject::UseGravity = true;
    driver().SetHeadPose(kHead, math::Identity());
    driver().SetControllerPose(ControllerHand::Right, kController, math::Identity());
    driver().SetControllerPose(ControllerHand::Left, kController - Vec3(0.4f, 0, 0), math::Identity());
    // New poses count from the next frame, so one frame is run before a test builds anything.
    Step(1, k60);
  }
  // The facing cases switch UseGravity off; putting it back keeps that from reaching tests that do
  // not use this fixture.
  ~GrabTest() override { MoveablePhysicsObject::UseGravity = true; }

  // A 0.2 m crate with a carrier and its item, built as a scene builds it.
  MoveablePhysicsObject& MakeCrate(const CrateSetup& setup = {}) {
    MoveablePhysicsObject* made = nullptr;
    Build("Crate", nullptr, [&](GameObject& o) {
      o.transform().SetPosition(kController + Vec3(0, 0, setup.distance));
      o.transform().SetRotation(setup.rotation);
      o.transform().SetLocalScale(setup.scale);
      auto& box = o.AddComponent<BoxCollider>();
      // The size is in the object's own units, so the scale in the setup multiplies it: a height
      // scale of 2 makes the box 0.4 m tall.
      box.size = Vec3(0.2f);
      box.center = setup.colliderCenter;
      auto& carrier = o.AddComponent<MoveablePhysicsObject>();
      if (setup.settings) setup.settings(carrier);
      o.AddComponent<ARInteractiveItem>();
      made = &carrier;
    });
    return *made;
  }
  ARInteractiveItem& ItemOf(MoveablePhysicsObject& m) { return *m.GetComponent<ARInteractiveItem>(); }

  // The hand's laser at the crate, then a quick trigger click: held from the release's frame.
  void PickUp(MoveablePhysicsObject& crate, double dt = k60, ControllerHand hand = ControllerHand::Right) {
    const Vec3 from = hand == ControllerHand::Right ? kController : kController - Vec3(0.4f, 0, 0);
    PointLaser(hand, from, crate.transform().position());
    // The laser rests on the crate for a frame before the press, and press and release each get a
    // frame of their own. A pick-up therefore takes three frames, and the last one is already a
    // carrying step.
    Step(1, dt);
    driver().PressButton(hand, ControllerButton::TRIGGER);
    Step(1, dt);
    driver().ReleaseButton(hand, ControllerButton::TRIGGER);
    Step(1, dt);
    // A fatal assertion in a helper returns from the helper, not from the test that called it.
    ASSERT_TRUE(ItemOf(crate).IsBeingSelected());
  }
  // Works the right hand's trigger and leaves the laser's aim as it is, since a held object is
  // dropped by the click itself.
  void ClickToDrop(double dt = k60) {
    driver().PressButton(ControllerHand::Right, ControllerButton::TRIGGER);
    Step(1, dt);
    driver().ReleaseButton(ControllerHand::Right, ControllerButton::TRIGGER);
    Step(1, dt);
  }
  // Touches the pad at `from` for one frame, then slides it by `perFrame` in each of `frames` frames.
  void Slide(Vec2 from, Vec2 perFrame, int frames, double dt) {
    // The first touch is the starting point that the next frame is measured from, so `frames`
    // moves need frames + 1 touched frames. With the release the whole slide takes frames + 2.
    driver().SetTouch(ControllerHand::Right, from);
    Step(1, dt);
    for (int i = 1; i <= frames; ++i) {
      // Computed from the start each time, so that rounding does not add up over the frames.
      driver().SetTouch(ControllerHand::Right, from + perFrame * static_cast<float>(i));
      Step(1, dt);
    }
    driver().ReleaseTouch(ControllerHand::Right);
    Step(1, dt);
  }
  void Wait(double seconds, double dt) { Step(static_cast<int>(std::lround(seconds / dt)), dt); }
};

// ---------------------------------------------------------------- steering

struct TensionCase {
  const char* name;
  float distance;
  float tension;
};

class Tension : public GrabTest, public ::testing::WithParamInterface<TensionCase> {};

// At 20 m the expected value is (15 - 0.5) / (20 - 0.5 + 0.0001), about 0.744. At 10 m the same
// ratio is above 1 and is capped at 1, and closer than 0.5 m there is no pull.
TEST_P(Tension, FollowsHowFarTheTargetIsBeyondTheNearestDistance) {
  const TensionCase& c = GetParam();
  CrateSetup setup;
  setup.distance = c.distance;
  MoveablePhysicsObject& crate = MakeCrate(setup);
  PickUp(crate, k72);
  EXPECT_NEAR(crate.tension(), c.tension, 1e-6f);
  const Vec3 at = crate.transform().position();
  Step(10, k72);
  // With no tension the body must stay put exactly, although it is being carried.
  if (c.tension == 0) {
    EXPECT_EQ(crate.body()->velocity, Vec3(0));
    EXPECT_EQ(crate.transform().position(), at);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, Tension,
                         ::testing::Values(TensionCase{"CloserThanTheNearest", 0.3f, 0},
                                           TensionCase{"AtTheNearest", 0.5f, 1}, TensionCase{"TenMetres", 10, 1},
                                           TensionCase{"TwentyMetres", 20, 14.5f / 19.5001f}),
                         RowName());

TEST_F(GrabTest, EqualNearestAndFarthestDistancesNeitherSteerNorBreakTheBody) {
  CrateSetup setup;
  setup.distance = 0;  // held right at the controller
  setup.settings = [](MoveablePhysicsObject& m) {
    m.distanceFromControllerMin = m.distanceFromControllerMax = 0.0001f;
  };
  MoveablePhysicsObject& crate = MakeCrate(setup);
  // A laser at the controller has no direction to a crate in the same place, so the pick-up is
  // triggered directly.
  ItemOf(crate).TriggerAutoSelect();
  ASSERT_TRUE(ItemOf(crate).IsBeingSelected());
  // The target sits exactly 0.0001 m inside the nearest distance: no pull, as anywhere inside it.
  Step(3, k90);
  EXPECT_EQ(crate.tension(), 0);
  EXPECT_EQ(crate.body()->velocity, Vec3(0));
  EXPECT_EQ(crate.transform().position(), kController);
}

struct VelocityCase {
  const char* name;
  float lag;  // metres the target moves sideways
  float mass;
  // Six times the lag gives only four times the speed, 1.6 against 0.4, so the pull does not grow
  // in step with the lag. With 10,000 times the mass the speed is still a thousandth, not a
  // ten-thousandth.
  float speed;  // after one fixed step of 0.02 s
};

class OneFixedStep : public GrabTest, public ::testing::WithParamInterface<VelocityCase> {};

TEST_P(OneFixedStep, SteersTheVelocityTowardTheTarget) {
  const VelocityCase& c = GetParam();
  CrateSetup setup;
  setup.settings = [&c](MoveablePhysicsObject& m) { m.rigidbodyMass = c.mass; };
  MoveablePhysicsObject& crate = MakeCrate(setup);
  PickUp(crate);
  Step(3, k60);
  ASSERT_EQ(crate.tension(), 1);
  // The body must start from rest, so that the speed read later comes from a single fixed step.
  ASSERT_EQ(crate.body()->velocity, Vec3(0));
  std::vector<Vec3> afterSteps;
  bool armed = false;
  // The hook holds references to locals of this test, so they must outlive each later Step. It
  // records nothing until armed, which leaves out steps taken toward the old target.
  engine.AddHook(Phase::FixedStep, [&] {
    if (armed) afterSteps.push_back(crate.body()->velocity);
  });
  driver().SetControllerPose(ControllerHand::Right, kController + Vec3(c.lag, 0, 0), math::Identity());
  Step(1, k60);  // the target moves in this frame's carrying step, after its physics steps
  ExpectVec(crate.controlTarget(), kController + Vec3(c.lag, 0, 2));
  armed = true;
  // A frame of 1/60 s is shorter than the 0.02 s fixed step, so a frame can pass without one. The
  // loop ends at the first frame that brings a sample.
  for (int i = 0; i < 3 && afterSteps.empty(); ++i) Step(1, k60);
  ASSERT_FALSE(afterSteps.empty());
  ExpectVec(afterSteps[0], {c.speed, 0, 0}, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Lags, OneFixedStep,
                         ::testing::Values(VelocityCase{"HalfAMetreBehind", 0.5f, 0.2f, 0.4f},
                                           VelocityCase{"ThreeMetresBehind", 3, 0.2f, 1.6f},
                                           VelocityCase{"HeavyBodyGetsTheLeastGain", 3, 2000, 0.0016f}),
                         RowName());

struct SmoothingCase {
  const char* name;
  float turn;      // degrees the controller turns at once
  float afterOne;  // degrees the target has turned one frame later
};

class OrientationSmoothing : public GrabTest, public ::testing::WithParamInterface<SmoothingCase> {};

TEST_P(OrientationSmoothing, ClosesASmallLagSlowlyAndALargeOneAtOnce) {
  const SmoothingCase& c = GetParam();
  MoveablePhysicsObject& crate = MakeCrate();
  PickUp(crate);
  driver().SetControllerPose(ControllerHand::Right, kController, math::Euler(0, c.turn, 0));
  Step(1, k60);
  // The angle is measured around the controller from straight ahead. The length check shows that
  // smoothing turns the target about the controller without pulling it nearer: 3 degrees of turn
  // leaves 2 to go after one frame, still at 2 m.
  const Vec3 d = crate.controlTarget() - kController;
  EXPECT_NEAR(std::atan2(d.x, d.z) * math::kRad2Deg, c.afterOne, 1e-3f);
  EXPECT_NEAR(glm::length(d), 2, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(At60, OrientationSmoothing,
                         ::testing::Values(SmoothingCase{"ThreeDegreesShrinksByAThird", 3, 1},
                                           SmoothingCase{"NineDegreesClosesAtOnce", 9, 9},
                                           SmoothingCase{"TwentyDegreesClosesAtOnce", 20, 20}),
                         RowName());

// ---------------------------------------------------------------- touchpad

struct TouchCase {
  const char* name;
  double dt;
  float distance;  // at the pick-up
  double wait;     // seconds from the pick-up to the first touch
  Vec2 perFrame;
  int frames;
  bool lag;   // the body is held 0.2 m short of its target (heavy, pressed back)
  bool wall;  // and something presses on it from behind
  float expected;
  // Moves the clock value at which the pick-up happens, for the rows that test rounding at the end
  // of the hold-off. Most rows leave it out.
  int framesBefore = 0;  // frames stepped before the pick-up
};

class TouchDistance : public GrabTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchDistance, VerticalSwipesPushAndPull) {
  const TouchCase& c = GetParam();
  CrateSetup setup;
  setup.distance = c.distance;
  // The heaviest body gets the weakest steering, so it stays close to where it is put back while
  // the slide runs.
  if (c.lag) setup.settings = [](MoveablePhysicsObject& m) { m.rigidbodyMass = 2000; };
  MoveablePhysicsObject& crate = MakeCrate(setup);
  Step(c.framesBefore, c.dt);
  PickUp(crate, c.dt);
  Wait(c.wait, c.dt);
  // Done after the wait, or steering would have had that time to close the gap. The target is not
  // moved, which the check of the carrying distance below confirms.
  if (c.lag) crate.transform().SetPosition(kController + Vec3(0, 0, c.distance - 0.2f));
  if (c.wall) {
    // Overlaps the test box (twice the crate) but not the crate itself.
    GameObject& wall = engine.CreateObject("Wall");
    // The wall is 0.1 m thick, so its near face is 0.17 m behind the crate's centre: outside the
    // crate's half width of 0.1 m, inside the test box's 0.2 m.
    wall.transform().SetPosition(crate.transform().position() + Vec3(0, 0, 0.22f));
    wall.AddComponent<BoxCollider>().size = {2, 2, 0.1f};
  }
  ASSERT_NEAR(crate.carryingDistance(), c.distance, 1e-5f);
  // Counting the release frame as 0, the touch lands on frame 1 and the moves start on frame 2.
  // Nineteen moves at 1/60 s end on frame 20, and since 0.3 s is frame 18, just frames 19 and 20
  // push: 2 + 2 × 0.05 = 2.1.
  Slide({0, -0.4f}, c.perFrame, c.frames, c.dt);
  EXPECT_NEAR(crate.carryingDistance(), c.expected, 1e-4f);
}

// Ten counted frames of 0.05 m give the half metre in the plain push and pull rows. The pressed
// rows differ in where the body is: 0.2 m short of its target it blocks a push, while a pull of 3
// × 0.05 still goes through.
INSTANTIATE_TEST_SUITE_P(
    Swipes, TouchDistance,
    ::testing::Values(
        // 0.02 per frame at 1/60 s (0.024 at 1/72, 0.03 at 1/90) moves the target 0.05 m a frame.
        TouchCase{"PushAt60", k60, 2, 0.5, {0, 0.02f}, 10, false, false, 2.5f},
        TouchCase{"PullAt72", k72, 2, 0.5, {0, -0.024f}, 10, false, false, 1.5f},
        TouchCase{"PushAt90", k90, 2, 0.5, {0, 0.03f}, 10, false, false, 2.5f},
        // Touchpad steps exact in binary, so that the sideways step is exactly twice the rise.
        TouchCase{"SidewaysAtTwiceTheRiseDoesNotPush", k60, 2, 0.5, {0.0625f, 0.03125f}, 10, false, false, 2},
        TouchCase{"WithinTheHoldOffNothingMoves", k60, 2, 0, {0, 0.02f}, 10, false, false, 2},
        // Frames 22 to 30 after the pick-up are past 0.3 s at 1/72 s.
        TouchCase{"PushCountsOnlyPastTheHoldOff", k72, 2, 0, {0, 0.024f}, 29, false, false, 2.45f},
        // Picked up at a clock value whose rounding would put frame 18 (at 1/60 s) or 27 (at
        // 1/90 s) past the 0.3 s: that frame is exactly 0.3 s on and still ignored.
        TouchCase{"HoldOffEndsExactlyAt60", k60, 2, 0, {0, 0.02f}, 19, false, false, 2.1f, 25},
        TouchCase{"HoldOffEndsExactlyAt90", k90, 2, 0, {0, 0.03f}, 28, false, false, 2.1f, 37},
        TouchCase{"CappedAtFifteenMetres", k60, 14.9f, 0.5, {0, 0.02f}, 10, false, false, 15},
        TouchCase{"AStillTouchClampsUpToTheNearest", k60, 0.3f, 0.5, {0, 0}, 3, false, false, 0.5f},
        TouchCase{"PushedBackButFreePushes", k60, 2, 0.5, {0, 0.02f}, 10, true, false, 2.5f},
        TouchCase{"PressedOnCannotPush", k60, 2, 0.5, {0, 0.02f}, 10, true, true, 2},
        // With the body at its target, the first two pushes are within 0.1 m of it.
        TouchCase{"PressedOnNextToTheTargetPushes", k60, 2, 0.5, {0, 0.02f}, 2, false, true, 2.1f},
        // Back toward the body (0.2 m short of the target) and on to it.
        TouchCase{"PressedOnCanPull", k60, 2, 0.5, {0, -0.02f}, 3, true, true, 1.85f}),
    RowName());

TEST_F(GrabTest, HorizontalSwipesScaleBetweenATenthAndTenTimesTheCreationScale) {
  CrateSetup setup;
  setup.scale = {0.5f, 0.25f, 0.75f};
  setup.settings = [](MoveablePhysicsObject& m) { m.enableScale = true; };
  MoveablePhysicsObject& crate = MakeCrate(setup);
  PickUp(crate, k72);
  Wait(0.5, k72);
  Slide({-0.9f, 0}, {0.3f, 0}, 6, k72);  // 30 × 1/72 × 0.3 = 0.125 a frame
  EXPECT_NEAR(crate.CurrentScaleRate(), 1.75f, 1e-5f);
  // Twelve more slides of 0.75 would reach 10.75, so the last one runs into the upper limit and
  // the rate is exactly 10.
  for (int i = 0; i < 12; ++i) Slide({-0.9f, 0}, {0.3f, 0}, 6, k72);
  EXPECT_EQ(crate.CurrentScaleRate(), 10);
  EXPECT_EQ(crate.transform().localScale(), Vec3(5, 2.5f, 7.5f));
  // Fourteen slides back take off 10.5 in all, more than the 9.9 between the limits, so the rate
  // ends on the lower one. The sizes then are a tenth of the creation scale on each axis.
  for (int i = 0; i < 14; ++i) Slide({0.9f, 0}, {-0.3f, 0}, 6, k72);
  EXPECT_FLOAT_EQ(crate.CurrentScaleRate(), 0.1f);
  ExpectVec(crate.transform().localScale(), {0.05f, 0.025f, 0.075f}, 1e-7f);
}

struct TurnCase {
  const char* name;
  Quat start;
  float radians;  // the turn about the world up for 0.5 of touchpad to the right
};

class TouchTurn : public GrabTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TouchTurn, HorizontalSwipesTurnAboutTheUpAxisWhenScalingIsOff) {
  const TurnCase& c = GetParam();
  CrateSetup setup;
  setup.rotation = c.start;
  // Turning by touch switches off facing the head, which would otherwise turn the crate while it
  // is carried.
  setup.settings = [](MoveablePhysicsObject& m) { m.enableRotate = true; };
  MoveablePhysicsObject& crate = MakeCrate(setup);
  PickUp(crate, k90);
  Wait(0.5, k90);
  Slide({-0.25f, 0}, {0.05f, 0}, 10, k90);
  // Multiplying on the right turns about the crate's own up. That axis points down when the crate
  // is upside down, so +0.5 there and -0.5 upright are the same turn in the room.
  const Quat expected = c.start * math::AngleAxis(c.radians * math::kRad2Deg, math::kUp);
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(crate.transform().rotation(), expected)), 1, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Starts, TouchTurn,
                         ::testing::Values(TurnCase{"Upright", math::Identity(), -0.5f},
                                           TurnCase{"UpsideDown", math::Euler(0, 0, 180), 0.5f}),
                         RowName());

struct SettingsCase {
  const char* name;
  bool scale, rotate;
  bool rotateAfter, faceAfter;
};

class TurnSettings : public GrabTest, public ::testing::WithParamInterface<SettingsCase> {};

// No frame is stepped here: the flags have settled by the time MakeCrate returns. Asking for both
// scaling and turning leaves turning off and facing on.
TEST_P(TurnSettings, ScalingWinsOverTurningAndTurningReplacesFacing) {
  const SettingsCase& c = GetParam();
  CrateSetup setup;
  setup.settings = [&c](MoveablePhysicsObject& m) {
    m.enableScale = c.scale;
    m.enableRotate = c.rotate;
  };
  MoveablePhysicsObject& crate = MakeCrate(setup);
  EXPECT_EQ(crate.enableRotate, c.rotateAfter);
  EXPECT_EQ(crate.faceCameraOnDrag, c.faceAfter);
  EXPECT_EQ(crate.enableScale, c.scale);
}

INSTANTIATE_TEST_SUITE_P(Settings, TurnSettings,
                         ::testing::Values(SettingsCase{"ScaleAndRotate", true, true, false, true},
                                           SettingsCase{"RotateOnly", false, true, true, false},
                                           SettingsCase{"ScaleOnly", true, false, false, true}),
                         RowName());

// ---------------------------------------------------------------- facing and ground

struct FacingCase {
  const char* name;
  bool smooth;   // MoveablePhysicsObject::UseGravity
  bool reverse;  // useReverseFoward
  bool upright;  // useWorldUpward
  // Turning at once needs no extra frames, as the pick-up's last frame already carries. The smooth
  // rows close about a tenth of the angle a frame, and 0.9 to the power 150 is roughly 1e-7, well
  // within the tolerance.
  int frames;    // after the pick-up
};

class Facing : public GrabTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, TurnsTowardOrAwayFromTheHeadWhileCarried) {
  const FacingCase& c = GetParam();
  // Set before the crate is built, and put back by the fixture's destructor.
  MoveablePhysicsObject::UseGravity = c.smooth;
  CrateSetup setup;
  setup.settings = [&c](MoveablePhysicsObject& m) {
    m.useReverseFoward = c.reverse;
    m.useWorldUpward = c.upright;
  };
  MoveablePhysicsObject& crate = MakeCrate(setup);
  PickUp(crate);
  Step(c.frames, k60);
  const Vec3 position = crate.transform().position();
  Vec3 look = c.reverse ? position - kHead : kHead - position;
  // Dropping the height before normalising keeps the facing level, so the expected up becomes the
  // world's up.
  if (c.upright) look.y = 0;
  const Vec3 forward = glm::normalize(look);
  ExpectVec(crate.transform().forward(), forward, 1e-4f);
  // Upright: its up is the world up made perpendicular to where it faces.
  ExpectVec(crate.transform().up(), glm::normalize(math::kUp - glm::dot(math::kUp, forward) * forward), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Facing,
                         ::testing::Values(FacingCase{"SmoothlyAwayFromTheHead", true, true, false, 150},
                                           FacingCase{"SmoothlyTowardTheHead", true, false, false, 150},
                                           FacingCase{"SmoothlyUpright", true, true, true, 150},
                                           FacingCase{"AtOnceAwayFromTheHead", false, true, false, 0},
                                           FacingCase{"AtOnceUpright", false, true, true, 0}),
                         RowName());

TEST_F(GrabTest, FacingTurnsATenthOfTheWayInOneFrameAt60) {
  MoveablePhysicsObject& crate = MakeCrate();
  // Must be read before the pick-up, whose last frame already turns the crate. The full turn is
  // about 10 degrees here, which leaves about 9 after that step.
  const Quat before = crate.transform().rotation();
  PickUp(crate);  // the release's frame is the first carrying step
  const Vec3 away = glm::normalize(crate.transform().position() - kHead);
  const Quat goal = math::LookRotation(away, math::kUp);
  const float total = math::Angle(before, goal);
  // One step of 6 × 1/60 of the way (a normalised interpolation: for a small turn, a tenth of the angle).
  EXPECT_NEAR(math::Angle(crate.transform().rotation(), goal), total * 0.9f, total * 0.01f);
}

struct GroundCase {
  const char* name;
  float tilt;  // degrees
  bool snaps;
};

class GroundSnap : public GrabTest, public ::testing::WithParamInterface<GroundCase> {};

// The ground's surface passes through height 0 below the crate at each tilt. A snapped target
// therefore sits at 0.1, and one that ignores the ground stays at the controller's 1.25.
TEST_P(GroundSnap, KeepsTheTargetOnAGroundThatIsLevelEnough) {
  const GroundCase& c = GetParam();
  CrateSetup setup;
  setup.scale = {1, 2, 1};
  setup.colliderCenter = {0, 0.05f, 0};
  setup.settings = [](MoveablePhysicsObject& m) { m.alwaysOnGround = true; };
  MoveablePhysicsObject& crate = MakeCrate(setup);
  const Vec3 under = kController + Vec3(0, -kController.y, 2);  // the ground's point right below the crate
  GameObject& ground = engine.CreateObject("Ground");
  ground.transform().SetRotation(math::Euler(0, 0, c.tilt));
  // Needs the rotation set first: the slab is sunk by half its thickness along its own tilted up,
  // which puts its top face through `under`.
  ground.transform().SetPosition(under - ground.transform().up() * 0.05f);
  ground.AddComponent<BoxCollider>().size = {20, 0.1f, 20};
  PickUp(crate);
  // Half the box's height above its centre's offset, times the object's height scale: (0.1 - 0.05) × 2.
  EXPECT_NEAR(crate.controlTarget().y, c.snaps ? 0.1f : kController.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Tilts, GroundSnap,
                         ::testing::Values(GroundCase{"Level", 0, true}, GroundCase{"FifteenDegrees", 15, true},
                                           GroundCase{"TwentyDegreesIsTooSteep", 20, false}),
                         RowName());

// ---------------------------------------------------------------- pick-up and drop

struct DropCase {
  const char* name;
  bool home;
};

class Drop : public GrabTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drop, LeavesTheObjectWhereItWasReleased) {
  GameObject& line = engine.CreateObject("FlexLaser", &RightAnchor());
  line.AddComponent<MeshRenderer>();
  auto& laser = line.AddComponent<FlexLaserVisual>();
  // Set before any frame runs, because a line without a raycaster logs an error in each frame.
  laser.m_Raycaster = RightLaser();
  MoveablePhysicsObject& crate = MakeCrate();
  PickUp(crate);
  EXPECT_EQ(laser.SelectedObject.get(), &crate.transform());
  EXPECT_TRUE(MoveablePhysicsObject::IsAnyObjectPickedUp());
  // Carried half a metre to the right.
  driver().SetControllerPose(ControllerHand::Right, kController + Vec3(0.5f, 0, 0), math::Identity());
  Step(30, k60);
  // While carried the body is moved by physics but without gravity; after the drop it is
  // kinematic, so steering and contacts no longer move it.
  EXPECT_FALSE(crate.body()->isKinematic);
  EXPECT_FALSE(crate.body()->useGravity);
  EXPECT_GT(crate.transform().position().x, kController.x + 0.25f);
  // Both ways out press for one frame and release in the next, and must leave the same state
  // behind.
  if (GetParam().home) {
    driver().PressButton(ControllerHand::Right, ControllerButton::HOME);
    Step(1, k60);
    driver().ReleaseButton(ControllerHand::Right, ControllerButton::HOME);
    Step(1, k60);
  } else {
    ClickToDrop();
  }
  ASSERT_FALSE(ItemOf(crate).IsBeingSelected());
  EXPECT_EQ(laser.SelectedObject.get(), nullptr);
  EXPECT_FALSE(MoveablePhysicsObject::IsAnyObjectPickedUp());
  EXPECT_TRUE(crate.body()->isKinematic);
  EXPECT_FALSE(crate.body()->useGravity);
  EXPECT_EQ(crate.body()->velocity, Vec3(0));
  // Read after the release, so that the second of frames below shows any drift. The comparison is
  // exact.
  const Vec3 released = crate.transform().position();
  Step(60, k60);
  EXPECT_EQ(crate.transform().position(), released);
}

INSTANTIATE_TEST_SUITE_P(Ways, Drop, ::testing::Values(DropCase{"ShortClick", false}, DropCase{"Home", true}),
                         RowName());

// The wall stands far from the crate, so the contacts injected here are the ones that count.
// Before the pick-up there is no controller to measure from and the distance stays 0.
TEST_F(GrabTest, ContactsSetTheCarryingDistanceOnceThereIsAController) {
  MoveablePhysicsObject& crate = MakeCrate();
  GameObject& wall = Wall("Wall", {3, 0, 0});
  Physics& physics = engine.Service<Physics>();
  BoxCollider& mine = *crate.GetComponent<BoxCollider>();
  BoxCollider& theirs = *wall.GetComponent<BoxCollider>();
  physics.InjectContact(mine, theirs, true);
  EXPECT_EQ(crate.carryingDistance(), 0);
  PickUp(crate);
  // No frame runs between the move and the contact, so the distance must come from the crate's
  // position at the moment of the contact. Both values of the last argument update it.
  crate.transform().SetPosition(kController + Vec3(0, 0, 1.5f));
  physics.InjectContact(mine, theirs, true);
  EXPECT_NEAR(crate.carryingDistance(), 1.5f, 1e-6f);
  crate.transform().SetPosition(kController + Vec3(0, 0, 1.25f));
  physics.InjectContact(mine, theirs, false);
  EXPECT_NEAR(crate.carryingDistance(), 1.25f, 1e-6f);
}

TEST_F(GrabTest, ResetPutsTheTargetAtTheControllerAndGivesBackRotationAndScale) {
  CrateSetup setup;
  setup.scale = {0.5f, 0.5f, 0.5f};
  setup.rotation = math::Euler(0, 40, 0);
  setup.settings = [](MoveablePhysicsObject& m) { m.enableScale = true; };
  MoveablePhysicsObject& crate = MakeCrate(setup);
  PickUp(crate);
  Wait(0.5, k60);
  Slide({-0.9f, 0}, {0.3f, 0}, 6, k60);
  // Makes sure the slide has changed the scale, by 6 × 0.15 to a rate of 1.9, or the check after
  // the reset would prove nothing.
  ASSERT_NE(crate.transform().localScale(), setup.scale);
  crate.OnReset();
  ExpectVec(crate.controlTarget(), kController);
  // The target now lies at the controller, inside the nearest distance, so nothing pulls. No frame
  // is stepped after the reset, as carrying would set the target again.
  EXPECT_EQ(crate.tension(), 0);
  EXPECT_EQ(crate.transform().localScale(), setup.scale);
  EXPECT_NEAR(std::abs(glm::dot(crate.transform().rotation(), setup.rotation)), 1, 1e-6f);
}

TEST_F(GrabTest, ACopyOfACarriedObjectSteersItsOwnBody) {
  MoveablePhysicsObject& crate = MakeCrate();
  // The original is carried and dropped once before it is copied, so the copy is made from an
  // object that has already steered a body.
  PickUp(crate);
  ClickToDrop();
  Step(2, k60);
  const Vec3 rest = crate.transform().position();
  GameObject& copyObject = engine.Instantiate(crate.gameObject(), kController + Vec3(0, 0, 3), math::Identity());
  auto& copy = *copyObject.GetComponent<MoveablePhysicsObject>();
  // The copy is 3 m ahead, behind the original at 2 m, where the laser would meet the original
  // first.
  ItemOf(copy).TriggerAutoSelect();
  ASSERT_TRUE(ItemOf(copy).IsBeingSelected());
  driver().SetControllerPose(ControllerHand::Right, kController + Vec3(0.5f, 0, 0), math::Identity());
  Step(30, k60);
  EXPECT_EQ(copy.body(), copyObject.GetComponent<Rigidbody>());
  EXPECT_GT(copyObject.transform().position().x, kController.x + 0.25f);
  // An exact match: had the copy kept a reference to the original's body, carrying it would have
  // moved the crate at rest.
  EXPECT_EQ(crate.transform().position(), rest);
  EXPECT_TRUE(crate.body()->isKinematic);
}

// ---------------------------------------------------------------- the steering controller

TEST_F(GrabTest, AnObjectTakenByTheOtherHandFollowsThatHand) {
  MoveablePhysicsObject& crate = MakeCrate();
  PickUp(crate);
  ClickToDrop();
  // Makes the left hand the active one before it picks up the crate that the right hand has let
  // go.
  driver().SetDomainHand(ControllerHand::Left);
  Step(2, k60);
  const Vec3 left = kController - Vec3(0.4f, 0, 0);
  // The direction PickUp will aim in. Raising the left hand with this same rotation moves the
  // target straight up by 0.3 m, with no swing.
  const Quat aim = math::LookRotation(crate.transform().position() - left);
  PickUp(crate, k60, ControllerHand::Left);
  EXPECT_EQ(crate.ControlTransform(),
            &runtime().GetAnchor(xr::ControllerAnchor::LeftLaserAnchor)->gameObject().transform());
  const Vec3 held = crate.controlTarget();
  // The right hand steered this crate before, so moving it a metre would show any link left to the
  // old controller.
  driver().SetControllerPose(ControllerHand::Right, kController + Vec3(1, 0, 0), math::Identity());
  Step(1, k60);
  ExpectVec(crate.controlTarget(), held);
  driver().SetControllerPose(ControllerHand::Left, left + Vec3(0, 0.3f, 0), aim);
  Step(1, k60);
  ExpectVec(crate.controlTarget(), held + Vec3(0, 0.3f, 0), 1e-4f);
}

// Here the crate has been dropped before its controller goes. The contact and the reset have
// nothing to measure from, so they must keep the old values and log no error.
TEST_F(GrabTest, WithTheSteeringControllerGoneContactsAndResetLeaveTheTarget) {
  MoveablePhysicsObject& crate = MakeCrate();
  GameObject& wall = Wall("Wall", {3, 0, 0});
  PickUp(crate);
  ClickToDrop();
  const Vec3 target = crate.controlTarget();
  const float distance = crate.carryingDistance();
  engine.Destroy(RightAnchor().gameObject());
  Step(1, k60);
  EXPECT_EQ(crate.ControlTransform(), nullptr);
  crate.transform().SetPosition(kController + Vec3(0, 0, 1));
  engine.Service<Physics>().InjectContact(*crate.GetComponent<BoxCollider>(), *wall.GetComponent<BoxCollider>(), true);
  EXPECT_EQ(crate.carryingDistance(), distance);
  crate.OnReset();
  EXPECT_EQ(crate.controlTarget(), target);
  EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(GrabTest, AHoldingLaserThatVanishesLetsTheObjectComeToRest) {
  MoveablePhysicsObject& crate = MakeCrate();
  PickUp(crate);
  driver().SetControllerPose(ControllerHand::Right, kController + Vec3(0.5f, 0, 0), math::Identity());
  Step(10, k60);
  // The body has to be moving when the laser vanishes, or finding it at rest afterwards would show
  // nothing.
  ASSERT_NE(crate.body()->velocity, Vec3(0));
  engine.Destroy(RightAnchor().gameObject());
  Step(1, k60);
  EXPECT_FALSE(ItemOf(crate).IsBeingSelected());
  EXPECT_TRUE(crate.body()->isKinematic);
  EXPECT_EQ(crate.body()->velocity, Vec3(0));
  EXPECT_FALSE(MoveablePhysicsObject::IsAnyObjectPickedUp());
  const Vec3 rest = crate.transform().position();
  Step(30, k60);
  EXPECT_EQ(crate.transform().position(), rest);
  EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{});
}

// Three errors for three carrying steps: the release frame inside PickUp and the two frames after
// the hand moves. The target still shifts by the full half metre, so a failed facing must not end
// the step before the steering.
TEST_F(GrabTest, WithoutAHeadToFaceEachCarryingStepIsOneErrorLineAndTheSteeringGoesOn) {
  engine.Destroy(runtime().headCamera()->gameObject());
  Step(1, k60);
  MoveablePhysicsObject& crate = MakeCrate();
  PickUp(crate);
  driver().SetControllerPose(ControllerHand::Right, kController + Vec3(0.5f, 0, 0), math::Identity());
  Step(2, k60);
  ExpectVec(crate.controlTarget(), kController + Vec3(0.5f, 0, 2));
  EXPECT_EQ(
      log().Texts(LogLevel::Error),
      std::vector<std::string>(
          3, "MissingReference in MoveablePhysicsObject on \"Crate\" (Update): a reference to GameObject is none"));
}

// The scale rate cannot be taken from a width of zero, so it has to start at 1. After six frames
// of 0.15 it is 1.9; the zero width stays zero and the other two sides follow the rate.
TEST_F(GrabTest, AnObjectCreatedWithoutWidthCountsAsItsOwnSize) {
  CrateSetup setup;
  setup.scale = {0, 1, 1};
  setup.settings = [](MoveablePhysicsObject& m) { m.enableScale = true; };
  MoveablePhysicsObject& crate = MakeCrate(setup);
  // Started directly, not by aiming a laser at a box with no width.
  ItemOf(crate).TriggerAutoSelect();
  ASSERT_TRUE(ItemOf(crate).IsBeingSelected());
  EXPECT_EQ(crate.CurrentScaleRate(), 1);
  Wait(0.5, k60);
  Slide({-0.9f, 0}, {0.3f, 0}, 6, k60);  // 30 × 1/60 × 0.3 = 0.15 a frame
  EXPECT_NEAR(crate.CurrentScaleRate(), 1.9f, 1e-5f);
  ExpectVec(crate.transform().localScale(), {0, 1.9f, 1.9f});
}

}  // namespace
}  // namespace arhome::interaction
