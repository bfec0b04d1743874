// The "Nods", "Companions" and "Fireworks" scenes.

#include "sim/scenes/companion_scenes.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "interaction/ar_interactive_item.h"
#include "interaction/gestures/head_nod_detector.h"
#include "interaction/gestures/ux_yes_or_no_msg_box_controller.h"
#include "platform/core/subscription.h"
#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "platform/xr/driver/driver.h"
#include "sim/scenes/room_scene_support.h"
#include "sim/watch.h"
#include "widgets/companions/dragon.h"
#include "widgets/companions/follow_move.h"
#include "widgets/effects/fireworks_controller.h"

namespace arhome::sim {

namespace {

// Counts the nods that the scene's detector announces, for the timeline.
class NodCounter : public Component {
 public:
  int heard = 0;
  // OnHeadNod belongs to the detector class, not to one instance, so the counter needs no pointer
  // to a detector and may be created before or after it. A nod that another detector announced
  // would count too.
  void Start() override {
    m_nod = Subscription<void()>(interaction::HeadNodDetector::OnHeadNod, WhileAlive([this] { ++heard; }));
  }

 private:
  Subscription<void()> m_nod;
};

// Makes a new object and detector at each call, so each scene calls it once. The camera is
// assigned after AddComponent returns, so the detector cannot count on it while it is being added.
interaction::HeadNodDetector& NodDetector(Engine& e) {
  auto& d = e.CreateObject("NodDetector").AddComponent<interaction::HeadNodDetector>();
  d.cameraTransform = xr::Driver(e).runtime().headCamera();
  return d;
}

// Reads x alone, which describes the whole scale only while the object is scaled evenly.
std::string Scale(const Transform& t) { return watch::Number(t.localScale().x); }

}  // namespace

// ---------------------------------------------------------------- nods

void BuildNodScene(Engine& e) {
  PlaceWearer(e);
  Watchlist& watches = e.Service<Watchlist>();
  NodDetector(e);
  // The watch runs long after this function returns and may outlive the object, so it captures a
  // Ref and tests it before reading.
  Ref<NodCounter> counter(e.CreateObject("NodCounter").AddComponent<NodCounter>());
  watches.Add("head nods", [counter] { return counter ? std::to_string(counter->heard) : std::string("gone"); });

  // Looked at 10 degrees below the eyes, so that a nod's samples stand out from the
  // zeros of a fresh history.
  const float below = 2 * std::tan(10 * math::kDeg2Rad);
  // At a depth of 2 m, tan(10 degrees) gives a drop of about 0.353 m below kHeadStart.
  GameObject& box = Object(e, "MsgBox", kHeadStart + Vec3(0, -below, 2));
  // The frame sits at the box's origin. Half of its collider's 0.66 m height is 0.33 m, so the top
  // edge lies about 0.02 m below eye level, while a gaze 8 degrees down meets the frame about 0.28
  // m below the eyes.
  GameObject& frame = e.CreateObject("Frame", &box.transform());
  frame.SetLayer(layers::NameToLayer(e, interaction::UX_YesOrNo_MsgBoxController::kGazableLayer));
  // Tall enough for a nod of 8 degrees, short enough that a level look passes above it.
  frame.AddComponent<BoxCollider>().size = {1, 0.66f, 0.05f};
  GameObject& ui = e.CreateObject("UI", &box.transform());
  // The watch below finds this object by the path "UI/Text"; if either name changes, its line ends
  // in "text none".
  e.CreateObject("Text", &ui.transform()).AddComponent<Text>().SetText("Turn the lights on? Nod for yes");
  Ref<interaction::UX_YesOrNo_MsgBoxController> answer(box.AddComponent<interaction::UX_YesOrNo_MsgBoxController>());
  // Two Refs, because the component can be removed while its object lives on. A yes outranks the
  // focus: a box that is both answered and looked at reads "answered yes".
  watches.Add("message box", [answer, b = Ref<GameObject>(box)] {
    if (!answer || !b) return std::string("gone");
    const Transform* text = b->transform().Find("UI/Text");
    return std::string(answer->gotYes    ? "answered yes"
                       : answer->onFocus ? "focused"
                                         : "waiting") +
           ", " + watch::Shown(*b) + ", scale " + Scale(b->transform()) + ", text " + (text ? Scale(*text) : "none");
  });
}

// ---------------------------------------------------------------- companions

void BuildCompanionScene(Engine& e) {
  PlaceWearer(e);
  Watchlist& watches = e.Service<Watchlist>();
  Transform* head = xr::Driver(e).runtime().headCamera();

  // The dragon: it trails a point beside the wearer and keeps looking at the head; its
  // body is the item a click makes it roar through.
  GameObject& dragon = Object(e, "Dragon", {-2, 2.5f, 4});
  dragon.AddComponent<Animator>();
  dragon.AddComponent<AudioSource>();
  dragon.AddComponent<widgets::Dragon_controller>();
  // Object takes world positions here, for children too: the body passes the dragon's own position
  // and so lies at its parent's origin.
  GameObject& body = Object(e, "DragonBody", dragon.transform().position(), &dragon.transform());
  body.AddComponent<BoxCollider>().size = {0.8f, 0.5f, 1.2f};
  auto& item = body.AddComponent<interaction::ARInteractiveItem>();
  GameObject& perch = Object(e, "DragonPerch", {-1, 2, 2.5f});
  auto& follow = e.CreateObject("DragonFollow").AddComponent<widgets::DragonFollow>();
  follow.MainObj = dragon;
  follow.movetarget = &perch.transform();
  follow.LookTarget = head;
  // Joins the two levels of the dragon: m_Interactive is the item on the child body, while Dragon
  // is the root, whose Animator and AudioSource the "dragon" watch reads.
  auto& roar = dragon.AddComponent<widgets::DragonSound>();
  roar.Dragon = dragon;
  roar.m_Interactive = item;
  roar.DragonSoundeClip = AudioClip::Sine("roar", 110, 1.5f);

  GameObject& handDragon = Object(e, "HandDragon", {0.8f, 1.2f, 2});
  handDragon.AddComponent<widgets::HandDragon>();

  // The figure mirrors the wearer from 3 m ahead, facing them.
  NodDetector(e);
  GameObject& guy = Object(e, "Guy", {0, 0, 3});
  guy.transform().SetEulerAngles({0, 180, 0});
  guy.AddComponent<Animator>();
  GameObject& mesh = Object(e, "GuyMesh", {0, 0.9f, 3}, &guy.transform());
  // The renderer and the "figure colour" watch share this material, so the watch can still read it
  // after the mesh is destroyed. Its line follows the figure as long as colour changes are made to
  // this object and not to a copy.
  auto material = std::make_shared<Material>();
  mesh.AddComponent<MeshRenderer>().SetMaterial(material);
  GameObject& panel = Object(e, "CountPanel", {1.2f, 1.8f, 3});
  auto& squats = Object(e, "SquatCount", {1.2f, 1.9f, 3}, &panel.transform()).AddComponent<Text>();
  auto& jumps = Object(e, "JumpCount", {1.2f, 1.7f, 3}, &panel.transform()).AddComponent<Text>();
  auto& player = panel.AddComponent<AudioSource>();
  auto& mirror = e.CreateObject("FollowMove").AddComponent<widgets::follow_move>();
  mirror.guy = guy;
  mirror.guymesh = mesh;
  mirror.countTextSquat = squats;
  mirror.countTextJump = jumps;
  mirror.soundPlayer = player;
  // The clip names show in the timeline: the "count sound" watch prints the last one played, which
  // tells a squat from a jump.
  mirror.squatSoundClip = AudioClip::Sine("squat", 330, 0.3f);
  mirror.jumpSoundClip = AudioClip::Sine("jump", 660, 0.3f);

  const Ref<GameObject> d(dragon), h(handDragon), g(guy);
  watches.Add("dragon", [d] {
    if (!d) return std::string("gone");
    const auto* a = d->GetComponent<Animator>();
    const auto* s = d->GetComponent<AudioSource>();
    return watch::Pose(d->transform()) + ", roars " + std::to_string(a ? a->playedStates.size() : 0) + ", sounds " +
           std::to_string(s ? s->plays().size() : 0);
  });
  watches.Add("hand dragon", [h] { return h ? watch::Pose(h->transform()) : std::string("gone"); });
  watches.Add("figure", [g] {
    if (!g) return std::string("gone");
    const auto* a = g->GetComponent<Animator>();
    // Collects the flags that are set, joined by spaces: squat and far give "squat far", none
    // gives "standing". A figure without an Animator also reads "standing".
    std::string bools;
    for (const char* b : {"squat", "jump", "far", "nod"})
      if (a && a->GetBool(b)) bools += std::string(bools.empty() ? "" : " ") + b;
    return watch::Pose(g->transform()) + ", " + (bools.empty() ? std::string("standing") : bools);
  });
  watches.Add("figure colour", [material] { return fmt::ColorText(material->color); });
  watches.Add("squat label", [t = Ref<Text>(squats)] { return t ? "\"" + t->text + "\"" : std::string("gone"); });
  watches.Add("jump label", [t = Ref<Text>(jumps)] { return t ? "\"" + t->text + "\"" : std::string("gone"); });
  // back() needs at least one play, so the clip name is left out until then: "0 plays", later "2
  // plays, the last jump".
  watches.Add("count sound", [p = Ref<AudioSource>(player)] {
    if (!p) return std::string("gone");
    return std::to_string(p->plays().size()) + " plays" +
           (p->plays().empty() ? "" : ", the last " + p->plays().back().clip);
  });
}

// ---------------------------------------------------------------- fireworks

namespace {

// The stage a show plays on: the music's audio source (silent at the start; a script's
// "play" actions change it), the launch point, the light and the stage animator, with
// their watches. The caller gives the show its templates.
template <class Show>
Show& FireworksStage(Engine& e) {
  // Show is a template parameter, so two controllers can use this stage without a common base;
  // each must have the fields launchPoint, mlight and animator.
  PlaceWearer(e);
  Watchlist& watches = e.Service<Watchlist>();

  GameObject& stage = Object(e, "Stage", {0, 0, 6});
  auto& animator = stage.AddComponent<Animator>();
  GameObject& point = Object(e, "LaunchPoint", {0, 2, 6});
  GameObject& lamp = Object(e, "FireworksLight", {0, 3, 4});
  auto& light = lamp.AddComponent<Light>();

  // The show goes on the same object as the music's source and is handed no reference to it, so
  // keep the two together. The looped one-second silent clip lets the source run without sound
  // until a script changes it.
  GameObject& music = Object(e, "Music", {0, 1, 6});
  auto& source = music.AddComponent<AudioSource>();
  source.clip = AudioClip::Silence("silence", 1);
  source.loop = true;
  source.playOnAwake = true;
  auto& show = music.AddComponent<Show>();
  show.launchPoint = &point.transform();
  show.mlight = light;
  show.animator = animator;

  watches.Add("light", [l = Ref<Light>(light)] {
    return l ? "intensity " + watch::Number(l->intensity) + ", colour " + fmt::ColorText(l->color)
             : std::string("gone");
  });
  watches.Add("launch point", [p = Ref<GameObject>(point)] {
    return p ? "height " + watch::Number(p->transform().position().y) : std::string("gone");
  });
  watches.Add("stage animator",
              [a = Ref<Animator>(animator)] { return a ? "speed " + watch::Number(a->speed) : std::string("gone"); });
  // The templates are still unset here; the caller must fill them in through this reference, whose
  // component belongs to the music object.
  return show;
}

GameObject& FireworkTemplate(Engine& e, const std::string& name) {
  GameObject& firework = e.CreateTemplate(name);
  firework.AddComponent<ParticleSystem>().playOnAwake = true;
  return firework;
}

// One watch line with the copies of each template alive, as "<count> <what>".
void WatchFireworks(Engine& e, std::vector<std::pair<std::string, std::string>> kinds) {
  // The lambda owns the moved list, since the caller's is gone by the time it runs. The engine is
  // held by reference and must outlive the watch. Copies come and go, so they are counted afresh
  // at each reading.
  e.Service<Watchlist>().Add("fireworks in the air", [&e, kinds = std::move(kinds)] {
    std::string line;
    for (const auto& [name, what] : kinds) {
      int alive = 0;
      // The whole name is compared, so "ChangeFirework(Clone)" is not taken for "Firework(Clone)".
      // Copies under a parent are not root objects and do not count.
      for (const GameObject* o : e.RootObjects())
        if (o->name() == name + "(Clone)") ++alive;
      line += (line.empty() ? "" : ", ") + std::to_string(alive) + " " + what;
    }
    return line;
  });
}

}  // namespace

void BuildFireworksScene(Engine& e) {
  auto& show = FireworksStage<widgets::FireworksController>(e);
  show.fireworksPrefab0 = FireworkTemplate(e, "Firework");
  show.fireworksPrefab1 = FireworkTemplate(e, "ChangeFirework");
  // The first name of each pair must equal the one given to FireworkTemplate, or its count stays
  // at 0. Two and one copies alive read "2 sized, 1 change".
  WatchFireworks(e, {{"Firework", "sized"}, {"ChangeFirework", "change"}});
}

void BuildFireworksFixScene(Engine& e) {
  auto& show = FireworksStage<widgets::FireworksControllerFix>(e);
  show.fireworksPrefabsm = FireworkTemplate(e, "SmallFirework");
  show.fireworksPrefabmid = FireworkTemplate(e, "MediumFirework");
  show.fireworksPrefabbig = FireworkTemplate(e, "BigFirework");
  show.fireworksPrefabbot = FireworkTemplate(e, "ChangeFirework");
  WatchFireworks(
      e,
      {{"SmallFirework", "small"}, {"MediumFirework", "medium"}, {"BigFirework", "big"}, {"ChangeFirework", "change"}});
}

}  // namespace arhome::sim
