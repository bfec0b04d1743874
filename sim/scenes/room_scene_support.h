#pragma once
// What the showcase scenes share: how their watches write values (short, fixed
// decimals, angles in (-180, 180] so that a heading near 0 does not flip between 0
// and 359.99), the watch of the controller's haptic pulses, where they put the
// wearer, and how they place new objects.

#include <string>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/gameobject.h"
#include "platform/core/transform.h"
#include "platform/xr/driver/driver.h"
#include "sim/start_scene.h"
#include "sim/watch.h"

namespace arhome::sim::watch {

inline std::string Angles(Vec3 euler) {
  return fmt::Vector(Vec3(math::DeltaAngle(0, euler.x), math::DeltaAngle(0, euler.y), math::DeltaAngle(0, euler.z)));
}
inline std::string Pose(const Transform& t) {
  return "at " + fmt::Vector(t.position()) + ", turned " + Angles(t.eulerAngles());
}
inline std::string Shown(const GameObject& o) { return o.activeSelf() ? "shown" : "hidden"; }
inline std::string Number(double v) { return fmt::Fixed(v, 2); }

}  // namespace arhome::sim::watch

namespace arhome::sim {

// Builds the rig where the wearer stands; a wearer never placed (at the origin) is
// put at the start pose, one who has moved stays where they are when a scene reloads.
inline void PlaceWearer(Engine& e) {
  xr::Driver driver(e);
  driver.BuildRig();
  const Transform* head = driver.runtime().headCamera();
  if (head && head->position() == Vec3(0) && head->rotation() == math::Identity())
    driver.SetHeadPose(kHeadStart, math::Identity());
}

// A new object (under `parent` when given) at a world position.
inline GameObject& Object(Engine& e, const std::string& name, Vec3 position, Transform* parent = nullptr) {
  GameObject& o = e.CreateObject(name, parent);
  o.transform().SetPosition(position);
  return o;
}

// A new object (under `parent` when given) at a position in its parent's units.
inline GameObject& At(Engine& e, const std::string& name, Vec3 localPosition, Transform* parent = nullptr) {
  GameObject& o = e.CreateObject(name, parent);
  o.transform().SetLocalPosition(localPosition);
  return o;
}

// How many haptic pulses the controller gave, and the last one.
inline void WatchHaptics(Engine& e, Watchlist& watches) {
  watches.Add("haptic pulses", [&e] {
    const auto& pulses = xr::Driver(e).hapticPulses();
    if (pulses.empty()) return std::string("none");
    const xr::HapticPulse& p = pulses.back();
    return std::to_string(pulses.size()) + ", the last " + fmt::Float(p.duration) + " s at " + fmt::Float(p.frequency) +
           ", amplitude " + fmt::Float(p.amplitude);
  });
}

}  // namespace arhome::sim
