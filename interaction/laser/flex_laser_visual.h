#pragma once
// A controller's laser drawn as a flexible line: each frame, after all per-frame
// steps, 101 joint positions on a curve from the laser's origin go to the line's
// material with an alpha and the bending-plane normal ("_Alpha", "_LineJoint",
// "_LineNormalAxis"). With nothing held the line runs straight along the ray and
// stops a little short of the hit; while the laser holds an object (SelectedObject)
// it bends over to end at that object, gliding to and from that shape over 0.5 s.
//
//   S  this object's position (the line's start)
//   C  the straight part's aim: along the ray, at the (shortened) hit or held distance
//   T  the end: glides toward the held object, or toward C when nothing is held
//   joint i, t = i / 101:  lerp(lerp(S, C, t), lerp(S, T, t), t)

#include <array>

#include "platform/core/component.h"
#include "platform/media/render.h"
#include "platform/physics/physics.h"
#include "platform/xr/xr.h"

namespace arhome::interaction {

// A ray with the stretch of it that counts.
struct PointerRay {
  Ray ray{Vec3(0), Vec3(0)};
  float distanceFromStart = 0;
  float distance = 0;
};

class FlexLaserVisual : public Component {
 public:
  static constexpr int INFLUENCE_COUNT = 101;

  // The laser's raycaster (the scene's).
  Ref<xr::PointerRaycaster> m_Raycaster;
  // Line length when nothing is hit; clamped at creation into the raycaster's reach.
  float defaultDistance = 1.2f;
  // The object this laser holds; set at a pick-up and cleared at the drop.
  TransformRef SelectedObject;
  float alphaValue = 1;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // The line's end and its joints as last drawn, for the simulator's view and the tests.
  Vec3 endPoint() const { return targetPosition; }
  Vec3 aimPoint() const { return controlEndPoint; }
  const std::array<Vec4, INFLUENCE_COUNT>& joints() const { return shaderWorldPositions; }

 private:
  static constexpr float SELECTION_LERP_SPEED = 2;

  PointerRay GetRayForDistance() const;

  Ref<MeshRenderer> meshRenderer;
  MaterialPropertyBlock flexMaterialProperties;
  bool hadSelection = false;
  float timeSinceLastSelectionChange = 0;
  int alphaID = 0, lineJointID = 0, lineNormalAxisID = 0;
  Vec3 controlEndPoint{0};
  Vec3 controllerToInfluence{0}, selectionToInfluence{0};
  Vec3 targetPosition{0};
  Vec4 shaderNormal{0};
  std::array<Vec4, INFLUENCE_COUNT> shaderWorldPositions{};
};

}  // namespace arhome::interaction
