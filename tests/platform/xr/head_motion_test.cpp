/*
 * Plays scripted head motions through the driver at 72 frames a second and checks the head
 * camera's pose at chosen moments. A motion counts its time from the first frame that sees it, so
 * n frames after the call reach (n - 1) / 72 s. That is why the loops run 19 or 37 frames to land
 * on 0.25 s or 0.5 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/xr/driver/driver.h"
#include "platform/xr/xr.h"

namespace arhome {
namespace {

// Frames of 1/72 s: a headset rate that is not a binary fraction.
constexpr double kDt = 1.0 / 72;

class HeadMotion : public ::testing::Test {
 protected:
  HeadMotion() {
    // The rig comes first because head() dereferences the camera; the step then brings the
    // starting pose into effect.
    driver.BuildRig();
    driver.SetHeadPose(kStart, math::Identity());
    engine.Step(kDt);
  }
  Transform& head() { return *driver.runtime().headCamera(); }
  // The head's elevation above the horizontal plane, in degrees.
  float Elevation() { return std::asin(head().forward().y) * math::kRad2Deg; }

  static constexpr Vec3 kStart{0, 1.6f, 0};
  Engine engine;
  // Declared after the engine it is built from, so it is also destroyed before it.
  xr::Driver driver{engine};
};

TEST_F(HeadMotion, FollowsItsKeysByTheRealTimeSinceItsFirstFrameAndStaysAtTheLast) {
  const Vec3 end{1, 1.6f, 0.5f};
  driver.MoveHead({{0.5f, {end, math::Identity()}}, {0, {kStart, math::Identity()}}});  // any order
  engine.Step(kDt);
  EXPECT_EQ(head().position(), kStart) << "the first frame is the motion's time 0";
  // 18 / 72 s is 0.25 s, the middle of the 0.5 s motion.
  for (int i = 0; i < 18; ++i) engine.Step(kDt);
  const Vec3 half = kStart + (end - kStart) * 0.5f;
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(head().position()[a], half[a], 1e-5f) << "axis " << a;
  // Now 48 / 72 s, past the last key, where the pose has to match exactly.
  for (int i = 0; i < 30; ++i) engine.Step(kDt);
  EXPECT_EQ(head().position(), end);
  driver.SetHeadPose(kStart, math::Identity());
  engine.Step(kDt);
  EXPECT_EQ(head().position(), kStart);
}

TEST_F(HeadMotion, ANodPitchesDownAtHalfTimeAndEndsWhereItBegan) {
  driver.NodHead(20, 0.5f);
  for (int i = 0; i < 19; ++i) engine.Step(kDt);  // 0.25 s after the first
  EXPECT_NEAR(Elevation(), -20, 1e-3f);
  // 38 / 72 s is just past the end of the nod.
  for (int i = 0; i < 20; ++i) engine.Step(kDt);
  EXPECT_NEAR(Elevation(), 0, 1e-4f);
}

TEST_F(HeadMotion, AShakeTurnsRightThenLeftAtTheSameHeight) {
  driver.ShakeHead(30, 1);
  for (int i = 0; i < 19; ++i) engine.Step(kDt);  // 0.25 s
  EXPECT_NEAR(head().eulerAngles().y, 30, 1e-3f);
  for (int i = 0; i < 36; ++i) engine.Step(kDt);  // 0.75 s
  // 30 degrees to the left reads as 330, since the angle is reported without a sign.
  EXPECT_NEAR(head().eulerAngles().y, 330, 1e-3f);
  EXPECT_NEAR(Elevation(), 0, 1e-4f);
}

TEST_F(HeadMotion, ADipHoldsTheHeadLowForHalfItsTimeAndANegativeOneRaisesIt) {
  driver.DipHead(0.6f, 1);
  // 1.6 - 0.6 = 1.0 is already reached at a quarter of the time and still holds at three quarters.
  for (int i = 0; i < 19; ++i) engine.Step(kDt);
  EXPECT_NEAR(head().position().y, 1.0f, 1e-5f);
  for (int i = 0; i < 36; ++i) engine.Step(kDt);
  EXPECT_NEAR(head().position().y, 1.0f, 1e-5f);
  for (int i = 0; i < 20; ++i) engine.Step(kDt);
  EXPECT_NEAR(head().position().y, 1.6f, 1e-6f);
  driver.DipHead(-0.3f, 1);
  // At 0.5 s the head is in the middle of the hold, raised to 1.6 + 0.3.
  for (int i = 0; i < 37; ++i) engine.Step(kDt);
  EXPECT_NEAR(head().position().y, 1.9f, 1e-5f);
}

TEST_F(HeadMotion, AnOpenHandIsTrackedWithItsThumbTipWhereTheDriverPutIt) {
  driver.OpenHand(xr::ControllerHand::Right, {0.1f, 1.2f, 0.4f});
  engine.Step(kDt);
  const xr::HandState& hand = driver.runtime().GetHandState(xr::ControllerHand::Right);
  EXPECT_TRUE(hand.isTracked);
  EXPECT_EQ(hand.currentGesture, xr::HandGesture::OpenHand);
  EXPECT_EQ(hand.GetJointPose(xr::HandJointID::ThumbTip).position, Vec3(0.1f, 1.2f, 0.4f));
  // Losing tracking alone turns the reported gesture to None; no other gesture is set.
  driver.SetHandTracked(xr::ControllerHand::Right, false);
  engine.Step(kDt);
  EXPECT_EQ(driver.runtime().GetHandState(xr::ControllerHand::Right).currentGesture, xr::HandGesture::None);
}

}  // namespace
}  // namespace arhome
