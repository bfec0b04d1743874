// The "HoverButtons" scene.

#include <string>
#include <vector>

#include "interaction/ar_interactive_item.h"
#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "sim/scenes/hover_scene_support.h"
#include "sim/scenes/hover_scenes.h"
#include "widgets/buttons/allhoverobjectscale.h"
#include "widgets/buttons/button_hover_simple.h"
#include "widgets/buttons/canvas_hover_follow.h"
#include "widgets/buttons/hovertext.h"

namespace arhome::sim {

namespace {

using hover::At;
using interaction::ARInteractiveItem;

// The canvas: 1.5 m ahead at 1.5 m high, a millimetre per unit.
constexpr Vec3 kCanvasAt{0, 1.5f, 1.5f};

// One button's objects: the item with a 12 cm square collider at `x` mm along the canvas,
// a background layer 5 mm behind it and a foreground 2 mm before it.
struct Parts {
  // Plain pointers for use while the scene is being built. What has to look at the objects later,
  // such as a watch, takes a Ref of its own instead.
  GameObject* button;
  ARInteractiveItem* item;
  GameObject *bg, *main;
};

// The scale goes on the button itself, and the sizes of its collider and layers are divided by it,
// so the button covers the same area of the canvas at any scale. At 0.16 the collider is 120 /
// 0.16 = 750 units wide, and 750 * 0.16 is 120 mm again. A scale of 0 would divide by zero.
Parts Button(Engine& e, Transform& canvas, const std::string& name, float x, float scale = 1) {
  GameObject& b = At(e, name, {x, 0, 0}, Vec3(scale), &canvas);
  b.AddComponent<BoxCollider>().size = Vec3(120, 120, 10) / scale;
  auto& item = b.AddComponent<ARInteractiveItem>();
  GameObject& bg = At(e, name + "BG", {0, 0, 5}, Vec3(100, 100, 1) / scale, &b.transform());
  GameObject& main = At(e, name + "Main", {0, 0, -2}, Vec3(90, 90, 1) / scale, &b.transform());
  return {&b, &item, &bg, &main};
}

// "BG at (x, y), scale s; Main s", in the canvas's millimetres.
std::string Layers(const Ref<GameObject>& bg, const Ref<GameObject>& main) {
  // Both layers are tested before either is read, because a watch can outlive the objects it
  // reports on.
  if (!bg || !main) return "gone";
  return "BG at " + hover::XY(bg->transform().localPosition()) + ", scale " +
         fmt::Fixed(bg->transform().localScale().x, 2) + "; Main " + fmt::Fixed(main->transform().localScale().x, 2);
}

std::string Shown(const Ref<GameObject>& o) { return o ? watch::Shown(*o) : "gone"; }

// Joins one button component to the objects that Button made and adds a watch on its two layers. B
// needs the members m_Interactive and Main. The component is returned so that the caller can fill
// in the fields that only its type has.
template <class B>
B& Wire(Engine& e, Parts& p, Watchlist& watches, const std::string& title) {
  auto& b = p.button->AddComponent<B>();
  b.m_Interactive = p.item;
  b.Main = p.main;
  // Decided at compile time for each B: a component type without a BG member still compiles, and
  // the assignment is then left out. The background object exists in either case, and the watch
  // below reports it.
  if constexpr (requires { b.BG; }) b.BG = p.bg;
  (void)e;
  // The watch captures Refs by value. A reference to p would dangle, since p is a local of the
  // caller's block and is gone by the time the watch is read.
  watches.Add(title, [bg = Ref<GameObject>(p.bg), main = Ref<GameObject>(p.main)] { return Layers(bg, main); });
  return b;
}

// Seven buttons stand 150 mm apart from -450 to 450 on the canvas. Their colliders are 120 mm
// wide, which leaves 30 mm between neighbours, so the pointer can't be on two at once. A wider
// collider or a smaller step would have to keep that gap.
void Buttons(Engine& e, Transform& canvas, Watchlist& watches) {
  {
    Parts p = Button(e, canvas, "SimpleButton", -450);
    Wire<widgets::ButtonHoverSimple>(e, p, watches, "simple button");
  }
  {
    Parts p = Button(e, canvas, "GunButton", -300);
    auto& b = Wire<widgets::ButtonHoverGun>(e, p, watches, "gun button");
    GameObject& sparks = At(e, "GunSparks", {0, 0, -8}, Vec3(1), &p.button->transform());
    sparks.AddComponent<ParticleSystem>();
    // The sparks start switched off, so a change in the watch below shows that the button reached
    // them.
    sparks.SetActive(false);
    b.Particle = &sparks;
    watches.Add("gun sparks", [s = Ref<GameObject>(sparks)] { return Shown(s); });
  }
  {
    Parts p = Button(e, canvas, "PetButton", -150);
    auto& b = Wire<widgets::ButtonHoverPet>(e, p, watches, "pet button");
    GameObject& dragon = At(e, "PetDragon", {0, 90, -10}, Vec3(1), &p.button->transform());
    Ref<Animator> animator(dragon.AddComponent<Animator>());
    b.Dragon = &dragon;
    watches.Add("pet dragon", [animator] {
      if (!animator) return std::string("gone");
      // The current state is asked for only once a state has been played; until then the line
      // reads "still".
      return animator->playedStates.empty() ? std::string("still")
                                            : "\"" + animator->currentState() + "\" played " +
                                                  std::to_string(animator->playedStates.size()) + " times";
    });
  }
  {
    Parts p = Button(e, canvas, "ProfileButton", 0);
    // Wired by hand instead of through Wire: no background is handed over, and the watch has the
    // sparks and the light to report besides the scale of Main.
    auto& b = p.button->AddComponent<widgets::ButtonHoverProfile>();
    b.m_Interactive = p.item;
    b.Main = p.main;
    GameObject& sparks = At(e, "ProfileSparks", {0, 0, -8}, Vec3(1), &p.button->transform());
    GameObject& light = At(e, "ProfileLight", {0, 0, -30}, Vec3(1), &p.button->transform());
    light.AddComponent<Light>();
    sparks.SetActive(false);
    light.SetActive(false);
    b.Particle = &sparks;
    b.Light = &light;
    watches.Add("profile button",
                [main = Ref<GameObject>(p.main), s = Ref<GameObject>(sparks), l = Ref<GameObject>(light)] {
                  // Only main decides whether the whole line reads "gone". The sparks and the
                  // light are tested one by one in Shown, so either can be gone while the rest is
                  // still reported.
                  return main ? "Main " + fmt::Fixed(main->transform().localScale().x, 2) + ", sparks " + Shown(s) +
                                    ", light " + Shown(l)
                              : std::string("gone");
                });
  }
  {
    Parts p = Button(e, canvas, "CardButton", 150);
    auto& b = Wire<widgets::ButtonHoverSimpleCard>(e, p, watches, "card button");
    Transform& t = p.button->transform();
    // Makes one text as a child of the card button. It captures by reference, which is sound
    // because it is called only inside this block.
    auto text = [&](const std::string& name, Vec3 at, const std::string& words) -> TextMesh& {
      auto& m = At(e, name, at, Vec3(1), &t).AddComponent<TextMesh>();
      m.SetText(words);
      // Alpha 0, so the words can't be seen at first, and the alpha in the "card texts" watch has
      // a visible range to move through.
      m.color = Color(0, 0, 0, 0);
      return m;
    };
    b.Title = &text("CardTitle", {0, 10, -3}, "Sunset walk");
    b.SubTitle = &text("CardSubTitle", {0, -5, -3}, "12 photos");
    b.ProfileSB = &text("CardProfileName", {-20, -30, -3}, "Mia");
    b.Profile = &At(e, "CardProfile", {-40, -30, -3}, Vec3(0.5f), &t);
    b.Time = &At(e, "CardTime", {40, -30, -3}, Vec3(0.5f), &t);
    // The targets are written in the same units as the start positions above. The title's target,
    // for example, lies 30 units higher than its start and 3 nearer the wearer (z from -3 to -6),
    // and its scale target is 1.2 against a start of 1.
    b.TargetPos_Title = {0, 40, -6};
    b.TargetScale_Title = Vec3(1.2f);
    b.TargetPos_SubTitle = {0, 25, -6};
    b.TargetScale_SubTitle = Vec3(1.1f);
    b.TargetPos_Profile = {-45, -45, -6};
    b.TargetScale_Profile = Vec3(1);
    b.TargetPos_Time = {45, -45, -6};
    b.TargetScale_Time = Vec3(1);
    watches.Add("card texts", [title = Ref<TextMesh>(b.Title), sub = Ref<TextMesh>(b.SubTitle)] {
      if (!title || !sub) return std::string("gone");
      return "title at " + hover::XY(title->transform().localPosition()) + " alpha " + fmt::Fixed(title->color.a, 2) +
             ", subtitle at " + hover::XY(sub->transform().localPosition()) + " alpha " + fmt::Fixed(sub->color.a, 2);
    });
  }
  {
    // Its background is authored at 620 units in a button scaled 0.16, so that the hover
    // scale of 685 is a tenth larger.
    Parts p = Button(e, canvas, "SonicButton", 300, 0.16f);
    // Replaces the 100 / 0.16 = 625 that Button chose. On the canvas 620 * 0.16 is 99.2 mm, close
    // to the 100 mm of the other backgrounds.
    p.bg->transform().SetLocalScale({620, 620, 1});
    auto& b = Wire<widgets::ButtonHoverSonic>(e, p, watches, "sonic button");
    // Sizes and offsets here shrink with the button: 500 * 0.16 makes the silhouette 80 mm wide,
    // and -20 * 0.16 puts it 3.2 mm in front of the button's origin.
    GameObject& silhouette = At(e, "SonicSilhouette", {0, 0, -20}, Vec3(500), &p.button->transform());
    silhouette.AddComponent<Image>().color = Color(0.2f, 0.2f, 0.2f, 1);
    b.silhouette = &silhouette;
    b.hovermaincolor = Color(0, 0.6f, 1, 1);
    // The same colour as the silhouette's image starts with, so a return to the default looks like
    // the state before the first hover. Change the two together.
    b.defaultmaincolor = Color(0.2f, 0.2f, 0.2f, 1);
    watches.Add("sonic silhouette", [s = Ref<GameObject>(silhouette)] {
      return s ? fmt::ColorText(s->GetComponent<Image>()->color) : std::string("gone");
    });
  }
  {
    Parts p = Button(e, canvas, "WebButton", 450);
    Wire<widgets::ButtonHoverWeb>(e, p, watches, "web button");
  }
}

// Builds a panel, a point for it to move to and a separate button whose item drives it. They stand
// in the room, not on the canvas, so their numbers are metres. The point is about 47 cm from the
// panel's start: offsets of 0.35, 0.1 and 0.3 m.
void Follower(Engine& e, Watchlist& watches) {
  GameObject& panel = At(e, "FollowPanel", {0.9f, 1.35f, 1.4f}, {0.3f, 0.2f, 0.01f});
  GameObject& point = At(e, "FollowPoint", {0.55f, 1.45f, 1.1f});
  GameObject& button = At(e, "FollowButton", {0.9f, 1.1f, 1.4f}, {0.12f, 0.08f, 0.01f});
  button.AddComponent<BoxCollider>();
  auto& item = button.AddComponent<ARInteractiveItem>();
  // A child's offset is multiplied by the panel's scale of (0.3, 0.2, 0.01). The light's z of -1
  // is therefore 1 cm in front of the panel, and the hand's y of -1 puts it 20 cm below the
  // panel's centre.
  GameObject& light = At(e, "FollowLight", {0, 0, -1}, Vec3(1), &panel.transform());
  GameObject& hand = At(e, "FollowHand", {0, -1, -1}, Vec3(1), &panel.transform());
  light.SetActive(false);
  hand.SetActive(false);
  auto& f = e.CreateObject("Follow").AddComponent<widgets::CanvasHoverFollow>();
  f.MainObj = &panel;
  f.LookTarget = xr::Driver(e).runtime().headCamera();
  f.movetarget = &point.transform();
  f.m_Interactive = &item;
  f.light = &light;
  f.hand = &hand;
  watches.Add("follow panel", [p = Ref<GameObject>(panel), l = Ref<GameObject>(light)] {
    return p ? watch::Pose(p->transform()) + ", light and hand " + Shown(l) : std::string("gone");
  });
}

void Icons(Engine& e, Watchlist& watches) {
  // Grows and comes 10 cm forward; only grows; only comes forward.
  struct Icon {
    const char* name;
    float x, factor, distance;
    bool scale, move;
  };
  // Each icon has a factor and a distance even when its flags use just one of them, because the
  // scaler's lists need an entry for each item.
  const Icon icons[] = {{"IconGrowAndMove", -0.2f, 1.5f, -0.1f, true, true},
                        {"IconGrow", 0, 2, -0.1f, true, false},
                        {"IconMove", 0.2f, 1.5f, -0.1f, false, true}};
  GameObject& scaler = e.CreateObject("IconScaler");
  // The scaler stays inactive while its lists are being filled and is switched on after the loop,
  // so it does not run with lists that are half complete.
  scaler.SetActive(false);
  auto& s = scaler.AddComponent<widgets::ALLhoverobjectscale>();
  for (const Icon& i : icons) {
    GameObject& o = At(e, i.name, {i.x, 1.2f, 1.5f}, Vec3(0.08f));
    o.AddComponent<BoxCollider>();
    auto& item = o.AddComponent<ARInteractiveItem>();
    item.ishoverrscale = i.scale;
    item.ishoverrmove = i.move;
    // The three lists are parallel: one index stands for the same icon in all of them. Add to all
    // three in the same pass, or the later icons get another one's factor or distance.
    s.allinteractiveobjs.emplace_back(item);
    s.allscaletimes.push_back(i.factor);
    s.allmovedist.push_back(i.distance);
    watches.Add(i.name, [t = Ref<GameObject>(o)] {
      return t ? "at " + fmt::Vector(t->transform().position()) + ", scale " +
                     fmt::Fixed(t->transform().localScale().x, 3)
               : std::string("gone");
    });
  }
  scaler.SetActive(true);
}

void Label(Engine& e, Transform& canvas, Watchlist& watches) {
  // 220 mm above the canvas's centre, so 1.72 m above the floor and clear of the row of buttons,
  // whose colliders end 60 mm above that centre.
  GameObject& label = At(e, "HoverLabel", {0, 220, 0}, Vec3(1), &canvas);
  label.AddComponent<BoxCollider>().size = {200, 50, 5};
  label.AddComponent<TextMesh>().SetText("Hover me");
  auto& item = label.AddComponent<ARInteractiveItem>();
  // The component sits on an object of its own and reaches the label through the item.
  e.CreateObject("LabelGrow").AddComponent<widgets::hovertext>().aRInteractiveItem = &item;
  watches.Add("hover label", [l = Ref<GameObject>(label)] {
    return l ? "scale " + fmt::Fixed(l->transform().localScale().x, 3) : std::string("gone");
  });
}

}  // namespace

void BuildHoverButtonsScene(Engine& e) {
  PlaceWearer(e);
  hover::Reticle(e, xr::ControllerAnchor::RightLaserAnchor);
  Watchlist& watches = e.Service<Watchlist>();
  WatchHaptics(e, watches);
  // The canvas has to exist before Buttons and Label, which make their objects its children. Its
  // scale of 0.001 turns their units into millimetres. Follower and Icons don't use it.
  GameObject& canvas = At(e, "ButtonCanvas", kCanvasAt, Vec3(0.001f));
  Buttons(e, canvas.transform(), watches);
  Follower(e, watches);
  Icons(e, watches);
  Label(e, canvas.transform(), watches);
}

}  // namespace arhome::sim
