// The "HandUIUX_gym2" scene: the card wall.

#include <cmath>
#include <string>
#include <vector>

#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "sim/scenes/hover_scene_support.h"
#include "sim/scenes/hover_scenes.h"
#include "widgets/cards/hovertemplate_button.h"
#include "widgets/cards/hovertemplate_button_v2.h"
#include "widgets/cards/smart_angle_card.h"

namespace arhome::sim {

namespace {

using hover::At;

// How often the wall has been built in this run: the reload card builds it again.
class WallLoads : public EngineService {
 public:
  explicit WallLoads(Engine&) {}
  // Kept in an engine service because the objects of the scene are made anew with each build.
  // BuildCardsScene raises it before reading it, so the first build reports 1.
  int count = 0;
};

// The wall's canvas, 2 m ahead at 1.5 m high, a millimetre per unit.
constexpr Vec3 kCanvasAt{0, 1.5f, 2};

// A picture on a card; the pointer meets the card's collider, not its pictures.
GameObject& Picture(Engine& e, const std::string& name, Vec3 at, Color c, Transform* parent, bool shown = true) {
  GameObject& o = At(e, name, at, Vec3(1), parent);
  auto& image = o.AddComponent<Image>();
  image.color = c;
  image.raycastTarget = false;
  o.SetActive(shown);
  return o;
}

// The size goes into the RectTransform and the scale stays 1, so a change of the rectangle's size
// can be told apart from a change of scale, and children aren't stretched by it.
GameObject& Rect(Engine& e, const std::string& name, Vec3 at, Vec2 size, Transform* parent) {
  GameObject& o = At(e, name, at, Vec3(1), parent);
  o.AddComponent<RectTransform>().sizeDelta = size;
  return o;
}

// "at (x, y, z) mm, scale (w, h), tilt (x, y)" of a card in its canvas.
std::string Pose(const Transform& t) {
  // Angles are shown as signed differences from 0, so a slight tilt the other way reads as -10 and
  // not as 350. The z scale and the turn about z are left out.
  const Vec3 p = t.localPosition(), s = t.localScale(), a = t.localEulerAngles();
  return "at " + hover::Fixed3(p) + ", scale " + hover::XY(s, 2) + ", tilt (" +
         fmt::Fixed(math::DeltaAngle(0, a.x), 2) + ", " + fmt::Fixed(math::DeltaAngle(0, a.y), 2) + ")";
}

std::string Shown(const Ref<GameObject>& o) { return o ? watch::Shown(*o) : "gone"; }

// A card in the canvas: 25 cm by 35 cm, with a collider, its own audio source and its mask.
template <class C>
C& TemplateCard(Engine& e, Transform& canvas, const std::string& name, float x) {
  // The card's size is its scale, so its children are placed and sized in fractions of the card.
  // The mask's 1.05 comes to 262.5 by 367.5 mm, a rim of a few millimetres around the card.
  GameObject& o = At(e, name, {x, 100, 0}, {250, 350, 1}, &canvas);
  o.AddComponent<BoxCollider>();
  o.AddComponent<AudioSource>();
  GameObject& mask = At(e, name + "Mask", {0, 0, 0.02f}, {1.05f, 1.05f, 1}, &o.transform());
  auto& card = o.AddComponent<C>();
  card.Second_move = &mask;
  // The clip is named after its card, for example "TemplateCardHover", so a record of played clips
  // can tell the cards apart.
  card.hoversound = AudioClip::Sine(name + "Hover", 880, 0.1f);
  return card;
}

// Call this after Second_move is set, since the watch keeps the value it has at this moment. It
// works for any card type with Second_move and pressed(). If either the card or its mask is gone,
// the whole line reads "gone".
template <class C>
void WatchCard(Watchlist& watches, const std::string& title, C& card) {
  watches.Add(title, [c = Ref<C>(card), mask = card.Second_move] {
    if (!c || !mask) return std::string("gone");
    return Pose(c->transform()) + "; mask " + Pose(mask->transform()) + (c->pressed() ? "; pressed" : "");
  });
}

// The three cards stand at x = -600, -200 and 200, and MorphCard continues the row at 600. With
// cards 250 mm wide, the 400 mm step leaves 150 mm between these three.
void TemplateCards(Engine& e, Transform& canvas, Watchlist& watches) {
  auto& card = TemplateCard<widgets::Hovertemplate_button>(e, canvas, "TemplateCard", -600);
  WatchCard(watches, "template card", card);
  auto& reload = TemplateCard<widgets::Hovertemplate_button_reload>(e, canvas, "ReloadCard", -200);
  WatchCard(watches, "reload card", reload);

  auto& content = TemplateCard<widgets::HovertemplateButtonV3>(e, canvas, "ContentCard", 200);
  Transform& t = content.transform();
  // In fractions of the card: the centre is 0.4 * 350 = 140 mm below the card's centre, and the
  // bar is 200 by 35 mm. The hover scale further down makes that 225 by 42 mm.
  GameObject& highlight = At(e, "ContentHighlight", {0, -0.4f, -0.01f}, {0.8f, 0.1f, 1}, &t);
  Picture(e, "ContentHighlightBar", Vec3(0), Color(0.4f, 0.4f, 0.4f, 1), &highlight.transform());
  // The list holds the parent object, while the image is on its child. The scale therefore applies
  // to the parent, and whoever wants the colour has to search the children, as the watch below
  // does.
  content.HoverMain = {&highlight};
  content.hovermaincolor = Color(1, 0.6f, 0, 1);
  // The default colour and the default scale repeat what the highlight was built with, so going
  // back to them restores the first look.
  content.defaultmaincolor = Color(0.4f, 0.4f, 0.4f, 1);
  content.hoverscale = {0.9f, 0.12f, 1};
  content.defaultscale = {0.8f, 0.1f, 1};
  // The player starts hidden and the grid shown. They go into MainContent and OtherContent, and
  // the watch reports both, so a swap can be seen in one line.
  GameObject& player = Picture(e, "ContentPlayer", {0, 0, -0.02f}, Color(1, 1, 1, 1), &t, false);
  GameObject& grid = Picture(e, "ContentGrid", {0, 0, -0.02f}, Color(1, 1, 1, 1), &t);
  content.MainContent = {&player};
  content.OtherContent = {&grid};
  WatchCard(watches, "content card", content);
  watches.Add("content card shows",
              [p = Ref<GameObject>(player), g = Ref<GameObject>(grid), h = Ref<GameObject>(highlight)] {
                if (!h) return std::string("gone");
                // The search includes inactive children, so the colour can still be read while the
                // bar is switched off.
                return "player " + Shown(p) + ", grid " + Shown(g) + ", highlight " +
                       fmt::ColorText(h->GetComponentInChildren<Image>(true)->color);
              });
}

// Builds the card whose parts change shape and returns it for AngleCards, which hands it to its
// small cards. Unlike the template cards, it keeps scale 1 and gets its size from the collider and
// the rectangles, so the numbers of its children are millimetres on the canvas.
widgets::HovertemplateButtonV2& MorphCard(Engine& e, Transform& canvas, Watchlist& watches) {
  GameObject& o = At(e, "MorphCard", {600, 100, 0}, Vec3(1), &canvas);
  o.AddComponent<BoxCollider>().size = {400, 700, 10};
  o.AddComponent<AudioSource>();
  Transform& t = o.transform();
  auto& card = o.AddComponent<widgets::HovertemplateButtonV2>();
  card.Second_move = &At(e, "MorphMask", {0, 0, 5}, Vec3(1.02f, 1.02f, 1), &t);
  card.hoversound = AudioClip::Sine("MorphHover", 660, 0.1f);
  card.clicksound = AudioClip::Sine("MorphClick", 1200, 0.05f);
  GameObject& content = Rect(e, "MorphContent", {0, 0, -1}, {400, 700}, &t);
  GameObject& title = Rect(e, "MorphTitle", {-25, -250, -30}, {500, 200}, &t);
  title.AddComponent<TextMesh>().SetText("Mountain lake");
  GameObject& profile = At(e, "MorphProfile", {-200, -300, -30}, Vec3(1), &t);
  card.MorphContent = {&content};
  card.MorphTitle = {&title};
  card.Profile = &profile;
  // The background starts in the same colour as DefaultSmartColor below, so the "morph" watch
  // shows a different colour only when something has changed it.
  card.ContentColorBG = &Picture(e, "MorphBackground", {0, 0, 1}, Color(0.9f, 0.9f, 0.9f, 1), &t);
  card.SmartColor = Color(0.1f, 0.3f, 0.6f, 1);
  card.DefaultSmartColor = Color(0.9f, 0.9f, 0.9f, 1);
  GameObject& highlight = At(e, "MorphHighlight", {0, 320, -2}, Vec3(1), &t);
  Picture(e, "MorphHighlightBar", Vec3(0), Color(0.5f, 0.5f, 0.5f, 1), &highlight.transform());
  card.HoverMain = {&highlight};
  card.hovermaincolor = Color(1, 1, 1, 1);
  card.defaultmaincolor = Color(0.5f, 0.5f, 0.5f, 1);
  card.hoverscale = Vec3(1.2f);
  card.defaultscale = Vec3(1);
  card.HoverSecond = {&Picture(e, "MorphOutline", {0, 0, -3}, Color(0, 0, 0, 0.3f), &t)};
  card.hoversecondcolor = Color(1, 1, 1, 1);
  card.defaultsecondcolor = Color(0, 0, 0, 0.3f);
  // The two backgrounds start at opposite ends: the smart one at alpha 0, the plain one at alpha 1
  // and 1 mm behind it. The "morph" watch prints both alphas, so a fade that stops halfway is
  // visible.
  GameObject& smartBg = Picture(e, "MorphSmartBg", {0, 0, 2}, Color(1, 1, 1, 0), &t);
  GameObject& plainBg = Picture(e, "MorphPlainBg", {0, 0, 3}, Color(1, 1, 1, 1), &t);
  card.SmartBg = {&smartBg};
  card.OtherBg = {&plainBg};
  // The previews have no parent and scale 0, so they can't be seen at the origin where they are
  // made. The point on the next line is in room coordinates, 0.3 m to the right of the card's
  // right edge (0.6 + 0.2 = 0.8 m).
  card.Preview = {&At(e, "MorphPreview1", Vec3(0), Vec3(0)), &At(e, "MorphPreview2", Vec3(0), Vec3(0))};
  card.PreviewPos = &At(e, "MorphPreviewPoint", {1.1f, 1.9f, 1.9f}).transform();
  // The player is both inactive and at alpha 0, so it shows only after it has been switched on and
  // faded in. The "morph content" watch reports the two separately.
  GameObject& player = Picture(e, "MorphPlayer", {0, 0, -4}, Color(1, 1, 1, 0), &t, false);
  GameObject& grid = Picture(e, "MorphGrid", {0, 0, -4}, Color(1, 1, 1, 1), &t);
  card.MainContent = {&player};
  card.OtherContent = {&grid};

  watches.Add("morph card", [c = Ref<widgets::HovertemplateButtonV2>(card)] {
    if (!c) return std::string("gone");
    return "at " + hover::Fixed3(c->transform().localPosition()) + ", scale " +
           fmt::Fixed(c->transform().localScale().x, 3) + (c->pressed() ? ", pressed" : "");
  });
  watches.Add(
      "morph", [content = Ref<GameObject>(content), title = Ref<GameObject>(title), profile = Ref<GameObject>(profile),
                bg = card.ContentColorBG, smart = Ref<GameObject>(smartBg), plain = Ref<GameObject>(plainBg)] {
        // One missing object makes the whole line read "gone"; the code after this test reads the
        // components of all six.
        if (!content || !title || !profile || !bg || !smart || !plain) return std::string("gone");
        const Vec2 size = content->GetComponent<RectTransform>()->rectSize();
        const Vec2 titleSize = title->GetComponent<RectTransform>()->rectSize();
        return "content " + fmt::Fixed(size.x, 0) + " x " + fmt::Fixed(size.y, 0) + ", title at " +
               hover::XY(title->transform().localPosition(), 0) + " " + fmt::Fixed(titleSize.x, 0) + " x " +
               fmt::Fixed(titleSize.y, 0) + ", profile at " + hover::XY(profile->transform().localPosition(), 0) +
               ", background " + fmt::ColorText(bg->GetComponent<Image>()->color) + ", smart bg alpha " +
               fmt::Fixed(smart->GetComponent<Image>()->color.a, 2) + ", plain bg alpha " +
               fmt::Fixed(plain->GetComponent<Image>()->color.a, 2);
      });
  // The capture copies the list, so Preview has to be filled before this point. The watch goes on
  // reporting these two objects even if the card's list is changed later.
  watches.Add("morph previews", [p = card.Preview] {
    std::string text;
    for (const auto& o : p)
      text += (text.empty() ? "" : "; ") +
              (o ? fmt::Vector(o->transform().position()) + " scale " + fmt::Fixed(o->transform().localScale().x, 2)
                 : std::string("gone"));
    return text;
  });
  watches.Add("morph content", [p = Ref<GameObject>(player), g = Ref<GameObject>(grid)] {
    // The alpha is added only while the player exists; otherwise the line says "gone" for it and
    // still reports the grid.
    return "player " + Shown(p) + (p ? " alpha " + fmt::Fixed(p->GetComponent<Image>()->color.a, 2) : "") + ", grid " +
           Shown(g);
  });
  return card;
}

// Three small cards 2.2 m from the eyes, 6, 12 and 24 degrees below the line of sight,
// between the wall's cards; the head's centre and a point 1 m ahead of it ride on the head.
void AngleCards(Engine& e, widgets::HovertemplateButtonV2& morph, Watchlist& watches) {
  // The two head points are children of the head camera and move with it, while the cards are
  // placed once from the starting head position. Moving the head therefore changes the angles the
  // cards measure.
  Transform& head = *xr::Driver(e).runtime().headCamera();
  GameObject& center = At(e, "HeadCenter", Vec3(0), Vec3(1), &head);
  GameObject& forward = At(e, "HeadForward", {0, 0, 1}, Vec3(1), &head);
  for (const int degrees : {6, 12, 24}) {
    const float r = static_cast<float>(degrees) * math::kDeg2Rad;
    const std::string name = "AngleCard" + std::to_string(degrees);
    // The vector (0, -sin, cos) has length 1, so the distance is 2.2 m at any angle. At 12 degrees
    // the card is 2.2 * 0.208 = 0.46 m below the eyes and 2.2 * 0.978 = 2.15 m ahead; at 24
    // degrees it is 0.89 m below and 2.01 m ahead.
    GameObject& o = At(e, name, kHeadStart + 2.2f * Vec3(0, -std::sin(r), std::cos(r)), {0.1f, 0.06f, 0.01f});
    auto& card = o.AddComponent<widgets::SmartAngleCard>();
    card.HeadCenter = &center.transform();
    card.HeadForward = &forward.transform();
    card.H2 = &morph;
    watches.Add("angle card " + std::to_string(degrees), [c = Ref<widgets::SmartAngleCard>(card)] {
      return c ? "angle " + fmt::Fixed(c->angle(), 2) + ", scale " + fmt::Fixed(c->transform().localScale().x, 3)
               : std::string("gone");
    });
  }
}

}  // namespace

void BuildCardsScene(Engine& e) {
  PlaceWearer(e);
  Watchlist& watches = e.Service<Watchlist>();
  // The count is copied into the watch, so the line keeps the number of the build that added it.
  const int loads = ++e.Service<WallLoads>().count;
  watches.Add("HandUIUX_gym2",
              [loads] { return "built " + std::to_string(loads) + (loads == 1 ? " time" : " times"); });
  hover::Reticle(e, xr::ControllerAnchor::RightLaserAnchor);
  // The gaze's reticle rests 2 m ahead of the eyes while the laser points (its raycaster is off).
  hover::Reticle(e, xr::ControllerAnchor::GazePoseTrackerAnchor).transform().SetLocalPosition({0, 0, 2});
  GameObject& canvas = At(e, "CardCanvas", kCanvasAt, Vec3(0.001f));
  TemplateCards(e, canvas.transform(), watches);
  // MorphCard is an argument here, so it has finished, watches included, before AngleCards starts,
  // and the small cards get a card that is fully set up.
  AngleCards(e, MorphCard(e, canvas.transform(), watches), watches);
}

}  // namespace arhome::sim
