#pragma once
// The simulator's start scene: the glasses rig, the home content with the light
// controller, a row of movie posters in front of the wearer, a hover model, the
// room's video screen and, to the right, a stand-alone gaze switch.

#include <vector>

#include "sim/home_scene.h"

namespace arhome::sim {

inline constexpr const char* kStartSceneName = "ARHome";

struct StartScene {
  HomeScene home;
  std::vector<Ref<GameObject>> posters;  // "videoclip1", "videoclip2", "videoclip3"
  Ref<GameObject> hoverModel;
  Ref<VideoPlayer> roomScreen;
};

// Builds the start scene's objects; call while the engine loads a scene.
StartScene BuildStartScene(Engine& engine);
// Registers the start scene alone; `out`, when given, receives the scene's handles at each load.
void RegisterStartScene(Engine& engine, StartScene* out = nullptr);

// Where the wearer stands and looks at the start.
inline constexpr Vec3 kHeadStart{0, 1.6f, 0};

}  // namespace arhome::sim
