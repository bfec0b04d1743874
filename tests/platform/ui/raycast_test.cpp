#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace arhome {
namespace {

// A 2 x 1 panel with its pivot at the lower-left corner, standing 5 m ahead,
// turned 180 degrees about y (facing the viewer) and scaled by 2.
struct RaycastFixture : ::testing::Test {
  Engine engine;
  GameObject& obj = engine.CreateObject("Panel");
  RectTransform& rt = obj.AddComponent<RectTransform>();
  Image& image = obj.AddComponent<Image>();

  void SetUp() override {
    rt.sizeDelta = {2, 1};
    rt.pivot = {0, 0};
    obj.transform().SetPosition({0, 0, 5});
    obj.transform().SetEulerAngles({0, 180, 0});
    obj.transform().SetLocalScale({2, 2, 2});
  }
  // Casts from the origin toward (x, y) on the panel's plane.
  bool Cast(float x, float y, float maxDistance = 100) {
    float d = -1;
    Vec3 p{0};
    bool hit = image.RaycastWorld({0, 0, 0}, glm::normalize(Vec3(x, y, 5)), maxDistance, d, p);
    if (hit) {
      EXPECT_NEAR(p.z, 5, 1e-4);
      EXPECT_NEAR(d, glm::length(Vec3(x, y, 5)), 1e-4);
    }
    return hit;
  }
};

TEST_F(RaycastFixture, HitsInsideTheScaledRotatedRect) {
  // Local x runs toward world -x after the half turn; the rect spans local
  // x 0..2 and y 0..1, world x -4..0 and y 0..2.
  EXPECT_TRUE(Cast(-1, 1));
  EXPECT_TRUE(Cast(-3.9f, 1.9f));
  EXPECT_FALSE(Cast(1, 1));  // the other side of the pivot
  EXPECT_FALSE(Cast(-1, -0.5f));
  EXPECT_FALSE(Cast(-4.1f, 1));
  EXPECT_FALSE(Cast(-1, 2.1f));
}

TEST_F(RaycastFixture, RespectsDistanceAndDirection) {
  EXPECT_FALSE(Cast(-1, 1, 4.9f));
  float d;
  Vec3 p;
  EXPECT_FALSE(image.RaycastWorld({0, 0, 0}, {0, 0, -1}, 100, d, p));  // plane behind
  EXPECT_FALSE(image.RaycastWorld({-1, 1, 0}, {1, 0, 0}, 100, d, p));  // parallel
  // Reported distance follows |dir|, so an unnormalised direction scales it.
  ASSERT_TRUE(image.RaycastWorld({-1, 1, 0}, {0, 0, 2}, 100, d, p));
  EXPECT_FLOAT_EQ(d, 5);
  EXPECT_EQ(p, Vec3(-1, 1, 5));
}

TEST_F(RaycastFixture, BlockedCases) {
  GameObject& parent = engine.CreateObject("Group");
  obj.transform().SetParent(&parent.transform());
  auto& group = parent.AddComponent<CanvasGroup>();
  EXPECT_TRUE(Cast(-1, 1));

  group.blocksRaycasts = false;
  EXPECT_FALSE(Cast(-1, 1));
  group.SetEnabled(false);  // a disabled group has no say
  EXPECT_TRUE(Cast(-1, 1));

  image.raycastTarget = false;
  EXPECT_FALSE(Cast(-1, 1));
  image.raycastTarget = true;

  image.SetEnabled(false);
  EXPECT_FALSE(Cast(-1, 1));
  image.SetEnabled(true);

  parent.SetActive(false);
  EXPECT_FALSE(Cast(-1, 1));
}

TEST(UiRegistryTest, ListsEnabledGraphicsOnActiveObjects) {
  Engine engine;
  auto& a = engine.CreateObject("A").AddComponent<Image>();
  GameObject& bObj = engine.CreateObject("B");
  auto& b = bObj.AddComponent<Text>();
  auto& reg = engine.Service<UiRegistry>();
  EXPECT_EQ(reg.graphics().Members(), (std::vector<Graphic*>{&a, &b}));

  bObj.SetActive(false);
  EXPECT_EQ(reg.graphics().Members(), (std::vector<Graphic*>{&a}));
  bObj.SetActive(true);
  a.SetEnabled(false);
  EXPECT_EQ(reg.graphics().Members(), (std::vector<Graphic*>{&b}));

  engine.Destroy(bObj);
  engine.Step(1.0 / 64);
  EXPECT_TRUE(reg.graphics().Members().empty());
}

TEST(UiRegistryTest, WithoutRectTransformAUnitSquare) {
  Engine engine;
  auto& g = engine.CreateObject("Quad").AddComponent<Image>();
  g.transform().SetPosition({0, 0, 1});
  float d;
  Vec3 p;
  EXPECT_TRUE(g.RaycastWorld({0.49f, -0.49f, 0}, {0, 0, 1}, 10, d, p));
  EXPECT_FALSE(g.RaycastWorld({0.51f, 0, 0}, {0, 0, 1}, 10, d, p));
}

}  // namespace
}  // namespace arhome
