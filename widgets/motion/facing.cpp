/*
 * Sets or eases an object's rotation or position anew every frame, from targets read in that same
 * frame. The easing components pass a tween method to one shared helper; the others write the
 * transform directly.
 */
#include "widgets/motion/facing.h"

#include "platform/core/engine.h"
#include "platform/media/camera.h"
#include "platform/tween/tween.h"

namespace arhome::widgets {

namespace {

// The easing that several of these start every frame: out-expo from where the
// object stands toward the current target, the earlier tweens left running.
using TransformTween = TweenHandle (TweenEngine::*)(Transform&, Vec3, float);
// `to` is a plain value, so each tween heads for the target as it stood that frame; following a
// moving one relies on the next frame's call.
void EaseEveryFrame(Component& c, TransformTween tween, Vec3 to, float seconds) {
  (c.engine().Service<TweenEngine>().*tween)(c.transform(), to, seconds).SetEase(Ease::OutExpo);
}

}  // namespace

void CursorRotationLock::Update() { transform().SetRotation(math::Identity()); }

void FollowReticle::Update() {
  EaseEveryFrame(*this, &TweenEngine::Position, movetarget->transform().position(), kSeconds);
}

void LockX::Update() { EaseEveryFrame(*this, &TweenEngine::Rotation, {0, StartRo.y, StartRo.z}, kSeconds); }

void LockYZ::Update() { EaseEveryFrame(*this, &TweenEngine::Rotation, {transform().eulerAngles().x, 0, 0}, kSeconds); }

void LookAtSimple::Update() { transform().LookAt(Head->transform()); }

void ProfileLook::Update() { transform().LookAt(Point->transform()); }

void LookAtUpdate::Update() {
  const Vec3 own = transform().position();
  const Vec3 head = Head->transform().position();
  // Mirrors the head through the object in y and z: own (2, 1, 5) and head (3, 1.6, 1) give (2,
  // 0.4, 9).
  transform().LookAt(Vec3(own.x, 2 * own.y - head.y, 2 * own.z - head.z));
}

// The camera is looked up every frame, so a change of main camera is picked up.
void LookAtUpdate2::Update() {
  Camera* camera = Camera::main(engine());
  if (!camera) throw MissingReference("there is no main camera");
  transform().LookAt(2.0f * transform().position() - camera->transform().position());
}

}  // namespace arhome::widgets
