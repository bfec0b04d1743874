/*
 * Pointer handlers set the `Hovered` and `Clickdown` flags, and Update turns them into poses
 * through LeaningCard. Hovertemplate_button picks a pose from the flags on every frame, so its
 * handlers start no tweens. HovertemplateButtonV3 starts its press and rest poses once, from the
 * events, and leaves only the lean to Update. The reload card reuses the first scheme, replacing
 * the reticle lookup and extending the click.
 */
#include "widgets/cards/hovertemplate_button.h"

#include "interaction/laser/bright_laser_reticle.h"
#include "platform/media/media.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "widgets/hover_support.h"

namespace arhome::widgets {

namespace {
constexpr float kHoverVolume = 0.9f;
}  // namespace

// ---------------------------------------------------------------- Hovertemplate_button

void Hovertemplate_button::Start() {
  RecordStart();
  startRoa = transform().localEulerAngles();
  startMaskRoa = Second_move->transform().localEulerAngles();
  icon_sound = GetComponent<AudioSource>();
}

Transform& Hovertemplate_button::FindLaserReticle() {
  return FindReticle<interaction::BrightLaserReticle>(engine(), xr::ControllerAnchor::RightLaserAnchor);
}

void Hovertemplate_button::Update() {
  const CardTilt tilt{startRoa, startMaskRoa};
  if (Hovered && !Clickdown) {
    LeanToward(FindLaserReticle(), &tilt);
  } else if (!Hovered) {
    // Runs on every frame without hover, on idle cards too, and stops both layers' tweens each
    // time; a tween started elsewhere on these transforms would be cut off by the next frame.
    Rest(&tilt);
  } else {
    Press();  // the tilt stays where the stop left it
  }
}

void Hovertemplate_button::OnPointerEnter(const PointerEventData&) {
  Hovered = true;
  icon_sound->PlayOneShot(hoversound, kHoverVolume);
}

void Hovertemplate_button::OnPointerExit(const PointerEventData&) { Hovered = false; }

void Hovertemplate_button::OnPointerDown(const PointerEventData&) {
  log().Info("click on");
  Clickdown = true;
}

void Hovertemplate_button::OnPointerClick(const PointerEventData&) {
  log().Info("clicked");
  Clickdown = false;
}

// ---------------------------------------------------------------- Hovertemplate_button_reload

Transform& Hovertemplate_button_reload::FindLaserReticle() {
  return FindReticle<xr::LaserReticle>(engine(), xr::ControllerAnchor::RightLaserAnchor);
}

void Hovertemplate_button_reload::OnPointerClick(const PointerEventData& eventData) {
  // The base handler clears `Clickdown`, so the card can leave its pressed pose during the second
  // before the reload.
  Hovertemplate_button::OnPointerClick(eventData);
  StartCoroutine(ReloadSceneAfterDelay());
}

Routine Hovertemplate_button_reload::ReloadSceneAfterDelay() {
  co_await WaitForSeconds(1);
  log().Info("Before reloading scene");
  // Replaces every open scene at the end of this frame; this card and its routines end with the old one.
  engine().LoadScene(kSceneName);
  log().Info("After reloading scene");
}

// ---------------------------------------------------------------- HovertemplateButtonV3

void HovertemplateButtonV3::Start() {
  // Start rotations are not recorded, because this card passes no tilt to LeanToward or Rest.
  RecordStart();
  icon_sound = GetComponent<AudioSource>();
}

void HovertemplateButtonV3::Lean() {
  LeanToward(FindReticle<interaction::BrightLaserReticle>(engine(), xr::ControllerAnchor::RightLaserAnchor));
}

void HovertemplateButtonV3::Highlight(Color color, Vec3 scale) {
  StartHighlight(engine().Service<TweenEngine>(), HoverMain, color, scale);
}

void HovertemplateButtonV3::Update() {
  // Leaning while `Clickdown` is set would stop the tweens that Press started and undo the pressed
  // pose.
  if (Hovered && !Clickdown) Lean();
}

void HovertemplateButtonV3::OnPointerEnter(const PointerEventData&) {
  Hovered = true;
  icon_sound->PlayOneShot(hoversound, kHoverVolume);
  Highlight(hovermaincolor, hoverscale);
}

void HovertemplateButtonV3::OnPointerExit(const PointerEventData&) {
  Hovered = false;
  // Update does nothing without hover, so this single call can run its full 1 s undisturbed.
  Rest();
  Highlight(defaultmaincolor, defaultscale);
}

void HovertemplateButtonV3::OnPointerDown(const PointerEventData&) {
  log().Info("click on");
  Press();
  Clickdown = true;
}

void HovertemplateButtonV3::OnPointerUp(const PointerEventData&) {
  log().Info("抬起来啊啊啊啊啊啊啊啊");
  if (!Hovered) {
    log().Info("在外面！！！");
    Rest();
    return;
  }
  log().Info("在里面！！！");
  // `Clickdown` can still be set at this point, which keeps Update from leaning, so the release
  // starts the hover pose itself.
  Lean();
  Highlight(hovermaincolor, hoverscale);
}

void HovertemplateButtonV3::OnPointerClick(const PointerEventData&) {
  log().Info("clicked");
  Clickdown = false;
  for (const auto& o : MainContent) o->SetActive(true);
  // This loop runs second, so an object listed in both vectors ends up inactive.
  for (const auto& o : OtherContent) o->SetActive(false);
}

}  // namespace arhome::widgets
