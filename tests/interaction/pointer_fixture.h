#pragma once
// An engine with the glasses runtime's rig, a box straight ahead of the wearer, and
// helpers that play the wearer's laser, trigger and touchpad frame by frame.

#include <string>

#include "platform/physics/physics.h"
#include "platform/xr/driver/driver.h"
#include "platform/xr/xr.h"
#include "tests/interaction/print_rows.h"
#include "tests/support/engine_fixture.h"

namespace arhome::interaction {

class PointerFixture : public EngineFixture {
 protected:
  // Frames of 1/32 s: sums of frames sit exactly on the time boundaries.
  static constexpr double kFrame = 1.0 / 32;
  static inline const Vec3 kBoxPosition{0, 0, 2};

  PointerFixture() { driver.BuildRig(); }

  GameObject& Box(const std::string& name, Transform* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().SetPosition(kBoxPosition);
    o.AddComponent<BoxCollider>();
    return o;
  }
  // The right laser from the rig's origin straight at the box, or past it.
  void AimAtBox() { driver.SetControllerPose(xr::ControllerHand::Right, Vec3(0), math::Identity()); }
  void AimAway() { driver.SetControllerPose(xr::ControllerHand::Right, Vec3(5, 0, 0), math::Identity()); }
  void Trigger(bool down) { driver.SetButton(xr::ControllerHand::Right, xr::ControllerButton::TRIGGER, down); }
  void Frames(int n, double dt = kFrame) { EngineFixture::Step(n, dt); }
  xr::PointerRaycaster* RaycasterOf(xr::ControllerAnchor anchor) {
    Transform* t = rt.GetAnchor(anchor);
    return t ? t->gameObject().GetComponentInChildren<xr::PointerRaycaster>(true) : nullptr;
  }

  xr::Driver driver{engine};
  xr::Runtime& rt = driver.runtime();
};

}  // namespace arhome::interaction
