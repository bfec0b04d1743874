#pragma once
// The panel widgets as scenes of their own:
//   "Panels"  the home content (light controller on the bridge) and a wall of panel tiles in
//             front of the wearer: a contact tile, two home-background tiles (a model that
//             grows, a tile that wiggles), a light tile, a marker button cycling three rooms,
//             two work windows (a video, a pop-up) and three table icons that set the lights
//   "Search"  the search bar trailing the head, the background panel it docks before, and
//             ten result cards with their slots
// Each scene's watch lines show the values that change.

#include "platform/core/engine.h"

namespace arhome::sim {

inline constexpr const char* kPanelsSceneName = "Panels";
inline constexpr const char* kSearchSceneName = "Search";

void BuildPanelsScene(Engine& engine);
void BuildSearchScene(Engine& engine);

}  // namespace arhome::sim
