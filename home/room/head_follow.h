#pragma once
// Keeps the centre of the virtual content trailing the wearer's head: each frame
// it starts a quick move to the head's position and a slow turn to the head's
// heading. The search bar switches it off (its enabled flag) while it is docked;
// animations already started then run to their end.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome::home {

class head_follow : public Component {
 public:
  Ref<GameObject> HeadCenter;

  // Seconds of the move to the head's position and of the turn to its heading.
  static constexpr float kMoveSeconds = 1;
  static constexpr float kTurnSeconds = 15;

  void Update() override;
};

}  // namespace arhome::home
