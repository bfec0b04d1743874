#pragma once
// The glasses rig with a few helpers for the laser's visuals and for carrying objects:
// walls to point at, objects built as a scene builds them (every setting in place
// before the first creation step), and the right laser's raycaster and anchor.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/physics/physics.h"
#include "tests/support/xr_fixture.h"

namespace arhome::interaction {

// The headset rates every timing is checked at.
inline constexpr double k60 = 1.0 / 60, k72 = 1.0 / 72, k90 = 1.0 / 90;

inline void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class LaserFixture : public XrFixture {
 protected:
  xr::PointerRaycaster& RightLaser() { return Raycaster(xr::ControllerAnchor::RightLaserAnchor); }
  Transform& RightAnchor() { return *runtime().GetAnchor(xr::ControllerAnchor::RightLaserAnchor); }

  // Creates the object inactive, lets `setUp` add and set its components, then activates
  // it: the creation steps run with the settings in place, as they do in a scene.
  template <class F>
  GameObject& Build(const std::string& name, Transform* parent, F&& setUp) {
    GameObject& o = engine.CreateObject(name, parent);
    o.SetActive(false);
    setUp(o);
    o.SetActive(true);
    return o;
  }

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

// Table rows print as their names (in the including file's own unnamed namespace,
// where the rows are declared, so that the test framework finds it).
namespace {
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
}  // namespace

}  // namespace arhome::interaction
