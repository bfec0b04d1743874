#pragma once
// What the simulator's "inspect" action prints about a scene object: one line with
// what its components show (colours, sizes, alpha, counts, cells, gradients), or
// its place and turn when it has nothing else to show.

#include <string>

#include "platform/core/gameobject.h"

namespace arhome::sim {

std::string Describe(const GameObject& o);

}  // namespace arhome::sim
