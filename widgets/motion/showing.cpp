#include "widgets/motion/showing.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/timing.h"
#include "platform/media/audio.h"
#include "platform/tween/tween.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- MarkerMove

void MarkerMove::OnEnable() {
  auto& tweens = engine().Service<TweenEngine>();
  tweens.LocalPositionAxis(transform(), 2, endY, duration).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo).From();
  Transform* child = transform().GetChild(0);
  if (!child) {
    log().Error("MarkerMove: \"" + name() + "\" has no child to pulse; it only moves");
    return;
  }
  child->SetLocalScale(Vec3(kPulseScale));
  tweens.LocalScale(*child, Vec3(kPulseScale), kPulseSeconds)
      .SetEase(Ease::InOutQuad)
      .SetLoops(-1, LoopType::Yoyo)
      .From(Vec3(1));
}

// ---------------------------------------------------------------- ObjectVisibilityControl

void ObjectVisibilityControl::Start() {
  if (Transform* child = transform().GetChild(0)) firstChild = child->gameObject();
  if (!firstChild) {
    log().Error("ObjectVisibilityControl: \"" + name() + "\" has no child to blink");
    return;
  }
  StartCoroutine(Blink());
}

Routine ObjectVisibilityControl::Blink() {
  for (;;) {
    co_await WaitForSeconds(kShownSeconds);
    firstChild->SetActive(!isVisible);
    isVisible = !isVisible;
    co_await WaitForSeconds(kAfterSeconds);
  }
}

// ---------------------------------------------------------------- ShowCase

void ShowCase::Start() { childc = transform().childCount(); }

void ShowCase::Update() {
  // In double, so that no time or speed turns into an integer out of range; a product
  // that lands on a whole number within the clock's rounding counts as reaching it, so
  // each child's turn begins in the frame its time is up.
  const double x = time().time * static_cast<double>(speed);
  const double k = std::floor(x + timing::Tolerance(x));
  for (int i = 0; i < childc; ++i) {
    Transform* child = transform().GetChild(i);
    if (!child) throw MissingReference("\"" + name() + "\" has lost its child " + std::to_string(i));
    child->gameObject().SetActive(static_cast<double>(i) == k);
  }
}

// ---------------------------------------------------------------- Autodetroy

void Autodetroy::Start() { StartCoroutine(DestroyLater()); }

Routine Autodetroy::DestroyLater() {
  co_await WaitForSeconds(kSeconds);
  engine().Destroy(gameObject());
}

// ---------------------------------------------------------------- AudioSwitcher

void AudioSwitcher::SwitchToBluetooth() { Required(mixer).SetFloat(kVolume, 0); }

void AudioSwitcher::SwitchToDefault() { Required(mixer).SetFloat(kVolume, 1); }

}  // namespace arhome::widgets
