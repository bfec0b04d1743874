// The "Motion" scene: every small motion behaviour on an object of its own, and two
// buttons the laser clicks to switch the audio mixer.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handlers.h"
#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/xr/xr.h"
#include "sim/scenes/room_scene_support.h"
#include "sim/scenes/showcase_scenes.h"
#include "sim/watch.h"
#include "widgets/motion/drifting.h"
#include "widgets/motion/facing.h"
#include "widgets/motion/showing.h"
#include "widgets/motion/spinning.h"

namespace arhome::sim {

namespace {

// What the scene wires a clickable object to (as a scene wires a button's click).
class ClickCalls : public Component, public IPointerClickHandler {
 public:
  // May stay empty: OnPointerClick tests it first, as calling an empty std::function throws.
  std::function<void()> onClick;
  void OnPointerClick(const PointerEventData&) override {
    if (onClick) onClick();
  }
};

// The angle comes out signed around 0, so a y of 350 reads as -10.0 and a small turn back does not
// jump by 360.
std::string Yaw(const Ref<GameObject>& o) {
  return o ? fmt::Fixed(math::DeltaAngle(0, o->transform().eulerAngles().y), 1) : std::string("gone");
}

void Spinners(Engine& e, Watchlist& watches) {
  GameObject& air = Object(e, "AirSpinner", {-2, 1.2f, 4});
  air.AddComponent<widgets::AirRotate>().Speed = 45;
  GameObject& disc = Object(e, "Disc", {-1.5f, 1.2f, 4});
  disc.AddComponent<widgets::CDRotate>();
  GameObject& self = Object(e, "SelfSpinner", {-1, 1.2f, 4});
  self.AddComponent<widgets::SelfRotate>();
  GameObject& autoSpin = Object(e, "AutoSpinner", {-0.5f, 1.2f, 4});
  autoSpin.AddComponent<widgets::Autorotate>().orientation = widgets::Autorotate::Orientation::up;
  GameObject& random = Object(e, "RandomSpinner", {0, 1.2f, 4});
  auto& r = random.AddComponent<widgets::randomrotate>();
  r.Roa = {1, 1, 0};
  r.speed = 0.5f;
  // Under the turning spinner, the cursor holds no rotation at all.
  GameObject& cursor = Object(e, "Cursor", {-2, 1.5f, 4}, &air.transform());
  cursor.AddComponent<widgets::CursorRotationLock>();
  // The callback outlives this function, so it holds Refs and tests them before use; one lost
  // object turns the whole line to gone.
  watches.Add("spinners", [a = Ref<GameObject>(air), d = Ref<GameObject>(disc), s = Ref<GameObject>(self),
                           au = Ref<GameObject>(autoSpin), ra = Ref<GameObject>(random), c = Ref<GameObject>(cursor)] {
    if (!a || !d || !s || !au || !ra || !c) return std::string("gone");
    // The disc is read on z, where air, self and auto are read on y. The random spinner has both x
    // and y in Roa, so one Euler angle would not describe its turn; its angle from the unturned
    // pose is shown instead, without a sign.
    return "air yaw " + Yaw(a) + ", disc roll " + fmt::Fixed(math::DeltaAngle(0, d->transform().eulerAngles().z), 1) +
           ", self yaw " + Yaw(s) + ", auto yaw " + Yaw(au) + ", random turned " +
           fmt::Fixed(math::Angle(ra->transform().rotation(), math::Identity()), 1) + ", cursor " +
           watch::Angles(c->transform().eulerAngles());
  });

  auto& contact = Object(e, "ContactRocker", {0.5f, 1.2f, 4}).AddComponent<widgets::ContactControl>();
  contact.rotateVal = {0, -1, 0};
  auto& sns = Object(e, "SNSRocker", {1, 1.2f, 4}).AddComponent<widgets::SNSControl>();
  sns.rotateVal = {0, -2, 0};
  watches.Add("rockers", [c = Ref<widgets::ContactControl>(contact), s = Ref<widgets::SNSControl>(sns)] {
    if (!c || !s) return std::string("gone");
    // Takes the shared Rocking type, so one formatter serves both rockers.
    auto text = [](const widgets::Rocking& r) {
      return fmt::Fixed(r.totalRotate, 0) + (r.rotateDri ? " forward" : " back");
    };
    return "contact " + text(*c) + ", sns " + text(*s);
  });
}

void Showing(Engine& e, Watchlist& watches) {
  GameObject& marker = Object(e, "Marker", {1.5f, 1.2f, 4});
  GameObject& ring = Object(e, "MarkerRing", {1.5f, 1.2f, 4}, &marker.transform());
  auto& move = marker.AddComponent<widgets::MarkerMove>();
  // The marker has no parent, so its local z is its world z: it stands at 4, and 4 + 0.3 gives
  // this value. The watch below reads the same local z.
  move.endY = 4.3f;  // a local z 0.3 behind where it stands
  watches.Add("marker", [m = Ref<GameObject>(marker), r = Ref<GameObject>(ring)] {
    if (!m || !r) return std::string("gone");
    return "z " + watch::Number(m->transform().localPosition().z) + ", ring scale " +
           watch::Number(r->transform().localScale().x);
  });

  GameObject& hint = Object(e, "Hint", {2, 1.2f, 4});
  GameObject& arrow = Object(e, "HintArrow", {2, 1.4f, 4}, &hint.transform());
  hint.AddComponent<widgets::ObjectVisibilityControl>();
  watches.Add("hint arrow", [a = Ref<GameObject>(arrow)] { return a ? watch::Shown(*a) : std::string("gone"); });

  GameObject& showcase = Object(e, "Showcase", {0, 1.6f, 3});
  std::vector<Ref<GameObject>> exhibits;
  exhibits.reserve(3);
  for (int i = 0; i < 3; ++i)
    exhibits.emplace_back(Object(e, "Exhibit" + std::to_string(i), {0, 1.6f, 3}, &showcase.transform()));
  showcase.AddComponent<BoxCollider>().size = {0.6f, 0.6f, 0.1f};
  showcase.AddComponent<widgets::ShowCase>().speed = 0.5f;
  watches.Add("showcase", [exhibits] {
    std::string shown;
    // Joins the active names with commas: Exhibit0 and Exhibit2 active give "Exhibit0, Exhibit2
    // shown". A lost exhibit is skipped like an inactive one, so this line has no gone case.
    for (const Ref<GameObject>& x : exhibits)
      if (x && x->activeSelf()) shown += (shown.empty() ? "" : ", ") + x->name();
    return shown.empty() ? std::string("none shown") : shown + " shown";
  });

  GameObject& spark = Object(e, "Spark", {0, 2.5f, 4});
  spark.AddComponent<widgets::Autodetroy>();
  // Here the Ref itself is what is watched: the text turns from burning to gone once the object no
  // longer exists.
  watches.Add("spark", [s = Ref<GameObject>(spark)] { return s ? std::string("burning") : std::string("gone"); });
}

void Facing(Engine& e, Watchlist& watches) {
  xr::Runtime& xr = e.Service<xr::Runtime>();
  Ref<GameObject> head(xr.headCamera()->gameObject());
  // Neither step is checked: the rig must already have a right laser anchor with a child called
  // Reticle, which the follower below gets as its target.
  Transform* reticle = xr.GetAnchor(xr::ControllerAnchor::RightLaserAnchor)->Find("Reticle");
  // Showing creates this object, and the result of the lookup is dereferenced at once.
  GameObject& showcase = *e.Find("Showcase");

  GameObject& simple = Object(e, "HeadLooker", {-1, 1.6f, 2});
  simple.AddComponent<widgets::LookAtSimple>().Head = head;
  GameObject& profile = Object(e, "ProfileLooker", {1, 1.6f, 2});
  profile.AddComponent<widgets::ProfileLook>().Point = showcase;
  GameObject& away = Object(e, "AwayLooker", {-1, 1.2f, 2});
  away.AddComponent<widgets::LookAtUpdate>().Head = head;
  GameObject& cameraAway = Object(e, "CameraAway", {1, 1.2f, 2});
  cameraAway.AddComponent<widgets::LookAtUpdate2>();
  // Captures nothing, so the watches below can keep copies of it without holding on to anything in
  // this function.
  auto pose = [](const Ref<GameObject>& o) { return o ? watch::Angles(o->transform().eulerAngles()) : "gone"; };
  watches.Add("lookers", [pose, a = Ref<GameObject>(simple), b = Ref<GameObject>(profile), c = Ref<GameObject>(away),
                          d = Ref<GameObject>(cameraAway)] {
    return "at the head " + pose(a) + ", at the showcase " + pose(b) + ", away from the head " + pose(c) +
           ", away from the camera " + pose(d);
  });

  GameObject& follower = Object(e, "Follower", {0, 1.2f, 2.5f});
  follower.AddComponent<widgets::FollowReticle>().movetarget = reticle->gameObject();
  watches.Add("follower", [f = Ref<GameObject>(follower)] {
    return f ? "at " + fmt::Vector(f->transform().position()) : std::string("gone");
  });

  GameObject& xLock = Object(e, "XLock", {-1.5f, 2, 3});
  // The start angles are non-zero on x, y and z, so a change that the lock makes to one of them
  // stands out in the watch.
  xLock.transform().SetEulerAngles({10, 80, 5});
  xLock.AddComponent<widgets::LockX>();
  GameObject& yzLock = Object(e, "YZLock", {1.5f, 2, 3});
  yzLock.transform().SetEulerAngles({20, 50, 0});
  yzLock.AddComponent<widgets::LockYZ>();
  watches.Add("locks", [pose, x = Ref<GameObject>(xLock), yz = Ref<GameObject>(yzLock)] {
    return "x lock " + pose(x) + ", yz lock " + pose(yz);
  });

  GameObject& swing = Object(e, "Swing", {0, 2.2f, 3});
  // Starts with yaw 90 and no roll, while endAngles has roll 90 and no yaw, so a move from one to
  // the other shows in two of the watched angles.
  swing.transform().SetEulerAngles({0, 90, 0});
  swing.AddComponent<widgets::ObjectRotate>().endAngles = {0, 0, 90};
  watches.Add("swing", [pose, s = Ref<GameObject>(swing)] { return pose(s); });

  GameObject& floater = Object(e, "Floater", {-2, 2, 4});
  floater.AddComponent<widgets::FloatingObject>();
  watches.Add("floater", [f = Ref<GameObject>(floater)] {
    return f ? "at " + fmt::Vector(f->transform().position()) : std::string("gone");
  });

  Object(e, "Rings", {2, 2, 4}).AddComponent<widgets::RingToRing>();
}

void AudioButtons(Engine& e, Watchlist& watches) {
  // Shared by the component and the volume watch, so the watch can still read it if the
  // AudioSwitch object goes.
  auto mixer = std::make_shared<AudioMixer>("Master");
  // Gives the watch a number to show before a button has been clicked.
  mixer->SetFloat(widgets::AudioSwitcher::kVolume, 1);
  GameObject& o = e.CreateObject("AudioSwitch");
  auto& audio = o.AddComponent<widgets::AudioSwitcher>();
  audio.mixer = mixer;
  // The click handlers hold this Ref and test it, so a click after the switcher is destroyed does
  // nothing.
  Ref<widgets::AudioSwitcher> a(audio);
  // The engine reference is used during the build alone; what lives on is call, moved into the new
  // component. The collider gives the laser something to hit.
  auto button = [&e](const std::string& name, Vec3 at, std::function<void()> call) {
    GameObject& b = Object(e, name, at);
    b.AddComponent<BoxCollider>().size = {0.2f, 0.1f, 0.05f};
    b.AddComponent<ClickCalls>().onClick = std::move(call);
  };
  button("BluetoothButton", {-0.3f, 0.9f, 1.5f}, [a] {
    if (a) a->SwitchToBluetooth();
  });
  button("DefaultButton", {0.3f, 0.9f, 1.5f}, [a] {
    if (a) a->SwitchToDefault();
  });
  watches.Add("mixer volume", [mixer] {
    // Shown only if GetFloat reports success; otherwise the text is unset and this 0 is dropped.
    float v = 0;
    return mixer->GetFloat(widgets::AudioSwitcher::kVolume, v) ? watch::Number(v) : std::string("unset");
  });
}

}  // namespace

void BuildMotionScene(Engine& e) {
  // The wearer comes first because Facing uses the head camera and the right laser anchor without
  // a check. Showing has to stay ahead of Facing, which looks up the Showcase it makes.
  PlaceWearer(e);
  Watchlist& watches = e.Service<Watchlist>();
  Spinners(e, watches);
  Showing(e, watches);
  Facing(e, watches);
  AudioButtons(e, watches);
}

}  // namespace arhome::sim
