#pragma once
// The showcase scenes of the simulator that need no light controller, each with the
// watches its script shows:
//
// - "Effects": the depth-faded point grid around a wand the script moves, a light
//   that flashes with thunder, sparks copied at a fountain that remove themselves,
//   smoke puffs that never do, and a flare that destroys itself.
// - "Gadgets": the ball launcher and the two arrangements that trigger presses step,
//   the water gun on the left palm, the soft blob a fingertip dents (with a twin that
//   shares its mesh), the desktop aids (a mouse-steered camera, the NEXT button over
//   three cameras, the editor marker) and the slogan text.
// - "Motion": the small spinning, rocking, facing, easing, bobbing, blinking,
//   showing, floating and self-destroying behaviours, and the audio switch's buttons.

#include "platform/core/engine.h"

namespace arhome::sim {

inline constexpr const char* kEffectsSceneName = "Effects";
inline constexpr const char* kGadgetsSceneName = "Gadgets";
inline constexpr const char* kMotionSceneName = "Motion";

void BuildEffectsScene(Engine& engine);
void BuildGadgetsScene(Engine& engine);
void BuildMotionScene(Engine& engine);

}  // namespace arhome::sim
