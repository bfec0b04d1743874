/*
 * Both components record their models' resting transforms in Start, and Update then tweens every
 * frame toward either those values or the enlarged ones, chosen by the Hovered flag. Pointer enter
 * and exit do little more than set that flag. The poster's press and click handlers act at once
 * instead: the press shrinks and dims it, the click hands over the clip and the light colour.
 */
#include "widgets/hover_poster.h"

#include <algorithm>

#include "home/hue_controller.h"
#include "platform/core/engine.h"
#include "platform/media/media.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- HoverPoster

int HoverPoster::HueForName(const std::string& objectName) {
  // Matching is exact, so renaming a scene object silently moves its poster to the fallback hue
  // 50000.
  if (objectName == "videoclip1") return 45000;
  if (objectName == "videoclip2") return 22000;
  return 50000;
}

void HoverPoster::Start() {
  startScale = mainmodel->transform().localScale();
  startmodelScale = model->transform().localScale();
  startmodelPos = model->transform().localPosition();
  // StartSubScale relies on this list matching Submodels index for index; without the clear, a
  // second Start would append after stale entries.
  startSubScales.clear();
  auto* player = videoPlayer->gameObject().GetComponent<VideoPlayer>();
  videoPlayer = player;
  for (const auto& g : Submodels) startSubScales.push_back(g->transform().localScale());
  icon_sound = GetComponent<AudioSource>();
}

// Finds the model's index in Submodels and reads the same index of the recorded scales. A model
// added to the list after Start has no recorded scale, and at() then throws instead of reading
// past the end.
Vec3 HoverPoster::StartSubScale(const Ref<GameObject>& g) const {
  auto first = std::find(Submodels.begin(), Submodels.end(), g);
  return startSubScales.at(static_cast<std::size_t>(first - Submodels.begin()));
}

void HoverPoster::OnPointerEnter(const PointerEventData&) {
  Hovered = true;
  icon_sound->PlayOneShot(hoversound, 0.6f);
}

void HoverPoster::OnPointerExit(const PointerEventData&) { Hovered = false; }

void HoverPoster::Update() {
  // New tweens every frame, none stopped: the newest one sets the value last.
  auto& tweens = engine().Service<TweenEngine>();
  Transform& main = mainmodel->transform();
  Transform& second = model->transform();
  if (Hovered) {
    // Targets derive from the recorded scale, not the current one, so repeating this every frame
    // does not compound: a start scale of 2 with ratio 1.3 stays aimed at 2.6.
    tweens.LocalScale(main, startScale * ratio_1, 3).SetEase(Ease::OutExpo);
    tweens.LocalPosition(second, targetmodelPos, 3).SetEase(Ease::OutExpo);
    tweens.LocalScale(second, targetScale, 3).SetEase(Ease::OutExpo);
    tween::Fade(*canvasGroup, 1, 1);
    for (const auto& g : Submodels)
      tweens.LocalScale(g->transform(), StartSubScale(g) * ratio_2, 1).SetEase(Ease::OutExpo);
  } else {
    tweens.LocalScale(main, startScale, 3).SetEase(Ease::OutExpo);
    tweens.LocalScale(second, startmodelScale, 3).SetEase(Ease::OutExpo);
    tweens.LocalPosition(second, startmodelPos, 3).SetEase(Ease::OutExpo);
    tween::Fade(*canvasGroup, 0.7f, 1);
    for (const auto& g : Submodels) tweens.LocalScale(g->transform(), StartSubScale(g), 1).SetEase(Ease::OutExpo);
  }
}

void HoverPoster::OnPointerDown(const PointerEventData&) {
  auto& tweens = engine().Service<TweenEngine>();
  tweens.LocalScale(mainmodel->transform(), startScale * 0.1f, 0.5f).SetEase(Ease::OutExpo);
  tween::Fade(*canvasGroup, 0.5f, 2);
  icon_sound->PlayOneShot(clicksound, 0.8f);
}

void HoverPoster::OnPointerClick(const PointerEventData&) {
  videoPlayer->clip = videoClip;
  home::HueController& lights = *hueController;
  // The colour is stored on the controller as well as sent, so its fields match the last request.
  lights.hue = HueForName(gameObject().name());
  lights.saturation = 254;
  lights.brightness = 254;
  lights.SendToEveryLight(lights.hue, lights.saturation, lights.brightness);
}

// ---------------------------------------------------------------- HoverBasic

void HoverBasic::Start() {
  startScale = mainmodel->transform().localScale();
  startBoxScale = box->transform().localScale();
  icon_sound = GetComponent<AudioSource>();
}

void HoverBasic::OnPointerEnter(const PointerEventData&) {
  Hovered = true;
  icon_sound->PlayOneShot(hoversound, 0.9f);
}

void HoverBasic::OnPointerExit(const PointerEventData&) { Hovered = false; }

void HoverBasic::Update() {
  auto& tweens = engine().Service<TweenEngine>();
  Transform& main = mainmodel->transform();
  if (Hovered) {
    tweens.LocalScale(main, startScale * ratio_1, 3).SetEase(Ease::OutExpo);
    // The yaw follows the running clock instead of adding up per frame: at rotationSpeed 60, a
    // time of 2.5 s aims at 150.
    const float yaw = static_cast<float>(time().time) * rotationSpeed;
    tweens.Rotation(main, Vec3(0, yaw, 0), 2).SetEase(Ease::Linear);
    tweens.LocalScale(box->transform(), startBoxScale * ratio_2, 1).SetEase(Ease::OutExpo);
  } else {
    // The kill must come before the scale tween below is started on the same transform, or it
    // could remove that one too.
    tweens.Kill(&main);  // the turning stops where it is
    tweens.LocalScale(main, startScale, 3).SetEase(Ease::OutExpo);
    tweens.LocalScale(box->transform(), startBoxScale, 1).SetEase(Ease::OutExpo);
  }
}

}  // namespace arhome::widgets
