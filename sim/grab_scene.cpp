/*
 * Builds a room for trying out grabbing: the rig, a laser and a reticle on the right controller's
 * anchor, a ground, a sign and three crates. GrabWatch then reads their state each frame and logs
 * it. While a crate is held it prints a line at intervals of a quarter second, and otherwise a
 * line only when the reticle's look changes. The builder fills in the watch's references after
 * creating it, which has to happen before its first late step.
 */
#include "sim/grab_scene.h"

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

namespace arhome::sim {

namespace {

using interaction::BrightLaserReticle;
using interaction::FlexLaserVisual;
using interaction::MoveablePhysicsObject;

std::string Quoted(const GameObject* o) { return o ? "\"" + o->name() + "\"" : std::string("nothing"); }

// The simulator's view of the grab room, printed through the log after the laser and
// the reticle have moved (it is created after them, so its late step runs last).
class GrabWatch : public Component {
 public:
  // Every crate listed here needs an ARInteractiveItem, since LateUpdate uses it without a check;
  // Crate() adds one.
  std::vector<Ref<MoveablePhysicsObject>> crates;
  Ref<FlexLaserVisual> laser;
  Ref<BrightLaserReticle> reticle;
  Ref<GameObject> defaultLook, hoverLook, ibeamLook;

  void LateUpdate() override {
    // If several crates are selected at once, the last in the list counts as held. References that
    // have become empty are skipped.
    MoveablePhysicsObject* held = nullptr;
    for (const auto& c : crates)
      if (MoveablePhysicsObject* crate = c.get())
        if (crate->GetComponent<interaction::ARInteractiveItem>()->IsBeingSelected()) held = crate;
    const double now = time().time;
    MoveablePhysicsObject* before = m_held.get();
    // Runs on a grab, on a drop and on a direct change from one crate to another. In the last case
    // the drop line for the old crate and the first line for the new one come out in the same
    // frame, because m_next is set to now.
    if (held != before) {
      if (before)
        log().Info("grab: dropped " + Quoted(&before->gameObject()) + " at " +
                   fmt::Vector(before->transform().position()) + ", " +
                   (before->body()->isKinematic ? "kinematic" : "dynamic") + ", velocity " +
                   fmt::Vector(before->body()->velocity));
      m_held = held;
      m_next = now;
    }
    if (held) {
      // The small tolerance keeps rounding in the time sum from putting a due line off by a frame.
      if (now + 1e-9 < m_next) return;
      // Steps from the planned time, not from now, so a late frame does not shift the later lines:
      // a grab at 2.0 s plans 2.25, 2.5 and 2.75 even if the second line goes out at 2.26.
      m_next += 0.25;
      log().Info("grab: " + Quoted(&held->gameObject()) + " at " + fmt::Vector(held->transform().position()) +
                 ", scale " + fmt::Vector(held->transform().localScale()) + ", yaw " +
                 fmt::Fixed(held->transform().eulerAngles().y, 1) + ", " + fmt::Fixed(held->carryingDistance(), 2) +
                 " m out; laser ends at " + fmt::Vector(laser->endPoint()) + "; reticle " + Look(false));
      // Look never returns an empty text, so clearing this makes the first frame after a drop
      // print the reticle again, even if it looks as it did before the grab.
      m_look.clear();
      return;
    }
    // The rest position is part of the compared text, so a hidden reticle that moves also gives
    // new lines, as far as the printed digits change.
    const std::string look = Look(true);
    if (look == m_look) return;
    m_look = look;
    log().Info("grab: reticle " + look);
  }

 private:
  // The reticle's look and what it is on; where it rests when hidden, if asked.
  std::string Look(bool withRest) const {
    // The first active look wins, in the order default, hover, text cursor. The target may be null
    // and then reads as "nothing".
    const GameObject* target = reticle->HitTarget();
    if (defaultLook->activeSelf()) return "default on " + Quoted(target);
    if (hoverLook->activeSelf()) return "hover on " + Quoted(target);
    if (ibeamLook->activeSelf()) return "text cursor on " + Quoted(target);
    return withRest ? "hidden at " + fmt::Vector(reticle->transform().position()) : "hidden";
  }

  Ref<MoveablePhysicsObject> m_held;
  double m_next = 0;
  std::string m_look;
};

GameObject& Look(Engine& e, GameObject& reticle, const std::string& name, Vec3 scale) {
  GameObject& o = e.CreateObject(name, &reticle.transform());
  o.transform().SetLocalScale(scale);
  return o;
}

// The settings are applied after the crate component is added and before its ARInteractiveItem, so
// they can rely on the component but not on the item.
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
  // Inactive children are searched too, so the raycaster is found even while its object is
  // switched off. Laser and reticle share it and so work from the same ray.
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
  // Half of the 0.1 m thickness lies on either side of the centre, so the top face is at y = 0.
  // The crates are 0.3 m high and are centred at y = 0.15, so they start exactly on it.
  ground.transform().SetPosition({0, -0.05f, 0});
  ground.AddComponent<BoxCollider>().size = {10, 0.1f, 10};

  GameObject& sign = e.CreateObject("Sign");
  sign.transform().SetPosition({1.4f, 1.6f, 2.2f});
  sign.AddComponent<BoxCollider>().size = {0.8f, 0.4f, 0.02f};
  // The sign has a collider for the laser to hit but is not in the crate list, so the watch can
  // name it as the reticle's target and never as held.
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

  auto& watch = e.CreateObject("GrabWatch").AddComponent<GrabWatch>();
  // The watch uses laser, reticle and the three looks without null checks, so all of them must be
  // set here.
  watch.crates = crates;
  watch.laser = laser;
  watch.reticle = reticle;
  watch.defaultLook = reticle.m_DefaultVisual;
  watch.hoverLook = reticle.m_HoverVisual;
  watch.ibeamLook = reticle.m_IBeamVisual;
}

}  // namespace arhome::sim
