#include "widgets/buttons/button_hover_simple.h"

#include "interaction/ar_interactive_item.h"
#include "interaction/laser/bright_laser_reticle.h"
#include "platform/media/media.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "widgets/hover_support.h"

namespace arhome::widgets {

namespace {

using interaction::ARInteractiveItem;
using interaction::BrightLaserReticle;

constexpr float kLean = 0.7f;  // seconds of every lean, grow and return tween
constexpr float kCard = 1;     // the card variant's grow and return

// Subscribes the family's handlers in its order: click (the pet: up), hover, out.
template <class B>
void Subscribe(B& b, Event<void()>& clickEvent) {
  ARInteractiveItem& item = *b.m_Interactive;
  Listen(b, clickEvent, "OnClick", [&b] { b.OnClick(); });
  Listen(b, item.OnHover, "OnHover", [&b] { b.OnHover(); });
  Listen(b, item.OnOut, "OnExit", [&b] { b.OnExit(); });
}

// Simple's three start values.
template <class B>
void Record(B& b) {
  b.startScale = b.BG->transform().localScale();
  b.startScaleMain = b.Main->transform().localScale();
  b.startPos = b.BG->transform().localPosition();
}

// The reticle of this frame's lean, kept in `reticle_trans`; MissingReference when the
// right-laser anchor holds none, so that no tween starts in that frame.
Transform& Reticle(Engine& engine, TransformRef& reticle_trans) {
  Transform& reticle = FindReticle<BrightLaserReticle>(engine, xr::ControllerAnchor::RightLaserAnchor);
  reticle_trans = &reticle;
  return reticle;
}

// Stops the BG's tweens and starts its drift toward (gain > 0) or away from the reticle,
// measured from where the BG stands now.
void Drift(TweenEngine& tweens, Transform& bg, Vec3 startPos, float gain, const Transform& reticle) {
  const Vec3 r = reticle.position(), at = bg.position();
  const float dx = r.x - at.x, dy = r.y - at.y;
  tweens.Kill(&bg);
  OutExpo(tweens.LocalPosition(bg, {startPos.x + dx * gain, startPos.y + dy * gain, startPos.z}, kLean));
}

// Out: the BG's tweens stop, and BG and Main go back to where they started.
template <class B>
void Return(TweenEngine& tweens, B& b) {
  Transform& bg = b.BG->transform();
  tweens.Kill(&bg);
  OutExpo(tweens.LocalScale(bg, b.startScale, kLean));
  OutExpo(tweens.LocalPosition(bg, b.startPos, kLean));
  OutExpo(tweens.LocalScale(b.Main->transform(), b.startScaleMain, kLean));
}

void Show(const Ref<GameObject>& o, bool shown) { o->SetActive(shown); }

}  // namespace

// ---------------------------------------------------------------- ButtonHoverSimple

void ButtonHoverSimple::Start() {
  Subscribe(*this, m_Interactive->OnClick);
  Record(*this);
}

void ButtonHoverSimple::OnHover() {
  ishovered = true;
  HapticPulse(engine());
}

void ButtonHoverSimple::Update() {
  if (!ishovered) return;
  auto& tweens = engine().Service<TweenEngine>();
  const Transform& reticle = Reticle(engine(), reticle_trans);
  Transform& bg = BG->transform();
  Drift(tweens, bg, startPos, ratio * 100, reticle);
  OutExpo(tweens.LocalScale(bg, startScale * ratio, kLean));
  OutExpo(tweens.LocalScale(Main->transform(), startScaleMain * ratio_main, kLean));
}

void ButtonHoverSimple::OnExit() {
  ishovered = false;
  Return(engine().Service<TweenEngine>(), *this);
}

void ButtonHoverSimple::OnClick() {}

// ---------------------------------------------------------------- ButtonHoverGun

void ButtonHoverGun::Start() {
  Subscribe(*this, m_Interactive->OnClick);
  Record(*this);
}

void ButtonHoverGun::OnHover() {
  ishovered = true;
  HapticPulse(engine());
  Show(Particle, true);
}

void ButtonHoverGun::Update() {
  if (!ishovered) return;
  auto& tweens = engine().Service<TweenEngine>();
  const Transform& reticle = Reticle(engine(), reticle_trans);
  Transform& bg = BG->transform();
  Drift(tweens, bg, startPos, ratio * 100, reticle);
  OutExpo(tweens.LocalScale(bg, startScale * ratio, kLean));
  OutExpo(tweens.LocalScale(Main->transform(), startScaleMain * ratio_main, kLean));
}

void ButtonHoverGun::OnExit() {
  ishovered = false;
  Return(engine().Service<TweenEngine>(), *this);
  Show(Particle, false);
}

void ButtonHoverGun::OnClick() {}

// ---------------------------------------------------------------- ButtonHoverPet

void ButtonHoverPet::Start() {
  Subscribe(*this, m_Interactive->OnUp);
  Record(*this);
  Dragon_ani = Dragon->GetComponent<Animator>();
}

void ButtonHoverPet::OnHover() {
  ishovered = true;
  HapticPulse(engine());
}

void ButtonHoverPet::Update() {
  if (!ishovered) return;
  auto& tweens = engine().Service<TweenEngine>();
  const Transform& reticle = Reticle(engine(), reticle_trans);
  Drift(tweens, BG->transform(), startPos, ratio * -100, reticle);
  OutExpo(tweens.LocalScale(Main->transform(), startScaleMain * ratio_main, kLean));
}

void ButtonHoverPet::OnExit() {
  ishovered = false;
  Return(engine().Service<TweenEngine>(), *this);
}

void ButtonHoverPet::OnClick() { Dragon_ani->Play("Anim_Dra_Jump"); }

// ---------------------------------------------------------------- ButtonHoverProfile

void ButtonHoverProfile::Start() {
  Subscribe(*this, m_Interactive->OnClick);
  startScaleMain = Main->transform().localScale();
}

void ButtonHoverProfile::OnHover() {
  ishovered = true;
  HapticPulse(engine());
  Show(Particle, true);
  Show(Light, true);
}

void ButtonHoverProfile::Update() {
  if (!ishovered) return;
  OutExpo(engine().Service<TweenEngine>().LocalScale(Main->transform(), startScaleMain * ratio_main, kLean));
}

void ButtonHoverProfile::OnExit() {
  ishovered = false;
  Show(Particle, false);
  Show(Light, false);
  OutExpo(engine().Service<TweenEngine>().LocalScale(Main->transform(), startScaleMain, kLean));
}

void ButtonHoverProfile::OnClick() {}

// ---------------------------------------------------------------- ButtonHoverSimpleCard

void ButtonHoverSimpleCard::Start() {
  Subscribe(*this, m_Interactive->OnClick);
  Record(*this);
  StartPos_Profile = Profile->transform().localPosition();
  StartScale_Profile = Profile->transform().localScale();
  StartPos_Title = Title->transform().localPosition();
  StartScale_Title = Title->transform().localScale();
  StartPos_SubTitle = SubTitle->transform().localPosition();
  StartScale_SubTitle = SubTitle->transform().localScale();
  StartPos_Time = Time->transform().localPosition();
  StartScale_Time = Time->transform().localScale();
}

void ButtonHoverSimpleCard::OnHover() {
  ishovered = true;
  HapticPulse(engine());
  auto& tweens = engine().Service<TweenEngine>();
  Transform& title = Title->transform();
  OutExpo(tweens.LocalPosition(title, TargetPos_Title, 1));
  OutExpo(tweens.LocalScale(title, TargetScale_Title, 1));
  OutExpo(tween::Color(*Title, Color(1, 1, 1, 1), 1));
  Transform& subTitle = SubTitle->transform();
  OutExpo(tweens.LocalPosition(subTitle, TargetPos_SubTitle, 2));
  OutExpo(tweens.LocalScale(subTitle, TargetScale_SubTitle, 2));
  OutExpo(tween::Color(*SubTitle, Color(0.5f, 0.5f, 0.5f, 1), 1));
  OutExpo(tweens.LocalPosition(Profile->transform(), TargetPos_Profile, 1));
  OutExpo(tweens.LocalScale(Profile->transform(), TargetScale_Profile, 1));
  OutExpo(tween::Color(*ProfileSB, Color(1, 1, 1, 1), 1));
  OutExpo(tweens.LocalPosition(Time->transform(), TargetPos_Time, 1));
  OutExpo(tweens.LocalScale(Time->transform(), TargetScale_Time, 1));
}

void ButtonHoverSimpleCard::Update() {
  if (!ishovered) return;
  auto& tweens = engine().Service<TweenEngine>();
  Transform& bg = BG->transform();
  tweens.Kill(&bg);
  OutExpo(tweens.LocalScale(bg, startScale * ratio, kCard));
  OutExpo(tweens.LocalScale(Main->transform(), startScaleMain * ratio_main, kCard));
}

void ButtonHoverSimpleCard::OnExit() {
  ishovered = false;
  auto& tweens = engine().Service<TweenEngine>();
  Transform& bg = BG->transform();
  tweens.Kill(&bg);
  OutExpo(tweens.LocalScale(bg, startScale, kCard));
  OutExpo(tweens.LocalScale(Main->transform(), startScaleMain, kCard));
  Transform& title = Title->transform();
  OutExpo(tweens.LocalPosition(title, StartPos_Title, 1));
  OutExpo(tweens.LocalScale(title, StartScale_Title, 1));
  OutExpo(tween::Color(*Title, Color(0, 0, 0, 0), 1));
  Transform& subTitle = SubTitle->transform();
  OutExpo(tweens.LocalPosition(subTitle, StartPos_SubTitle, 2));
  OutExpo(tweens.LocalScale(subTitle, StartScale_SubTitle, 2));
  OutExpo(tween::Color(*SubTitle, Color(0, 0, 0, 0), 1));
  OutExpo(tweens.LocalPosition(Profile->transform(), StartPos_Profile, 1));
  OutExpo(tweens.LocalScale(Profile->transform(), StartScale_Profile, 1));
  OutExpo(tween::Color(*ProfileSB, Color(0, 0, 0, 0), 1));
  OutExpo(tweens.LocalPosition(Time->transform(), StartPos_Time, 1));
  OutExpo(tweens.LocalScale(Time->transform(), StartScale_Time, 1));
}

void ButtonHoverSimpleCard::OnClick() {}

// ---------------------------------------------------------------- ButtonHoverSonic

void ButtonHoverSonic::Start() {
  Subscribe(*this, m_Interactive->OnClick);
  Record(*this);
}

void ButtonHoverSonic::OnHover() {
  ishovered = true;
  HapticPulse(engine());
}

void ButtonHoverSonic::Update() {
  if (!ishovered) return;
  auto& tweens = engine().Service<TweenEngine>();
  const Transform& reticle = Reticle(engine(), reticle_trans);
  Transform& bg = BG->transform();
  Drift(tweens, bg, startPos, ratio * 100, reticle);
  OutExpo(tweens.LocalScale(bg, hoverScale, kLean));
  OutExpo(tweens.LocalScale(Main->transform(), startScaleMain * ratio_main, kLean));
  OutExpo(tween::Color(GraphicOn(*silhouette), hovermaincolor, 1));
}

void ButtonHoverSonic::OnExit() {
  ishovered = false;
  Return(engine().Service<TweenEngine>(), *this);
  OutExpo(tween::Color(GraphicOn(*silhouette), defaultmaincolor, 1));
}

void ButtonHoverSonic::OnClick() {}

// ---------------------------------------------------------------- ButtonHoverWeb

void ButtonHoverWeb::Start() {
  Subscribe(*this, m_Interactive->OnClick);
  Record(*this);
}

void ButtonHoverWeb::OnHover() {
  ishovered = true;
  HapticPulse(engine());
}

void ButtonHoverWeb::Update() {
  if (!ishovered) return;
  auto& tweens = engine().Service<TweenEngine>();
  const Transform& reticle = Reticle(engine(), reticle_trans);
  Transform& bg = BG->transform();
  Drift(tweens, bg, startPos, ratio * 100, reticle);
  OutExpo(tweens.LocalScale(bg, startScale * ratio, kLean));
}

void ButtonHoverWeb::OnExit() {
  ishovered = false;
  Return(engine().Service<TweenEngine>(), *this);
}

void ButtonHoverWeb::OnClick() {}

}  // namespace arhome::widgets
