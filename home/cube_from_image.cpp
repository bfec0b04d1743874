/*
 * Start makes one child object per picture, in list order, with a mesh from BuildBox and an unlit
 * material showing the sprite's texture. BuildBox uses no component state.
 */
#include "home/cube_from_image.h"

#include "platform/core/engine.h"
#include "platform/media/media.h"

namespace arhome::home {

std::shared_ptr<Mesh> CubeFromImage::BuildBox(float w, float h) {
  // Half extents: 500 pixels give hx = 0.25, a box 0.5 wide.
  const float hx = w / 2000.0f, hy = h / 2000.0f, hz = 0.05f;
  const Vec3 p[8] = {{-hx, -hy, +hz}, {+hx, -hy, +hz}, {+hx, -hy, -hz}, {-hx, -hy, -hz},
                     {-hx, +hy, +hz}, {+hx, +hy, +hz}, {+hx, +hy, -hz}, {-hx, +hy, -hz}};
  struct Face {
    int a, b, c, d;
    Vec3 normal;
  };
  // Corners are listed in the order of uvs below. Each face gets its own four vertices, 24 in all,
  // because a shared corner needs a different normal on each face.
  const Face faces[6] = {{0, 1, 2, 3, {0, -1, 0}}, {7, 4, 0, 3, {-1, 0, 0}}, {4, 5, 1, 0, {0, 0, 1}},
                         {6, 7, 3, 2, {0, 0, -1}}, {5, 6, 2, 1, {1, 0, 0}},  {7, 6, 5, 4, {0, 1, 0}}};
  const Vec2 uvs[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
  std::vector<Vec3> vertices, normals;
  std::vector<Vec2> uv;
  std::vector<int> triangles;
  for (int k = 0; k < 6; ++k) {
    const Face& f = faces[k];
    for (int corner : {f.a, f.b, f.c, f.d}) {
      vertices.push_back(p[corner]);
      normals.push_back(f.normal);
    }
    uv.insert(uv.end(), std::begin(uvs), std::end(uvs));
    // Face k owns vertices 4k to 4k + 3; for k = 1 the triangles are 7, 5, 4 and 7, 6, 5.
    // Reversing the order would flip the winding against the normal.
    triangles.insert(triangles.end(), {4 * k + 3, 4 * k + 1, 4 * k, 4 * k + 3, 4 * k + 2, 4 * k + 1});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->Clear();
  mesh->vertices = std::move(vertices);
  mesh->triangles = std::move(triangles);
  mesh->normals = std::move(normals);
  mesh->uv = std::move(uv);
  mesh->RecalculateBounds();
  mesh->Optimize();
  return mesh;
}

void CubeFromImage::Start() {
  for (std::size_t i = 0; i < Photos.size(); ++i) {
    const Sprite& sprite = Required(Photos[i]);
    GameObject& box = engine().CreateObject("PhotoCube (" + std::to_string(i) + ")", &transform());
    // Appended in step with the loop, so a list that starts empty pairs entry i with Photos[i].
    _cube.emplace_back(box);
    auto& renderer = box.AddComponent<MeshRenderer>();
    auto& filter = box.AddComponent<MeshFilter>();
    filter.mesh = BuildBox(sprite.rect.width, sprite.rect.height);
    box.transform().Translate(Vec3(static_cast<float>(i), 0, 0), Space::Self);
    auto material = std::make_shared<Material>(Required(Shader::Find("Unlit/Texture")));
    material->SetTexture("_MainTex", sprite.texture);
    renderer.SetMaterial(material);
  }
}

}  // namespace arhome::home
