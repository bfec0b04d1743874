#pragma once
// The grab room: physics crates on a ground plane for the laser to pick up, carry,
// push, pull, scale, turn and drop, the laser's curve and reticle on the right
// laser's anchor, and a sign that shows the reticle's text cursor. Its watches show,
// every 0.25 s while a crate is held, where the crate is, its scale, yaw and carrying
// distance and where the laser's curve ends, then where a dropped crate rests; and
// each change of the reticle's look.

#include "platform/core/engine.h"

namespace arhome::sim {

inline constexpr const char* kGrabSceneName = "Grab";

// Builds the grab room's objects; call while the engine loads a scene.
void BuildGrabScene(Engine& engine);

}  // namespace arhome::sim
