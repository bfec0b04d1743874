#pragma once
// Mesh effects: components that rewrite the vertex stream of the graphic on the
// same object while that graphic rebuilds its mesh. The graphic calls every effect
// on its object, in component order; an effect that is disabled is expected to
// leave the stream alone (IsActive tells).

#include "platform/core/component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/vertex_helper.h"

namespace arhome {

class BaseMeshEffect : public Component {
 public:
  // The graphic on this object, or none.
  Graphic* graphic() const { return GetComponent<Graphic>(); }
  bool IsActive() const { return isActiveAndEnabled(); }
  virtual void ModifyMesh(VertexHelper& vh) = 0;

  // Enabling or disabling an effect changes the mesh, so the graphic rebuilds.
  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }

 protected:
  void MarkDirty() const {
    if (auto* g = graphic()) g->SetVerticesDirty();
  }
};

}  // namespace arhome
