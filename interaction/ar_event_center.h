#pragma once
// Process-wide registry of the glasses runtime's three pointer raycasters (head
// gaze, right laser, left laser): which one points for a hand now, the dominant
// pointer's current hit, and a temporary block that shrinks their reach to nothing.

#include <map>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/core/handlers.h"
#include "platform/xr/xr.h"

namespace arhome::interaction {

class AREventCenter {
 public:
  AREventCenter() = delete;

  // The raycaster of the runtime's dominant hand.
  static xr::PointerRaycaster* GetRaycaster(Engine& engine);
  // The raycaster that points for `handEnum` in the current raycast mode, or none.
  static xr::PointerRaycaster* GetRaycaster(Engine& engine, xr::ControllerHand handEnum);
  // The dominant pointer's first raycast result of this frame, or the empty result.
  static RaycastResult GetCurrentRaycastHit(Engine& engine);
  static GameObject* GetCurrentRaycastTarget(Engine& engine);
  // Blocks (true) or unblocks (false) every registered raycaster.
  static void SetRaycasterTempBlockEnabled(Engine& engine, bool blockRaycast);

 private:
  static void SetRaycasterTempBlockEnabled(Engine& engine, xr::ControllerAnchor controllerAnchor, bool blockRaycast);
  static void Init(Engine& engine);
  static void Register(Engine& engine, xr::ControllerAnchor anchor);
  // The stored raycaster of an anchor; one whose scene is gone is registered afresh.
  static xr::PointerRaycaster* Lookup(Engine& engine, xr::ControllerAnchor anchor);

  static std::map<xr::ControllerAnchor, Ref<xr::PointerRaycaster>> m_RaycasterDict;
  static std::map<xr::ControllerAnchor, float> m_RaycasterFarDistanceDict;
  static bool m_Inited;
  // The engine the registration belongs to: a new engine is a new run of the system.
  static std::uint64_t m_EngineId;
};

}  // namespace arhome::interaction
