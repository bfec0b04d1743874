#pragma once
// Render state: materials and their per-renderer property blocks, renderers, mesh
// filters, meshes with readable and writable vertices, and lights. Headless these
// are the values that components write and tests read.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/media/texture.h"

namespace arhome {

// Shader names and property ids. An id is a fixed hash of the property's name, so
// the same name gives the same id in every run and no registry is needed.
class Shader {
 public:
  explicit Shader(std::string n) : name(std::move(n)) {}
  std::string name;
  static int PropertyToID(std::string_view propertyName);
  // Every named shader exists headless; an empty name finds none.
  static std::shared_ptr<Shader> Find(std::string_view shaderName);
};

// Named shader values. "_Color" is `color` and "_MainTex" is `mainTexture`.
class Material : public Asset {
 public:
  explicit Material(std::string shaderName = "Standard") : shader(std::move(shaderName)) {}
  explicit Material(const Shader& s) : shader(s.name) {}

  std::string shader;
  Color color{1, 1, 1, 1};
  std::shared_ptr<Texture> mainTexture;

  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;  // opaque black when never set
  void SetTexture(std::string_view property, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetFloat(std::string_view property, float v) { m_floats[Shader::PropertyToID(property)] = v; }
  float GetFloat(std::string_view property) const;  // 0 when never set
  void SetVector(std::string_view property, Vec4 v) { m_vectors[Shader::PropertyToID(property)] = v; }
  Vec4 GetVector(std::string_view property) const;  // zero when never set

 private:
  std::map<int, Color> m_colors;
  std::map<int, std::shared_ptr<Texture>> m_textures;
  std::map<int, float> m_floats;
  std::map<int, Vec4> m_vectors;
};

// Shader values set on one renderer over its material's.
class MaterialPropertyBlock {
 public:
  void SetFloat(int id, float v) { m_floats[id] = v; }
  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetVector(int id, Vec4 v) { m_vectors[id] = v; }
  void SetVector(std::string_view name, Vec4 v) { SetVector(Shader::PropertyToID(name), v); }
  void SetColor(int id, Color c) { m_colors[id] = c; }
  void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
  // Copies the values; once an array of that length exists, no allocation.
  void SetVectorArray(int id, std::span<const Vec4> values);
  void SetVectorArray(std::string_view name, std::span<const Vec4> values) {
    SetVectorArray(Shader::PropertyToID(name), values);
  }

  float GetFloat(int id) const;
  Vec4 GetVector(int id) const;
  Color GetColor(int id) const;
  // Empty when never set.
  std::span<const Vec4> GetVectorArray(int id) const;
  bool isEmpty() const { return m_floats.empty() && m_vectors.empty() && m_colors.empty() && m_arrays.empty(); }
  void Clear();
  // Takes another block's values; when both hold the same properties (a block set on a
  // renderer again every frame), in place, without allocating.
  void Assign(const MaterialPropertyBlock& from);

 private:
  std::map<int, float> m_floats;
  std::map<int, Vec4> m_vectors;
  std::map<int, Color> m_colors;
  std::map<int, std::vector<Vec4>> m_arrays;
};

// Something drawn with a material. `sharedMaterial` may be shared with other
// renderers; `material()` gives this renderer its own copy on first use (and from
// then on `sharedMaterial` is that copy), so that changing it changes this renderer
// only. Switch drawing on and off with SetEnabled.
class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy (Instantiate) shares the source's current material and makes its own copy on first use.
  Renderer(const Renderer& o) : Component(o), sharedMaterial(o.sharedMaterial), m_block(o.m_block) {}

  std::shared_ptr<Material> sharedMaterial;

  // This renderer's own material, or none when it has no material at all.
  std::shared_ptr<Material> material();
  // Uses `m` as this renderer's own material (no copy).
  void SetMaterial(std::shared_ptr<Material> m);

  void SetPropertyBlock(const MaterialPropertyBlock& block) { m_block.Assign(block); }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_block; }
  const MaterialPropertyBlock& propertyBlock() const { return m_block; }

 private:
  std::weak_ptr<Material> m_instance;
  MaterialPropertyBlock m_block;
};

struct Bounds {
  Vec3 center{0};
  Vec3 size{0};
  Vec3 extents() const { return size * 0.5f; }
  Vec3 min() const { return center - extents(); }
  Vec3 max() const { return center + extents(); }
};

// A triangle mesh with readable and writable vertex data (local space).
class Mesh : public Asset {
 public:
  using Asset::Asset;

  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<int> triangles;  // three vertex indices per triangle
  Bounds bounds;

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  void Clear();
  // Per vertex, the normalised sum of the area-weighted normals of its triangles,
  // a triangle (a, b, c) facing along (b − a) × (c − a); triangles with an index
  // out of range are skipped.
  void RecalculateNormals();
  // The box around the vertices (zero without vertices).
  void RecalculateBounds();
  // Reorders data for the GPU in a real engine; the content stays as it is here.
  void Optimize() {}
};

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Renderer {};

class SkinnedMeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> sharedMesh;
};

class Light : public Component {
 public:
  float intensity = 1;
  Color color{1, 1, 1, 1};
};

}  // namespace arhome
