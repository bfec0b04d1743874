#include "widgets/gadgets/skinned_mesh_deformation.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/media/render.h"

namespace arhome::widgets {

namespace {
// Below this distance from the fingertip a vertex has no direction to be pushed in.
constexpr float kNoDirection = 0.00001f;
}  // namespace

void SkinnedMeshDeformation::Start() {
  skinnedMeshRenderer = GetComponent<SkinnedMeshRenderer>();
  SkinnedMeshRenderer& renderer = *skinnedMeshRenderer;
  const Mesh& shared = Required(renderer.sharedMesh);
  m_own = std::make_shared<Mesh>(shared);
  m_own->SetName(shared.name() + " (Instance)");
  renderer.sharedMesh = m_own;
  currentVertices = m_own->vertices;
}

void SkinnedMeshDeformation::Update() {
  Mesh& own = Required(m_own);
  const Vec3 f = fingerTip->transform().position();
  const Vec3 o = transform().position();
  isDeforming = glm::distance(f, o) <= deformationRange;
  if (isDeforming && deformationStrength > 0) Dent(f);
  Relax(own.vertices);
  own.vertices = currentVertices;
  own.RecalculateNormals();
  own.RecalculateBounds();
}

void SkinnedMeshDeformation::Dent(Vec3 f) {
  const Transform& t = transform();
  for (Vec3& v : currentVertices) {
    const Vec3 w = t.TransformPoint(v);
    const float c = glm::distance(w, f);
    const float s = math::Clamp01(1 - c / deformationStrength);
    // A vertex that is not pushed keeps its exact place: a trip to world space and
    // back would round it a little every frame.
    if (s <= 0 || c <= kNoDirection) continue;
    v = t.InverseTransformPoint(w + (w - f) / c * s * deformationStrength);
  }
}

void SkinnedMeshDeformation::Relax(const std::vector<Vec3>& last) {
  float dt = time().deltaTime;
  const float pull = damping + springForce;
  if (pull * dt > 1) dt = 1 / pull;
  const std::size_t n = std::min(currentVertices.size(), last.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 v = currentVertices[i];
    const Vec3 m = last[i];
    currentVertices[i] = v + (-v * damping - (v - m) * springForce) * dt;
  }
}

}  // namespace arhome::widgets
