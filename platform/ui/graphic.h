#pragma once
// UI graphics: something drawn in a rectangle, with a colour, that the pointer
// can hit. Headless, a graphic is the state components write (colour, alpha, its
// vertex stream) and tests read. Every enabled graphic on an active object is
// listed by the UiRegistry service, which the pointer input module casts against.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertex_helper.h"

namespace arhome {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  void SetColor(Color c) { color = c; }

  // Hit test of a world-space ray against the graphic's rectangle (its RectTransform's
  // size and pivot in the object's local x/y plane, or a unit square without one),
  // with the object's world transform applied. Both faces count. Misses when the
  // graphic is not a raycast target, is disabled or on an inactive object, or sits
  // under a CanvasGroup that does not block raycasts. `distance` is measured along
  // `dir` in world units (|dir| need not be 1); hits beyond `maxDistance` or behind
  // the origin miss.
  bool RaycastWorld(Vec3 origin, Vec3 dir, float maxDistance, float& distance, Vec3& point) const;
  // The rectangle in local space.
  Rect GetPixelAdjustedRect() const { return LocalRectOf(*this); }

  // Mesh: rebuilt before the GUI pass when marked dirty or when the colour or the
  // rectangle changed since the last build; mesh effects on the object then run.
  void SetVerticesDirty() { m_dirty = true; }
  bool verticesDirty() const { return m_dirty; }
  void Rebuild();
  // The vertex stream of the last build.
  const VertexHelper& mesh() const { return m_mesh; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Fills the stream for the current state; the default is one quad over the
  // rectangle in the graphic's colour (lower-left, upper-left, upper-right, lower-right).
  virtual void OnPopulateMesh(VertexHelper& vh) const;

 private:
  friend class UiRegistry;
  bool NeedsRebuild() const;

  Registry<Graphic>::Membership m_listed;
  VertexHelper m_mesh;
  bool m_dirty = true;
  Color m_builtColor{};
  Rect m_builtRect{};
};

class LayoutGroup;

// Lists the live UI graphics and layout groups and runs, once per frame before the
// GUI pass, the layout pass and then the mesh rebuilds of the graphics.
class UiRegistry : public EngineService {
 public:
  explicit UiRegistry(Engine& engine);

  // Enabled graphics and layout groups on active objects, in the order they were
  // enabled (each joins in its OnEnable and leaves in its OnDisable).
  Registry<Graphic>& graphics() { return m_graphics; }
  const Registry<Graphic>& graphics() const { return m_graphics; }
  Registry<LayoutGroup>& layoutGroups() { return m_layoutGroups; }

  // Runs the layout pass over every enabled layout group: horizontal inputs of all
  // groups (deepest first), horizontal layout (outermost first), then vertical inputs
  // and vertical layout the same way. Runs every frame before the GUI pass.
  void RunLayoutPass();
  // Rebuilds the meshes of the graphics that need it.
  void RebuildGraphics();

 private:
  Registry<Graphic> m_graphics;
  Registry<LayoutGroup> m_layoutGroups;
};

}  // namespace arhome
