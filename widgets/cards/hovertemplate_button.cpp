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

CardPose Hovertemplate_button::Pose() const {
  return {startScale, startMaskScale, startPos,  startMaskPos, ratio_1,
          ratio_2,    Zforward,       Zforward2, Move_ratio1,  Move_ratio2};
}

void Hovertemplate_button::Start() {
  Transform& mask = Second_move->transform();
  startScale = transform().localScale();
  startMaskScale = mask.localScale();
  startPos = transform().localPosition();
  startMaskPos = mask.localPosition();
  startRoa = transform().localEulerAngles();
  startMaskRoa = mask.localEulerAngles();
  icon_sound = GetComponent<AudioSource>();
}

Transform& Hovertemplate_button::FindLaserReticle() {
  return FindReticle<interaction::BrightLaserReticle>(engine(), xr::ControllerAnchor::RightLaserAnchor);
}

void Hovertemplate_button::Update() {
  auto& tweens = engine().Service<TweenEngine>();
  Transform& card = transform();
  Transform& mask = Second_move->transform();
  const CardPose pose = Pose();
  const CardTilt tilt{startRoa, startMaskRoa};
  if (Hovered && !Clickdown) {
    Transform& reticle = FindLaserReticle();
    reticle_trans = &reticle;
    const Vec2 d = ReticleOffset(reticle, card);
    StopBoth(tweens, card, mask);
    StartHoverPose(tweens, card, mask, pose, d, &tilt);
  } else if (!Hovered) {
    StopBoth(tweens, card, mask);
    StartRestPose(tweens, card, mask, pose, &tilt);
  } else {
    // Pressed: the tilt stays where the stop left it.
    StopBoth(tweens, card, mask);
    StartPressedPose(tweens, card, mask, pose);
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

CardPose HovertemplateButtonV3::Pose() const {
  return {startScale, startMaskScale, startPos,  startMaskPos, ratio_1,
          ratio_2,    Zforward,       Zforward2, Move_ratio1,  Move_ratio2};
}

void HovertemplateButtonV3::Start() {
  Transform& mask = Second_move->transform();
  startScale = transform().localScale();
  startMaskScale = mask.localScale();
  startPos = transform().localPosition();
  startMaskPos = mask.localPosition();
  icon_sound = GetComponent<AudioSource>();
}

void HovertemplateButtonV3::Lean() {
  Transform& reticle = FindReticle<interaction::BrightLaserReticle>(engine(), xr::ControllerAnchor::RightLaserAnchor);
  reticle_trans = &reticle;
  auto& tweens = engine().Service<TweenEngine>();
  Transform& card = transform();
  Transform& mask = Second_move->transform();
  const Vec2 d = ReticleOffset(reticle, card);
  StopBoth(tweens, card, mask);
  StartHoverPose(tweens, card, mask, Pose(), d);
}

void HovertemplateButtonV3::Highlight(Color color, Vec3 scale) {
  auto& tweens = engine().Service<TweenEngine>();
  for (const auto& o : HoverMain) {
    tween::Color(GraphicBelow(*o), color, 1).SetEase(Ease::OutExpo);
    tweens.LocalScale(o->transform(), scale, 1).SetEase(Ease::OutExpo);
  }
}

void HovertemplateButtonV3::Update() {
  if (Hovered && !Clickdown) Lean();
}

void HovertemplateButtonV3::OnPointerEnter(const PointerEventData&) {
  Hovered = true;
  icon_sound->PlayOneShot(hoversound, kHoverVolume);
  Highlight(hovermaincolor, hoverscale);
}

void HovertemplateButtonV3::OnPointerExit(const PointerEventData&) {
  Hovered = false;
  auto& tweens = engine().Service<TweenEngine>();
  Transform& card = transform();
  Transform& mask = Second_move->transform();
  StopBoth(tweens, card, mask);
  StartRestPose(tweens, card, mask, Pose());
  Highlight(defaultmaincolor, defaultscale);
}

void HovertemplateButtonV3::OnPointerDown(const PointerEventData&) {
  log().Info("click on");
  auto& tweens = engine().Service<TweenEngine>();
  Transform& card = transform();
  Transform& mask = Second_move->transform();
  StopBoth(tweens, card, mask);
  StartPressedPose(tweens, card, mask, Pose());
  Clickdown = true;
}

void HovertemplateButtonV3::OnPointerUp(const PointerEventData&) {
  log().Info("抬起来啊啊啊啊啊啊啊啊");
  if (!Hovered) {
    log().Info("在外面！！！");
    auto& tweens = engine().Service<TweenEngine>();
    Transform& card = transform();
    Transform& mask = Second_move->transform();
    StopBoth(tweens, card, mask);
    StartRestPose(tweens, card, mask, Pose());
    return;
  }
  log().Info("在里面！！！");
  Lean();
  Highlight(hovermaincolor, hoverscale);
}

void HovertemplateButtonV3::OnPointerClick(const PointerEventData&) {
  log().Info("clicked");
  Clickdown = false;
  for (const auto& o : MainContent) o->SetActive(true);
  for (const auto& o : OtherContent) o->SetActive(false);
}

}  // namespace arhome::widgets
