#pragma once
// The stand-alone gaze switch of the start scene: two light-sensing areas of its own,
// to the right of the wearer's view and clear of the posters and the hover model,
// each with a light slider that a dwelling gaze shows and a right-hand pinch sets.

#include "home/slider/gazecontroller.h"
#include "platform/core/engine.h"

namespace arhome::sim {

// Builds it under `parent`: "GazeArea" at (2.5, 1.3, 3) and "GazeArea2" at (2.5, 0.9, 3),
// with "GazeSlider" and "GazeSlider2" beside them, and the "GazeSwitch" that runs them.
Ref<home::Gazecontroller> BuildGazeSwitch(Engine& engine, GameObject& parent);

}  // namespace arhome::sim
