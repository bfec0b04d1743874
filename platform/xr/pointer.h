#pragma once
// The pointer raycasters under the runtime's pointer anchors, and the runtime's
// own reticle. The input module (input_module.h) casts every switched-on
// raycaster once per frame and stores the cast here (StoreCast), so that every
// reader of a frame sees the same hits.

#include <algorithm>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handlers.h"
#include "platform/core/registry.h"
#include "platform/xr/types.h"

namespace arhome::xr {

class Runtime;

class PointerRaycaster : public Component {
 public:
  // Hits count between these distances from the anchor, in metres.
  float nearDistance = 0.1f;
  float farDistance = 100.0f;
  // The hand whose trigger presses through this raycaster (in gaze mode the dominant hand's).
  ControllerHand hand = ControllerHand::Right;
  // Layers of the colliders and graphics it hits.
  int layerMask = ~0;

  // Keeps the far distance at or above the near distance.
  void SetFarDistance(float d) { farDistance = std::max(d, nearDistance); }
  // A distance clamped into the reach, from the near to the far distance.
  float ClampToReach(float d) const { return std::clamp(d, nearDistance, std::max(nearDistance, farDistance)); }

  // The nearest valid result of this frame's cast, or the empty result.
  RaycastResult FirstRaycastResult() const;
  // This frame's hits, nearest first (empty while switched off).
  const std::vector<RaycastResult>& raycastResults() const { return m_results; }
  // Start (at the near distance) and end (at the far distance) of the latest cast;
  // empty until the raycaster has cast once.
  const std::vector<Vec3>& rayPoints() const { return m_rayPoints; }

  // The input module's once-per-frame write: the ray's ends and the hits, nearest first.
  void StoreCast(Vec3 start, Vec3 end, std::span<const RaycastResult> hits);

  // Listed by the runtime while switched on (Runtime::raycasters()).
  void OnEnable() override;
  void OnDisable() override;

 private:
  Registry<PointerRaycaster>::Membership m_listed;
  std::vector<RaycastResult> m_results;
  std::vector<Vec3> m_rayPoints;
};

// The runtime's own reticle: after the per-frame steps it sits on its raycaster's
// hit, or `defaultDistance` ahead of its parent when nothing is hit. While the
// runtime's reticle visual flag is off it stays where it was.
class LaserReticle : public Component {
 public:
  float defaultDistance = 2.5f;
  Ref<PointerRaycaster> raycaster;

  void LateUpdate() override;
};

}  // namespace arhome::xr
