/*
 * Checks the lookup that maps the current raycast mode and hand to one of three raycasters, and
 * the temporary block that shortens their reach. There is no setup call: the first call of any
 * kind registers the raycasters it finds and records their far distances, which a later unblock
 * writes back. What a test changes before that first call is therefore part of the registration,
 * and what it changes afterwards is not. Hits and targets are refreshed by running frames.
 */
#include "interaction/ar_event_center.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "tests/interaction/pointer_fixture.h"
#include "tests/support/row_name.h"

namespace arhome::interaction {
namespace {

using xr::ControllerAnchor;
using xr::ControllerHand;
using xr::RaycastMode;

class RegistryTest : public PointerFixture {};

// In gaze mode the hand makes no difference, so both gaze rows expect the same raycaster. In laser
// mode the asked hand wins over the dominant one: left asked with right dominant gives the left
// laser.
struct ChoiceCase {
  const char* name;
  RaycastMode mode;
  ControllerHand dominant;
  std::optional<ControllerHand> asked;  // none: the dominant hand's
  ControllerAnchor expected;
};

class RaycasterChoice : public RegistryTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(RaycasterChoice, PointsForTheHandInTheCurrentMode) {
  const ChoiceCase& c = GetParam();
  driver.SetRaycastMode(c.mode);
  driver.SetDomainHand(c.dominant);
  // The overload without a hand is called only when the row leaves it out, so both ways of asking
  // are covered.
  xr::PointerRaycaster* got =
      c.asked ? AREventCenter::GetRaycaster(engine, *c.asked) : AREventCenter::GetRaycaster(engine);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got, RaycasterOf(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Modes, RaycasterChoice,
                         ::testing::Values(ChoiceCase{"GazeRightHand", RaycastMode::Gaze, ControllerHand::Right,
                                                      ControllerHand::Right, ControllerAnchor::GazePoseTrackerAnchor},
                                           ChoiceCase{"GazeLeftHand", RaycastMode::Gaze, ControllerHand::Right,
                                                      ControllerHand::Left, ControllerAnchor::GazePoseTrackerAnchor},
                                           ChoiceCase{"LaserLeftDominant", RaycastMode::Laser, ControllerHand::Left,
                                                      std::nullopt, ControllerAnchor::LeftLaserAnchor},
                                           ChoiceCase{"LaserRightDominant", RaycastMode::Laser, ControllerHand::Right,
                                                      std::nullopt, ControllerAnchor::RightLaserAnchor},
                                           ChoiceCase{"LaserLeftHandAsked", RaycastMode::Laser, ControllerHand::Right,
                                                      ControllerHand::Left, ControllerAnchor::LeftLaserAnchor}),
                         RowName());

TEST_F(RegistryTest, TargetIsTheValidHitOnlyAndNoneWithoutOne) {
  GameObject& box = Box("Box");
  AimAway();
  Frames(1);
  // The raycaster exists and merely hits nothing, so the empty results below come from the missing
  // hit and not from a missing raycaster.
  ASSERT_NE(AREventCenter::GetRaycaster(engine), nullptr);
  EXPECT_FALSE(AREventCenter::GetCurrentRaycastHit(engine).isValid());
  EXPECT_EQ(AREventCenter::GetCurrentRaycastTarget(engine), nullptr);

  AimAtBox();
  Frames(1);
  RaycastResult hit = AREventCenter::GetCurrentRaycastHit(engine);
  EXPECT_EQ(hit.gameObject.get(), &box);
  EXPECT_FLOAT_EQ(hit.distance, 1.5f);  // the box's near face
  EXPECT_EQ(AREventCenter::GetCurrentRaycastTarget(engine), &box);
}

struct TempBlockCase {
  const char* name;
  bool blockFirst;
};

// Far distances of all three raycasters after each call.
class TempBlock : public RegistryTest, public ::testing::WithParamInterface<TempBlockCase> {
 protected:
  std::vector<xr::PointerRaycaster*> All() {
    return {RaycasterOf(ControllerAnchor::GazePoseTrackerAnchor), RaycasterOf(ControllerAnchor::RightLaserAnchor),
            RaycasterOf(ControllerAnchor::LeftLaserAnchor)};
  }
};

TEST_P(TempBlock, UnblockRestoresTheFarDistanceOfRegistration) {
  const bool blockFirst = GetParam().blockFirst;
  GameObject& box = Box("Box");
  AimAtBox();
  // Has to come before the first AREventCenter call, since that call fixes the distance to be
  // restored.
  for (auto* r : All()) r->SetFarDistance(50);
  ASSERT_NE(AREventCenter::GetRaycaster(engine), nullptr);  // records 50
  // 7 differs from the recorded 50, so an unblock that keeps the current distance, or saves it at
  // block time, fails.
  for (auto* r : All()) r->SetFarDistance(7);

  if (blockFirst) {
    AREventCenter::SetRaycasterTempBlockEnabled(engine, true);
    // The block reaches all three raycasters, not just the one in use, and leaves each a range of
    // 0.001 beyond its near distance. The box is too far away to fall inside it.
    for (auto* r : All()) EXPECT_FLOAT_EQ(r->farDistance, r->nearDistance + 0.001f);
    // The target follows the new distance only after a frame has cast the rays again.
    Frames(1);
    EXPECT_EQ(AREventCenter::GetCurrentRaycastTarget(engine), nullptr);
  }
  // In the UnblockOnly row no block came before, yet the far distance still goes from 7 back to
  // 50: unblocking writes the recorded value in any case.
  AREventCenter::SetRaycasterTempBlockEnabled(engine, false);
  for (auto* r : All()) EXPECT_FLOAT_EQ(r->farDistance, 50.0f);
  Frames(1);
  EXPECT_EQ(AREventCenter::GetCurrentRaycastTarget(engine), &box);
}

INSTANTIATE_TEST_SUITE_P(Calls, TempBlock,
                         ::testing::Values(TempBlockCase{"BlockThenUnblock", true},
                                           TempBlockCase{"UnblockOnly", false}),
                         RowName());

TEST_F(RegistryTest, BlockAsTheFirstCallRegistersFirst) {
  // No lookup has run yet, so the block must register the raycasters itself or it would find none
  // to shorten. The expected 0.101 is a near distance of 0.1 plus 0.001.
  AREventCenter::SetRaycasterTempBlockEnabled(engine, true);
  for (auto a :
       {ControllerAnchor::GazePoseTrackerAnchor, ControllerAnchor::RightLaserAnchor, ControllerAnchor::LeftLaserAnchor})
    EXPECT_FLOAT_EQ(RaycasterOf(a)->farDistance, 0.101f);
}

TEST_F(RegistryTest, AnchorWithoutRaycasterIsSkippedAndTheOthersRegister) {
  // Removed before the first AREventCenter call, so registration itself meets an anchor without a
  // raycaster. The frame afterwards lets the destruction take effect.
  engine.Destroy(*RaycasterOf(ControllerAnchor::RightLaserAnchor));
  Frames(1);
  ASSERT_EQ(RaycasterOf(ControllerAnchor::RightLaserAnchor), nullptr);

  // The answer is null rather than the other hand's raycaster, so callers have to check the
  // result.
  EXPECT_EQ(AREventCenter::GetRaycaster(engine, ControllerHand::Right), nullptr);
  EXPECT_EQ(AREventCenter::GetCurrentRaycastTarget(engine), nullptr);
  EXPECT_EQ(AREventCenter::GetRaycaster(engine, ControllerHand::Left), RaycasterOf(ControllerAnchor::LeftLaserAnchor));
  AREventCenter::SetRaycasterTempBlockEnabled(engine, true);  // skips the right laser
  EXPECT_FLOAT_EQ(RaycasterOf(ControllerAnchor::LeftLaserAnchor)->farDistance, 0.101f);
  // Gaze mode does not depend on the hand's own laser, so the right hand gets an answer again.
  driver.SetRaycastMode(RaycastMode::Gaze);
  EXPECT_EQ(AREventCenter::GetRaycaster(engine, ControllerHand::Right),
            RaycasterOf(ControllerAnchor::GazePoseTrackerAnchor));
}

TEST_F(RegistryTest, AfterASceneReloadAnswersWithTheNewScenesRaycaster) {
  // The builder runs on each load, so every load of the scene creates a new rig with new
  // raycasters.
  const int scene = engine.RegisterScene("Home", [this](Engine&) { driver.BuildRig(); });
  engine.LoadScene(scene);
  xr::PointerRaycaster* first = AREventCenter::GetRaycaster(engine);
  ASSERT_NE(first, nullptr);

  // `first` belongs to the scene that is replaced here and must not be dereferenced afterwards.
  engine.LoadScene(scene);
  xr::PointerRaycaster* now = AREventCenter::GetRaycaster(engine);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now, RaycasterOf(ControllerAnchor::RightLaserAnchor));
  // The block has to act on the new scene's raycasters too, which shows that registration was
  // renewed and not just the lookup.
  AREventCenter::SetRaycasterTempBlockEnabled(engine, true);
  EXPECT_FLOAT_EQ(now->farDistance, 0.101f);
}

TEST_F(RegistryTest, AskedWhileTheRigIsGoneStillFindsTheNextRig) {
  ASSERT_NE(AREventCenter::GetRaycaster(engine), nullptr);
  engine.Destroy(*engine.Find("XRRig"));
  Frames(1);
  // Asking without a rig must not be remembered as a finished registration, or the rig built next
  // would never be found.
  EXPECT_EQ(AREventCenter::GetRaycaster(engine), nullptr);

  driver.BuildRig();
  // No frame runs after the rig is built: the lookup itself searches again.
  EXPECT_EQ(AREventCenter::GetRaycaster(engine), RaycasterOf(ControllerAnchor::RightLaserAnchor));
}

}  // namespace
}  // namespace arhome::interaction
