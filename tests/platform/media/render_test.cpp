/*
 * These tests cover what a renderer holds and how a camera maps points to the screen. Materials
 * are compared by pointer as well as by value, because sharing against owning a copy is the
 * behaviour under test. Property blocks are set on a renderer and read back through it, a mesh has
 * its normals and bounds computed from one quad, and the camera test sends points to the screen
 * and back.
 */
#include "platform/media/render.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/media/camera.h"

namespace arhome {
namespace {

TEST(RendererTest, OwnMaterialIsACopyPerRenderer) {
  Engine engine;
  GameObject& tmpl = engine.CreateTemplate("Point");
  auto shared = std::make_shared<Material>("Unlit/Color");
  tmpl.AddComponent<MeshRenderer>().sharedMaterial = shared;
  // Both instances come from one template and so begin with the same shared material.
  auto* a = engine.Instantiate(tmpl).GetComponent<MeshRenderer>();
  auto* b = engine.Instantiate(tmpl).GetComponent<MeshRenderer>();

  // The first call to material() makes this renderer's own copy, and the change of alpha goes
  // there. The template's material and the other renderer keep an alpha of 1.
  a->material()->color.a = 0.5f;
  EXPECT_EQ(a->material(), a->material());  // made once
  // After the copy is made, the shared pointer of this renderer leads to it too, so code that
  // reads either one sees the same material.
  EXPECT_EQ(a->sharedMaterial, a->material());
  EXPECT_EQ(shared->color.a, 1.0f);
  EXPECT_EQ(b->material()->color.a, 1.0f);
  EXPECT_NE(a->material(), b->material());
  EXPECT_EQ(a->material()->shader, "Unlit/Color");

  auto mine = std::make_shared<Material>();
  b->SetMaterial(mine);
  EXPECT_EQ(b->material(), mine);  // used as it is
}

TEST(MaterialTest, NamedPropertiesAndPropertyBlocks) {
  Material m(*Shader::Find("Unlit/Texture"));
  EXPECT_EQ(m.shader, "Unlit/Texture");
  auto tex = std::make_shared<Texture2D>(2, 1);
  m.SetTexture("_MainTex", tex);
  m.SetColor("_Color", Color::Red());
  // The names _MainTex and _Color reach the same values as the mainTexture and color members.
  // Another name, such as _EmissionColor, is kept separately and must not disturb them.
  EXPECT_EQ(m.mainTexture, tex);
  EXPECT_EQ(m.color, Color::Red());
  m.SetColor("_EmissionColor", Color::Blue());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Blue());
  EXPECT_EQ(m.color, Color::Red());

