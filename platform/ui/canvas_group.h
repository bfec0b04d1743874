#pragma once
// Group settings for a UI subtree: alpha, interactivity and whether its graphics
// can be hit by the pointer.

#include "platform/core/component.h"

namespace arhome {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace arhome
