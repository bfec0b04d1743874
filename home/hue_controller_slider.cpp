// Light controller: the gaze-and-pinch light slider and the right hand's gesture
// hues. A gaze that dwells more than 0.5 s on a light-sensing area raises and
// highlights the light slider; a pinch then moves it against the hand (raising the
// hand lowers the value), and when a right-hand pinch ends its hue goes to every
// light, once.

#include <cmath>

#include "home/hue_controller.h"
#include "home/slider/sliderchangecolor.h"
#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/ui/ui.h"

namespace arhome::home {

namespace {

constexpr float kDwellSeconds = 0.5f;
constexpr float kHandleSeconds = 0.2f;
constexpr float kPinchHandleScale = 1.3f;

Sliderchangecolor& Highlight(Slider& slider) {
  auto* highlight = slider.GetComponent<Sliderchangecolor>();
  if (!highlight) throw MissingReference("Sliderchangecolor on " + slider.name() + " is none");
  return *highlight;
}

void ScaleHandle(Slider& slider, float scale) {
  Transform& handle = Highlight(slider).handle->transform();
  slider.engine().Service<TweenEngine>().LocalScale(handle, Vec3(scale), kHandleSeconds).SetEase(Ease::OutExpo);
}

}  // namespace

bool HueController::IsLightSensingArea(const Ref<GameObject>& o) const {
  GameObject& area1 = *Lightsensingarea;
  GameObject& area2 = *Lightsensingarea2;
  return o == &area1 || o == &area2;
}

void HueController::UpdateSlider() {
  const xr::Runtime& xr = engine().Service<xr::Runtime>();
  const xr::HandState& right = xr.GetHandState(xr::ControllerHand::Right);
  const xr::HandState& left = xr.GetHandState(xr::ControllerHand::Left);
  if (right.isPinching)
    UpdatePinch(xr::ControllerHand::Right, right);
  else if (left.isPinching)
    UpdatePinch(xr::ControllerHand::Left, left);
  else
    UpdateGaze();
  UpdateGestureHues();
}

void HueController::UpdateGaze() {
  if (cHANGELIGHTCOLOR == CHANGELIGHTCOLOR::ischangelightcolor) {
    cHANGELIGHTCOLOR = CHANGELIGHTCOLOR::notchangelightcolor;
    SendToAllLights(startlightstrenth);
  }
  count = 0;
  Slider& slider1 = *lightsilider1;
  Slider& slider2 = *lightsilider2;
  const Transform& eye = gazeobject->transform();
  outhit = RaycastHit{};
  if (!engine().Service<Physics>().Raycast(eye.position(), eye.forward(), outhit)) {
    slider1.gameObject().SetActive(false);
    slider2.gameObject().SetActive(false);
    gazetime = 0;
    return;
  }
  const Ref<GameObject> hit(outhit.collider->gameObject());
  if (hit == currentgazeobject) {
    const bool onArea = IsLightSensingArea(hit);
    if (onArea) ScaleHandle(slider2, 1);
    gazetime += time().deltaTime;
    if (onArea) slider2.gameObject().SetActive(true);
    if (gazetime > kDwellSeconds) {
      log().Info(hit->name() + "Lightsensingarea");
      if (onArea) {
        log().Info("Lightsensingarea");
        slider2.gameObject().SetActive(true);
        Highlight(slider2).changetofullcolor();
        isgaze = true;
        log().Info("222222");
      } else {
        isgaze = false;
      }
    }
  } else {
    Highlight(slider1).resetcolor();
    Highlight(slider2).resetcolor();
    slider1.gameObject().SetActive(false);
    slider2.gameObject().SetActive(false);
    gazetime = 0;
  }
  currentgazeobject = hit;
}

void HueController::UpdatePinch(xr::ControllerHand hand, const xr::HandState& state) {
  const bool right = hand == xr::ControllerHand::Right;
  const Vec3 p = state.GetJointPose(xr::HandJointID::ThumbMetacarpal).position;
  count += 1;
  if (count == 1) {
    pinchdistance = 0;
    if (currentgazeobject && currentgazeobject == Lightsensingarea)
      ScaleHandle(*lightsilider1, kPinchHandleScale);
    else if (currentgazeobject && currentgazeobject == Lightsensingarea2)
      ScaleHandle(*lightsilider2, kPinchHandleScale);
  } else {
    const float moved = glm::distance(currentpinchpos, p);
    pinchdistance = p.y > currentpinchpos.y ? moved : -moved;
  }
  if (isgaze) {
    // Only a right-hand pinch is sent when it ends; a left one moves the slider and
    // waits for the next send.
    if (right) cHANGELIGHTCOLOR = CHANGELIGHTCOLOR::ischangelightcolor;
    log().Info("55555");
    gazetime = 0;
    if (IsLightSensingArea(currentgazeobject)) {
      log().Info("6666666");
      Slider& slider = *lightsilider2;
      if (slider.value() >= 0 && slider.value() <= 1) {
        slider.SetValue(slider.value() - pinchdistance);
        if (right) {
          TEXT9->SetText(fmt::Float(slider.value()));
          TEXT8->SetText(fmt::Float(pinchdistance));
        }
        startlightstrenth = static_cast<int>(std::floor(slider.value() * 65535.0f));
      }
    }
  }
  currentpinchpos = p;
}

void HueController::UpdateGestureHues() {
  // These only change the hue the request results show; nothing is sent for them.
  const xr::HandGesture gesture =
      engine().Service<xr::Runtime>().GetHandState(xr::ControllerHand::Right).currentGesture;
  if (gesture == xr::HandGesture::OpenHand && !ishandopen) {
    ishandopen = true;
    ishandgrap = false;
    hue = 8000;
  }
  if (gesture == xr::HandGesture::Grab && !ishandgrap) {
    ishandopen = false;
    ishandgrap = true;
    hue = 22000;
  }
  if (gesture != xr::HandGesture::Grab) ishandgrap = false;
  if (gesture != xr::HandGesture::OpenHand) ishandopen = false;
}

}  // namespace arhome::home
