#include "widgets/tiles/grid_image_tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/media.h"
#include "platform/ui/ui.h"
#include "tests/widgets/widget_fixture.h"

namespace arhome::widgets {
namespace {

// Canvas units are millimetres: the grid hangs 2 m ahead, scaled by 0.001.
constexpr float kUnit = 0.001f;
constexpr Vec3 kPictureStart{100, 50, 0};
constexpr Vec3 kPictureScale{0.8f, 0.8f, 1};

float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }

class GridTiles : public WidgetFixture {
 protected:
  GridTiles() {
    grid.transform().SetPosition({0, 0, 2});
    grid.transform().SetLocalScale(Vec3(kUnit));
  }

  struct Tile {
    Ref<HovertemplateGridV2> tile;
    Ref<RectTransform> rect;
    Ref<Canvas> canvas;
    Ref<CanvasGroup> group;
    Ref<Image> picture;
  };

  // A tile at `at` (canvas units) holding a w x h picture, on a canvas of its own.
  Tile Make(const std::string& name, Vec3 at, int w, int h, Transform* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, parent ? parent : &grid.transform());
    o.transform().SetLocalPosition(at);
    Tile t;
    t.rect = Ref<RectTransform>(o.AddComponent<RectTransform>());
    t.canvas = Ref<Canvas>(o.AddComponent<Canvas>());
    t.group = Ref<CanvasGroup>(o.AddComponent<CanvasGroup>());
    o.AddComponent<Image>();  // the frame the pointer hits
    GameObject& p = engine.CreateObject("Picture", &o.transform());
    p.transform().SetLocalPosition(kPictureStart);
    p.transform().SetLocalScale(kPictureScale);
    p.AddComponent<RectTransform>();
    t.picture = Ref<Image>(p.AddComponent<Image>());
    t.picture->sprite = std::make_shared<Sprite>(std::make_shared<Texture2D>(w, h), name + "-picture");
    t.picture->SetAlpha(0.5f);
    t.tile = Ref<HovertemplateGridV2>(o.AddComponent<HovertemplateGridV2>());
    t.tile->image = p;
    t.tile->Zforward = -40;
    return t;
  }
  // Points the laser at a spot of the grid (canvas units).
  void AimAtGrid(Vec2 at) { Aim(grid.transform().TransformPoint({at.x, at.y, 0})); }

  GameObject& grid = engine.CreateObject("Grid");
};

void ExpectSize(Vec2 actual, Vec2 expected, float tol = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

// ---- Rest sizes ----

struct RestCase {
  const char* name;
  int w, h;
  Vec2 rest;
};

class RestSize : public GridTiles, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestSize, FollowsThePicturesShapeAndThePictureKeepsItsPixels) {
  Tile t = Make("Tile", Vec3(0), GetParam().w, GetParam().h);
  AimAway();
  Step();
  EXPECT_EQ(t.rect->rectSize(), GetParam().rest);
  EXPECT_EQ(t.picture->GetComponent<RectTransform>()->rectSize(),
            Vec2(static_cast<float>(GetParam().w), static_cast<float>(GetParam().h)));
}

INSTANTIATE_TEST_SUITE_P(Pictures, RestSize,
                         ::testing::Values(RestCase{"Tall600x1000", 600, 1000, {1000, 1200}},
                                           RestCase{"Exactly0_7", 700, 1000, {1000, 800}},
                                           RestCase{"Wide1920x1080", 1920, 1080, {1000, 800}}),
                         RowName());

// ---- Hover and leave, frame by frame ----

class GridTileRates : public GridTiles, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(GridTileRates, HoverOpensToThePictureSizeTimesRatioAndFadesTheOthers) {
  const double dt = GetParam().dt;
  Tile t = Make("Tile", Vec3(0), 1920, 1080);
  Tile other = Make("Other", {1200, 0, 0}, 600, 1000);
  t.tile->othercanvas = {Ref<GameObject>(other.group->gameObject())};
  AimAway();
  Step(1, dt);

