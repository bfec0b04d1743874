#pragma once
// Content openers driven by an interactive item's click.
//
// OpenOneType makes, on each click, a small copy of a content template (its scale times
// `ratio`) in front of a start point (`ZForward` along the point's facing, `Yoffset`
// subtracted from the height), hands it straight to the dominant hand's laser, which
// holds it from this frame on when the pointer is the laser and the copy can be carried,
// and hides the page it was opened from. A copy without an interactive item cannot be
// handed over: one error line says so, and the page stays.
//
// OpenOneTypeSimple makes small copies of two templates where the templates are and
// removes the page for good.
//
// Copies are never removed: every click makes more.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/physics/physics.h"

namespace arhome::interaction {
class ARInteractiveItem;
}

namespace arhome::widgets {

class OpenOneType : public Component {
 public:
  Ref<interaction::ARInteractiveItem> m_Interactive;
  Ref<GameObject> Opened_content;
  TransformRef startpoint;
  Ref<GameObject> MainPage;
  float ratio = 0.2f;
  float ZForward = 4;
  float Yoffset = -2;

  void Start() override;
  void OnClick();
  GameObject& CreateSphere();
};

class OpenOneTypeSimple : public Component {
 public:
  Ref<interaction::ARInteractiveItem> m_Interactive;
  Ref<GameObject> Opened_content;
  Ref<GameObject> Opened_content2;
  TransformRef startpoint;
  Ref<GameObject> MainPage;
  float ratio = 0.2f;
  float ZForward = 4;
  float Yoffset = -2;

  void Start() override;
  void OnClick();
  GameObject& CreateNew();
};

}  // namespace arhome::widgets
