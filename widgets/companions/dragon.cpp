#include "widgets/companions/dragon.h"

#include "interaction/ar_interactive_item.h"
#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/media/media.h"
#include "platform/tween/tween.h"
#include "platform/xr/head_camera.h"
#include "platform/xr/xr.h"

namespace arhome::widgets {

using xr::HeadCamera;

// ---------------------------------------------------------------- DragonFollow

void DragonFollow::Update() {
  Transform& dragon = MainObj->transform();
  engine().Service<TweenEngine>().Position(dragon, movetarget->position(), 20).SetEase(Ease::OutExpo);
  dragon.LookAt(*LookTarget, math::kUp);
}

// ---------------------------------------------------------------- DragonSound

void DragonSound::Start() {
  // The item may outlive the dragon: a handler of a destroyed component does nothing,
  // and one that fails is reported as this component's.
  interaction::ARInteractiveItem& item = *m_Interactive;
  item.OnClick.Subscribe(WhileAlive([this] { engine().Guard(*this, "OnClick", [this] { OnClick(); }); }));
  Dragon_ani = Dragon->GetComponent<Animator>();
  Dragon_sound = Dragon->GetComponent<AudioSource>();
  item.OnHover.Subscribe(WhileAlive([this] { engine().Guard(*this, "OnHover", [this] { OnHover(); }); }));
}

void DragonSound::OnHover() { log().Info("hovered"); }

void DragonSound::OnClick() {
  Dragon_ani->Play("Anim_Dra_Roar");
  Dragon_sound->PlayOneShot(DragonSoundeClip, 0.9f);
}

// ---------------------------------------------------------------- Dragon_controller

void Dragon_controller::Start() { Dragon = GetComponent<Animator>(); }

void Dragon_controller::Update() { log().Info(fmt::Vector(HeadCamera(engine()).eulerAngles())); }

// ---------------------------------------------------------------- HandDragon

void HandDragon::Update() {
  const xr::HandState& hand = engine().Service<xr::Runtime>().GetHandState(xr::ControllerHand::Right);
  // A hand that is not tracked reports no gesture, so the dragon never heads for a stale pose.
  if (hand.currentGesture != xr::HandGesture::OpenHand) return;
  const Vec3 p = hand.GetJointPose(xr::HandJointID::ThumbTip).position;
  const Vec3 d = p - transform().position();
  const float length = glm::length(d);
  const Vec3 dir = length > 0.00001f ? d / length : Vec3(0);
  transform().LookAt(p);
  transform().SetPosition(transform().position() + dir * moveSpeed * time().deltaTime);
}

}  // namespace arhome::widgets
