// The "Panels" and "Search" scenes: the panel tiles with the table icons that set the
// lights, and the search bar with its result cards.

#include "sim/scenes/panel_scenes.h"

#include <string>
#include <vector>

#include "home/hue_controller.h"
#include "home/room/head_follow.h"
#include "platform/core/format.h"
#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "sim/home_scene.h"
#include "sim/scenes/room_scene_support.h"
#include "sim/start_scene.h"
#include "sim/watch.h"
#include "widgets/panels/selecters.h"
#include "widgets/search/search_bar.h"

namespace arhome::sim {

namespace {

// A tile the pointer can hit: a box the size of its scale.
GameObject& Tile(Engine& e, const std::string& name, Vec3 position, Vec3 scale) {
  GameObject& o = At(e, name, position);
  // Children inherit this scale: a child with local scale 1 on a 0.1 tile is 0.1 in the world, and
  // its local offsets shrink by the same factor.
  o.transform().SetLocalScale(scale);
  o.AddComponent<BoxCollider>();
  return o;
}

// An object with an audio source that plays `sound`.
Ref<GameObject> Speaker(Engine& e, const std::string& sound, float hz) {
  // Stands on its own instead of under the tile, so the tile's scaling and turning leave it alone.
  GameObject& o = e.CreateObject(sound + "Speaker");
  o.AddComponent<AudioSource>().clip = AudioClip::Sine(sound, hz, 0.15f);
  return Ref<GameObject>(o);
}

// Counts the plays the source has recorded. A question mark means that the speaker or its source
// is gone, which keeps that case apart from a 0 for a sound not played yet.
std::string Plays(const Ref<GameObject>& speaker) {
  const AudioSource* s = speaker ? speaker->GetComponent<AudioSource>() : nullptr;
  return s ? std::to_string(s->plays().size()) : std::string("?");
}

// A hidden panel far behind the tiles, with two hidden children.
GameObject& Panel(Engine& e, const std::string& name, Vec3 at) {
  GameObject& p = At(e, name, at);
  // The children are switched off on their own account, so activating the panel alone does not
  // reveal them. A panel is fully shown when it is active, its alpha is up and the wanted child is
  // active.
  At(e, name + "List", Vec3(0), &p.transform()).SetActive(false);
  At(e, name + "Card", Vec3(0), &p.transform()).SetActive(false);
  p.AddComponent<CanvasGroup>().alpha = 0;
  p.SetActive(false);
  return p;
}

std::string PanelText(const Ref<GameObject>& p) {
  if (!p) return "gone";
  const CanvasGroup* g = p->GetComponent<CanvasGroup>();
  std::string children;
  // One sign per child in child order: for an object made by Panel, "[+-]" means that the List is
  // active and the Card is not. It reads activeSelf, so a child can show + while the panel itself
  // is hidden.
  for (const Transform* c : p->transform().children()) children += c->gameObject().activeSelf() ? "+" : "-";
  return watch::Shown(*p) + " [" + children + "], alpha " + watch::Number(g ? g->alpha : 0);
}

// Reads x alone, which is enough for tiles and icons scaled evenly; Scales below gives the three
// axes for shapes that may stretch.
std::string Scale(const Transform& t) { return fmt::Fixed(t.localScale().x, 3); }
std::string Scales(const Transform& t) {
  const Vec3 s = t.localScale();
  return "(" + fmt::Fixed(s.x, 3) + ", " + fmt::Fixed(s.y, 3) + ", " + fmt::Fixed(s.z, 3) + ")";
}

// ---------------------------------------------------------------- Panels

// Where the tiles stand: two rows 1.5 m ahead of the wearer, 0.3 m apart.
Vec3 Slot(int column, int row) { return {-0.6f + 0.3f * static_cast<float>(column), row == 0 ? 1.75f : 1.45f, 1.5f}; }

void ContactTile(Engine& e, Watchlist& watches, const std::vector<Ref<GameObject>>& otherPanels) {
  GameObject& o = Tile(e, "ContactTile", Slot(0, 0), Vec3(0.06f));
  At(e, "ContactFrame", Vec3(0), &o.transform());
  GameObject& card = At(e, "ContactCard", Vec3(0), &o.transform());
  auto& c = o.AddComponent<widgets::SelecterContact>();
  c.Speaker = Speaker(e, "contact-click", 1200);
  c.Speaker2 = Speaker(e, "contact-hover", 880);
  GameObject& panel = Panel(e, "ContactPanel", {0, 1.6f, 4});
  c.A00 = panel;
  c.canvasGroup = Ref<CanvasGroup>(panel.GetComponent<CanvasGroup>());
  // Copies the list as it is now, so the panels must be in it before this function is called; ones
  // added later would not be seen.
  c.gameObjectList = otherPanels;
  watches.Add("contact tile",
              [t = Ref<GameObject>(o), k = Ref<GameObject>(card), click = c.Speaker, hover = c.Speaker2] {
                if (!t || !k) return std::string("gone");
                // The card's turn is its local yaw, so a turn of the tile itself does not count.
                return "scale " + Scale(t->transform()) + ", card turned " +
                       watch::Number(math::DeltaAngle(0, k->transform().localEulerAngles().y)) + ", sounds: hover " +
                       Plays(hover) + ", click " + Plays(click);
              });
  watches.Add("contact panel", [p = Ref<GameObject>(panel)] { return PanelText(p); });
}

void HomeBackgrounds(Engine& e, Watchlist& watches) {
  GameObject& model = Tile(e, "HomeBGModel", Slot(1, 0), Vec3(0.1f));
  GameObject& lamp = At(e, "LampModel", Vec3(0), &model.transform());
  // Starts at zero size, thus invisible though active; the watch prints its three scale values so
  // that growth shows.
  lamp.transform().SetLocalScale(Vec3(0));
  auto& m = model.AddComponent<widgets::SelecterHomeBG>();
  m.index = 1;
  // Repeats the scale given to Tile above. The two must be changed together, or the tile would
  // stand at one size and have another as its resting size.
  m.oriScale = Vec3(0.1f);
  m.hoverScale = Vec3(0.12f);
  m.Speaker = Speaker(e, "home-hover", 660);
  watches.Add("home model tile", [t = Ref<GameObject>(model), l = Ref<GameObject>(lamp)] {
    return t && l ? "scale " + Scale(t->transform()) + ", model " + Scales(l->transform()) : std::string("gone");
  });

  GameObject& wiggle = Tile(e, "HomeBGWiggle", Slot(2, 0), Vec3(0.1f));
  // The same component as on the model tile, but with index 0 and no child object, so the watch
  // follows the tile's own tilt about z instead of a model's scale.
  auto& w = wiggle.AddComponent<widgets::SelecterHomeBG>();
  w.index = 0;
  w.oriScale = Vec3(0.1f);
  w.hoverScale = Vec3(0.11f);
  w.Speaker = Speaker(e, "wiggle-hover", 700);
  watches.Add("wiggle tile", [t = Ref<GameObject>(wiggle)] {
    return t ? "scale " + Scale(t->transform()) + ", tilt " +
                   watch::Number(math::DeltaAngle(0, t->transform().localEulerAngles().z))
             : std::string("gone");
  });
}

void LightTile(Engine& e, Watchlist& watches) {
  GameObject& o = Tile(e, "LightTile", Slot(3, 0), Vec3(0.1f));
  GameObject& glow = At(e, "LightGlow", Vec3(0), &o.transform());
  // Hidden by its active flag, while the card below is hidden by its alpha; the watch therefore
  // reports the two in different terms.
  glow.SetActive(false);
  auto& l = o.AddComponent<widgets::SelecterLight>();
  l.Speaker = Speaker(e, "light-click", 1000);
  l.Speaker2 = Speaker(e, "light-hover", 760);
  // Not a child of the tile, so the tile's 0.1 scale does not shrink it.
  GameObject& card = At(e, "LightCard", {0.3f, 2.1f, 3});
  l.canvasGroup = Ref<CanvasGroup>(card.AddComponent<CanvasGroup>());
  l.canvasGroup->alpha = 0;
  watches.Add("light tile", [g = Ref<GameObject>(glow), c = l.canvasGroup, hover = l.Speaker2] {
    return g && c ? "glow " + watch::Shown(*g) + ", card alpha " + watch::Number(c->alpha) + ", hover sounds " +
                        Plays(hover)
                  : std::string("gone");
  });
}

void MarkerButton(Engine& e, Watchlist& watches) {
  GameObject& o = Tile(e, "MarkerButton", Slot(4, 0), Vec3(0.1f));
  auto& m = o.AddComponent<widgets::SelecterMarker>();
  m.Speaker = Speaker(e, "marker-click", 990);
  const char* rooms[] = {"Living room", "Bedroom", "Kitchen"};
  // Fills three lists in step, so index i means the same room in tatleSecen, tatleButton and Text.
  // A new room needs an entry in each, and a higher loop bound.
  for (int i = 0; i < 3; ++i) {
    GameObject& scene = At(e, std::string("MarkerScene") + std::to_string(i), {0, 1, 4});
    GameObject& button = At(e, std::string("MarkerSceneButton") + std::to_string(i), {0, 0.8f, 4});
    // Scene 0 and its button start shown, which matches the first room's name given to the title
    // below.
    scene.SetActive(i == 0);
    button.SetActive(i == 0);
    m.tatleSecen.emplace_back(scene);
    m.tatleButton.emplace_back(button);
    m.Text.emplace_back(rooms[i]);
  }
  auto& title = At(e, "MarkerTitle", {0.6f, 2, 1.5f}).AddComponent<Text>();
  title.text = rooms[0];
  // Keeps the label from taking the pointer's hits; it hangs 0.25 above the marker's own tile,
  // which stands at (0.6, 1.75, 1.5).
  title.raycastTarget = false;
  m.titleLabel = Ref<Text>(title);
  watches.Add("marker", [r = Ref<widgets::SelecterMarker>(m)] {
    if (!r || !r->titleLabel) return std::string("gone");
    std::string shown;
    // Lists each active scene, so two shown at once would read "0, 1" instead of hiding the
    // overlap.
    for (std::size_t i = 0; i < r->tatleSecen.size(); ++i)
      if (r->tatleSecen[i] && r->tatleSecen[i]->activeSelf()) shown += (shown.empty() ? "" : ", ") + std::to_string(i);
    return "scene " + shown + " shown, title \"" + r->titleLabel->text + "\"";
  });
}

// The work-window selecter of window `index` on `tile`, growing from 0.1 to 0.12 on hover
// with its own sound, and the frame image it tints.
widgets::SelecterWorkWindows& WorkWindow(Engine& e, GameObject& tile, int index, const std::string& sound, float hz,
                                         const std::string& frameName, Vec3 framePosition) {
  auto& selecter = tile.AddComponent<widgets::SelecterWorkWindows>();
  selecter.index = index;
  // Equals the 0.1 scale that both callers give their tile; a tile of another size would need its
  // own values here.
  selecter.oriScale = Vec3(0.1f);
  selecter.hoverScale = Vec3(0.12f);
  selecter.Speaker = Speaker(e, sound, hz);
  // The frame is an object of its own, so the tile's growth on hover does not scale it. Callers
  // pass the tile's x and y with z 1.6, which is 0.1 behind the tile: Slot(0, 1) is (-0.6, 1.45,
  // 1.5) and its frame is at (-0.6, 1.45, 1.6). Moving a slot means moving its frame too.
  auto& frame = At(e, frameName, framePosition).AddComponent<Image>();
  frame.raycastTarget = false;
  selecter.image = Ref<Image>(frame);
  return selecter;
}

void WorkWindows(Engine& e, Watchlist& watches) {
  GameObject& v = Tile(e, "WorkVideo", Slot(0, 1), Vec3(0.1f));
  GameObject& screen = At(e, "WorkScreen", Vec3(0), &v.transform());
  screen.transform().SetLocalScale(Vec3(0));
  // Held as a Ref so that the watch below can test the player apart from the screen object it sits
  // on.
  Ref<VideoPlayer> player(screen.AddComponent<VideoPlayer>());
  player->clip = std::make_shared<VideoClip>("DeskTour", 20);
  // The returned selecter is needed for its image, whose colour the watch prints. The pop-up
  // further down ignores the return value, as its watch reads the window alone.
  auto& video = WorkWindow(e, v, 1, "work-hover", 620, "WorkVideoFrame", {-0.6f, 1.45f, 1.6f});
  watches.Add("work video", [t = Ref<GameObject>(v), s = Ref<GameObject>(screen), player, i = video.image] {
    if (!t || !s || !player || !i) return std::string("gone");
    return "scale " + Scale(t->transform()) + ", screen " + Scales(s->transform()) + ", frame " +
           fmt::ColorText(i->color) + ", video " +
           (player->isPlaying()  ? "playing"
            : player->isPaused() ? "paused"
                                 : "stopped");
  });

  GameObject& p = Tile(e, "WorkPopup", Slot(1, 1), Vec3(0.1f));
  GameObject& popup = At(e, "WorkPopupWindow", Vec3(0), &p.transform());
  popup.transform().SetLocalScale(Vec3(0));
  // Hidden twice, by zero scale and by being inactive, so both have to change before it can be
  // seen; the watch shows both.
  popup.SetActive(false);
  WorkWindow(e, p, 5, "popup-hover", 640, "WorkPopupFrame", {-0.3f, 1.45f, 1.6f});
  watches.Add("work pop-up", [w = Ref<GameObject>(popup)] {
    return w ? watch::Shown(*w) + ", scale " + Scale(w->transform()) : std::string("gone");
  });
}

// The three table icons: two launcher icons and the second social icon.
void TableIcons(Engine& e, Watchlist& watches, const Ref<home::HueController>& lights,
                std::vector<Ref<GameObject>>& panels) {
  const char* names[] = {"WeatherICON", "2", "ContactICON"};
  for (int i = 0; i < 3; ++i) {
    const std::string name = names[i];
    // Columns 2 to 4 of the lower row, at x 0, 0.3 and 0.6; the work windows take columns 0 and 1.
    GameObject& o = Tile(e, name, Slot(2 + i, 1), Vec3(0.1f));
    GameObject& icon = At(e, name + "Icon", Vec3(0), &o.transform());
    auto& t = o.AddComponent<widgets::SelecterTableHome>();
    t.Speaker = Speaker(e, name + "-click", 1100);
    t.Speaker2 = Speaker(e, name + "-hover", 900);
    // These scales are in the tile's units, unlike the 0.1 and 0.12 of the other selecters: on a
    // 0.1 tile, 1.2 comes to 0.12 in the world. The watch reads the icon, not the tile.
    t.oriScale = Vec3(1);
    t.hoverScale = Vec3(1.2f);
    t.SharkPos = 1;
    t.OriPos = 0;
    t.hueController = lights;
    GameObject& panel = Panel(e, name + "Panel", {0, 1.6f, 4});
    t.A00 = panel;
    t.canvasGroup = Ref<CanvasGroup>(panel.GetComponent<CanvasGroup>());
    // Serves the second loop below and, through the caller's vector, ContactTile. The caller
    // passes it in empty; other entries would end up in the icons' lists too.
    panels.emplace_back(panel);
    watches.Add(name + " icon", [c = Ref<GameObject>(icon), p = Ref<GameObject>(panel)] {
      return c && p ? "scale " + Scale(c->transform()) + ", height " + watch::Number(c->transform().localPosition().y) +
                          ", panel " + watch::Shown(*p)
                    : std::string("gone");
    });
  }
  // Each icon's press closes the others' panels.
  for (GameObject* o : {e.Find("WeatherICON"), e.Find("2"), e.Find("ContactICON")}) {
    // This needs a second pass, because the panel list is complete only when the first loop has
    // ended. An icon that the lookup by name does not find is skipped.
    auto* t = o ? o->GetComponent<widgets::SelecterTableHome>() : nullptr;
    if (!t) continue;
    // Leaves out the icon's own panel, so with three panels an icon gets two: "2" gets those of
    // WeatherICON and ContactICON.
    for (const Ref<GameObject>& p : panels)
      if (!(p == t->A00)) t->gameObjectList.push_back(p);
  }
  // Prints the controller's fields as they stand, so a press on an icon can be followed into the
  // values behind the lights. The two remembered items may be empty and then read as none.
  watches.Add("light fields", [lights] {
    if (!lights) return std::string("gone");
    auto name = [](const Ref<GameObject>& o) { return o ? "\"" + o->name() + "\"" : std::string("none"); };
    return "content " + std::to_string(lights->secondeimageid) + ", hue " + std::to_string(lights->hue) +
           ", saturation " + std::to_string(lights->saturation) + ", brightness " + std::to_string(lights->brightness) +
           ", launcher item " + name(lights->lastlauchershowobj) + ", social item " + name(lights->lastsnsshowobj);
  });
}

// ---------------------------------------------------------------- Search

// The wearer's content centre, the bar 1.2 m ahead of it and its resting place; the
// background panel 2.5 m ahead with the docking place before its top edge, a mark on
// its right side to aim at, and the ten slots in two rows across it.
constexpr Vec3 kBarOffset{0, -0.3f, 1.2f};
constexpr Vec3 kDock{0, 1.9f, 2.4f};
constexpr Vec3 kBackground{0, 1.6f, 2.5f};
// 0.05 behind the background's centre, so waiting cards start on its far side. CardText compares
// against this same constant to tell a waiting card from a flying one.
constexpr Vec3 kCardStart{0, 1.6f, 2.55f};

// Works out the state from the pose alone: equal to the slot is arrived, equal to kCardStart is
// waiting, anything else is flying. The scales follow the same pattern, with 0.3 as the start size
// set in BuildSearchScene; changing it there alone would make waiting cards read as growing.
std::string CardText(const Transform& card, const Transform& slot, int i) {
  const Vec3 p = card.position();
  const std::string where = p == slot.position() ? "at P" + std::to_string(i)
                            : p == kCardStart    ? std::string("waiting")
                                                 : std::string("flying");
  const Vec3 s = card.localScale();
  const std::string size = s == Vec3(1) ? std::string("full size") : s == Vec3(0.3f) ? "small" : "growing";
  return where + ", " + size;
}

}  // namespace

void BuildPanelsScene(Engine& e) {
  PlaceWearer(e);
  Watchlist& watches = e.Service<Watchlist>();
  // Comes before the tiles because TableIcons hands this scene's light controller to the icons.
  HomeScene home = BuildHomeScene(e);
  std::vector<Ref<GameObject>> iconPanels;
  // Has to precede ContactTile, which copies iconPanels; in the other order the contact tile would
  // get an empty list.
  TableIcons(e, watches, home.controller, iconPanels);
  ContactTile(e, watches, iconPanels);
  HomeBackgrounds(e, watches);
  LightTile(e, watches);
  MarkerButton(e, watches);
  WorkWindows(e, watches);
}

void BuildSearchScene(Engine& e) {
  PlaceWearer(e);
  Watchlist& watches = e.Service<Watchlist>();
  // The wearer is put at the start pose from the next frame on, unless they have moved.
  const Transform* camera = xr::Driver(e).runtime().headCamera();
  // A camera that is missing or exactly at the origin counts as not placed yet, and the start pose
  // stands in for it. Without this the rig, and the bar under it, would be laid out around the
  // floor's origin.
  const Vec3 head = camera && camera->position() != Vec3(0) ? camera->position() : kHeadStart;

  GameObject& rig = At(e, "SearchRig", head);
  GameObject& bar = At(e, "SearchBar", kBarOffset, &rig.transform());
  bar.AddComponent<BoxCollider>().size = {0.6f, 0.1f, 0.05f};
  auto& follow = bar.AddComponent<home::head_follow>();
  follow.HeadCenter = rig;
  auto& pop = bar.AddComponent<widgets::SearchPop>();
  // Has the bar's parent and offset, so it moves with the rig and marks the resting place while
  // the bar itself is away. The dock below has no parent and stays fixed in the room.
  GameObject& rest = At(e, "SearchBarRest", kBarOffset, &rig.transform());
  GameObject& dock = At(e, "SearchBarDock", kDock);

  GameObject& bg = At(e, "SearchBackground", kBackground);
  bg.transform().SetLocalScale({2, 1.2f, 1});
  auto& bgCollider = bg.AddComponent<BoxCollider>();
  // In the background's own units: with its scale of 2 by 1.2 by 1 the box is 2 wide, 1.2 high and
  // 0.02 deep.
  bgCollider.size = {1, 1, 0.02f};
  // Starts off, so the background takes no pointer hits until something enables it; both search
  // components get this object as ColliderBG.
  bgCollider.SetEnabled(false);
  // The offset is scaled by the parent: 0.3 times 2 puts the mark 0.6 to the right of the centre.
  At(e, "SearchBackgroundRight", {0.3f, 0, 0}, &bg.transform());
  // The counterpart of SearchPop: that one sits on the bar and has the dock as its target, while
  // this one sits on the background and has the bar and its resting place.
  auto& back = bg.AddComponent<widgets::SearchBack>();
  back.BackPos = &rest.transform();
  back.MainBar = bar;
  back.ColliderBG = bg;
  pop.TargetPos = &dock.transform();
  pop.ColliderBG = bg;
  for (int i = 0; i < widgets::SearchBack::kCards; ++i) {
    // Five slots to a row: card 7 has 7 % 5 = 2, so x is -0.8 + 0.8 = 0, and as 7 is not below 5
    // it goes to the lower row at 1.4. The z of 2.45 is 0.05 in front of the background.
    GameObject& slot =
        At(e, "P" + std::to_string(i), {-0.8f + 0.4f * static_cast<float>(i % 5), i < 5 ? 1.8f : 1.4f, 2.45f});
    GameObject& card = At(e, "Card" + std::to_string(i), kCardStart);
    card.transform().SetLocalScale(Vec3(0.3f));
    // The tables hold pointers to members, and the subscript binds before .*, so entry i picks the
    // field to set. Entry i of both tables has to belong to the same card, and both need at least
    // kCards entries.
    back.*widgets::SearchBack::kSlots[static_cast<std::size_t>(i)] = &slot.transform();
    back.*widgets::SearchBack::kCardFields[static_cast<std::size_t>(i)] = Ref<GameObject>(card);
    // Captures i by value, so the text keeps this card's number after the loop has moved on.
    watches.Add("Card" + std::to_string(i), [c = Ref<GameObject>(card), s = Ref<GameObject>(slot), i] {
      return c && s ? CardText(c->transform(), s->transform(), i) : std::string("gone");
    });
  }

  watches.Add("search bar", [b = Ref<GameObject>(bar), f = Ref<home::head_follow>(follow)] {
    if (!b || !f) return std::string("gone");
    // Looked up afresh on each call; a collider that has been removed reads as off, like a
    // disabled one.
    const BoxCollider* c = b->GetComponent<BoxCollider>();
    return "at " + fmt::Vector(b->transform().position()) + ", collider " + (c && c->enabled() ? "on" : "off") +
           ", head following " + (f->enabled() ? "on" : "off");
  });
  // Follows the rig apart from the bar, which shows whether a move of the bar came from its parent
  // or from the bar itself.
  watches.Add("SearchRig", [r = Ref<GameObject>(rig)] { return r ? watch::Pose(r->transform()) : "gone"; });
  watches.Add("background", [b = Ref<GameObject>(bg)] {
    if (!b) return std::string("gone");
    const BoxCollider* c = b->GetComponent<BoxCollider>();
    return "scale " + Scales(b->transform()) + ", collider " + (c && c->enabled() ? "on" : "off");
  });
}

}  // namespace arhome::sim
