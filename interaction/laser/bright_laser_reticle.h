#pragma once
// The reticle that marks where a pointer (a controller laser or head gaze) meets the
// scene. Each frame, after all per-frame steps, it moves to its raycaster's hit, faces
// along the hit surface's normal, keeps a constant apparent size (reticleSizeRatio per
// metre from the head) and shows one of its looks:
//
//   the pointer                                  default  hover           I-beam
//   on an ordinary object, trigger up              off    on, grows in      off
//   on an ordinary object, trigger held            on     off               off
//   on an object with a LaserRaycastTarget         off    off (keeps size)  on
//   on nothing, or hidden by the runtime's flag    off    off, size 0       off
//
// With no hit it rests defaultDistance ahead along its parent's forward axis; while
// hidden by the flag (a laser holds an object) it stays where it was. Widgets read its
// position in their own per-frame step, so they see the previous frame's.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/xr/xr.h"

namespace arhome::interaction {

enum class ReticleState { Hide = 0, Normal = 1, Hover = 2 };

enum class TargetTypeEnum { Editable = 0 };

// Makes the object an editable target for the reticle: it shows the text cursor there.
class LaserRaycastTarget : public Component {
 public:
  TargetTypeEnum targetType = TargetTypeEnum::Editable;
};

class BrightLaserReticle : public Component {
 public:
  // The scene's: the raycaster whose hit the reticle shows, and its three looks.
  Ref<xr::PointerRaycaster> m_Raycaster;
  Ref<GameObject> m_DefaultVisual;
  Ref<GameObject> m_HoverVisual;
  Ref<GameObject> m_IBeamVisual;

  // Where the reticle rests when nothing is hit; clamped at creation into the raycaster's reach.
  float defaultDistance = 2.5f;
  // Reticle size per metre of distance from the head.
  float reticleSizeRatio = 0.02f;

  void SetVisible(bool isVisible) { m_IsVisible = isVisible; }
  // The object hit in the latest frame in which the reticle was shown; none when nothing was hit.
  GameObject* HitTarget() const { return m_HitTarget.get(); }
  // The hover look's scale factor, 0..1.
  float scaleFactor() const { return m_CurrentScaleFactor; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  static constexpr float Min_Scale_Factor = 0;
  static constexpr float Max_Scale_Factor = 1;

  void Init();
  void SwitchReticleState(ReticleState state);
  void ShowLooks(bool defaultLook, bool hoverLook, bool ibeamLook);
  void UpdateReticleScale(float targetScaleFactor, bool immediately);

  bool m_IsVisible = true;
  Vec3 m_OriginScale{1};
  float m_CurrentScaleFactor = 0;
  float m_TargetScaleFactor = 0;
  float m_ScaleSpeed = 8;
  Ref<GameObject> m_HitTarget;
};

}  // namespace arhome::interaction
