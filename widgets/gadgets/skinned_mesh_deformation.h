#pragma once
// A soft mesh that a fingertip dents. While the fingertip is within
// `deformationRange` of the object's origin, every vertex nearer to it than
// `deformationStrength` is pushed out to that distance from it; then, each frame,
// every vertex relaxes: it is pulled toward the mesh's local origin by `damping` and
// toward where it was at the end of the previous frame by `springForce`, both per
// second:
//
//   v := v + (−v × damping − (v − m) × springForce) × dt
//
// The component works on its own copy of the renderer's mesh, made at start, so the
// shared mesh and every other renderer of it keep their shape. The relaxation step is
// at most the whole way to its balance point: when (damping + springForce) × dt
// exceeds 1, that product counts as 1, so a long frame cannot throw vertices past it.
// A `deformationStrength` of 0 or less dents nothing.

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
  void Relax(Mesh& own);

  // The copy of the mesh this component shapes, which its renderer draws.
  std::shared_ptr<Mesh> m_own;
};

}  // namespace arhome::widgets