  // An id stays the same for the same name, so callers may look it up once and keep it.
  EXPECT_EQ(Shader::PropertyToID("_Alpha"), Shader::PropertyToID("_Alpha"));
  EXPECT_NE(Shader::PropertyToID("_Alpha"), Shader::PropertyToID("_LineJoint"));
  MaterialPropertyBlock block;
  std::vector<Vec4> joints(101, Vec4(1, 2, 3, 0));
  block.SetVectorArray(Shader::PropertyToID("_LineJoint"), joints);
  block.SetFloat("_Alpha", 0.5f);
  Engine engine;
  auto& r = engine.CreateObject("Line").AddComponent<MeshRenderer>();
  r.SetPropertyBlock(block);
  EXPECT_EQ(r.propertyBlock().GetVectorArray(Shader::PropertyToID("_LineJoint")).size(), 101u);
  EXPECT_EQ(r.propertyBlock().GetFloat(Shader::PropertyToID("_Alpha")), 0.5f);
}

TEST(MaterialTest, ABlockSetAgainTakesItsNewValuesAndAnotherBlockReplacesIt) {
  Engine engine;
  auto& r = engine.CreateObject("Line").AddComponent<MeshRenderer>();
  const int id = Shader::PropertyToID("_LineJoint");
  MaterialPropertyBlock block;
  std::vector<Vec4> joints(101, Vec4(1, 2, 3, 0));
  block.SetVectorArray(id, joints);
  block.SetFloat("_Alpha", 0.5f);
  r.SetPropertyBlock(block);
  // Only the last of the 101 entries changes, so a renderer that went on holding the first array
  // would be caught at index 100.
  joints[100] = Vec4(7, 8, 9, 0);
  block.SetVectorArray(id, joints);
  block.SetFloat("_Alpha", 0.25f);
  r.SetPropertyBlock(block);
  EXPECT_EQ(r.propertyBlock().GetVectorArray(id)[100], Vec4(7, 8, 9, 0));
  EXPECT_EQ(r.propertyBlock().GetFloat(Shader::PropertyToID("_Alpha")), 0.25f);
  // A block with other properties replaces the renderer's whole.
  MaterialPropertyBlock other;
  other.SetColor("_Color", Color::Red());
  r.SetPropertyBlock(other);
  // The second block never set the array, so the renderer now reads it as empty: blocks are
  // swapped, not merged.
  EXPECT_TRUE(r.propertyBlock().GetVectorArray(id).empty());
  EXPECT_EQ(r.propertyBlock().GetColor(Shader::PropertyToID("_Color")), Color::Red());
}

TEST(MeshTest, NormalsFollowTheWindingAndBoundsTheVertices) {
  Mesh mesh;
  // One quad in the z = 0.5 plane; triangles (3, 1, 0) and (3, 2, 1) face +z.
  mesh.vertices = {{-1, 2, 0.5f}, {1, 2, 0.5f}, {1, -2, 0.5f}, {-1, -2, 0.5f}};
  // For (3, 1, 0) the edges from vertex 3 are (2, 4) and (0, 4); their cross product has z = 2 × 4
  // - 4 × 0 = 8, hence +z. Reversing the order of a triangle would flip its normal.
  mesh.triangles = {3, 1, 0, 3, 2, 1};
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  EXPECT_EQ(mesh.normals, std::vector<Vec3>(4, Vec3(0, 0, 1)));
  EXPECT_EQ(mesh.bounds.center, Vec3(0, 0, 0.5f));
  // The size is the full extent, not half of it: x runs from -1 to 1 and y from -2 to 2. A flat
  // mesh has a depth of 0.
  EXPECT_EQ(mesh.bounds.size, Vec3(2, 4, 0));
  mesh.Clear();
  EXPECT_EQ(mesh.vertexCount(), 0);
}

TEST(CameraTest, ProjectsOverTheInputScreen) {
  Engine engine;
  // The camera takes its pixel size from the input service, so these values must be set before
  // projecting.
  auto& input = engine.Service<Input>();
  input.screenWidth = 800;
  input.screenHeight = 400;
  GameObject& obj = engine.CreateObject("Head");
  auto& cam = obj.AddComponent<Camera>();
  obj.transform().SetPosition({1, 0, 0});
  obj.transform().SetEulerAngles({0, 90, 0});  // looking along +x

  // The camera stands at x = 1, so this point is 10 units straight ahead. It lands in the middle
  // of the 800 × 400 screen, and z carries the depth.
  Vec3 centre = cam.WorldToScreenPoint({11, 0, 0});
  EXPECT_NEAR(centre.x, 400, 1e-3);
  EXPECT_NEAR(centre.y, 200, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  // The top edge of the view at depth 10 lies tan(30°) × 10 above the axis.
  Vec3 top = cam.WorldToScreenPoint({11, 10 * std::tan(30 * math::kDeg2Rad), 0});
  // The top edge is y = 400, so screen y grows upwards from the bottom.
  EXPECT_NEAR(top.y, 400, 1e-2);

  // A point picked on the ray through a pixel must project back to that pixel. The distance of 5
  // is arbitrary, as the whole ray falls on one pixel.
  CameraRay ray = cam.ScreenPointToRay({600, 300});
  Vec3 p = ray.origin + ray.direction * 5.0f;
  Vec3 back = cam.WorldToScreenPoint(p);
  EXPECT_NEAR(back.x, 600, 1e-2);
  EXPECT_NEAR(back.y, 300, 1e-2);
  EXPECT_NEAR(glm::length(ray.direction), 1, 1e-6);

  // The main camera is looked up by tag and must be enabled, so it is absent before the tag is set
  // and again after the camera is disabled.
  EXPECT_EQ(Camera::main(engine), nullptr);
  obj.SetTag("MainCamera");
  EXPECT_EQ(Camera::main(engine), &cam);
  cam.SetEnabled(false);
  EXPECT_EQ(Camera::main(engine), nullptr);
}

}  // namespace
}  // namespace arhome
