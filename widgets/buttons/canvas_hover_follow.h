#pragma once
// A panel that keeps facing a target every frame and, while its interactive item is
// hovered, eases toward a point (a new 10 s out-expo move toward where the point is now,
// every frame); leaving stops the drift and brings the panel back to where it started
// in 5 s. A light and a hand show only while it is hovered.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/physics/physics.h"

namespace arhome::interaction {
class ARInteractiveItem;
}

namespace arhome::widgets {

class CanvasHoverFollow : public Component {
 public:
  Ref<GameObject> MainObj;
  TransformRef LookTarget;
  TransformRef movetarget;
  Ref<interaction::ARInteractiveItem> m_Interactive;
  Vec3 startPos{0};
  bool ishovered = false;
  Ref<GameObject> light;
  Ref<GameObject> hand;

  void Start() override;
  void Update() override;
  void OnHover();
  void OnExit();
};

}  // namespace arhome::widgets
