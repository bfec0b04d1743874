#pragma once
// The glasses rig with a few helpers for the laser's visuals and for carrying objects:
// walls to point at and the right laser's raycaster and anchor.

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/physics.h"
#include "tests/interaction/print_rows.h"
#include "tests/support/frame_rates.h"
#include "tests/support/xr_fixture.h"

namespace arhome::interaction {

// Where the wearer's head and right controller stand in these tests.
inline const Vec3 kHead{0, 1.6f, 0};
inline const Vec3 kController{0.2f, 1.25f, 0.25f};

inline void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class LaserFixture : public XrFixture {
 protected:
  xr::PointerRaycaster& RightLaser() { return Raycaster(xr::ControllerAnchor::RightLaserAnchor); }
  Transform& RightAnchor() { return *runtime().GetAnchor(xr::ControllerAnchor::RightLaserAnchor); }

  // A thin wall, 2 m by 2 m, whose near face is centred on `face`, facing -z.
  GameObject& Wall(const std::string& name, Vec3 face) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(face + Vec3(0, 0, 0.05f));
    o.AddComponent<BoxCollider>().size = {2, 2, 0.1f};
    return o;
  }

  // The right laser at `from`, pointing at `target`, from the next frame on.
  void Aim(Vec3 from, Vec3 target) { PointLaser(xr::ControllerHand::Right, from, target); }
};

}  // namespace arhome::interaction
