#pragma once
// A soft mesh that a fingertip dents. While the fingertip is within
// `deformationRange` of the object's origin, every vertex nearer to it than
// `deformationStrength` is pushed out to that distance from it; then, each frame,
// every vertex relaxes: it is pulled toward the mesh's local origin by `damping` and
// toward the renderer's shared mesh, m, by `springForce`, both per second:
//
//   v := v + (−v × damping − (v − m) × springForce) × dt
//
// The component shapes its own copy of the mesh, made at start, which its renderer
// draws from then on; the shared mesh and every other renderer of it keep their
// shape. So m stays the mesh as authored and a dent springs back: with `damping` 0
// to the authored shape, otherwise to springForce / (damping + springForce) of it.
// A relaxation step goes at most to that balance point: when (damping +
// springForce) × dt exceeds 1, the product counts as 1, so a long frame cannot throw
// vertices past it. A `deformationStrength` of 0 or less dents nothing.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome {
class SkinnedMeshRenderer;
class Mesh;
}  // namespace arhome

namespace arhome::widgets {

class SkinnedMeshDeformation : public Component {
 public:
  Ref<SkinnedMeshRenderer> skinnedMeshRenderer;  // found on the own object at start
  std::shared_ptr<Mesh> mesh;                    // not used by the component
  std::vector<Vec3> currentVertices;             // local space
  float deformationStrength = 0.1f;
  float deformationRange = 1;
  float springForce = 20;
  float damping = 5;
  Ref<GameObject> fingerTip;
  bool isDeforming = false;

  void Start() override;
  void Update() override;

 private:
  void Dent(Vec3 fingertip);
  void Relax(const Mesh& shared);

  // The renderer's mesh at start, left as it is, and the copy this component shapes.
  std::shared_ptr<const Mesh> m_shared;
  std::shared_ptr<Mesh> m_own;
};

}  // namespace arhome::widgets
