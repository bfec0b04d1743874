/*
 * Keeps each raycaster's latest cast for the frame's readers, lists the raycaster with the runtime
 * while it is enabled, and places the reticle from the stored hit in LateUpdate.
 */
#include "platform/xr/pointer.h"

#include "platform/core/engine.h"
#include "platform/xr/runtime.h"

namespace arhome::xr {

RaycastResult PointerRaycaster::FirstRaycastResult() const {
  // Validity is checked at each read, because a stored hit can lapse after the cast.
  for (const RaycastResult& r : m_results)
    if (r.isValid()) return r;
  return {};
}

void PointerRaycaster::StoreCast(Vec3 start, Vec3 end, std::span<const RaycastResult> hits) {
  m_rayPoints.assign({start, end});
  m_results.assign(hits.begin(), hits.end());
}

void PointerRaycaster::OnEnable() { engine().Service<Runtime>().raycasters().Join(*this, m_listed); }

void PointerRaycaster::OnDisable() {
  m_listed.Leave();
  // The ray points are kept, so rayPoints still gives the last ray.
  m_results.clear();
}

void LaserReticle::LateUpdate() {
  const Runtime* rt = engine().FindService<Runtime>();
  if (rt && !rt->reticleVisualActive) return;
  PointerRaycaster* r = raycaster.get();
  const RaycastResult hit = r ? r->FirstRaycastResult() : RaycastResult{};
  if (hit.isValid()) {
    transform().SetPosition(hit.worldPosition);
  } else {
    transform().SetLocalPosition(Vec3(0, 0, defaultDistance));
  }
}

}  // namespace arhome::xr
