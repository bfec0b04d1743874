#pragma once
// Marks an interactive item as something the laser can pick up and carry.

#include "platform/core/component.h"

namespace arhome::interaction {

class MoveablePhysicsObject : public Component {};

}  // namespace arhome::interaction
