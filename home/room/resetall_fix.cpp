#include "home/room/resetall_fix.h"

#include "home/room/head_camera.h"
#include "platform/media/audio.h"
#include "platform/tween/tween.h"
#include "platform/xr/runtime.h"

namespace arhome::home {

namespace {
constexpr float kTurnSeconds = 1;
constexpr float kLayoutSeconds = 2;
}  // namespace

void ResetallBase::Start() { Swap_sound = GetComponent<AudioSource>(); }

void ResetallBase::Update() {
  auto& xr = engine().Service<xr::Runtime>();
  // On the release: holding the button does nothing further.
  if (!xr.GetButtonUp(xr::ControllerButton::APP)) return;
  xr.TriggerHapticVibration(0.1f, 200, 0.8f);
  Swap_sound->PlayOneShot(Swapsound, 0.9f);
  Recenter();
  SwapLayouts();
}

void ResetallBase::Recenter() {
  const Transform& head = HeadCamera(engine());
  Transform& center = HeadCenter->transform();
  auto& tweens = engine().Service<TweenEngine>();
  const Vec3 angles = head.eulerAngles();
  if (lockX) {
    tweens.Rotation(center, Vec3(0, angles.y, 0), kTurnSeconds).SetEase(Ease::OutExpo);
  } else {
    tweens.Rotation(center, Vec3(angles.x, angles.y, 0), kTurnSeconds).SetEase(Ease::OutExpo);
    tweens.LocalPosition(Alldesign->transform(), Normalpos, kLayoutSeconds).SetEase(Ease::OutExpo);
    tweens.LocalPosition(Alldesign2->transform(), Normalpos, kLayoutSeconds).SetEase(Ease::OutExpo);
  }
  // The centre is at the head at once; only its turn takes time.
  center.SetPosition(head.position());
}

void ResetallBase::SwapLayouts() {
  auto& tweens = engine().Service<TweenEngine>();
  Transform& first = Alldesign->transform();
  Transform& second = Alldesign2->transform();
  // The layout that leaves is deactivated at once, so only the arriving one is seen
  // moving: from where, and how large, it was left when it was last hidden.
  if (!reset) {
    reset = true;
    tweens.LocalPosition(first, HideposFar, kLayoutSeconds).SetEase(Ease::OutExpo);
    tweens.LocalScale(first, HideScale, kLayoutSeconds).SetEase(Ease::OutExpo);
    Alldesign->SetActive(false);
    Alldesign2->SetActive(true);
    tweens.LocalScale(second, Normalscale, kLayoutSeconds).SetEase(Ease::OutExpo);
    tweens.LocalPosition(second, Normalpos, kLayoutSeconds).SetEase(Ease::OutExpo);
    first.SetLocalRotation(math::Identity());
    second.SetLocalRotation(math::Identity());
  } else {
    Alldesign->SetActive(true);
    tweens.LocalScale(first, Normalscale, kLayoutSeconds).SetEase(Ease::OutExpo);
    tweens.LocalPosition(first, Normalpos, kLayoutSeconds).SetEase(Ease::OutExpo);
    tweens.LocalPosition(second, HideposNear, kLayoutSeconds).SetEase(Ease::OutExpo);
    tweens.LocalScale(second, HideScale, kLayoutSeconds).SetEase(Ease::OutExpo);
    Alldesign2->SetActive(false);
    first.SetLocalRotation(math::Identity());
    second.SetLocalRotation(math::Identity());
    reset = false;
  }
}

}  // namespace arhome::home
