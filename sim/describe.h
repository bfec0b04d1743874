#pragma once
// Everything a scene object shows, as one watch line's text (a script's `watch` of an
// object with no "what"): what its components show (sizes, colours, alpha, layout
// counts, docking cells, gradients, hover states, sounds), or its place and turn when
// it has nothing else to show.

#include <string>

#include "platform/core/gameobject.h"

namespace arhome::sim {

std::string Describe(const GameObject& o);

}  // namespace arhome::sim
