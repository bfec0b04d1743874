#pragma once
// The vertex stream of a UI graphic's mesh. A graphic fills it when its mesh is
// rebuilt; mesh effects on the same object then rewrite its vertices.

#include <vector>

#include "platform/core/math.h"

namespace arhome {

struct UIVertex {
  Vec3 position{0};
  Color32 color{255, 255, 255, 255};
  Vec2 uv0{0};
};

class VertexHelper {
 public:
  int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
  int currentIndexCount() const { return static_cast<int>(m_indices.size()); }
  void Clear() {
    m_vertices.clear();
    m_indices.clear();
  }
  void AddVert(const UIVertex& v) { m_vertices.push_back(v); }
  void AddVert(Vec3 position, Color32 color, Vec2 uv0) { m_vertices.push_back({position, color, uv0}); }
  void AddTriangle(int a, int b, int c) { m_indices.insert(m_indices.end(), {a, b, c}); }
  // Copies vertex i into v / writes v back as vertex i (out-of-range indices are ignored).
  void PopulateUIVertex(UIVertex& v, int i) const {
    if (i >= 0 && i < currentVertCount()) v = m_vertices[static_cast<std::size_t>(i)];
  }
  void SetUIVertex(const UIVertex& v, int i) {
    if (i >= 0 && i < currentVertCount()) m_vertices[static_cast<std::size_t>(i)] = v;
  }
  const std::vector<UIVertex>& vertices() const { return m_vertices; }
  const std::vector<int>& indices() const { return m_indices; }

 private:
  std::vector<UIVertex> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace arhome
