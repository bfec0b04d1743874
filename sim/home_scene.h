#pragma once
// The home scene's content as the scene would author it: the configuration loader,
// the light controller with its control panel, the reference-picture visuals,
// parents, big-desk content, music and movie player the director switches, the hand
// hint and direction hint of the open-hand placement, and the placed content with
// the two light-sensing areas and their light sliders.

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

  // Open-hand placement: the hand hint (under the tracked-hand image, so it goes with
  // it), the direction hint and its floor target, and everything placed, hidden
  // until a hold places it.
  Ref<Image> trackedhadimage, handimgae;
  Ref<GameObject> directionintuduce, target;
  Ref<GameObject> allcontent;

  // The light slider, inside the placed content: two light-sensing areas (box
  // colliders 0.3 x 0.3 m, facing the wearer) and the two sliders beside them.
  Ref<GameObject> Lightsensingarea, Lightsensingarea2;
  Ref<Slider> lightsilider1;
  Ref<Text> TEXT8;
};

// Where the light-sensing areas stand inside the placed content (local positions):
// to the left of the wearer's view, clear of the start scene's posters.
inline constexpr Vec3 kLightSensingAreaAt{-1.5f, 1.4f, 0};
inline constexpr Vec3 kLightSensingArea2At{-1.5f, 1.0f, 0};

// Builds the content under a root object "Home"; call while a scene is being built.
// The panel's work-mode toggle starts on, so the per-frame work-state line stays quiet.
HomeScene BuildHomeScene(Engine& engine);

}  // namespace arhome::sim
