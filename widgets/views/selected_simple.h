#pragma once
// View switchers driven by an interactive item's click.
//
// SelectedSimple is a tab: hovering gives a haptic pulse and grows its button (a new
// 0.7 s tween toward startScaleMain * ratio every frame while hovered, back in 0.7 s on
// out); a click shows its own views, fading each one's graphic in to alpha 1, and hides
// the others. Buttons whose views name each other's make a set of tabs. A view hidden
// this way keeps its alpha: its graphic is looked for among shown objects only, and the
// view was hidden just before.
//
// YoutubeCardClick shows one set of objects and hides another on each click.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome::interaction {
class ARInteractiveItem;
}

namespace arhome::widgets {

class SelectedSimple : public Component {
 public:
  Ref<interaction::ARInteractiveItem> m_Interactive;
  float ratio = 1.1f;
  Vec3 startScaleMain{1};
  bool ishovered = false;
  Ref<GameObject> Main;
  std::vector<Ref<GameObject>> ThisView;
  std::vector<Ref<GameObject>> OtherViews;

  void Start() override;
  void Update() override;
  void OnClick();
  void OnHover();
  void OnExit();
};

class YoutubeCardClick : public Component {
 public:
  Ref<interaction::ARInteractiveItem> m_Interactive;
  std::vector<Ref<GameObject>> OpenSection;
  std::vector<Ref<GameObject>> HideContent;

  void Start() override;
  void OnClick();
};

}  // namespace arhome::widgets
