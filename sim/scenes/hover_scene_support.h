#pragma once
// What the hover-widget scenes (buttons, cards, views) share: the laser's reticle under a
// pointer anchor, objects placed and scaled in a parent's units, and the watch texts of
// poses and colours.

#include <string>

#include "interaction/laser/bright_laser_reticle.h"
#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/xr/driver/driver.h"
#include "sim/scenes/room_scene_support.h"

namespace arhome::sim::hover {

inline GameObject& At(Engine& e, const std::string& name, Vec3 localPosition, Vec3 localScale = Vec3(1),
                      Transform* parent = nullptr) {
  GameObject& o = e.CreateObject(name, parent);
  o.transform().SetLocalPosition(localPosition);
  o.transform().SetLocalScale(localScale);
  return o;
}

// A BrightLaserReticle with its three looks on the pointer anchor, showing the hits of the
// anchor's raycaster.
inline interaction::BrightLaserReticle& Reticle(Engine& e, xr::ControllerAnchor anchor) {
  Transform& a = *xr::Driver(e).runtime().GetAnchor(anchor);
  GameObject& r = e.CreateObject("BrightReticle", &a);
  r.SetActive(false);
  auto& reticle = r.AddComponent<interaction::BrightLaserReticle>();
  reticle.m_Raycaster = a.gameObject().GetComponentInChildren<xr::PointerRaycaster>(/*includeInactive=*/true);
  reticle.m_DefaultVisual = &At(e, "ReticleDefault", Vec3(0), Vec3(1), &r.transform());
  reticle.m_HoverVisual = &At(e, "ReticleHover", Vec3(0), Vec3(1.5f), &r.transform());
  reticle.m_IBeamVisual = &At(e, "ReticleTextCursor", Vec3(0), Vec3(1), &r.transform());
  r.SetActive(true);
  return reticle;
}

// "(x, y)" of a vector's first two values, with `decimals` decimals.
inline std::string XY(Vec3 v, int decimals = 2) {
  return "(" + fmt::Fixed(v.x, decimals) + ", " + fmt::Fixed(v.y, decimals) + ")";
}
inline std::string Fixed3(Vec3 v, int decimals = 2) {
  return "(" + fmt::Fixed(v.x, decimals) + ", " + fmt::Fixed(v.y, decimals) + ", " + fmt::Fixed(v.z, decimals) + ")";
}

}  // namespace arhome::sim::hover
