/*
 * Builds small scenes in a test engine, steps frames and compares what the UI components left
 * behind with values worked out by hand. The gradient tests read the tint from the vertex colours
 * of the image's mesh, so a change to the effect shows only after a step has rebuilt that mesh.
 * The gradient arithmetic is also called directly, without a scene. The rectangle tests read local
 * positions, sizes and the log, whose order and number of entries count as part of the behaviour.
 */
#include "widgets/layout/ui_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/format.h"
#include "platform/ui/ui.h"
#include "tests/widgets/widget_fixture.h"

namespace arhome::widgets {
namespace {

// ---- Gradient ----

Gradient BlueToYellow() {
  Gradient g;
  // Colour and alpha keys are separate lists of value and time. The ends give blue at alpha 0.5
  // (byte 128) and yellow at alpha 1 (byte 255); the green and 0.8 keys between them must leave no
  // trace in the expected colours.
  g.SetKeys({{Color::Blue(), 0}, {Color::Green(), 0.5f}, {Color(1, 1, 0, 1), 1}}, {{0.5f, 0}, {0.8f, 0.3f}, {1, 1}});
  return g;
}

struct GradientCase {
  const char* name;
  float angle;
  bool ignoreRatio;
  std::optional<Gradient> gradient;
  Color graphic;
  Vec2 size;
  // The quad's vertices: lower left, upper left, upper right, lower right.
  std::vector<Color32> expected;
};

class GradientTint : public EngineFixture, public ::testing::WithParamInterface<GradientCase> {};

TEST_P(GradientTint, MultipliesTheGraphicByTheEndColoursAlongTheAngle) {
  const GradientCase& c = GetParam();
  GameObject& o = engine.CreateObject("Banner");
  o.AddComponent<RectTransform>().sizeDelta = c.size;
  auto& image = o.AddComponent<Image>();
  image.color = c.graphic;
  auto& effect = o.AddComponent<UIGradientAdvantance>();
  effect._angle = c.angle;
  effect._ignoreRatio = c.ignoreRatio;
  effect._gradient = c.gradient;
  // All fields are set before this first step, so the one mesh built here already carries the
  // whole setup.
  Step();
  std::vector<Color32> got;
  for (const UIVertex& v : image.mesh().vertices()) got.push_back(v.color);
  EXPECT_EQ(got, c.expected);
}

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};

// With t running from 0 (first colour) to 1 (last), angle 0 makes t the height within the quad and
// angle 90 the distance from the left. The tint multiplies the graphic's colour per channel: red
// (1, 0, 0, 1) on (0.5, 1, 1, 0.5) gives (128, 0, 0, 128). In the compensated row, white to red
// leaves green and blue at 1 − t, so t = 0.276 becomes 185 and 0.724 becomes 70.
INSTANTIATE_TEST_SUITE_P(
    Angles, GradientTint,
    ::testing::Values(
        GradientCase{
            "WhiteToRedBottomToTop", 0, true, std::nullopt, Color::White(), {200, 100}, {kWhite, kRed, kRed, kWhite}},
        GradientCase{
            "At90LeftToRight", 90, true, std::nullopt, Color::White(), {200, 100}, {kWhite, kWhite, kRed, kRed}},
        GradientCase{
            "At180TopToBottom", 180, true, std::nullopt, Color::White(), {200, 100}, {kRed, kWhite, kWhite, kRed}},
        // Only the first and last stops count.
        GradientCase{"GradientEnds",
                     0,
                     true,
                     BlueToYellow(),
                     Color::White(),
                     {200, 100},
                     {{0, 0, 255, 128}, {255, 255, 0, 255}, {255, 255, 0, 255}, {0, 0, 255, 128}}},
        GradientCase{"GraphicColourMultiplies",
                     0,
                     true,
                     std::nullopt,
                     Color(0.5f, 1, 1, 0.5f),
                     {200, 100},
                     {{128, 255, 255, 128}, {128, 0, 0, 128}, {128, 0, 0, 128}, {128, 255, 255, 128}}},
        // Twice as wide as high: the direction's x is halved before normalising, so
        // (0.447, 0.894): t = 0.276 at the upper left, 0.724 at the lower right.
        GradientCase{"AspectCompensated",
                     45,
                     false,
                     std::nullopt,
                     Color::White(),
                     {200, 100},
                     {kWhite, {255, 185, 185, 255}, kRed, {255, 70, 70, 255}}},
        GradientCase{"NoWidthIsTheFirstColour",
                     0,
                     false,
                     BlueToYellow(),
                     Color::White(),
                     {0, 100},
                     {{0, 0, 255, 128}, {0, 0, 255, 128}, {0, 0, 255, 128}, {0, 0, 255, 128}}}),
    RowName());

class Gradients : public EngineFixture {
 protected:
  UIGradientAdvantance& Banner() {
    GameObject& o = engine.CreateObject("Banner");
    o.AddComponent<RectTransform>().sizeDelta = {200, 100};
    o.AddComponent<Image>();
    return o.AddComponent<UIGradientAdvantance>();
  }
};

// At 45 degrees the lower-left and upper-right corners lie beyond 0..1 before
// clamping, so they carry the pure end colours.
TEST_F(Gradients, At45TheFarCornersAreThePureEndColours) {
  // This holds with or without aspect compensation: the lower-left t is about −0.21 without it and
  // −0.17 with it, and the upper-right t is 1.21 or 1.17, so both clamp to the ends.
  UIGradientAdvantance& effect = Banner();
  effect._angle = 45;
  Step();
  const auto& v = effect.GetComponent<Image>()->mesh().vertices();
  EXPECT_EQ(v[0].color, kWhite);
  EXPECT_EQ(v[2].color, kRed);
}

TEST_F(Gradients, ShowsANewGradientAfterTheNextRebuildAndNoneWhileDisabled) {
  UIGradientAdvantance& effect = Banner();
  Image& image = *effect.GetComponent<Image>();
  Step();
  // Vertex 1 is the upper left, which at the default angle takes the last colour, so it tells the
  // default red, the new yellow and the untinted white apart.
  EXPECT_EQ(image.mesh().vertices()[1].color, kRed);
  effect.SetGradientColor(BlueToYellow());
  Step();
  EXPECT_EQ(image.mesh().vertices()[1].color, (Color32{255, 255, 0, 255}));
  effect.SetEnabled(false);
  Step();
  EXPECT_EQ(image.mesh().vertices()[1].color, kWhite);
}

TEST(GradientUtils, DirectionsMatricesAndUnclampedBilerp) {
  const Rect rect(-100, -50, 200, 100);
  const Vec2 compensated = UIGradientUtils::CompensateAspectRatio(rect, {1, 1});
  EXPECT_NEAR(compensated.x, 1 / std::sqrt(5.0f), 1e-6f);
  EXPECT_NEAR(compensated.y, 2 / std::sqrt(5.0f), 1e-6f);
  // A zero direction has no length to divide by; it must come back as zero and not as NaN.
  EXPECT_EQ(UIGradientUtils::CompensateAspectRatio(rect, {0, 0}), Vec2(0));
  const Vec2 up = UIGradientUtils::RotationDir(90);
  EXPECT_NEAR(up.x, 0, 1e-6f);
  EXPECT_NEAR(up.y, 1, 1e-6f);

  // The matrix's second coordinate is the tint's t before clamping.
  const Vec2 d = UIGradientUtils::RotationDir(30);
  const auto m = UIGradientUtils::LocalPositionMatrix(rect, d);
  for (Vec2 p : {Vec2(-100, -50), Vec2(100, 50), Vec2(30, -20)}) {
    const float u = (p.x + 100) / 200, v = (p.y + 50) / 100;
    // For the lower-left corner u = v = 0, and with d = (0.866, 0.5) the result is 0.5 − 0.25 −
    // 0.433 = −0.183, which shows that the matrix itself does not clamp.
    EXPECT_NEAR((m * p).y, 0.5f + d.y * (u - 0.5f) + d.x * (v - 0.5f), 1e-5f);
  }

  const Color c =
      UIGradientUtils::Bilerp(Color(0, 0, 0, 0), Color(1, 0, 0, 0), Color(0, 1, 0, 0), Color(1, 1, 0, 0), {2, -0.5f});
  // Each corner's red and green equal its own coordinates, so the blend must return the position
  // asked for, even outside 0..1.
  EXPECT_EQ(c, Color(2, -0.5f, 0, 0));
}

// ---- Rectangles ----

class Rectangles : public EngineFixture {};

TEST_F(Rectangles, AStripBeyond1450LogsItsWorldXAndTweensBackToTheLimit) {
  GameObject& holder = engine.CreateObject("Holder");
  // The parent's offset of 100 separates local x (1500) from world x (1600), so the log shows
  // which one is written when.
  holder.transform().SetPosition({100, 0, 0});
  GameObject& strip = engine.CreateObject("Strip", &holder.transform());
  strip.AddComponent<RectTransform>();
  strip.transform().SetLocalPosition({1500, 20, 3});
  strip.AddComponent<ScrollXLimit>().LimitX = 200;
  log().Clear();
  Step();
  // The factor is about 0.109, so x falls from 1500 to about 1358. That is already under 1450, so
  // the next frame has no reason to start a second tween.
  const float after = 1500 + (200 - 1500) * (1 - std::pow(2.0f, -10.0f / 60));  // one frame of out-expo
  EXPECT_EQ(log().Texts(), (std::vector<std::string>{"1500", "1600"}));
  EXPECT_NEAR(strip.transform().localPosition().x, after, 1e-2f);
  EXPECT_EQ(strip.transform().localPosition().y, 20);
  Step(70);
  EXPECT_EQ(strip.transform().localPosition(), Vec3(200, 20, 3));
  EXPECT_EQ(log().Texts().back(), "200");
}

TEST_F(Rectangles, AStripAtExactly1450OnlyLogs) {
  GameObject& strip = engine.CreateObject("Strip");
  strip.AddComponent<RectTransform>();
  strip.transform().SetLocalPosition({1450, 0, 0});
  strip.AddComponent<ScrollXLimit>();
  log().Clear();
  Step(3);
  // The limit is exclusive: at 1450 the local x is logged once a frame, with no world x and no
  // movement.
  EXPECT_EQ(log().Texts(), (std::vector<std::string>{"1450", "1450", "1450"}));
  EXPECT_EQ(strip.transform().localPosition().x, 1450);
}

TEST_F(Rectangles, APinnedRectangleReturnsEveryFrameAndAPictureFillsTheScreen) {
  GameObject& pinned = engine.CreateObject("Pinned");
  pinned.AddComponent<RectTransform>();
  pinned.AddComponent<StartPos>();
  GameObject& picture = engine.CreateObject("Backdrop");
  auto& rect = picture.AddComponent<RectTransform>();
  picture.AddComponent<imagesizis>();
  Step();
  EXPECT_EQ(pinned.transform().localPosition(), Vec3(1250, 0, 0));
  EXPECT_EQ(rect.sizeDelta, Vec2(1920, 1080));
  // All three coordinates are moved, so the check covers y and z being reset as well as x.
  pinned.transform().SetLocalPosition({5, 6, 7});
  Step();
  EXPECT_EQ(pinned.transform().localPosition(), Vec3(1250, 0, 0));
}

}  // namespace
}  // namespace arhome::widgets
