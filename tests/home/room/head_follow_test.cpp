/*
 * Checks that an object follows the head's position quickly and its heading slowly, at several
 * frame rates. The component under test starts eased moves on the HeadCenter object, and the tests
 * set a head pose, step frames and compare the object with the easing curve. The object starts at
 * the origin without rotation, so after one frame the expected values are simply the target times
 * the eased fraction.
 */
#include "home/room/head_follow.h"

#include <gtest/gtest.h>

#include "platform/tween/tween.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome {
namespace {

using home::head_follow;

class HeadFollow : public XrFixture, public ::testing::WithParamInterface<FrameRate> {
 protected:
  HeadFollow() {
    GameObject& o = engine.CreateObject("HeadFollow");
    center = Ref<GameObject>(engine.CreateObject("HeadCenter"));
    follow = Ref<head_follow>(o.AddComponent<head_follow>());
    follow->HeadCenter = center;
  }
  void Head(Vec3 position, float yaw, float pitch = 0) { driver().SetHeadPose(position, math::Euler(pitch, yaw, 0)); }
  Transform& Center() { return center->transform(); }

  Ref<GameObject> center;
  Ref<head_follow> follow;
};

TEST_P(HeadFollow, EachFrameStartsAQuickMoveToTheHeadAndASlowTurnToItsHeadingOnly) {
  const double dt = GetParam().dt;
  Head({1, 1.5f, 2}, 90, 20);
  Step(1, dt);
  // Out-expo over 1 s for the position, over 15 s for the heading; the head's pitch is ignored.
  const Vec3 p = Center().position();
  EXPECT_NEAR(p.x, 1 * OutExpo(dt), 1e-5);
  EXPECT_NEAR(p.y, 1.5f * OutExpo(dt), 1e-5);
  EXPECT_NEAR(p.z, 2 * OutExpo(dt), 1e-5);
  const Vec3 e = Center().eulerAngles();
  // The same frame is a smaller part of the longer turn: at 60 frames a second it is 1/60 of the
  // move but 1/900 of the turn.
  EXPECT_NEAR(e.y, 90 * OutExpo(dt / 15), 1e-4);
  EXPECT_NEAR(math::DeltaAngle(0, e.x), 0, 1e-4);
  EXPECT_NEAR(math::DeltaAngle(0, e.z), 0, 1e-4);
}

TEST_P(HeadFollow, WhileDisabledNothingNewStartsAndWhatStartedRunsToItsEnd) {
  const double dt = GetParam().dt;
  Head({1, 1.5f, 2}, 90);
  Step(1, dt);
  follow->SetEnabled(false);
  Head({-3, 0, -3}, 200);
  const int oneAndAHalfSeconds = static_cast<int>(std::ceil(1.5 / dt));
  Step(oneAndAHalfSeconds, dt);
  EXPECT_EQ(Center().position(), Vec3(1, 1.5f, 2)) << "the 1 s move has ended on the head it aimed at";
  // 1.5 s is a tenth of the turn, where out-expo has covered about half of the 90 degrees.
  EXPECT_LT(Center().eulerAngles().y, 89) << "the heading is still turning";
  // The frames already stepped are taken off, so the two runs together last the full 15 s.
  Step(static_cast<int>(std::ceil(15 / dt)) - oneAndAHalfSeconds, dt);
  EXPECT_NEAR(Center().eulerAngles().y, 90, 1e-4);
  EXPECT_EQ(engine.Service<TweenEngine>().ActiveCount(), 0u);

  follow->SetEnabled(true);
  Step(1, dt);
  // The earlier move ended exactly on x = 1, so the new one covers the 4 units from 1 to -3.
  EXPECT_NEAR(Center().position().x, 1 + (-3 - 1) * OutExpo(dt), 1e-5) << "enabled again, it follows the new head";
}

TEST_P(HeadFollow, TheHeadingTakesTheShortWayThroughZero) {
  const double dt = GetParam().dt;
  Center().SetRotation(math::Euler(0, 10, 0));
  Head({0, 1.6f, 0}, 350);
  Step(1, dt);
  EXPECT_NEAR(Center().eulerAngles().y, 10 - 20 * OutExpo(dt / 15), 1e-4);
  const int frames = static_cast<int>(std::ceil(30 / dt));
  for (int i = 0; i < frames; ++i) {
    Step(1, dt);
    const float y = Center().eulerAngles().y;
    // From 10 to 350 the short way is 20 degrees down through zero; any heading between the two
    // would mean the long way round. The assertion ends the test at the first such frame.
    ASSERT_TRUE(y <= 10 || y >= 350 - 1e-3f) << "frame " << i << ": " << y;
  }
  EXPECT_NEAR(Center().eulerAngles().y, 350, 0.01);
  EXPECT_NEAR(glm::distance(Center().position(), Vec3(0, 1.6f, 0)), 0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Rates, HeadFollow, ::testing::ValuesIn(kFrameRates), RowName());

}  // namespace
}  // namespace arhome
