/*
 * Pairs scene names with the functions that build them in one constant table, and answers lookup,
 * listing and registration from it. A build function runs only when it is called through its
 * entry, so reading the table creates no objects. Registration walks the table from the top, so
 * moving an entry changes the order in which the engine receives the scenes, and the start scene
 * has to stay first.
 */
#include "sim/scenes.h"

#include <algorithm>

#include "sim/scenes/companion_scenes.h"
#include "sim/scenes/desk_scenes.h"
#include "sim/scenes/grab_scene.h"
#include "sim/scenes/hover_scenes.h"
#include "sim/scenes/panel_scenes.h"
#include "sim/scenes/room_scenes.h"
#include "sim/scenes/showcase_scenes.h"
#include "sim/scenes/widget_scenes.h"
#include "sim/start_scene.h"

namespace arhome::sim {

namespace {

// ---------------------------------------------------------------- the scenes
const SimScene kScenes[] = {
    {kStartSceneName, [](Engine& e) { BuildStartScene(e); }},
    {kRoomSceneName, BuildRoomScene},
    {kRoomSearchSceneName, BuildRoomSearchScene},
    {kRoomVideoSceneName, BuildRoomVideoScene},
    {kScrollerSceneName, BuildScrollerScene},
    {kTouchpadSceneName, BuildTouchpadScene},
    {kClockSceneName, BuildClockScene},
    {kNodSceneName, BuildNodScene},
    {kCompanionSceneName, BuildCompanionScene},
    {kFireworksSceneName, BuildFireworksScene},
    {kFireworksFixSceneName, BuildFireworksFixScene},
    {kGrabSceneName, BuildGrabScene},
    {kPanelsSceneName, BuildPanelsScene},
    {kSearchSceneName, BuildSearchScene},
    {kTilesSceneName, BuildTilesScene},
    {kGridSceneName, BuildGridScene},
    {kLayoutSceneName, BuildLayoutScene},
    {kEffectsSceneName, BuildEffectsScene},
    {kGadgetsSceneName, BuildGadgetsScene},
    {kMotionSceneName, BuildMotionScene},
    {kHoverButtonsSceneName, BuildHoverButtonsScene},
    {kCardsSceneName, BuildCardsScene},
    {kViewsSceneName, BuildViewsScene},
};

}  // namespace

// The span views the static table, so it and the pointers from FindSimScene stay valid while the
// program runs.
std::span<const SimScene> SimScenes() { return kScenes; }

const SimScene* FindSimScene(std::string_view name) {
  // The match is exact, including case; if two entries shared a name, the first would be found.
  auto it = std::find_if(std::begin(kScenes), std::end(kScenes), [name](const SimScene& s) { return s.name == name; });
  return it == std::end(kScenes) ? nullptr : &*it;
}

std::string SimSceneNames() {
  std::string names;
  // The separator is empty only while names is, so the list neither starts nor ends with a comma.
  for (const SimScene& s : kScenes) names += (names.empty() ? "" : ", ") + std::string(s.name);
  return names;
}

void RegisterSimScenes(Engine& engine) {
  for (const SimScene& s : kScenes) engine.RegisterScene(std::string(s.name), s.build);
}

}  // namespace arhome::sim
