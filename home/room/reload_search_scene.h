#pragma once
// Starts the scene afresh on the APP button: on its release the active scene is
// loaded again by its build index, so every component of it starts anew.

#include "platform/core/component.h"

namespace arhome::home {

class ReloadSearchScene : public Component {
 public:
  void Update() override;
};

}  // namespace arhome::home
