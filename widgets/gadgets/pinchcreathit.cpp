/*
 * Each frame moves the gun to the left palm first and then works a one-shot latch fed by the
 * gestures of both hands, so the gun still follows the palm on frames that do not fire.
 */
#include "widgets/gadgets/pinchcreathit.h"

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/xr/runtime.h"

namespace arhome::widgets {

void pinchcreathit::Update() {
  const xr::Runtime& xr = engine().Service<xr::Runtime>();
  const xr::Pose palm = xr.GetHandState(xr::ControllerHand::Left).GetJointPose(xr::HandJointID::Palm);
  Transform& gun = shuiqiang->transform();
  gun.SetPosition(palm.position);
  gun.SetForward(palm.forward());

  const bool pointing = xr.GetHandState(xr::ControllerHand::Left).currentGesture == xr::HandGesture::Point ||
                        xr.GetHandState(xr::ControllerHand::Right).currentGesture == xr::HandGesture::Point;
  if (!pointing) {
    ispinch = true;
    return;
  }
  // Clearing the latch after a shot makes a point held for many frames yield one projectile.
  if (!ispinch) return;
  GameObject& shot = engine().Instantiate(hitobject->gameObject());
  shot.transform().SetPosition(zidangcreatpos->transform().position());
  shot.SetActive(true);
  // Turns the projectile's up axis onto the flight direction.
  shot.transform().SetRotation(math::FromToRotation(math::kUp, palm.forward()));
  Ref<Rigidbody>(shot.GetComponent<Rigidbody>())->AddForce(palm.forward() * kImpulse, ForceMode::Impulse);
  ispinch = false;
}

}  // namespace arhome::widgets
