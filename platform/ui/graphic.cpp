/*
 * Hit-tests graphics, builds their meshes and runs the UI's work for each frame. The UiRebuild
 * hook lays out all groups first and rebuilds graphics second, so meshes are built from the rects
 * that layout has just set. A graphic is rebuilt only when it is marked dirty or its colour or
 * pixel-adjusted rect differs from the last build.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/gameobject.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mesh_effect.h"

namespace arhome {

namespace {

// One enabled group with blocksRaycasts off, on the object or on any ancestor, is enough; a group
// nearer the graphic cannot turn hits back on.
bool BlockedByGroup(const Transform& start) {
  for (const Transform* t = &start; t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && !g->blocksRaycasts) return true;
  return false;
}

int Depth(const Component& c) {
  int d = 0;
  for (const Transform* t = c.transform().parent(); t; t = t->parent()) ++d;
  return d;
}

}  // namespace

bool Graphic::RaycastWorld(Vec3 origin, Vec3 dir, float maxDistance, float& distance, Vec3& point) const {
  if (!raycastTarget || !IsAlive() || !isActiveAndEnabled()) return false;
  if (BlockedByGroup(transform())) return false;
  Mat4 toLocal = transform().worldToLocalMatrix();
  Vec3 o = Vec3(toLocal * Vec4(origin, 1));
  // The w of 0 keeps translation out of the direction. It is not normalized after the transform,
  // so the same t is valid on the local and the world ray.
  Vec3 d = Vec3(toLocal * Vec4(dir, 0));
  if (d.z == 0) return false;  // parallel to the plane
  float t = -o.z / d.z;
  if (!std::isfinite(t) || t < 0) return false;
  // t counts lengths of dir, which need not be a unit vector: dir (0, 0, 2) with t = 3 is a
  // distance of 6.
  float dist = t * glm::length(dir);
  // Written as a negation so that a NaN distance is rejected too.
  if (!(dist <= maxDistance)) return false;
  Vec3 local = o + d * t;
  if (!LocalRectOf(*this).Contains({local.x, local.y})) return false;
  distance = dist;
  point = origin + dir * t;
  return true;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) const {
  Rect r = GetPixelAdjustedRect();
  Color32 c = Color32::From(color);
  vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
  vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
  vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
  vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
  // Both triangles share the diagonal from vertex 0 to vertex 2 and wind the same way.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

// Comparing with the last build catches direct writes to the public colour and rect changes from
// layout, neither of which has to set m_dirty.
bool Graphic::NeedsRebuild() const {
  return m_dirty || !(m_builtColor == color) || !(m_builtRect == GetPixelAdjustedRect());
}

void Graphic::Rebuild() {
  m_mesh.Clear();
  OnPopulateMesh(m_mesh);
  // Each effect modifies the mesh left by the one before it, so component order matters.
  for (auto* effect : gameObject().GetComponents<BaseMeshEffect>())
    engine().Guard(*effect, "ModifyMesh", [&] { effect->ModifyMesh(m_mesh); });
  m_dirty = false;
  m_builtColor = color;
  m_builtRect = GetPixelAdjustedRect();
}

void Graphic::OnEnable() {
  m_dirty = true;
  engine().Service<UiRegistry>().graphics().Join(*this, m_listed);
}

void Graphic::OnDisable() { m_listed.Leave(); }

UiRegistry::UiRegistry(Engine& engine) {
  engine.SetHook(FrameHook::UiRebuild, [this] {
    RunLayoutPass();
    RebuildGraphics();
  });
}

void UiRegistry::RunLayoutPass() {
  // Snapshot with depths: a step may enable or disable groups.
  std::vector<std::pair<int, Ref<LayoutGroup>>> groups;
  m_layoutGroups.ForEach([&groups](LayoutGroup& g) { groups.emplace_back(Depth(g), Ref<LayoutGroup>(g)); });
  std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.first < b.first; });
  auto outerFirst = [&](auto step, const char* name) {
    for (auto& [depth, ref] : groups)
      if (LayoutGroup* g = ref.get(); g && g->isActiveAndEnabled()) g->engine().Guard(*g, name, [&] { step(*g); });
  };
  // Sorted again rather than walked in reverse, so groups of equal depth keep their registration
  // order in both directions.
  auto deep = groups;
  std::stable_sort(deep.begin(), deep.end(), [](auto& a, auto& b) { return a.first > b.first; });
  auto deepFirst = [&](auto step, const char* name) {
    for (auto& [depth, ref] : deep)
      if (LayoutGroup* g = ref.get(); g && g->isActiveAndEnabled()) g->engine().Guard(*g, name, [&] { step(*g); });
  };
  // Inputs are calculated from the deepest group up, so a parent can use its children's results;
  // sizes are then set from the outermost group down. The horizontal axis is finished first, so
  // vertical inputs can depend on final widths.
  deepFirst([](LayoutGroup& g) { g.CalculateLayoutInputHorizontal(); }, "CalculateLayoutInputHorizontal");
  outerFirst([](LayoutGroup& g) { g.SetLayoutHorizontal(); }, "SetLayoutHorizontal");
  deepFirst([](LayoutGroup& g) { g.CalculateLayoutInputVertical(); }, "CalculateLayoutInputVertical");
  outerFirst([](LayoutGroup& g) { g.SetLayoutVertical(); }, "SetLayoutVertical");
}

void UiRegistry::RebuildGraphics() {
  m_graphics.ForEach([](Graphic& g) {
    if (g.IsAlive() && g.NeedsRebuild()) g.engine().Guard(g, "Rebuild", [&g] { g.Rebuild(); });
  });
}

}  // namespace arhome
