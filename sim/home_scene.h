#pragma once
// The home scene's content as the scene would author it: the configuration loader,
// the light controller with its control panel, and the reference-picture visuals,
// parents, big-desk content, music and movie player the director switches.

#include <array>
#include <memory>
#include <vector>

#include "home/houseoffsetconfig.h"
#include "home/hue_controller.h"
#include "platform/core/engine.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"

namespace arhome::sim {

struct HomeScene {
  Ref<home::HouseoffsetconfigLoader> loader;
  Ref<home::HueController> controller;

  // Control panel.
  Ref<Text> huevalue, huevalue2, huevalue3, TEXT9;
  Ref<InputField> brigeipinput, developerKeyinput, lightidinput;
  Ref<Button> setcolor, reset, workoffchoseplay1, workoffchoseplay2, workoffchoseplay3, closeedege;
  Ref<Button> tohandmodebtn, tocontrollermodebtn;
  Ref<Toggle> workmodechange;
  Ref<Slider> lightsilider2;
  Ref<GameObject> custompanel, romeedge;

  // Reference-picture content.
  std::array<Ref<GameObject>, 2> visualmarkers2;
  std::array<Ref<GameObject>, 3> visualmarkers3;
  std::array<Ref<GameObject>, 6> marker_insects;
  Ref<GameObject> visualmakerwork, visualmakerhome, marker_insects_root, rotatemarker6;
  Ref<GameObject> workonparant, workoffparant, workofffirst, workoffsecond, workoffthird;
  std::array<Ref<GameObject>, 3> launcher, sns;
  Ref<AudioSource> sencebgm;
  Ref<VideoPlayer> movidevideoplayer;
  // The clips named as the director and the posters expect them.
  std::array<std::shared_ptr<VideoClip>, 3> movieClips;
};

// Builds the content under a root object "Home"; call while a scene is being built.
// The panel's work-mode toggle starts on, so the per-frame work-state line stays quiet.
HomeScene BuildHomeScene(Engine& engine);

}  // namespace arhome::sim
