#pragma once
// The shared fixtures with the glasses runtime: an EngineFixture (XrFixture) or a
// BridgeFixture (XrBridgeFixture) whose engine has the runtime's rig (head camera,
// gaze and laser anchors with their raycasters), the runtime's driver, plus the few
// wearer moves that pointer tests repeat.
//
//   class MyTest : public XrFixture {};
//   TEST_F(MyTest, Clicks) { ...; PointLaser({0, 0, 0}, card.position()); Step(); Click(); ... }
//
// The rig lives outside any scene, so it survives the first LoadScene; a test that
// loads scenes again builds it in its scene (driver().BuildRig()).

#include "platform/xr/driver/driver.h"
#include "platform/xr/xr.h"
#include "tests/support/engine_fixture.h"

namespace arhome {

template <class Base>
class XrFixtureOn : public Base {
 protected:
  using Base::engine;
  using Base::Step;

  XrFixtureOn() { driver().BuildRig(); }

  xr::Runtime& runtime() { return m_driver.runtime(); }
  xr::Driver& driver() { return m_driver; }
  xr::PointerRaycaster& Raycaster(xr::ControllerAnchor anchor) {
    GameObject& a = runtime().GetAnchor(anchor)->gameObject();
    return *a.GetComponentInChildren<xr::PointerRaycaster>(true);
  }
  // The raycaster that points in the current raycast mode for the dominant hand.
  xr::PointerRaycaster& ActiveRaycaster() {
    if (runtime().raycastMode() == xr::RaycastMode::Gaze) return Raycaster(xr::ControllerAnchor::GazePoseTrackerAnchor);
    return Raycaster(runtime().domainHand() == xr::ControllerHand::Left ? xr::ControllerAnchor::LeftLaserAnchor
                                                                        : xr::ControllerAnchor::RightLaserAnchor);
  }

  // Poses that take effect at the next frame, turned to look at `target`.
  void LookAt(Vec3 from, Vec3 target) { driver().SetHeadPose(from, math::LookRotation(target - from)); }
  void PointLaser(Vec3 from, Vec3 target) { PointLaser(runtime().domainHand(), from, target); }
  void PointLaser(xr::ControllerHand hand, Vec3 from, Vec3 target) {
    driver().SetControllerPose(hand, from, math::LookRotation(target - from));
  }

  // Button presses of the dominant hand (or of `hand`); each edge shows in the next frame.
  void Press(xr::ControllerButton b = xr::ControllerButton::TRIGGER) {
    driver().PressButton(runtime().domainHand(), b);
  }
  void Release(xr::ControllerButton b = xr::ControllerButton::TRIGGER) {
    driver().ReleaseButton(runtime().domainHand(), b);
  }
  // Press, hold for `heldFrames` frames, release, and step the release's frame.
  void Click(xr::ControllerButton b = xr::ControllerButton::TRIGGER, int heldFrames = 1) {
    Press(b);
    Step(heldFrames);
    Release(b);
    Step();
  }

 private:
  xr::Driver m_driver{this->engine};
};

using XrFixture = XrFixtureOn<EngineFixture>;
using XrBridgeFixture = XrFixtureOn<BridgeFixture>;

}  // namespace arhome
