/*
 * Start records the panel's local position, Update turns the panel and restarts its drift while
 * `ishovered` is set, and OnExit undoes the drift.
 */
#include "widgets/buttons/canvas_hover_follow.h"

#include "interaction/ar_interactive_item.h"
#include "platform/tween/tween.h"
#include "widgets/hover_support.h"

namespace arhome::widgets {

void CanvasHoverFollow::Start() {
  Listen(*this, m_Interactive->OnHover, "OnHover", [this] { OnHover(); });
  Listen(*this, m_Interactive->OnOut, "OnExit", [this] { OnExit(); });
  startPos = MainObj->transform().localPosition();
}

void CanvasHoverFollow::Update() {
  Transform& panel = MainObj->transform();
  panel.LookAt(LookTarget->position(), math::kUp);
  // The target is a world position, while the way back is local, so the panel returns to its place
  // relative to its parent.
  if (ishovered) engine().Service<TweenEngine>().Position(panel, movetarget->position(), 10).SetEase(Ease::OutExpo);
}

void CanvasHoverFollow::OnHover() {
  ishovered = true;
  HapticPulse(engine());
  light->SetActive(true);
  hand->SetActive(true);
}

void CanvasHoverFollow::OnExit() {
  ishovered = false;
  auto& tweens = engine().Service<TweenEngine>();
  Transform& panel = MainObj->transform();
  // Drift tweens last 10 s and would otherwise fight the 5 s return.
  tweens.Kill(&panel);
  tweens.LocalPosition(panel, startPos, 5).SetEase(Ease::OutExpo);
  light->SetActive(false);
  hand->SetActive(false);
}

}  // namespace arhome::widgets
