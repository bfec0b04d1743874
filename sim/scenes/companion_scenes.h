#pragma once
// The scenes of the nod gestures, the companions and the fireworks, each with the
// watches its scripts show:
//
// - "Nods": a nod detector on the head camera with a listener that counts the nods,
//   and a yes-or-no message box 2 m ahead, 10 degrees below the eyes.
// - "Companions": the dragon that trails a point beside the wearer while it looks at
//   the head and roars when clicked, the dragon that flies to the open right hand, and
//   the figure that mirrors the wearer, counts squats and jumps and answers nods.
// - "Fireworks": the show on the music's audio source, its launch point, light and
//   animator; a script's "play" action chooses the music.
// - "FireworksFix": the same stage with the show that has a template for each size
//   and copies that live 5 s.

#include "platform/core/engine.h"

namespace arhome::sim {

inline constexpr const char* kNodSceneName = "Nods";
inline constexpr const char* kCompanionSceneName = "Companions";
inline constexpr const char* kFireworksSceneName = "Fireworks";
inline constexpr const char* kFireworksFixSceneName = "FireworksFix";

void BuildNodScene(Engine& engine);
void BuildCompanionScene(Engine& engine);
void BuildFireworksScene(Engine& engine);
void BuildFireworksFixScene(Engine& engine);

}  // namespace arhome::sim
