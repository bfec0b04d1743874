/*
 * Places and draws the reticle at the end of a laser. LateUpdate takes the raycaster's first hit,
 * picks the default, hover or text-cursor look, and moves and turns the object to the surface. It
 * then scales the object with its distance from the head, so its apparent size stays about the
 * same. The hover look has a growth factor of its own, advanced by SwitchReticleState.
 */
#include "interaction/laser/bright_laser_reticle.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace arhome::interaction {

void BrightLaserReticle::Awake() { Init(); }
void BrightLaserReticle::OnEnable() { SwitchReticleState(ReticleState::Hover); }
void BrightLaserReticle::OnDisable() {
  // Destroyed together with its looks (its children), it has nothing left to hide.
  if (!m_DefaultVisual || !m_HoverVisual || !m_IBeamVisual) return;
  SwitchReticleState(ReticleState::Hide);
}

void BrightLaserReticle::Init() {
  Transform& hover = m_HoverVisual->transform();
  // The scene's scale must be read before it is zeroed: every later hover scale is a multiple of
  // it, and a zero here would keep the look invisible.
  m_OriginScale = hover.localScale();
  hover.SetLocalScale(Vec3(0));
  SwitchReticleState(ReticleState::Hide);
  defaultDistance = m_Raycaster->ClampToReach(defaultDistance);
}

// Hover and Normal advance the growth by one frame's step on each call, so LateUpdate calls this
// every frame and not just on a change. Hide drops the factor to its minimum at once, so the next
// showing grows from there.
void BrightLaserReticle::SwitchReticleState(ReticleState state) {
  switch (state) {
    case ReticleState::Hover:
      ShowLooks(false, true, false);
      UpdateReticleScale(Max_Scale_Factor, false);
      break;
    case ReticleState::Normal:
      ShowLooks(true, false, false);
      UpdateReticleScale(Max_Scale_Factor, false);
      break;
    case ReticleState::Hide:
      ShowLooks(false, false, false);
      UpdateReticleScale(Min_Scale_Factor, true);
      break;
  }
}

void BrightLaserReticle::ShowLooks(bool defaultLook, bool hoverLook, bool ibeamLook) {
  m_DefaultVisual->SetActive(defaultLook);
  m_HoverVisual->SetActive(hoverLook);
  m_IBeamVisual->SetActive(ibeamLook);
}

void BrightLaserReticle::UpdateReticleScale(float targetScaleFactor, bool immediately) {
  m_TargetScaleFactor = targetScaleFactor;
  if (immediately) {
    m_CurrentScaleFactor = targetScaleFactor;
  } else {
    const float step = time().deltaTime * m_ScaleSpeed;
    m_CurrentScaleFactor += targetScaleFactor < m_CurrentScaleFactor ? -step : step;
    // Stops a step that overshoots. At the maximum the step is still added each frame and this
    // takes it back. With a speed of 5 and a frame of 0.02 s, a step is 0.1.
    m_CurrentScaleFactor = std::clamp(m_CurrentScaleFactor, Min_Scale_Factor, Max_Scale_Factor);
  }
  // Applied even while the hover look is inactive, so growth continues during a trigger press and
  // the look returns at the size reached.
  m_HoverVisual->transform().SetLocalScale(m_CurrentScaleFactor * m_OriginScale);
}

void BrightLaserReticle::LateUpdate() {
  const xr::Runtime& rt = engine().Service<xr::Runtime>();
  // Returns before any placement: position, rotation, size and m_HitTarget keep their last values
  // while hidden.
  if (!m_IsVisible || !rt.reticleVisualActive) {
    SwitchReticleState(ReticleState::Hide);
    return;
  }
  const xr::PointerRaycaster& raycaster = *m_Raycaster;
  const RaycastResult hit = raycaster.FirstRaycastResult();
  Transform& self = transform();
  if (hit.isValid()) {
    GameObject& target = *hit.gameObject;
    const LaserRaycastTarget* marker = target.GetComponent<LaserRaycastTarget>();
    const bool editable = marker && marker->targetType == TargetTypeEnum::Editable;
    if (editable) {
      // The text cursor leaves the hover look's growth where it was.
      ShowLooks(false, false, true);
    } else {
      // In gaze mode the trigger is read from the runtime's domain hand; otherwise from the hand
      // of this raycaster.
      const xr::ControllerHand hand = rt.raycastMode() == xr::RaycastMode::Gaze ? rt.domainHand() : raycaster.hand;
      SwitchReticleState(rt.GetButton(xr::ControllerButton::TRIGGER, hand) ? ReticleState::Normal
                                                                           : ReticleState::Hover);
    }
    self.SetPosition(hit.worldPosition);
    // The text cursor stands upright on the surface; the other looks keep the laser's up.
    self.SetRotation(math::LookRotation(hit.worldNormal, editable ? math::kUp : raycaster.transform().forward()));
    m_HitTarget = target;
  } else {
    SwitchReticleState(ReticleState::Hide);
    // Before the raycaster's first cast its ray is unknown: stay where the scene put the reticle.
    if (!raycaster.rayPoints().empty()) {
      // Local coordinates, unlike the world position set on a hit: the hidden reticle rests on its
      // parent's forward axis.
      self.SetLocalPosition(Vec3(0, 0, defaultDistance));
      self.SetLocalRotation(math::Identity());
    }
    m_HitTarget.reset();
  }
  // Without a head the reticle keeps the size it had.
  if (const Transform* head = rt.headCamera())
    self.SetLocalScale(Vec3(reticleSizeRatio * glm::distance(self.position(), head->position())));
}

}  // namespace arhome::interaction
