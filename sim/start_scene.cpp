/*
 * Builds the start scene in code and registers it with the engine under its name. The rig and the
 * home content come first, because the posters take their clips and light controller from the home
 * scene. The posters also share one video player, the room screen, so that is created before them.
 * The handles gathered on the way are returned to the caller, or copied out at each load when the
 * scene is registered.
 */
#include "sim/start_scene.h"

#include "platform/physics/physics.h"
#include "platform/xr/driver/driver.h"
#include "sim/gaze_switch.h"
#include "widgets/hover_poster.h"

namespace arhome::sim {

namespace {

GameObject& Child(Engine& e, GameObject& parent, const std::string& name, Vec3 localPosition = Vec3(0)) {
  GameObject& o = e.CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition(localPosition);
  return o;
}

// Places one poster at `x` along the row; height and distance come from the row itself. The clip
// is the poster's own, while `screen` and `lights` are the same for the whole row.
GameObject& Poster(Engine& e, GameObject& row, const std::string& name, float x, const std::shared_ptr<VideoClip>& clip,
                   const Ref<VideoPlayer>& screen, const Ref<home::HueController>& lights) {
  GameObject& o = Child(e, row, name, {x, 0, 0});
  auto& collider = o.AddComponent<BoxCollider>();
  collider.size = {0.5f, 0.7f, 0.05f};
  o.AddComponent<AudioSource>();
  GameObject& model = Child(e, o, "PosterModel");
  // The row stands at z 2 and the wearer at z 0, so a negative z is towards the wearer: this
  // object sits at 1.95.
  GameObject& display = Child(e, o, "DisplayModel", {0, 0, -0.05f});
  display.transform().SetLocalScale(Vec3(0.2f));
  GameObject& caption = Child(e, o, "Caption", {0, -0.45f, 0});
  auto& group = caption.AddComponent<CanvasGroup>();
  group.alpha = 0.7f;
  auto& title = caption.AddComponent<Text>();
  title.SetText(clip->name());
  title.raycastTarget = false;
  auto& poster = o.AddComponent<widgets::HoverPoster>();
  poster.mainmodel = model;
  poster.model = display;
  poster.targetScale = Vec3(0.35f);
  poster.targetmodelPos = {0, 0.1f, -0.25f};
  poster.Submodels = {Ref<GameObject>(Child(e, o, "Badge")), Ref<GameObject>(Child(e, o, "Stars"))};
  poster.canvasGroup = group;
  poster.videoClip = clip;
  poster.videoPlayer = screen;
  poster.hueController = lights;
  poster.hoversound = AudioClip::Sine("hover", 880, 0.1f);
  poster.clicksound = AudioClip::Sine("click", 1320, 0.05f);
  return o;
}

}  // namespace

StartScene BuildStartScene(Engine& e) {
  StartScene s;
  xr::Driver driver(e);
  driver.BuildRig();
  driver.SetHeadPose(kHeadStart, math::Identity());
  s.home = BuildHomeScene(e);
  // As if the wearer had last opened the weather item at the table: picture 1 brings its hue back.
  s.home.controller->lastlauchershowobj = s.home.launcher[1];

  GameObject& room = e.CreateObject("Room");
  GameObject& screenObject = Child(e, room, "RoomScreen", {0, 2.2f, 3});
  s.roomScreen = Ref<VideoPlayer>(screenObject.AddComponent<VideoPlayer>());

  GameObject& row = Child(e, room, "Posters", {0, 1.6f, 2});
  const char* names[3] = {"videoclip1", "videoclip2", "videoclip3"};
  // The posters stand at x -0.6, 0 and 0.6. Their colliders are 0.5 wide, which leaves gaps of 0.1
  // between them.
  for (int i = 0; i < 3; ++i)
    s.posters.emplace_back(Poster(e, row, names[i], -0.6f + 0.6f * static_cast<float>(i),
                                  s.home.movieClips[static_cast<std::size_t>(i)], s.roomScreen, s.home.controller));

  // With radius 0.25 its left edge is at x 1.05, clear of the last poster's collider, which ends
  // at 0.85.
  GameObject& globe = Child(e, room, "HoverModel", {1.3f, 1.6f, 2});
  globe.AddComponent<SphereCollider>().radius = 0.25f;
  globe.AddComponent<AudioSource>();
  auto& hover = globe.AddComponent<widgets::HoverBasic>();
  hover.mainmodel = Child(e, globe, "Model");
  hover.box = Child(e, globe, "Box");
  hover.hoversound = AudioClip::Sine("hover", 660, 0.1f);
  s.hoverModel = globe;
  BuildGazeSwitch(e, room);
  return s;
}

// The loader keeps the raw `out` pointer, so its target must live for as long as the scene can be
// loaded. A reload overwrites the handles of the load before.
void RegisterStartScene(Engine& engine, StartScene* out) {
  engine.RegisterScene(kStartSceneName, [out](Engine& e) {
    StartScene s = BuildStartScene(e);
    if (out) *out = std::move(s);
  });
}

}  // namespace arhome::sim
