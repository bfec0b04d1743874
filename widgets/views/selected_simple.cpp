/*
 * Hover and click behaviour for view-switching buttons. Hover events only flip a flag and pulse;
 * Update reads that flag each frame to drive the growth, and leaving starts the shrink itself.
 * Clicks work independently of hover, walking the lists of objects to show and then those to hide.
 */
#include "widgets/views/selected_simple.h"

#include "interaction/ar_interactive_item.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "widgets/hover_support.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- SelectedSimple

void SelectedSimple::Start() {
  interaction::ARInteractiveItem& item = *m_Interactive;
  Listen(*this, item.OnClick, "OnClick", [this] { OnClick(); });
  Listen(*this, item.OnHover, "OnHover", [this] { OnHover(); });
  Listen(*this, item.OnOut, "OnExit", [this] { OnExit(); });
  // Taken once as the fixed base for both tweens; multiplying the live scale instead would
  // compound each frame, 1.1 then 1.21.
  startScaleMain = Main->transform().localScale();
}

void SelectedSimple::OnHover() {
  ishovered = true;
  HapticPulse(engine());
}

void SelectedSimple::Update() {
  if (!ishovered) return;
  engine().Service<TweenEngine>().LocalScale(Main->transform(), startScaleMain * ratio, 0.7f).SetEase(Ease::OutExpo);
}

void SelectedSimple::OnExit() {
  // Cleared before the shrink starts, so the next Update does not launch another growth tween
  // against it.
  ishovered = false;
  engine().Service<TweenEngine>().LocalScale(Main->transform(), startScaleMain, 0.7f).SetEase(Ease::OutExpo);
}

void SelectedSimple::OnClick() {
  for (const auto& view : ThisView) {
    view->SetActive(true);
    tween::Fade(GraphicOn(*view), 1, 1).SetEase(Ease::OutExpo);
  }
  // Runs after the showing loop, so a view in both lists ends up hidden.
  for (const auto& view : OtherViews) {
    view->SetActive(false);
    // Shown objects only: the view was just hidden, so this finds nothing and it keeps its alpha.
    if (Graphic* g = view->GetComponentInChildren<Graphic>(false)) tween::Fade(*g, 0, 1).SetEase(Ease::OutExpo);
  }
}

// ---------------------------------------------------------------- YoutubeCardClick

void YoutubeCardClick::Start() {
  Listen(*this, m_Interactive->OnClick, "OnClick", [this] { OnClick(); });
}

void YoutubeCardClick::OnClick() {
  for (const auto& o : OpenSection) o->SetActive(true);
  // Hiding comes second and wins for an object in both lists.
  for (const auto& o : HideContent) o->SetActive(false);
}

}  // namespace arhome::widgets
