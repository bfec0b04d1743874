/*
 * Stores shader values under hashed property ids and derives normals and bounds from mesh
 * vertices. Materials and property blocks keep one map per value type, so a float and a vector set
 * under the same name do not disturb each other, and a lookup that finds nothing gives a fixed
 * default. The main colour and main texture bypass the maps and live in public fields, so a write
 * by either route is seen through the other. A renderer copies its shared material only when its
 * own is asked for.
 */
#include "platform/media/render.h"

#include <algorithm>
#include <limits>

namespace arhome {

int Shader::PropertyToID(std::string_view propertyName) {
  // 32-bit FNV-1a: stable across runs and platforms.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : propertyName) {
    h ^= c;
    h *= 16777619u;
  }
  // Clearing the top bit keeps the id non-negative after the cast: a hash of 0x80000001 becomes 1.
  return static_cast<int>(h & 0x7fffffffu);
}

std::shared_ptr<Shader> Shader::Find(std::string_view shaderName) {
  if (shaderName.empty()) return nullptr;
  return std::make_shared<Shader>(std::string(shaderName));
}

namespace {
const int kColorId = Shader::PropertyToID("_Color");
const int kMainTexId = Shader::PropertyToID("_MainTex");
}  // namespace

void Material::SetColor(std::string_view property, Color c) {
  int id = Shader::PropertyToID(property);
  if (id == kColorId)
    color = c;
  else
    m_colors[id] = c;
}

Color Material::GetColor(std::string_view property) const {
  int id = Shader::PropertyToID(property);
  if (id == kColorId) return color;
  auto it = m_colors.find(id);
  return it == m_colors.end() ? Color::Black() : it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> t) {
  int id = Shader::PropertyToID(property);
  if (id == kMainTexId)
    mainTexture = std::move(t);
  else
    m_textures[id] = std::move(t);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  int id = Shader::PropertyToID(property);
  if (id == kMainTexId) return mainTexture;
  auto it = m_textures.find(id);
  return it == m_textures.end() ? nullptr : it->second;
}

float Material::GetFloat(std::string_view property) const {
  auto it = m_floats.find(Shader::PropertyToID(property));
  return it == m_floats.end() ? 0.0f : it->second;
}

Vec4 Material::GetVector(std::string_view property) const {
  auto it = m_vectors.find(Shader::PropertyToID(property));
  return it == m_vectors.end() ? Vec4(0) : it->second;
}

void MaterialPropertyBlock::SetVectorArray(int id, std::span<const Vec4> values) {
  auto& a = m_arrays[id];
  a.assign(values.begin(), values.end());
}

float MaterialPropertyBlock::GetFloat(int id) const {
  auto it = m_floats.find(id);
  return it == m_floats.end() ? 0.0f : it->second;
}

Vec4 MaterialPropertyBlock::GetVector(int id) const {
  auto it = m_vectors.find(id);
  return it == m_vectors.end() ? Vec4(0) : it->second;
}

Color MaterialPropertyBlock::GetColor(int id) const {
  auto it = m_colors.find(id);
  return it == m_colors.end() ? Color::Black() : it->second;
}

// The span views the block's own storage rather than a copy, so do not hold it across a later
// SetVectorArray, Assign or Clear on this block.
std::span<const Vec4> MaterialPropertyBlock::GetVectorArray(int id) const {
  auto it = m_arrays.find(id);
  if (it == m_arrays.end()) return {};
  return it->second;
}

namespace {
template <class Map>
void AssignInPlace(Map& to, const Map& from) {
  // Maps iterate in key order, so equal sizes and pairwise equal keys mean the same set of
  // properties. The size test must come first: std::equal gets no end for the second map and would
  // run past it if that one were shorter.
  const bool sameKeys = to.size() == from.size() && std::equal(to.begin(), to.end(), from.begin(),
                                                               [](auto& a, auto& b) { return a.first == b.first; });
  if (!sameKeys) {
    // A full copy also drops properties that the source does not hold.
    to = from;
    return;
  }
  auto source = from.begin();
  for (auto& entry : to) entry.second = (source++)->second;  // an array keeps its capacity
}
}  // namespace

void MaterialPropertyBlock::Assign(const MaterialPropertyBlock& from) {
  if (&from == this) return;
  AssignInPlace(m_floats, from.m_floats);
  AssignInPlace(m_vectors, from.m_vectors);
  AssignInPlace(m_colors, from.m_colors);
  AssignInPlace(m_arrays, from.m_arrays);
}

void MaterialPropertyBlock::Clear() {
  m_floats.clear();
  m_vectors.clear();
  m_colors.clear();
  m_arrays.clear();
}

std::shared_ptr<Material> Renderer::material() {
  if (!sharedMaterial) return nullptr;
  // m_instance remembers which material belongs to this renderer. It differs from sharedMaterial
  // before the first call, in a copied renderer, and after code assigns sharedMaterial directly;
  // each case makes a new copy. Later calls return that same copy.
  if (m_instance.lock() != sharedMaterial) {
    auto copy = std::make_shared<Material>(*sharedMaterial);
    copy->SetName(sharedMaterial->name() + " (Instance)");
    sharedMaterial = copy;
    m_instance = copy;
  }
  return sharedMaterial;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  sharedMaterial = std::move(m);
  // Marks the given material as this renderer's own, so that material() returns it instead of
  // copying it.
  m_instance = sharedMaterial;
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  triangles.clear();
  bounds = {};
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3(0));
  const auto n = static_cast<int>(vertices.size());
  // Testing t + 2 rather than subtracting from the unsigned size handles an empty list, and leaves
  // out one or two leftover indices at the end.
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b), ic = static_cast<std::size_t>(c);
    // Left unnormalised on purpose: its length is twice the triangle's area, which gives larger
    // triangles more weight in the sum. For (0,0,0), (1,0,0), (0,1,0) it is (0,0,1).
    Vec3 face = glm::cross(vertices[ib] - vertices[ia], vertices[ic] - vertices[ia]);
    normals[ia] += face;
    normals[ib] += face;
    normals[ic] += face;
  }
  for (auto& v : normals) v = math::Normalized(v);
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Starts inverted so that the first vertex replaces both corners; lowest() is the most negative
  // float, whereas min() would be a tiny positive one. Vertices (0,0,0) and (2,4,0) end as centre
  // (1,2,0) and size (2,4,0).
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const Vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds.center = (lo + hi) * 0.5f;
  bounds.size = hi - lo;
}

}  // namespace arhome
