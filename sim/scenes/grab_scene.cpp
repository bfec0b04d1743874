/*
 * Lays out a room where the right laser can pick up crates, then leaves two watch callbacks behind
 * that describe it as text. BuildGrabScene makes the rig first and takes the laser anchor's
 * raycaster from it; the curved laser and the reticle share that raycaster, so both answer to the
 * same pointer. GrabText looks for the selected crate in its own copy of the crate list and uses a
 * Holding that lives on between calls to time the hold and to remember the crate after the drop.
 * ReticleText keeps no state.
 */
#include "sim/scenes/grab_scene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interaction/ar_interactive_item.h"
#include "interaction/laser/bright_laser_reticle.h"
#include "interaction/laser/flex_laser_visual.h"
#include "interaction/moveable_physics_object.h"
#include "platform/core/format.h"
#include "platform/media/render.h"
#include "platform/physics/physics.h"
#include "platform/xr/driver/driver.h"
#include "sim/start_scene.h"
#include "sim/watch.h"

namespace arhome::sim {

namespace {

using interaction::BrightLaserReticle;
using interaction::FlexLaserVisual;
using interaction::MoveablePhysicsObject;

// Null reads as nothing, so ReticleText can pass the reticle's target straight on.
std::string Quoted(const GameObject* o) { return o ? "\"" + o->name() + "\"" : std::string("nothing"); }

// What the grab watch remembers between frames: the crate held now (or last), and since when.
struct Holding {
  // Kept after the drop, so that GrabText can still say where the crate rests.
  Ref<MoveablePhysicsObject> crate;
  // Goes false on a drop while crate stays set; without it, picking up the same crate again would
  // carry on the old time.
  bool held = false;
  double since = 0;
};

// Gives the first selected crate in list order, or null. The ARInteractiveItem that Crate adds is
// a precondition, as the lookup's result is used unchecked.
MoveablePhysicsObject* HeldCrate(const std::vector<Ref<MoveablePhysicsObject>>& crates) {
  for (const auto& c : crates)
    if (MoveablePhysicsObject* crate = c.get())
      if (crate->GetComponent<interaction::ARInteractiveItem>()->IsBeingSelected()) return crate;
  return nullptr;
}

// While a crate is held, a text that changes every 0.25 s (how long it has been held), so
// that the timeline shows it at least that often; after a drop, where the crate rests.
std::string GrabText(Engine& e, Holding& h, const std::vector<Ref<MoveablePhysicsObject>>& crates,
                     const Ref<FlexLaserVisual>& laser) {
  const double now = e.time().time;
  if (MoveablePhysicsObject* held = HeldCrate(crates)) {
    // Must run before the next two lines overwrite the old state. A direct change from one crate
    // to another restarts the time too, since the pointers differ.
    if (!h.held || h.crate.get() != held) h.since = now;
    h.crate = held;
    h.held = true;
    const Transform& t = held->transform();
    // Counts whole steps of 0.25 s: after 0.6 s the quotient is 2.4, the floor 2 and the text
    // 0.50. The 1e-6 keeps a time that rounding leaves just under a step, such as 0.7499999999, in
    // step 3 instead of step 2.
    const double quarters = std::floor((now - h.since) / 0.25 + 1e-6);
    return "holding " + Quoted(&held->gameObject()) + " for " + fmt::Fixed(quarters * 0.25, 2) + " s at " +
           fmt::Vector(t.position()) + ", scale " + fmt::Vector(t.localScale()) + ", yaw " +
           fmt::Fixed(math::DeltaAngle(0, t.eulerAngles().y), 1) + ", " + fmt::Fixed(held->carryingDistance(), 2) +
           " m out; laser ends at " + fmt::Vector(laser->endPoint());
  }
  h.held = false;
  MoveablePhysicsObject* last = h.crate.get();
  if (!last) return "nothing held";
  return "dropped " + Quoted(&last->gameObject()) + " rests at " + fmt::Vector(last->transform().position()) + ", " +
         (last->body()->isKinematic ? "kinematic" : "dynamic") + ", velocity " + fmt::Vector(last->body()->velocity);
}

// The reticle's look and what it is on; where it rests when it is hidden with nothing held.
std::string ReticleText(const BrightLaserReticle& reticle, const GameObject& defaultLook, const GameObject& hoverLook,
                        const GameObject& ibeamLook) {
  const GameObject* target = reticle.HitTarget();
  if (defaultLook.activeSelf()) return "default on " + Quoted(target);
  if (hoverLook.activeSelf()) return "hover on " + Quoted(target);
  if (ibeamLook.activeSelf()) return "text cursor on " + Quoted(target);
  // Leaves the position out, so the text stays the same while the hidden reticle moves during a
  // carry.
  if (MoveablePhysicsObject::IsAnyObjectPickedUp()) return "hidden";
  return "hidden at " + fmt::Vector(reticle.transform().position());
}

GameObject& Look(Engine& e, GameObject& reticle, const std::string& name, Vec3 scale) {
  GameObject& o = e.CreateObject(name, &reticle.transform());
  o.transform().SetLocalScale(scale);
  return o;
}

MoveablePhysicsObject& Crate(Engine& e, const std::string& name, Vec3 position,
                             const std::function<void(MoveablePhysicsObject&)>& settings) {
  GameObject& o = e.CreateObject(name);
  o.transform().SetPosition(position);
  o.AddComponent<BoxCollider>().size = Vec3(0.3f);
  auto& crate = o.AddComponent<MoveablePhysicsObject>();
  settings(crate);
  o.AddComponent<interaction::ARInteractiveItem>();
  return crate;
}

}  // namespace

void BuildGrabScene(Engine& e) {
  xr::Driver driver(e);
  driver.BuildRig();
  driver.SetHeadPose(kHeadStart, math::Identity());
  // The controller where the scripts' "aim" holds it, level and ahead.
  driver.SetControllerPose(xr::ControllerHand::Right, kHeadStart + Vec3(0.2f, -0.35f, 0.25f), math::Identity());
  Transform& anchor = *driver.runtime().GetAnchor(xr::ControllerAnchor::RightLaserAnchor);
  // Looks through inactive children as well, so the raycaster is found even if its object is
  // switched off during the build.
  auto* raycaster = anchor.gameObject().GetComponentInChildren<xr::PointerRaycaster>(/*includeInactive=*/true);

  GameObject& line = e.CreateObject("FlexLaser", &anchor);
  line.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>("FlexLaserLine");
  auto& laser = line.AddComponent<FlexLaserVisual>();
  laser.m_Raycaster = raycaster;

  GameObject& reticleObject = e.CreateObject("BrightReticle", &anchor);
  auto& reticle = reticleObject.AddComponent<BrightLaserReticle>();
  reticle.m_Raycaster = raycaster;
  reticle.m_DefaultVisual = Look(e, reticleObject, "ReticleDefault", Vec3(1));
  reticle.m_HoverVisual = Look(e, reticleObject, "ReticleHover", Vec3(1.5f));
  reticle.m_IBeamVisual = Look(e, reticleObject, "ReticleTextCursor", Vec3(1));

  GameObject& ground = e.CreateObject("Ground");
  // The slab is 0.1 thick and centred at -0.05, which puts its top at y 0; the 0.3 crates centred
  // at 0.15 therefore start exactly on it.
  ground.transform().SetPosition({0, -0.05f, 0});
  ground.AddComponent<BoxCollider>().size = {10, 0.1f, 10};

  GameObject& sign = e.CreateObject("Sign");
  sign.transform().SetPosition({1.4f, 1.6f, 2.2f});
  sign.AddComponent<BoxCollider>().size = {0.8f, 0.4f, 0.02f};
  sign.AddComponent<interaction::LaserRaycastTarget>();

  // On the ground: a crate that horizontal swipes scale, one they turn (kept on the
  // ground), and a plain one.
  std::vector<Ref<MoveablePhysicsObject>> crates;
  crates.emplace_back(
      Crate(e, "ScaleCrate", {-0.3f, 0.15f, 1.6f}, [](MoveablePhysicsObject& m) { m.enableScale = true; }));
  crates.emplace_back(Crate(e, "TurnCrate", {0.6f, 0.15f, 1.6f}, [](MoveablePhysicsObject& m) {
    m.enableRotate = true;
    m.alwaysOnGround = true;
  }));
  crates.emplace_back(Crate(e, "Crate", {0.15f, 0.15f, 2.8f}, [](MoveablePhysicsObject&) {}));

  Watchlist& watches = e.Service<Watchlist>();
  // The Holding sits behind a shared_ptr because a plain captured value would be const inside this
  // lambda, and GrabText has to change it. Copies of the callback then share one state as well.
  // The engine is held by reference and must outlive the watch.
  watches.Add("grab", [&e, h = std::make_shared<Holding>(), crates, l = Ref<FlexLaserVisual>(laser)] {
    return l ? GrabText(e, *h, crates, l) : std::string("no laser");
  });
  // The looks are captured as the reticle's fields stand now, so a visual assigned later would not
  // reach this text.
  watches.Add("reticle", [r = Ref<BrightLaserReticle>(reticle), d = reticle.m_DefaultVisual, v = reticle.m_HoverVisual,
                          i = reticle.m_IBeamVisual] {
    return r && d && v && i ? ReticleText(*r, *d, *v, *i) : std::string("gone");
  });
}

}  // namespace arhome::sim
