#pragma once
// The scenes arhome-sim can run, by name. A component family's scene is one file
// under sim/ that builds it (as start_scene.cpp builds the start scene) and one
// entry in the table in scenes.cpp; `--scene NAME` and a script's "scene" field then
// choose it.

#include <span>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace arhome::sim {

struct SimScene {
  std::string_view name;
  void (*build)(Engine&);  // builds the scene's objects while the engine loads it
};

// Every scene, the start scene first.
std::span<const SimScene> SimScenes();
// The scene called `name`, or none.
const SimScene* FindSimScene(std::string_view name);
// "ARHome, ...": the names, in the table's order, for messages.
std::string SimSceneNames();
// Registers every scene with the engine in the table's order, so that a scene may
// load another by name; the start scene gets build index 0.
void RegisterSimScenes(Engine& engine);

}  // namespace arhome::sim
