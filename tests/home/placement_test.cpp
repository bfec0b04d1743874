/*
 * Drives the home scene frame by frame with made-up head and hand poses, and checks how an open
 * hand held for two seconds places the content in front of the user. The fixture writes the
 * configuration, loads the scene and sets the head; a test then sets hand states, steps, and reads
 * the controller and the hint image. The idle hint blinks through a tween, and a hold stops that
 * tween and starts filling the hint. When the fill completes the content is placed, while closing
 * or losing the hand stops the fill. Tests that depend on timing count exact frames at several
 * display rates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "tests/home/home_fixture.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

using xr::ControllerHand;
using xr::HandGesture;

// Compared exactly with the hint's colour, so these must be the same float values that the
// controller sets.
const Color kGreen{0.349f, 1, 0.192f, 1};
constexpr float kHeadHeight = 1.5f;

// Out-quad, the tweens' default ease, worked out here on its own.
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }

struct Rate {
  const char* name;
  double dt;
  // 2 / dt as a whole number, 120 at 60 Hz, so that tests count frames and never divide
  // floating-point times.
  int framesPerTwoSeconds;
};
const Rate kRates[] = {{"At60Hz", 1.0 / 60, 120}, {"At72Hz", 1.0 / 72, 144}, {"At90Hz", 1.0 / 90, 180}};

// Every test starts with the scene loaded but not yet stepped, the head upright at 1.5 looking
// along +z, and no hand set.
class Placement : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    // The configuration must exist before the scene's components start, which happens in the first
    // step. The list of light ids is empty, as these tests concern placement only.
    WriteBridgeConfig("[]");
    LoadHome();
    driver().SetHeadPose({0, kHeadHeight, 0}, math::Identity());
  }

  // A hand as the runtime reports it from the next frame: tracked or not, its
  // gesture, and its index-finger distal joint at `height`.
  void SetHand(ControllerHand hand, bool tracked, HandGesture gesture, float height = kHeadHeight - 0.5f) {
    // Starts from a fresh state on each call, so nothing of an earlier gesture or pose carries
    // over. Apart from the index distal joint, the joints keep their default poses.
    xr::HandState state;
    state.isTracked = tracked;
    state.currentGesture = gesture;
    state.jointPoses[static_cast<std::size_t>(xr::HandJointID::IndexDistal)].position = {0.1f, height, 0.4f};
    driver().SetHandState(hand, state);
  }

  Image& hint() { return *home.handimgae; }
  // The content object's own active flag serves as the sign of placement: it is off until a hold
  // completes.
  bool placed() { return home.allcontent->activeSelf(); }
};

class PlacementAtRate : public Placement, public ::testing::WithParamInterface<Rate> {};

// The hold takes exactly `frames` steps: one that starts it, frames - 2 that must not finish it,
// and one that does. At 60 Hz that is 1 + 118 + 1 = 120, so a fill one frame early or late fails.
TEST_P(PlacementAtRate, AnOpenRightHandHeldTwoSecondsPlacesTheContentThreeMetresAheadAtTheHeading) {
  const double dt = GetParam().dt;
  const int frames = GetParam().framesPerTwoSeconds;
  // Looking 30 degrees to the right and 20 degrees down.
  driver().SetHeadPose({0.5f, kHeadHeight, -0.2f}, math::Euler(20, 30, 0));
  // Gives the scene one frame with no hand, so its components have started before the hold begins.
  Step(1, dt);
  SetHand(ControllerHand::Right, true, HandGesture::OpenHand);
  Step(1, dt);
  EXPECT_EQ(controller().currenttackedhand, 0);
  EXPECT_TRUE(controller().ishandloading);
  EXPECT_EQ(hint().color, kGreen);
  // The fill already advances in the frame that starts it. At 60 Hz it is 1/120 of the way, which
  // out-quad turns into about 0.0166.
  EXPECT_NEAR(hint().fillAmount, OutQuad(static_cast<float>(dt) / 2), 1e-6);

  Step(frames - 2, dt);
  EXPECT_FALSE(placed());
  EXPECT_LT(hint().fillAmount, 1);
  Step(1, dt);  // the hold's last frame: the fill completes
  ASSERT_TRUE(placed());
  EXPECT_EQ(hint().fillAmount, 1);
  EXPECT_FALSE(controller().isfirsttrack);
  EXPECT_FALSE(home.trackedhadimage->gameObject().activeSelf());
  EXPECT_FALSE(home.directionintuduce->activeSelf());
  const double yaw = 30 * std::numbers::pi / 180, pitch = 20 * std::numbers::pi / 180;
  // Three metres along the gaze, then dropped to the floor. The downward pitch shortens the
  // horizontal distance to 3 cos 20° = 2.819, so x is 0.5 + 1.410 = 1.910 and z is -0.2 + 2.441 =
  // 2.241.
  const Vec3 expected{static_cast<float>(0.5 + 3 * std::sin(yaw) * std::cos(pitch)), 0,
                      static_cast<float>(-0.2 + 3 * std::cos(yaw) * std::cos(pitch))};
  const Transform& content = home.allcontent->transform();
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(content.position()[axis], expected[axis], 1e-5) << axis;
  // The content takes the yaw of the head and not its pitch, so it stands upright.
  const Vec3 facing = content.forward();
  EXPECT_NEAR(facing.x, std::sin(yaw), 1e-6);
  EXPECT_NEAR(facing.y, 0, 1e-6);
  EXPECT_NEAR(facing.z, std::cos(yaw), 1e-6);

  // Holding on, or a new hold, changes nothing once the content is placed.
  driver().SetHeadPose({0, kHeadHeight, 0}, math::Identity());
  // The head has moved and the other hand is open for twice the hold time, so a second placement
  // would change both the position and the tracked hand.
  SetHand(ControllerHand::Left, true, HandGesture::OpenHand);
  Step(frames * 2, dt);
  EXPECT_NEAR(content.position().x, expected.x, 1e-5);
  EXPECT_EQ(controller().currenttackedhand, 0);
}

// At 60 Hz the hint stays clear for frames 1 to 120 and fades over 121 to 240. It is blanked
// within frame 240, so full alpha is not seen there, and the next fade begins in frame 241. The
// steps below add up to exactly these frames.
TEST_P(PlacementAtRate, TheHintFadesInOverTwoSecondsEveryTwoSecondsAndIsBlankedAtTheEndOfEachFade) {
  const double dt = GetParam().dt;
  const int n = GetParam().framesPerTwoSeconds;
  const float frame = static_cast<float>(dt);
  // The blink starts with the first frame; its first fade starts two seconds later.
  Step(n, dt);
  EXPECT_EQ(hint().alpha(), 0);
  Step(1, dt);
  EXPECT_NEAR(hint().alpha(), OutQuad(frame / 2), 1e-6);
  Step(n / 2, dt);
  EXPECT_NEAR(hint().alpha(), OutQuad((n / 2 + 1) * frame / 2), 1e-5);
  Step(n / 2 - 2, dt);
  EXPECT_NEAR(hint().alpha(), OutQuad((n - 1) * frame / 2), 1e-5);
  Step(1, dt);  // the fade ends and blanks the hint
  EXPECT_EQ(hint().color, Color(1, 1, 1, 0));
  Step(1, dt);  // and the next fade begins
  EXPECT_NEAR(hint().alpha(), OutQuad(frame / 2), 1e-6);
}

TEST_P(PlacementAtRate, AHoldStartedDuringAFadeKillsItSoItNeverBlanksTheGreenHint) {
  const double dt = GetParam().dt;
  const int n = GetParam().framesPerTwoSeconds;
  Step(n + n / 4, dt);  // a quarter into the first fade
  ASSERT_GT(hint().alpha(), 0);
  SetHand(ControllerHand::Right, true, HandGesture::OpenHand);
  Step(1, dt);
  // Kill returns how many tweens it stopped, so 0 shows that the hold had already ended the blink.
  EXPECT_EQ(engine.Service<TweenEngine>().Kill("shanshuo"), 0);  // none left to stop
  // The fade would have ended and blanked the hint three quarters of a hold later.
  for (int f = 1; f < n; ++f) {
    Step(1, dt);
    if (hint().color != kGreen) FAIL() << "the hint changed colour in frame " << f << " of the hold";
  }
  EXPECT_TRUE(placed());
}

INSTANTIATE_TEST_SUITE_P(Rates, PlacementAtRate, ::testing::ValuesIn(kRates), RowName());

struct HandCase {
  const char* name;
  bool leftTracked;
  HandGesture left;
  bool rightTracked;
  HandGesture right;
  float rightAboveHead;  // the right hand's distal index joint above the head camera
  int held;              // the hand that starts a hold: -1 none, 0 right, 1 left
};

class WhichHand : public Placement, public ::testing::WithParamInterface<HandCase> {};

// One frame is enough to decide which hand is taken. The left hand keeps the default height half a
// metre below the head, so the height limit is tried on the right hand only.
TEST_P(WhichHand, StartsTheHold) {
  const HandCase& c = GetParam();
  SetHand(ControllerHand::Left, c.leftTracked, c.left);
  SetHand(ControllerHand::Right, c.rightTracked, c.right, kHeadHeight + c.rightAboveHead);
  Step();
  EXPECT_EQ(controller().currenttackedhand, c.held);
  EXPECT_EQ(controller().ishandloading, c.held >= 0);
  EXPECT_EQ(hint().color, c.held >= 0 ? kGreen : Color(1, 1, 1, 0));
}

// The limit lies between 0.1875 and 0.25 above the head. Both sums with 1.5 are exact in a float,
// so rounding cannot shift a case across it. A tracked left hand is decisive even as a fist: the
// open right hand is then not considered.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhichHand,
    ::testing::Values(
        HandCase{"OpenRightHandLow", false, HandGesture::None, true, HandGesture::OpenHand, -0.5f, 0},
        HandCase{"BothOpenTheLeftWins", true, HandGesture::OpenHand, true, HandGesture::OpenHand, -0.5f, 1},
        HandCase{"ATrackedLeftFistHidesAnOpenRight", true, HandGesture::Grab, true, HandGesture::OpenHand, -0.5f, -1},
        HandCase{"RightJustBelowTheLimit", false, HandGesture::None, true, HandGesture::OpenHand, 0.1875f, 0},
        HandCase{"RightAboveTheLimit", false, HandGesture::None, true, HandGesture::OpenHand, 0.25f, -1},
        HandCase{"RightPinchingIsNoOpenHand", false, HandGesture::None, true, HandGesture::Pinch, -0.5f, -1},
        HandCase{"NoHands", false, HandGesture::None, false, HandGesture::None, -0.5f, -1}),
    RowName());

struct CancelCase {
  const char* name;
  ControllerHand hand;
  bool lost;  // the hand is lost instead of closed
  const char* line;
};

class CancelledHold : public Placement, public ::testing::WithParamInterface<CancelCase> {};

// Cancels half-way: 72 frames at 72 Hz are one second of the two. Closing the hand and losing its
// tracking must end the same way, with one log line that depends only on the hand.
TEST_P(CancelledHold, AfterOneSecondLogsTheHandAndLeavesAWhiteFullHintAndANewHoldCanStartAtOnce) {
  const CancelCase& c = GetParam();
  const double dt = 1.0 / 72;
  SetHand(c.hand, true, HandGesture::OpenHand);
  Step(72, dt);
  ASSERT_TRUE(controller().ishandloading);
  SetHand(c.hand, !c.lost, HandGesture::Grab);
  log().Clear();
  Step(1, dt);
  EXPECT_EQ(log().Texts(), std::vector<std::string>{c.line});
  EXPECT_FALSE(controller().ishandloading);
  EXPECT_EQ(controller().currenttackedhand, -1);
  EXPECT_EQ(controller().handloadtime, 0);
  EXPECT_EQ(hint().color, Color(1, 1, 1, 1));
  EXPECT_EQ(hint().fillAmount, 1);
  // The stopped fill never places the content.
  Step(2 * 72, dt);
  EXPECT_FALSE(placed());

  SetHand(c.hand, true, HandGesture::OpenHand);
  Step(1, dt);
  EXPECT_TRUE(controller().ishandloading);
  // With the step before, this makes 144 frames, a full two seconds: the new hold starts from zero
  // and takes no credit for the cancelled one.
  Step(143, dt);
  EXPECT_TRUE(placed());
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelledHold,
                         ::testing::Values(CancelCase{"LeftClosed", ControllerHand::Left, false, "jiancedaoshou1"},
                                           CancelCase{"LeftLost", ControllerHand::Left, true, "jiancedaoshou1"},
                                           CancelCase{"RightClosed", ControllerHand::Right, false, "jiancedaoshou2"},
                                           CancelCase{"RightLost", ControllerHand::Right, true, "jiancedaoshou2"}),
                         RowName());

// The placement opens the controller's frame: a cancelled hold's line comes before the
// panel's work-state line of the same frame.
TEST_F(Placement, OpensTheControllersFrame) {
  home.workmodechange->SetIsOnWithoutNotify(false);
  SetHand(ControllerHand::Right, true, HandGesture::OpenHand);
  // Long enough for a hold to be under way but too short to finish it, so closing the hand in the
  // next step cancels it.
  Step(30);
  SetHand(ControllerHand::Right, true, HandGesture::Grab);
  log().Clear();
  Step();
  // The whole list is compared, so the order of the two lines counts and no third line may appear
  // in that frame.
  EXPECT_EQ(log().Texts(), (std::vector<std::string>{"jiancedaoshou2", "workoffplaystate0"}));
}

struct HintCase {
  const char* name;
  double dt;
  float fraction;  // of the way to the floor point, per frame: clamp(4 x dt, 0, 1)
};

class DirectionHint : public Placement, public ::testing::WithParamInterface<HintCase> {};

// One step must move the hint by the frame's fraction but turn it to the heading at once. At 60 Hz
// the fraction is 4 / 60, which takes (1, 0.5, -1) to about (1.133, 0.467, -0.833).
TEST_P(DirectionHint, MovesTowardTheFloorUnderTheHeadAndTurnsToTheHeading) {
  const HintCase& c = GetParam();
  home.directionintuduce->transform().SetPosition({1, 0.5f, -1});
  driver().SetHeadPose({3, 1.6f, 1.5f}, math::Euler(10, 40, 0));
  Step(1, c.dt);
  // The target takes the head's x and z and lies on the floor at y = 0; the hint moves toward this
  // point.
  EXPECT_EQ(home.target->transform().position(), Vec3(3, 0, 1.5f));
  const Transform& hint = home.directionintuduce->transform();
  const Vec3 expected = Vec3(1, 0.5f, -1) + c.fraction * (Vec3(3, 0, 1.5f) - Vec3(1, 0.5f, -1));
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(hint.position()[axis], expected[axis], 1e-5) << axis;
  EXPECT_NEAR(hint.eulerAngles().y, 40, 1e-3);
  // Euler angles may come back as 359.999 for a tiny negative tilt. DeltaAngle measures the short
  // way round, so that still counts as close to 0.
  EXPECT_NEAR(math::DeltaAngle(hint.eulerAngles().x, 0), 0, 1e-3);
  EXPECT_NEAR(math::DeltaAngle(hint.eulerAngles().z, 0), 0, 1e-3);
}

// At half a second per frame 4 x 0.5 = 2 is clamped to 1, so the hint lands on the target and does
// not overshoot it.
INSTANTIATE_TEST_SUITE_P(Rates, DirectionHint,
                         ::testing::Values(HintCase{"At60Hz", 1.0 / 60, 4.0f / 60},
                                           HintCase{"At72Hz", 1.0 / 72, 4.0f / 72},
                                           HintCase{"At90Hz", 1.0 / 90, 4.0f / 90},
                                           HintCase{"HalfASecondReachesItInOneFrame", 0.5, 1}),
                         RowName());

}  // namespace
}  // namespace arhome