  AimAtGrid({0, 0});
  const Vec2 from(1000, 800), to(2304, 1296);
  // Frame by frame for the first half second: the tween has run one frame more than
  // the frames stepped since, as it moves in the frame of the enter.
  const int half = static_cast<int>(std::lround(0.5 / dt));
  for (int k = 1; k <= half; ++k) {
    Step(1, dt);
    const float w = OutExpo(static_cast<float>(k * dt));
    ExpectSize(t.rect->rectSize(), from + (to - from) * w, 0.05f);
  }
  EXPECT_EQ(t.canvas->sortingOrder, 1);
  // The picture grows and turns opaque in half a second; it slides for a whole one.
  EXPECT_NEAR(t.picture->transform().localScale().x, kPictureScale.x * 1.2f, 1e-3f);
  EXPECT_NEAR(t.picture->alpha(), 1.0f, 1e-3f);
  EXPECT_GT(glm::length(t.picture->transform().localPosition()), 1.0f);
  Step(static_cast<int>(std::ceil(0.55 / dt)), dt);  // past the 1 s tweens
  EXPECT_EQ(t.rect->rectSize(), to);
  EXPECT_EQ(t.picture->transform().localScale(), kPictureScale * 1.2f);
  EXPECT_EQ(t.picture->transform().localPosition(), Vec3(0));
  EXPECT_EQ(t.picture->alpha(), 1.0f);
  EXPECT_EQ(t.tile->transform().localPosition().z, -40.0f);
  EXPECT_EQ(other.group->alpha, 0.2f);
  EXPECT_EQ(other.group->transform().localPosition().z, 1000.0f);
}

TEST_P(GridTileRates, LeavingRestoresTheRestLookWithThePictureAtAlpha0_9) {
  const double dt = GetParam().dt;
  Tile t = Make("Tile", {0, 0, 25}, 600, 1000);  // the scene's own z: not where it comes back to
  Tile other = Make("Other", {1200, 0, 0}, 600, 1000);
  t.tile->othercanvas = {Ref<GameObject>(other.group->gameObject())};
  AimAway();
  Step(1, dt);
  AimAtGrid({0, 0});
  Step(static_cast<int>(std::ceil(1.1 / dt)), dt);

  AimAway();
  Step(1, dt);
  EXPECT_EQ(t.canvas->sortingOrder, 0);
  // The picture fades and shrinks back in half a second.
  Step(static_cast<int>(std::lround(0.5 / dt)) - 1, dt);
  EXPECT_NEAR(t.picture->alpha(), 0.9f, 1e-3f);
  EXPECT_NEAR(t.picture->transform().localScale().x, kPictureScale.x, 1e-3f);
  EXPECT_LT(t.rect->rectSize().x, 999.0f);  // 720 wide while hovered, 1000 at rest
  Step(static_cast<int>(std::ceil(0.6 / dt)), dt);
  EXPECT_EQ(t.rect->rectSize(), Vec2(1000, 1200));
  EXPECT_EQ(t.picture->transform().localPosition(), kPictureStart);
  EXPECT_EQ(t.picture->transform().localScale(), kPictureScale);
  EXPECT_EQ(t.picture->alpha(), 0.9f);  // not the scene's 0.5
  EXPECT_EQ(t.tile->transform().localPosition().z, 0.0f);
  EXPECT_EQ(other.group->alpha, 1.0f);
  EXPECT_EQ(other.group->transform().localPosition().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Rates, GridTileRates, ::testing::ValuesIn(kFrameRates), RowName());

// A tile inside another tile: leaving the inner one for the outer one exits the inner
// tile only, and its exit restores a canvas the outer, still hovered tile faded.
TEST_F(GridTiles, AnExitRestoresItsCanvasesEvenOneAnotherHoveredTileFaded) {
  Tile outer = Make("Outer", Vec3(0), 1920, 1080);
  Tile inner = Make("Inner", {0, 700, 0}, 1920, 1080, &outer.tile->transform());
  inner.tile->Zforward = 0;
  outer.tile->Zforward = 0;
  Tile shared = Make("Shared", {2500, 0, 0}, 600, 1000);
  outer.tile->othercanvas = {Ref<GameObject>(shared.group->gameObject())};
  inner.tile->othercanvas = {Ref<GameObject>(shared.group->gameObject())};
  AimAway();
  Step();

  AimAtGrid({0, 700});  // on the inner tile: both are entered
  Step(70);
  EXPECT_EQ(outer.canvas->sortingOrder, 1);
  EXPECT_EQ(shared.group->alpha, 0.2f);

  AimAtGrid({0, -300});  // on the outer tile only
  Step(70);
  EXPECT_EQ(inner.canvas->sortingOrder, 0);
  EXPECT_EQ(outer.canvas->sortingOrder, 1);
  EXPECT_EQ(shared.group->alpha, 1.0f);
  EXPECT_EQ(shared.group->transform().localPosition().z, 0.0f);
}

}  // namespace
}  // namespace arhome::widgets
