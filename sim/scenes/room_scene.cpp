// The "Room" and "RoomSearch" scenes: head following and re-centring, the room's
// atmosphere switches and the anchored room, on the home content.

#include <algorithm>
#include <functional>
#include <string>

#include "home/room/head_follow.h"
#include "home/room/moverotateroom.h"
#include "home/room/reload_search_scene.h"
#include "home/room/resetall_fix.h"
#include "home/room/room_switch.h"
#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "platform/xr/driver/driver.h"
#include "sim/home_scene.h"
#include "sim/scenes/room_scene_support.h"
#include "sim/scenes/room_scenes.h"
#include "sim/start_scene.h"
#include "sim/watch.h"

namespace arhome::sim {

namespace {

// Something the pointer can hit: a box of `size` around the object.
void Hittable(GameObject& o, Vec3 size) { o.AddComponent<BoxCollider>().size = size; }

// Writes the object's own active flag, its position under its parent and its x scale alone, which
// is enough because both layouts are scaled evenly. Four decimals are needed: Alldesign starts at
// 0.001, which two decimals would print as 0.00.
std::string Layout(const GameObject& o) {
  const Transform& t = o.transform();
  return watch::Shown(o) + " at " + fmt::Vector(t.localPosition()) + ", scale " + fmt::Fixed(t.localScale().x, 4);
}

// ---------------------------------------------------------------- head following and re-centring

void HeadContent(Engine& e, Watchlist& watches, bool search) {
  // The centre has no parent, and both layouts hang under it, so they are carried along when it
  // moves. Their watches print local positions, so a move of the centre shows in the HeadCenter
  // line and not in theirs.
  GameObject& center = Object(e, "HeadCenter", kHeadStart);
  GameObject& first = e.CreateObject("Alldesign", &center.transform());
  first.transform().SetLocalScale(Vec3(0.001f));
  e.CreateObject("DeskWidgets", &first.transform());
  // The second layout starts 2.5 ahead of the centre, at scale zero and inactive, while the first
  // sits at the centre, active. The two lines therefore open as "shown" with scale 0.0010 and
  // "hidden" with scale 0.0000.
  GameObject& second = e.CreateObject("Alldesign2", &center.transform());
  second.transform().SetLocalPosition({0, 0, 2.5f});
  second.transform().SetLocalScale(Vec3(0));
  e.CreateObject("WallWidgets", &second.transform());
  second.SetActive(false);

  e.CreateObject("HeadFollow").AddComponent<home::head_follow>().HeadCenter = center;
  if (search) {
    e.CreateObject("SearchReload").AddComponent<home::ReloadSearchScene>();
  } else {
    // Both the re-centring object and the "swap sound" watch exist in the Room scene alone;
    // RoomSearch has no such line.
    GameObject& o = e.CreateObject("Recentre");
    Ref<AudioSource> sound(o.AddComponent<AudioSource>());
    auto& reset = o.AddComponent<home::ResetallFix>();
    reset.HeadCenter = center;
    reset.Alldesign = first;
    reset.Alldesign2 = second;
    reset.Swapsound = AudioClip::Sine("swap", 520, 0.3f);
    watches.Add("swap sound",
                [sound] { return sound ? std::to_string(sound->plays().size()) + " plays" : std::string("gone"); });
  }
  // Watches are evaluated after this function has returned, so each captures its own Ref by value
  // and tests it first. A destroyed object then reads "gone" instead of being dereferenced.
  watches.Add("HeadCenter", [c = Ref<GameObject>(center)] { return c ? watch::Pose(c->transform()) : "gone"; });
  watches.Add("Alldesign", [o = Ref<GameObject>(first)] { return o ? Layout(*o) : "gone"; });
  watches.Add("Alldesign2", [o = Ref<GameObject>(second)] { return o ? Layout(*o) : "gone"; });
  WatchHaptics(e, watches);
}

// ---------------------------------------------------------------- atmosphere

struct Atmosphere {
  // Handed from AtmosphereParts to PointerSwitches, so that the gazed switch works on the same
  // creature and video as RoomSwitch.
  Ref<GameObject> creature, video;
};

// Builds the props first and the RoomSwitch last, because the switch is wired to them by
// reference. The lights come from the home content, which has to be built before this call.
Atmosphere AtmosphereParts(Engine& e, Watchlist& watches, const Ref<home::HueController>& lights) {
  GameObject& creature = Object(e, "Atmsphere", {0, 2.6f, 4});
  Ref<Animator> flight(creature.AddComponent<Animator>());
  GameObject& video = Object(e, "RoomVideo", {0, 2.2f, 4});
  Ref<VideoPlayer> player(video.AddComponent<VideoPlayer>());
  player->clip = std::make_shared<VideoClip>("MistyForest", 40);
  player->isLooping = true;
  player->playOnAwake = true;
  // Track 0 starts silent although the clip plays on awake and loops, so a rise in the "room video
  // volume" watch comes from a switch and not from the start of the clip.
  player->SetDirectAudioVolume(0, 0);
  GameObject& rock1 = Object(e, "Rock1", {-1.5f, 0, 3.5f});
  GameObject& rock2 = Object(e, "Rock2", {1.5f, 0, 3.5f});
  GameObject& mist = Object(e, "Mist", {0, 0.2f, 3});
  // The rocks and the mist start inactive. The atmosphere watch reads Rock1 and Mist; Rock2 has no
  // text of its own there, so a change that touches Rock2 alone stays unseen.
  for (GameObject* o : {&rock1, &rock2, &mist}) o->SetActive(false);
  GameObject& frame = Object(e, "Frame", {0, 2.2f, 3.9f});
  // The frame stays active and is hidden by its alpha instead, which is why its watch prints an
  // alpha and not "shown" or "hidden".
  frame.AddComponent<CanvasGroup>().alpha = 0;

  GameObject& o = e.CreateObject("RoomSwitch");
  // This animator sits on the switch's own object and carries the "switch" flag the watch prints.
  // It is separate from the creature's animator, whose played states are counted.
  Ref<Animator> switches(o.AddComponent<Animator>());
  auto& room = o.AddComponent<home::RoomSwitch>();
  room.Atmsphere = creature;
  room.Video = video;
  room.Rock1 = rock1;
  room.Rock2 = rock2;
  room.mist = mist;
  room.frame = frame;
  room.hueController = lights;

  watches.Add("atmosphere", [switches, flight, r1 = Ref<GameObject>(rock1), m = Ref<GameObject>(mist),
                             f = Ref<CanvasGroup>(frame.GetComponent<CanvasGroup>())] {
    // One lost object blanks the whole line, since the text below dereferences all five.
    if (!switches || !flight || !r1 || !m || !f) return std::string("gone");
    // Counts the entries of that name in the whole list of played states, not just the latest one:
    // BansheeFly listed twice reads "creature flights 2".
    const auto flights = std::count(flight->playedStates.begin(), flight->playedStates.end(), "BansheeFly");
    return std::string("switch ") + fmt::Bool(switches->GetBool("switch")) + ", rocks " + watch::Shown(*r1) +
           ", mist " + watch::Shown(*m) + ", frame alpha " + watch::Number(f->alpha) + ", creature flights " +
           std::to_string(flights);
  });
  watches.Add("room video volume",
              [player] { return player ? watch::Number(player->GetDirectAudioVolume(0)) : "gone"; });
  watches.Add("light fields", [lights] {
    return lights ? "hue " + std::to_string(lights->hue) + ", saturation " + std::to_string(lights->saturation) +
                        ", brightness " + std::to_string(lights->brightness)
                  : std::string("gone");
  });
  return {Ref<GameObject>(creature), Ref<GameObject>(video)};
}

// A switch the gaze or the laser hits, with its picture just behind it.
GameObject& PictureSwitch(Engine& e, const std::string& name, Vec3 at, Ref<GameObject>& picture) {
  // Returns the switch and hands its picture back through `picture`. The two are separate root
  // objects, so scaling the picture leaves the box that is hit at its size. A switch at z 1.5 gets
  // its picture at z 1.55, and the picture is no raycast target, so it cannot take the hit meant
  // for the box.
  GameObject& o = Object(e, name, at);
  Hittable(o, {0.3f, 0.3f, 0.05f});
  GameObject& p = Object(e, name + "Picture", at + Vec3(0, 0, 0.05f));
  p.transform().SetLocalScale(Vec3(0.3f));
  p.AddComponent<Image>().raycastTarget = false;
  picture = Ref<GameObject>(p);
  return o;
}

// Expects a picture with an Image, as PictureSwitch makes it; just a lost picture is handled.
// `clicked` is the switch's own flag, so "on" can be compared with the scale and colour the
// picture really has.
std::string PictureText(const Ref<GameObject>& p, bool clicked) {
  if (!p) return "gone";
  const Image& image = *p->GetComponent<Image>();
  return std::string(clicked ? "on" : "off") + ", picture scale " + watch::Number(p->transform().localScale().x) +
         ", colour " + fmt::ColorText(image.color);
}

// Makes three switches side by side at x -0.6, -0.2 and 0.6. It needs the result of
// AtmosphereParts, since the first one acts on that creature and video.
void PointerSwitches(Engine& e, Watchlist& watches, const Atmosphere& a) {
  const Color smart{0.55f, 0.7f, 0.9f, 1}, warm{1, 0.6f, 0.2f, 1};

  Ref<GameObject> picture;
  GameObject& g = PictureSwitch(e, "RoomSwitchGaze", {-0.6f, 1.6f, 1.5f}, picture);
  // The animator goes on the switch's own object, and the watch reads its "switch" flag next to
  // Clicked, so a script can see whether the two agree.
  Ref<Animator> gazeAnimator(g.AddComponent<Animator>());
  Ref<home::RoomSwitchGaze> gaze(g.AddComponent<home::RoomSwitchGaze>());
  gaze->image = picture;
  gaze->smartcolor = smart;
  gaze->startcolor = warm;
  gaze->Atmsphere = a.creature;
  gaze->Video = a.video;
  watches.Add("gaze switch", [gaze, gazeAnimator, picture] {
    if (!gaze || !gazeAnimator) return std::string("gone");
    return PictureText(picture, gaze->Clicked) + ", switch " + fmt::Bool(gazeAnimator->GetBool("switch"));
  });

  Ref<GameObject> basicPicture;
  // basicPicture is filled in during this call, so it may be read from the next statement on, not
  // before.
  Ref<home::RoomBasicGaze> basic(
      PictureSwitch(e, "RoomBasicGaze", {-0.2f, 1.6f, 1.5f}, basicPicture).AddComponent<home::RoomBasicGaze>());
  basic->image = basicPicture;
  basic->startcolor = warm;
  watches.Add("basic gaze switch",
              [basic, basicPicture] { return basic ? PictureText(basicPicture, basic->Clicked) : "gone"; });

  // The box belongs to the parent, while the lantern and the animator's rig are children. The
  // lantern can change its scale without changing the area that the pointer hits.
  GameObject& v1 = Object(e, "RoomSwitchV1", {0.6f, 1.6f, 1.5f});
  Hittable(v1, {0.3f, 0.3f, 0.3f});
  Ref<AudioSource> sound(v1.AddComponent<AudioSource>());
  GameObject& lantern = e.CreateObject("Lantern", &v1.transform());
  lantern.transform().SetLocalScale(Vec3(0.2f));
  GameObject& rig = e.CreateObject("LanternRig", &v1.transform());
  // The flag read from this animator is "switch2", not the "switch" of the other switches; the
  // name must match exactly for the watch to show it.
  Ref<Animator> lanternAnimator(rig.AddComponent<Animator>());
  auto& model = v1.AddComponent<home::RoomSwitchV1>();
  model.mainmodel = lantern;
  model.Ani_model = rig;
  model.hoversound = AudioClip::Sine("lantern-hover", 700, 0.1f);
  watches.Add("lantern", [l = Ref<GameObject>(lantern), lanternAnimator, sound] {
    if (!l || !lanternAnimator || !sound) return std::string("gone");
    return "scale " + watch::Number(l->transform().localScale().x) + ", switch2 " +
           fmt::Bool(lanternAnimator->GetBool("switch2")) + ", hover sounds " + std::to_string(sound->plays().size());
  });
}

// ---------------------------------------------------------------- anchored room

const char* KindName(xr::AnchorRequest::Kind k) {
  switch (k) {
    case xr::AnchorRequest::Kind::Save:
      return "save";
    case xr::AnchorRequest::Kind::Erase:
      return "erase";
    case xr::AnchorRequest::Kind::Destroy:
      return "destroy";
    case xr::AnchorRequest::Kind::Remap:
      return "remap";
  }
  // Reached just for a value without a case above. Leaving out a default label lets a compiler
  // that checks enum switches report a Kind that was added but not named here.
  return "?";
}

void AnchoredRoom(Engine& e, Watchlist& watches) {
  // The parent stands at the origin, so the virtual room's local and world positions both start at
  // (0, 0, 3). The mover is given the child, not this parent.
  GameObject& parent = Object(e, "RoomParent", {0, 0, 0});
  GameObject& room = Object(e, "VirtualRoom", {0, 0, 3}, &parent.transform());

  GameObject& a = Object(e, "AnchoredRoom", {0, -0.5f, 3});
  Hittable(a, {1, 0.2f, 1});
  a.AddComponent<xr::WorldAnchor>();
  auto& marker = e.CreateObject("AnchorMarker", &a.transform()).AddComponent<MeshRenderer>();
  // The marker gets a material of its own, so a colour set on it does not spread to other
  // renderers.
  marker.sharedMaterial = std::make_shared<Material>();
  marker.sharedMaterial->color = {0.5f, 0.5f, 0.5f, 1};
  Ref<Renderer> markerRef(marker);

  GameObject& canvas = Object(e, "AnchorCanvas", {0, 1.2f, 1.2f});
  Ref<Text> uuid(e.CreateObject("AnchorUUID", &canvas.transform()).AddComponent<Text>());
  Ref<Text> state(e.CreateObject("AnchorState", &canvas.transform()).AddComponent<Text>());
  uuid->raycastTarget = false;
  state->raycastTarget = false;
  // An inactive canvas still keeps its texts, so the watch can print the mapping state while
  // nothing is displayed.
  canvas.SetActive(false);
  GameObject& modePanel = Object(e, "MoveRotatePanel", {0, 1.0f, 1.2f});
  GameObject& savePanel = Object(e, "SavePanel", {0, 0.85f, 1.2f});
  modePanel.SetActive(false);
  savePanel.SetActive(false);

  // The mover is made before the buttons because each operation captures a Ref to it. The
  // operations test that Ref, so a click after the mover is destroyed does nothing.
  auto& mover = a.AddComponent<home::moverotateroom>();
  Ref<home::moverotateroom> m(mover);
  // A panel button: its face, a box the laser hits, and the operation it is bound to.
  auto button = [&e](GameObject& panel, const std::string& name, float x, std::function<void()> op) {
    // Object takes a world position, so the panel's own position is added to the offset:
    // MoveButton, at x -0.3 on a panel at (0, 1.0, 1.2), lands at (-0.3, 1.0, 1.2). The offset
    // runs along the world's x axis, which suits these unturned panels.
    GameObject& o = Object(e, name, panel.transform().position() + Vec3(x, 0, 0), &panel.transform());
    o.AddComponent<Image>().raycastTarget = false;
    Hittable(o, {0.15f, 0.08f, 0.02f});
    auto& b = o.AddComponent<Button>();
    b.onClick.Subscribe(std::move(op));
    return Ref<Button>(b);
  };
  mover.key = "living-room";
  mover.canvas = canvas;
  mover.moverotatepanel = modePanel;
  mover.savepanel = savePanel;
  mover.anchorUUID = uuid;
  mover.anchorState = state;
  mover.movebutton = button(modePanel, "MoveButton", -0.3f, [m] {
    if (m) m->Startmove();
  });
  mover.moveupdownbutton = button(modePanel, "MoveUpDownButton", -0.1f, [m] {
    if (m) m->Startmoveupdown();
  });
  mover.rotatebutton = button(modePanel, "RotateButton", 0.1f, [m] {
    if (m) m->startrotate();
  });
  // The returned Ref can be dropped: the button lives on its object under the panel. The mode
  // buttons and RemapButton are kept because the mover has fields for them.
  button(modePanel, "DoneButton", 0.3f, [m] {
    if (m) m->closemoverotatepanel();
  });
  button(savePanel, "SaveButton", -0.3f, [m] {
    if (m) m->Save();
  });
  button(savePanel, "EraseButton", -0.1f, [m] {
    if (m) m->Erase();
  });
  button(savePanel, "DestroyButton", 0.1f, [m] {
    if (m) m->Destory();
  });
  mover.remapBtn = button(savePanel, "RemapButton", 0.3f, [m] {
    if (m) m->Remap();
  });
  mover.room = room;

  watches.Add("virtual room", [r = Ref<GameObject>(room)] { return r ? watch::Pose(r->transform()) : "gone"; });
  watches.Add("anchored room", [m, markerRef, state, mp = Ref<GameObject>(modePanel), sp = Ref<GameObject>(savePanel)] {
    if (!m || !state || !mp || !sp) return std::string("gone");
    // The first flag that is set wins, so move and rotate both set would read "move".
    const char* mode = m->ismove ? "move" : m->ismoveupdown ? "move up/down" : m->isrotate ? "rotate" : "none";
    const auto material = m->material();
    return std::string("mode ") + mode + ", mode panel " + watch::Shown(*mp) + ", save panel " + watch::Shown(*sp) +
           ", marker " + (material ? fmt::ColorText(material->color) : std::string("without material")) +
           ", mapping \"" + state->text + "\"" + (m->worldAnchor() ? "" : ", no anchor");
  });
  watches.Add("mode buttons", [m] {
    if (!m) return std::string("gone");
    auto face = [](const Ref<Button>& b) {
      // Compares the colour exactly with kChosen. Another colour, even a nearly equal one, reads
      // "white", and a button without an image reads "none".
      const Image* i = b ? b->image() : nullptr;
      return i ? (i->color == home::moverotateroom::kChosen ? "blue" : "white") : "none";
    };
    return std::string("move ") + face(m->movebutton) + ", up/down " + face(m->moveupdownbutton) + ", rotate " +
           face(m->rotatebutton);
  });
  // Captures the engine by reference and asks a new Driver at each evaluation, so requests made
  // later are included. A granted save and then a refused erase read "save granted, erase
  // refused".
  watches.Add("anchor requests", [&e] {
    xr::Driver d(e);
    std::string text;
    for (const auto& r : d.anchorRequests())
      text += (text.empty() ? "" : ", ") + std::string(KindName(r.kind)) + (r.answer ? " granted" : " refused");
    const auto& guide = d.mappingQualityGuide();
    // isRemapping is consulted just when the guide has an anchor; without one the guide reads
    // "off", whatever that flag says.
    return (text.empty() ? "none" : text) + "; mapping guide " +
           (guide.anchor ? std::string(guide.isRemapping ? "remapping the room's anchor" : "on the room's anchor")
                         : std::string("off"));
  });
}

// The order matters: the wearer's rig comes first, the home content supplies the controller for
// the atmosphere, and the atmosphere supplies the parts for the pointer switches. `search` changes
// nothing but HeadContent.
void BuildRoom(Engine& e, bool search) {
  PlaceWearer(e);
  Watchlist& watches = e.Service<Watchlist>();
  HomeScene home = BuildHomeScene(e);
  HeadContent(e, watches, search);
  const Atmosphere a = AtmosphereParts(e, watches, home.controller);
  PointerSwitches(e, watches, a);
  AnchoredRoom(e, watches);
}

}  // namespace

void BuildRoomScene(Engine& engine) { BuildRoom(engine, false); }
void BuildRoomSearchScene(Engine& engine) { BuildRoom(engine, true); }

}  // namespace arhome::sim
