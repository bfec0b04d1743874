#pragma once
// A soft mesh that a fingertip dents. While the fingertip is within
// `deformationRange` of the object's origin, every vertex nearer to it than
// `deformationStrength` is pushed out to that distance from it; then, each frame,
// every vertex relaxes: it is pulled toward the mesh's local origin by `damping` and
// toward m, where it was at the end of the last frame, by `springForce`, both per
// second:
//
//   v := v + (−v × damping − (v − m) × springForce) × dt
//
// So the spring only holds a pushed vertex back while the fingertip pushes; away from
// it v equals m and the damping alone draws the mesh in toward its origin (with
// `damping` 0 the dents stay). The scene's values decide whether the mesh keeps its
// shape between pokes.
//
// The component shapes its own copy of the mesh, made at start, which its renderer
// draws from then on; the shared mesh and every other renderer of it keep their
// shape. A relaxation step goes at most to the balance of the two pulls: when
// (damping + springForce) × dt exceeds 1, the product counts as 1, so a long frame
// cannot throw vertices past it. A `deformationStrength` of 0 or less dents nothing.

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
  // `last`: the vertices as the previous frame wrote them.
  void Relax(const std::vector<Vec3>& last);

  // The copy of the renderer's mesh that this component shapes.
  std::shared_ptr<Mesh> m_own;
};

}  // namespace arhome::widgets
