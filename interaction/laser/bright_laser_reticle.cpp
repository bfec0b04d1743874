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
  m_OriginScale = hover.localScale();
  hover.SetLocalScale(Vec3(0));
  SwitchReticleState(ReticleState::Hide);
  const xr::PointerRaycaster& raycaster = *m_Raycaster;
  defaultDistance =
      std::clamp(defaultDistance, raycaster.nearDistance, std::max(raycaster.nearDistance, raycaster.farDistance));
}

void BrightLaserReticle::SwitchReticleState(ReticleState state) {
  switch (state) {
    case ReticleState::Hover:
      m_DefaultVisual->SetActive(false);
      m_HoverVisual->SetActive(true);
      m_IBeamVisual->SetActive(false);
      UpdateReticleScale(Max_Scale_Factor, false);
      break;
    case ReticleState::Normal:
      m_DefaultVisual->SetActive(true);
      m_HoverVisual->SetActive(false);
      m_IBeamVisual->SetActive(false);
      UpdateReticleScale(Max_Scale_Factor, false);
      break;
    case ReticleState::Hide:
      m_DefaultVisual->SetActive(false);
      m_HoverVisual->SetActive(false);
      m_IBeamVisual->SetActive(false);
      UpdateReticleScale(Min_Scale_Factor, true);
      break;
  }
}

void BrightLaserReticle::UpdateReticleScale(float targetScaleFactor, bool immediately) {
  m_TargetScaleFactor = targetScaleFactor;
  if (immediately) {
    m_CurrentScaleFactor = targetScaleFactor;
  } else {
    const float step = time().deltaTime * m_ScaleSpeed;
    m_CurrentScaleFactor += targetScaleFactor < m_CurrentScaleFactor ? -step : step;
    m_CurrentScaleFactor = std::clamp(m_CurrentScaleFactor, Min_Scale_Factor, Max_Scale_Factor);
  }
  m_HoverVisual->transform().SetLocalScale(m_CurrentScaleFactor * m_OriginScale);
}

void BrightLaserReticle::LateUpdate() {
  const xr::Runtime& rt = engine().Service<xr::Runtime>();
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
    if (marker && marker->targetType == TargetTypeEnum::Editable) {
      m_DefaultVisual->SetActive(false);
      m_HoverVisual->SetActive(false);
      m_IBeamVisual->SetActive(true);
      self.SetPosition(hit.worldPosition);
      self.SetRotation(math::LookRotation(hit.worldNormal, math::kUp));
    } else {
      const xr::ControllerHand hand = rt.raycastMode() == xr::RaycastMode::Gaze ? rt.domainHand() : raycaster.hand;
      SwitchReticleState(rt.GetButton(xr::ControllerButton::TRIGGER, hand) ? ReticleState::Normal
                                                                           : ReticleState::Hover);
      self.SetPosition(hit.worldPosition);
      self.SetRotation(math::LookRotation(hit.worldNormal, raycaster.transform().forward()));
    }
    m_HitTarget = target;
  } else {
    SwitchReticleState(ReticleState::Hide);
    // Before the raycaster's first cast its ray is unknown: stay where the scene put the reticle.
    if (!raycaster.rayPoints().empty()) {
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
