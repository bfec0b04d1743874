/*
 * Drives hover effects by restarting tweens on each hovered frame. Start subscribes to the item's
 * events and records rest values; the hover handler raises `ishovered` and starts any one-off
 * effects; Update works only while that flag is set; the exit handler clears it and tweens back.
 * The shared steps are templates over the component type, because Profile and Web lack the common
 * base and are matched by field name alone. Scale targets come from recorded or preset values, not
 * from current ones, so restarting them every frame does not compound the growth.
 */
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
  // The lambdas keep `b` by reference, so they must not run once the component is destroyed. The
  // caller chooses which event counts as a click, so one helper serves both OnClick and OnUp.
  ARInteractiveItem& item = *b.m_Interactive;
  Listen(b, clickEvent, "OnClick", [&b] { b.OnClick(); });
  Listen(b, item.OnHover, "OnHover", [&b] { b.OnHover(); });
  Listen(b, item.OnOut, "OnExit", [&b] { b.OnExit(); });
}

// Simple's three start values.
template <class B>
void Record(B& b) {
  // Must run before a hover tween touches BG or Main; otherwise a half-grown size would become the
  // rest state that Return restores.
  b.startScale = b.BG->transform().localScale();
  b.startScaleMain = b.Main->transform().localScale();
  b.startPos = b.BG->transform().localPosition();
}

// This frame's lean: finds the reticle and keeps it in `reticle_trans` (MissingReference
// when the right-laser anchor holds none, so that no tween starts in that frame), stops
// the BG's tweens and starts its drift toward (gain > 0) or away from the reticle,
// measured from where the BG stands now.
template <class B>
void Lean(B& b, float gain) {
  // The lookup comes before Kill, so a frame without a reticle leaves the previous frame's tweens
  // running.
  Transform& reticle = FindReticle<BrightLaserReticle>(b.engine(), xr::ControllerAnchor::RightLaserAnchor);
  b.reticle_trans = &reticle;
  Transform& bg = b.BG->transform();
  // The offset is taken in world space, but the target is a local position built on `startPos`.
  // With gain 110, a reticle at +0.01 in x from BG puts the target 1.1 beyond `startPos.x`; z
  // keeps its start value.
  const Vec3 r = reticle.position(), at = bg.position(), from = b.startPos;
  const float dx = r.x - at.x, dy = r.y - at.y;
  auto& tweens = b.engine().template Service<TweenEngine>();
  // Kill takes the scale tween on this transform as well as the position tween, so callers must
  // start BG's growth after Lean, not before it.
  tweens.Kill(&bg);
  OutExpo(tweens.LocalPosition(bg, {from.x + dx * gain, from.y + dy * gain, from.z}, kLean));
}

// Tweens a layer's local scale, out-expo.
void Grow(const Ref<GameObject>& layer, Vec3 to, float seconds) {
  OutExpo(layer->engine().Service<TweenEngine>().LocalScale(layer->transform(), to, seconds));
}

// A card part's local position and scale, out-expo over the same time.
void Move(TweenEngine& tweens, Transform& part, Vec3 position, Vec3 scale, float seconds) {
  OutExpo(tweens.LocalPosition(part, position, seconds));
  OutExpo(tweens.LocalScale(part, scale, seconds));
}

// A card part's start local position and scale.
void RecordPart(const Transform& part, Vec3& position, Vec3& scale) {
  position = part.localPosition();
  scale = part.localScale();
}

// Out: the BG's tweens stop, and BG and Main go back to where they started.
template <class B>
void Return(B& b) {
  auto& tweens = b.engine().template Service<TweenEngine>();
  Transform& bg = b.BG->transform();
  // Tweens from the last hovered frame can still be running here; left alive, they would pull BG
  // away from its start values.
  tweens.Kill(&bg);
  OutExpo(tweens.LocalScale(bg, b.startScale, kLean));
  OutExpo(tweens.LocalPosition(bg, b.startPos, kLean));
  Grow(b.Main, b.startScaleMain, kLean);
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
  Lean(*this, ratio * 100);
  // The factor applies to the recorded scale: with a start scale of 2 and ratio 1.1 the target is
  // 2.2 on every frame.
  Grow(BG, startScale * ratio, kLean);
  Grow(Main, startScaleMain * ratio_main, kLean);
}

void ButtonHoverSimple::OnExit() {
  // With the flag down Update returns early, so the tweens that Return starts are not replaced by
  // a new lean.
  ishovered = false;
  Return(*this);
}

// Subscribe's click lambda calls `b.OnClick()`, so a type passed to it needs this method even when
// a click does nothing.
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
  Lean(*this, ratio * 100);
  Grow(BG, startScale * ratio, kLean);
  Grow(Main, startScaleMain * ratio_main, kLean);
}

void ButtonHoverGun::OnExit() {
  ishovered = false;
  Return(*this);
  Show(Particle, false);
}

void ButtonHoverGun::OnClick() {}

// ---------------------------------------------------------------- ButtonHoverPet

void ButtonHoverPet::Start() {
  Subscribe(*this, m_Interactive->OnUp);
  Record(*this);
  // OnClick plays through this reference, so Dragon must carry an Animator when Start runs.
  Dragon_ani = Dragon->GetComponent<Animator>();
}

void ButtonHoverPet::OnHover() {
  ishovered = true;
  HapticPulse(engine());
}

