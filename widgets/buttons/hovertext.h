#pragma once
// Grows its interactive item to twice its size (scale 2 on every axis, over 2 s) on each
// hover; leaving does not shrink it.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome::interaction {
class ARInteractiveItem;
}

namespace arhome::widgets {

class hovertext : public Component {
 public:
  Ref<interaction::ARInteractiveItem> aRInteractiveItem;

  void Start() override;
};

}  // namespace arhome::widgets
