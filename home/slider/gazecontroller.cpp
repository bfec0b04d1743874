/*
 * Casts a ray along the gaze each frame and adds up the time it stays on one object. Past the
 * dwell limit on a sensing area the matching slider appears, and a right-hand pinch read then
 * latches `ispinch`. From the next frame the latched branch takes over: no ray is cast, so
 * `currentgazeobject` keeps naming the area whose slider gets the value.
 */
#include "home/slider/gazecontroller.h"

#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "platform/xr/xr.h"

namespace arhome::home {

namespace {
constexpr float kDwellSeconds = 0.5f;
constexpr float kPinchedValue = 0.2f;
}  // namespace

void Gazecontroller::HideSliders() {
  lightsilider1->gameObject().SetActive(false);
  lightsilider2->gameObject().SetActive(false);
}

void Gazecontroller::Update() {
  GameObject& area1 = *Lightsensingarea;
  GameObject& area2 = *Lightsensingarea2;
  if (ispinch) {
    gazetime = 0;
    HideSliders();
    if (currentgazeobject == &area1)
      lightsilider1->SetValue(kPinchedValue);
    else if (currentgazeobject == &area2)
      lightsilider2->SetValue(kPinchedValue);
    return;
  }
  const Transform& eye = gazeobject->transform();
  outhit = RaycastHit{};
  if (!engine().Service<Physics>().Raycast(eye.position(), eye.forward(), outhit)) {
    gazetime = 0;
    return;
  }
  const Ref<GameObject> hit(outhit.collider->gameObject());
  // The first frame on a new object only records it, so with 0.2 s frames the next three bring the
  // dwell to 0.2, 0.4 and 0.6, and the slider shows on the third.
  if (hit == currentgazeobject) {
    gazetime += time().deltaTime;
    if (gazetime > kDwellSeconds) {
      const bool rightPinches = engine().Service<xr::Runtime>().GetHandState(xr::ControllerHand::Right).isPinching;
      if (hit == &area1) {
        lightsilider1->gameObject().SetActive(true);
        ispinch = rightPinches;
      } else if (hit == &area2) {
        lightsilider2->gameObject().SetActive(true);
        ispinch = rightPinches;
        if (rightPinches) lightsilider2->SetValue(kPinchedValue);
      }
    }
  } else {
    HideSliders();
    gazetime = 0;
  }
  currentgazeobject = hit;
}

}  // namespace arhome::home
