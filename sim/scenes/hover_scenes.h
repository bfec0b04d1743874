#pragma once
// The hover widgets as scenes of their own:
//   "HoverButtons"   a canvas 1.5 m ahead of the wearer with the seven hover buttons in a row
//                    (simple, gun, pet, profile, card, sonic, web), a panel that drifts to a
//                    point while its button is hovered, three icons that one list scaler grows
//                    and pushes, and a label that grows on hover
//   "HandUIUX_gym2"  the card wall: a hover-template card, its reload twin (which loads this
//                    scene again), the card that switches content, the morphing card and
//                    three cards that scale by their angle from the line of sight
//   "Views"          two tabs with their views, a card that opens a section, a page whose
//                    button opens a small copy of its globe into the laser's hold, and a
//                    gallery page that a second button copies and removes
// The right laser carries the reticle the widgets lean toward (the morphing card also
// reads one on the gaze anchor); each scene's watch lines show the values that change.

#include "platform/core/engine.h"

namespace arhome::sim {

inline constexpr const char* kHoverButtonsSceneName = "HoverButtons";
inline constexpr const char* kCardsSceneName = "HandUIUX_gym2";
inline constexpr const char* kViewsSceneName = "Views";

void BuildHoverButtonsScene(Engine& engine);
void BuildCardsScene(Engine& engine);
void BuildViewsScene(Engine& engine);

}  // namespace arhome::sim
