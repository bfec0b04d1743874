#pragma once
// How the room scenes' watches write values (short, fixed decimals, angles in
// (-180, 180] so that a heading near 0 does not flip between 0 and 359.99), and
// where they put the wearer.

#include <string>

#include "platform/core/format.h"
#include "platform/core/gameobject.h"
#include "platform/core/transform.h"
#include "platform/xr/driver/driver.h"
#include "sim/start_scene.h"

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

}  // namespace arhome::sim