void ButtonHoverPet::Update() {
  if (!ishovered) return;
  // The negative gain turns the drift round: at ratio 1.1 it is -110, so a reticle at +0.01 in x
  // sends BG to 1.1 below `startPos.x`.
  Lean(*this, ratio * -100);
  Grow(Main, startScaleMain * ratio_main, kLean);
}

void ButtonHoverPet::OnExit() {
  ishovered = false;
  Return(*this);
}

void ButtonHoverPet::OnClick() { Dragon_ani->Play("Anim_Dra_Jump"); }

// ---------------------------------------------------------------- ButtonHoverProfile

void ButtonHoverProfile::Start() {
  Subscribe(*this, m_Interactive->OnClick);
  // Record cannot be used here, because it needs the BG and `startPos` fields that this class does
  // not have; Return is ruled out in OnExit for the same reason.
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
  Grow(Main, startScaleMain * ratio_main, kLean);
}

void ButtonHoverProfile::OnExit() {
  ishovered = false;
  Show(Particle, false);
  Show(Light, false);
  Grow(Main, startScaleMain, kLean);
}

void ButtonHoverProfile::OnClick() {}

// ---------------------------------------------------------------- ButtonHoverSimpleCard

void ButtonHoverSimpleCard::Start() {
  Subscribe(*this, m_Interactive->OnClick);
  Record(*this);
  // The parts' start poses are kept so that OnExit can send them back. Text colours are not
  // recorded; OnExit uses a fixed colour instead.
  RecordPart(Profile->transform(), StartPos_Profile, StartScale_Profile);
  RecordPart(Title->transform(), StartPos_Title, StartScale_Title);
  RecordPart(SubTitle->transform(), StartPos_SubTitle, StartScale_SubTitle);
  RecordPart(Time->transform(), StartPos_Time, StartScale_Time);
}

void ButtonHoverSimpleCard::OnHover() {
  ishovered = true;
  HapticPulse(engine());
  auto& tweens = engine().Service<TweenEngine>();
  // The parts have fixed targets, so their tweens start once per hover here rather than on each
  // frame in Update.
  Move(tweens, Title->transform(), TargetPos_Title, TargetScale_Title, 1);
  OutExpo(tween::Color(*Title, Color(1, 1, 1, 1), 1));
  // The subtitle takes 2 s to move but 1 s to change colour, so it reaches full opacity while
  // still travelling.
  Move(tweens, SubTitle->transform(), TargetPos_SubTitle, TargetScale_SubTitle, 2);
  OutExpo(tween::Color(*SubTitle, Color(0.5f, 0.5f, 0.5f, 1), 1));
  Move(tweens, Profile->transform(), TargetPos_Profile, TargetScale_Profile, 1);
  OutExpo(tween::Color(*ProfileSB, Color(1, 1, 1, 1), 1));
  Move(tweens, Time->transform(), TargetPos_Time, TargetScale_Time, 1);
}

void ButtonHoverSimpleCard::Update() {
  if (!ishovered) return;
  // There is no Lean call to stop BG's tweens in this variant, so the previous frame's scale tween
  // is stopped here before a new one starts.
  engine().Service<TweenEngine>().Kill(&BG->transform());
  Grow(BG, startScale * ratio, kCard);
  Grow(Main, startScaleMain * ratio_main, kCard);
}

void ButtonHoverSimpleCard::OnExit() {
  ishovered = false;
  auto& tweens = engine().Service<TweenEngine>();
  tweens.Kill(&BG->transform());
  Grow(BG, startScale, kCard);
  Grow(Main, startScaleMain, kCard);
  Move(tweens, Title->transform(), StartPos_Title, StartScale_Title, 1);
  // Alpha 0 fades the text out completely; the title, subtitle and profile caption are therefore
  // invisible at rest after a hover.
  OutExpo(tween::Color(*Title, Color(0, 0, 0, 0), 1));
  Move(tweens, SubTitle->transform(), StartPos_SubTitle, StartScale_SubTitle, 2);
  OutExpo(tween::Color(*SubTitle, Color(0, 0, 0, 0), 1));
  Move(tweens, Profile->transform(), StartPos_Profile, StartScale_Profile, 1);
  OutExpo(tween::Color(*ProfileSB, Color(0, 0, 0, 0), 1));
  Move(tweens, Time->transform(), StartPos_Time, StartScale_Time, 1);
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
  Lean(*this, ratio * 100);
  // This is an absolute scale, so `ratio` affects only the drift here, and `startScale` matters
  // only for the way back.
  Grow(BG, hoverScale, kLean);
  Grow(Main, startScaleMain * ratio_main, kLean);
  // With both colours left at their default white, hover and exit aim at the same colour and the
  // silhouette shows no difference between them.
  OutExpo(tween::Color(GraphicOn(*silhouette), hovermaincolor, 1));
}

void ButtonHoverSonic::OnExit() {
  ishovered = false;
  Return(*this);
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
  Lean(*this, ratio * 100);
  Grow(BG, startScale * ratio, kLean);
}

void ButtonHoverWeb::OnExit() {
  ishovered = false;
  // Return also tweens Main to its recorded scale, which is why Main must be set here although
  // hovering never changes it.
  Return(*this);
}

void ButtonHoverWeb::OnClick() {}

}  // namespace arhome::widgets
