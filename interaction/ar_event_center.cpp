/*
 * Keeps, in static maps shared by all callers, one raycaster per anchor and the far distance it
 * had when registered. The public calls fill the maps through `Init` on first use, then reach a
 * raycaster through `Lookup`, which renews an entry whose object has gone. Hit queries build on
 * the dominant hand's raycaster, while blocking goes over all three anchors and changes only their
 * far distance.
 */
#include "interaction/ar_event_center.h"

namespace arhome::interaction {

std::map<xr::ControllerAnchor, Ref<xr::PointerRaycaster>> AREventCenter::m_RaycasterDict;
std::map<xr::ControllerAnchor, float> AREventCenter::m_RaycasterFarDistanceDict;
bool AREventCenter::m_Inited = false;
std::uint64_t AREventCenter::m_EngineId = 0;

namespace {
constexpr xr::ControllerAnchor kAnchors[3] = {xr::ControllerAnchor::GazePoseTrackerAnchor,
                                              xr::ControllerAnchor::RightLaserAnchor,
                                              xr::ControllerAnchor::LeftLaserAnchor};
}

// Leaves the anchor's entries as they were when the runtime has no raycaster there
// (yet): a stale entry stays stale, so that the next reader tries again once the new
// scene's rig exists instead of losing the anchor for the rest of the run.
void AREventCenter::Register(Engine& engine, xr::ControllerAnchor anchor) {
  Transform* t = engine.Service<xr::Runtime>().GetAnchor(anchor);
  if (!t) return;
  auto* raycaster = t->gameObject().GetComponentInChildren<xr::PointerRaycaster>(/*includeInactive=*/true);
  if (!raycaster) return;
  m_RaycasterDict[anchor] = Ref<xr::PointerRaycaster>(raycaster);
  // This is the reach that unblocking restores, so it has to be read before a block shortens it.
  m_RaycasterFarDistanceDict[anchor] = raycaster->farDistance;
}

void AREventCenter::Init(Engine& engine) {
  // The statics outlive an engine, so the flag alone is not enough: a different instance id
  // empties both maps and registers the anchors again.
  if (m_Inited && m_EngineId == engine.instanceId()) return;
  m_EngineId = engine.instanceId();
  m_RaycasterDict.clear();
  m_RaycasterFarDistanceDict.clear();
  for (auto anchor : kAnchors) Register(engine, anchor);
  m_Inited = true;
}

xr::PointerRaycaster* AREventCenter::Lookup(Engine& engine, xr::ControllerAnchor anchor) {
  auto it = m_RaycasterDict.find(anchor);
  if (it == m_RaycasterDict.end()) return nullptr;
  // Assigning to an existing key leaves map iterators valid, so `it` sees the renewed entry; if
  // registration finds nothing, the result is still none.
  if (!it->second) Register(engine, anchor);  // its scene was replaced since registration
  return it->second.get();
}

xr::PointerRaycaster* AREventCenter::GetRaycaster(Engine& engine) {
  return GetRaycaster(engine, engine.Service<xr::Runtime>().domainHand());
}

xr::PointerRaycaster* AREventCenter::GetRaycaster(Engine& engine, xr::ControllerHand handEnum) {
  Init(engine);
  // The mode is read on every call, so the answer can change between calls; in gaze mode
  // `handEnum` plays no part.
  switch (engine.Service<xr::Runtime>().raycastMode()) {
    case xr::RaycastMode::Gaze:
      return Lookup(engine, xr::ControllerAnchor::GazePoseTrackerAnchor);
    case xr::RaycastMode::Laser:
      return Lookup(engine, handEnum == xr::ControllerHand::Right ? xr::ControllerAnchor::RightLaserAnchor
                                                                  : xr::ControllerAnchor::LeftLaserAnchor);
  }
  return nullptr;
}

RaycastResult AREventCenter::GetCurrentRaycastHit(Engine& engine) {
  xr::PointerRaycaster* raycaster = GetRaycaster(engine);
  if (!raycaster) return {};
  return raycaster->FirstRaycastResult();
}

GameObject* AREventCenter::GetCurrentRaycastTarget(Engine& engine) {
  RaycastResult hit = GetCurrentRaycastHit(engine);
  return hit.isValid() ? hit.gameObject.get() : nullptr;
}

void AREventCenter::SetRaycasterTempBlockEnabled(Engine& engine, bool blockRaycast) {
  // The per-anchor overload does not call `Init` itself, so the maps must be filled before the
  // loop.
  Init(engine);
  for (auto anchor : kAnchors) SetRaycasterTempBlockEnabled(engine, anchor, blockRaycast);
}

void AREventCenter::SetRaycasterTempBlockEnabled(Engine& engine, xr::ControllerAnchor controllerAnchor,
                                                 bool blockRaycast) {
  // `Lookup` goes first because it may register a new raycaster and with it store a new far
  // distance, which the search below then finds.
  xr::PointerRaycaster* raycaster = Lookup(engine, controllerAnchor);
  auto far = m_RaycasterFarDistanceDict.find(controllerAnchor);
  if (!raycaster || far == m_RaycasterFarDistanceDict.end()) return;
  // Blocking leaves the raycaster enabled with a sliver of reach: a near distance of 0.1 gives a
  // far distance of 0.101. Repeating a block or an unblock is harmless, as neither changes the
  // stored distance.
  raycaster->SetFarDistance(blockRaycast ? raycaster->nearDistance + 0.001f : far->second);
}

}  // namespace arhome::interaction
