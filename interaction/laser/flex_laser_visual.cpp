/*
 * Turns a raycaster's hit and the held transform into a curved row of joints, all within
 * LateUpdate. That step finds the aim C, moves the end T toward its goal by a timed factor, blends
 * both into joints and hands them to the renderer in one property block. T, the timer and
 * hadSelection carry over between frames, while C and the joints are worked out afresh.
 */
#include "interaction/laser/flex_laser_visual.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace arhome::interaction {

void FlexLaserVisual::Awake() {
  if (const xr::PointerRaycaster* raycaster = m_Raycaster.get())
    defaultDistance = raycaster->ClampToReach(defaultDistance);
  meshRenderer = GetComponent<MeshRenderer>();
}

void FlexLaserVisual::Start() {
  alphaID = Shader::PropertyToID("_Alpha");
  lineJointID = Shader::PropertyToID("_LineJoint");
  lineNormalAxisID = Shader::PropertyToID("_LineNormalAxis");
}

// A missing raycaster gives the zero ray, so that the line collapses onto the world
// origin instead of pointing anywhere.
PointerRay FlexLaserVisual::GetRayForDistance() const {
  const xr::PointerRaycaster* raycaster = m_Raycaster.get();
  if (!raycaster) {
    log().Error("Cannot calculate ray when pointerTransform is null.");
    return {};
  }
  const Transform& t = raycaster->transform();
  const Vec3 forward = t.forward();
  const float length = glm::length(forward);
  PointerRay r;
  // A forward of almost no length gives a zero direction instead of a division by zero.
  r.ray = Ray{t.position(), length > 0.00001f ? forward / length : Vec3(0)};
  r.distanceFromStart = 0;
  r.distance = defaultDistance;
  return r;
}

void FlexLaserVisual::LateUpdate() {
  MeshRenderer& renderer = *meshRenderer;
  // While hidden, the timer and T stand still, so an object picked up meanwhile and still held
  // counts as a change once the laser shows again.
  if (!engine().Service<xr::Runtime>().laserVisualActive) {
    renderer.SetEnabled(false);
    return;
  }
  renderer.SetEnabled(true);

  // C: where the straight part aims.
  Transform* held = SelectedObject.get();
  const xr::PointerRaycaster* raycaster = m_Raycaster.get();
  const RaycastResult hit = raycaster ? raycaster->FirstRaycastResult() : RaycastResult{};
  if (!held && !hit.isValid() && raycaster) {
    const Transform& t = raycaster->transform();
    controlEndPoint = t.position() + t.forward() * defaultDistance;
  } else {
    const PointerRay pointer = GetRayForDistance();
    float d = 0;
    if (held) {
      // The full distance, but laid along the ray: when the object lags behind the hand, C and T
      // part and the line bends.
      d = glm::distance(pointer.ray.origin, held->position());
    } else if (hit.isValid()) {
      // A hit 2 m away gives the factor 0.91 and an aim at 1.82 m; from 37.5 m on the factor stays
      // at 0.2.
      d = glm::distance(pointer.ray.origin, hit.worldPosition);
      // Short of the hit, so that the line never pierces what it points at.
      d *= std::max(0.2f, 0.95f - 0.02f * d);
    }
    controlEndPoint = pointer.ray.origin + pointer.ray.direction * (d - pointer.distanceFromStart);
  }

  // T: glides toward its goal, from a standstill in the frame of a change to the goal itself 0.5 s later.
  const Vec3 start = transform().position();
  timeSinceLastSelectionChange += time().deltaTime;
  if (held) {
    if (!hadSelection) {
      timeSinceLastSelectionChange = 0;
      hadSelection = true;
    }
    targetPosition +=
        (held->position() - targetPosition) * math::Clamp01(timeSinceLastSelectionChange * SELECTION_LERP_SPEED);
  } else {
    // Taken before the timer is reset below, hence the explicit 0 there. At 0.25 s it is 0.5,
    // closing half the remaining gap in that frame.
    float factor = math::Clamp01(timeSinceLastSelectionChange * SELECTION_LERP_SPEED);
    if (hadSelection) {
      timeSinceLastSelectionChange = 0;
      hadSelection = false;
      factor = 0;
    }
    targetPosition += (controlEndPoint - targetPosition) * factor;
  }

  for (int i = 0; i < INFLUENCE_COUNT; ++i) {
    const float t = math::Clamp01(static_cast<float>(i) / static_cast<float>(INFLUENCE_COUNT));
    // Once T equals C both blends agree and the line is straight. The last joint, at t = 100/101,
    // stays just short of T.
    controllerToInfluence = start + (controlEndPoint - start) * t;
    selectionToInfluence = start + (targetPosition - start) * t;
    shaderWorldPositions[static_cast<std::size_t>(i)] =
        Vec4(controllerToInfluence + (selectionToInfluence - controllerToInfluence) * t, 0);
  }

  const Vec3 middle(shaderWorldPositions[INFLUENCE_COUNT / 2]);
  const Vec3 n = glm::cross(middle - start, targetPosition - middle);
  // This is a squared length, so the normal must exceed 0.1: two chords of 1 m have to differ by
  // about 6 degrees.
  if (glm::dot(n, n) > 0.01f) {
    const float length = glm::length(n);
    shaderNormal = Vec4(length > 0.00001f ? n / length : Vec3(0), 0);
  } else {
    // A straight line has no plane of its own.
    shaderNormal = Vec4(transform().up(), 0);
  }

  flexMaterialProperties.SetFloat(alphaID, alphaValue);
  flexMaterialProperties.SetVectorArray(lineJointID, shaderWorldPositions);
  flexMaterialProperties.SetVector(lineNormalAxisID, shaderNormal);
  renderer.SetPropertyBlock(flexMaterialProperties);
}

}  // namespace arhome::interaction
