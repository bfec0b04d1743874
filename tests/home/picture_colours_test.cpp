/*
 * Checks how colours are read from pictures and how boxes are built to show them. The colour tests
 * write small pictures as rows of colours, hand them to a ColorGetter as a Texture2D or through
 * its render texture, and compare the text form of the answer. Table cases run through
 * parameterised tests, while single scenarios use the engine fixture directly. The getter keeps
 * its picture, pixel coordinates, CIE colour and material in public fields, so a test sets those
 * before the call that reads them. The box tests fill a component's picture list, step one frame
 * to let it build, and then inspect the objects and meshes it made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "home/cie_color_converter.h"
#include "home/color_getter.h"
#include "home/cube_from_image.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/row_name.h"

namespace arhome::home {
namespace {

// Colour as "(r, g, b, a)" so that a failing comparison shows all four components.
std::string Show(const Color& c) {
  // std::to_string writes six decimals, so colours that differ by less than that compare as equal
  // text. The sign of zero survives: -0.0f prints as "-0.000000" and does not match "0.000000",
  // which the negative-zero case relies on.
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// The components are exact binary fractions, so storing and reading them back brings in no
// rounding.
constexpr Color kA{0.25f, 0.5f, 0.75f, 1};
constexpr Color kB{1, 0, 0.5f, 1};
constexpr Color kBHalf{1, 0, 0.5f, 0.5f};  // kB with another alpha only

// Fills a picture from rows written as they are seen, top row first; the picture
// itself stores the bottom row first.
template <class Tex>
std::shared_ptr<Tex> Picture(const std::vector<std::vector<Color>>& rowsTopDown) {
  // The width comes from the first row, so the other rows must be at least as long. With no rows
  // there is no rowsTopDown[0] to ask, and the picture is made 0 by 0.
  const int h = static_cast<int>(rowsTopDown.size());
  const int w = h == 0 ? 0 : static_cast<int>(rowsTopDown[0].size());
  auto tex = std::make_shared<Tex>(w, h);
  // Row r as written lands at y = h - 1 - r. With two rows, the first goes to y = 1 and the second
  // to y = 0, which is the row the getter reads first.
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x)
      tex->SetPixel(x, h - 1 - r, rowsTopDown[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)]);
  return tex;
}

// Table cases print as their name.
template <class Case>
requires requires(const Case& c) { c.name; }
// The constraint limits this printer to types that have a `name` member, so that other types keep
// the test library's own printing.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PictureColoursTest : public EngineFixture {
 protected:
  // Each call makes another object with its own component, so a test calls it once and keeps the
  // reference; fields set on one getter are not seen by the next.
  ColorGetter& Getter() { return engine.CreateObject("Colours").AddComponent<ColorGetter>(); }
};

// ---- Most frequent colour, from a picture and from a render texture ----

struct FrequentCase {
  // Becomes the suffix of the test's name through RowName.
  const char* name;
  std::vector<std::vector<Color>> rowsTopDown;
  Color expected;
};

class MostFrequentColour : public PictureColoursTest, public ::testing::WithParamInterface<FrequentCase> {};

// Runs the same rows through both entry points, since the picture is passed as an argument but the
// render texture is read from a field. Both must agree on the counts, the reading order and the
// tie rule.
TEST_P(MostFrequentColour, FromPictureAndFromRenderTexture) {
  const FrequentCase& c = GetParam();
  ColorGetter& getter = Getter();
  EXPECT_EQ(Show(getter.GetMostFrequentColorFromRTexture(*Picture<Texture2D>(c.rowsTopDown))), Show(c.expected));
  getter.myRenderTexture = Picture<RenderTexture>(c.rowsTopDown);
  EXPECT_EQ(Show(getter.GetMostFrequentColorFromRenderTexture()), Show(c.expected));
}

// In the majority case kB has four pixels against kA's two, although kA is the first pixel read.
// In the alpha case kBHalf has three pixels, kB two and kA one. In the negative-zero case both
// colours have two pixels, so the tie goes to the pixel at the bottom left, and its -0 must come
// back unchanged.
INSTANTIATE_TEST_SUITE_P(
    PictureColours, MostFrequentColour,
    ::testing::Values(FrequentCase{"OneColour", {{kA, kA, kA}, {kA, kA, kA}}, kA},
                      FrequentCase{"EmptyPictureIsOpaqueBlack", {}, Color(0, 0, 0, 1)},
                      // Read top row first, kB would come first; the bottom row is read first.
                      FrequentCase{"TieGoesToFirstPixelOfBottomRow", {{kB, kA}, {kA, kB}}, kA},
                      FrequentCase{"TieMirrored", {{kA, kB}, {kB, kA}}, kB},
                      FrequentCase{"MajorityWinsOverFirstPixel", {{kB, kB, kB}, {kA, kB, kA}}, kB},
                      // Counted as one colour, kB would win with three pixels.
                      FrequentCase{"AlphaAloneMakesAnotherColour", {{kBHalf, kB}, {kBHalf, kB}, {kA, kBHalf}}, kBHalf},
                      // -0 equals 0: one colour of two pixels, kept as first counted.
                      FrequentCase{"NegativeZeroCountsAsZero",
                                   {{kA, Color(0, 0, 0, 1)}, {Color(-0.0f, 0, 0, 1), kA}},
                                   Color(-0.0f, 0, 0, 1)}),
    RowName());

// Tens of thousands of colours take the count past its small-table path: the
// answer still follows the counts and, on a tie, the first pixel.
TEST_F(PictureColoursTest, MostFrequentAmongManyDistinctColours) {
  // 256 x 256 gives 65536 pixels, so the indices used below, up to 65535, are all in range.
  auto tex = std::make_shared<Texture2D>(256, 256);
  for (std::size_t i = 0; i < tex->pixels.size(); ++i) {
    // An index below 65536 is exact in a float and so is its division by 65536, so no two of these
    // colours collapse into one. Their blue is 0.5, which neither of the two repeated colours
    // below has.
    const auto v = static_cast<float>(i);
    tex->pixels[i] = Color(v / 65536, v / 256, 0.5f, 1);  // every pixel its own colour
  }
  const Color tieFirst(0.1f, 0.2f, 0.3f, 1), tieLater(0.4f, 0.5f, 0.6f, 1);
  // Each repeated colour gets three pixels against one for any other. tieLater starts at index
  // 40000 and tieFirst at 50000, so the tie goes to tieLater, whatever the names suggest.
  for (std::size_t i : {std::size_t{40000}, std::size_t{65000}, std::size_t{65535}}) tex->pixels[i] = tieLater;
  for (std::size_t i : {std::size_t{50000}, std::size_t{50001}, std::size_t{60000}}) tex->pixels[i] = tieFirst;
  ColorGetter& getter = Getter();
  EXPECT_EQ(Show(getter.GetMostFrequentColorFromRTexture(*tex)), Show(tieLater));
  // Now the count decides, four against three.
  tex->pixels[12345] = tieFirst;  // four now
  EXPECT_EQ(Show(getter.GetMostFrequentColorFromRTexture(*tex)), Show(tieFirst));
}

TEST_F(PictureColoursTest, MostFrequentOfAPictureLogsOneLineAndTheRenderTextureNone) {
  ColorGetter& getter = Getter();
  // Drops whatever setup has logged, so the size check below covers this one call.
  log().Clear();
  getter.GetMostFrequentColorFromRTexture(*Picture<Texture2D>({{kA, kB}}));
  ASSERT_EQ(log().Entries().size(), 1u);
  EXPECT_EQ(log().Entries()[0].level, LogLevel::Info);
  EXPECT_EQ(log().Entries()[0].text, "Color[]pixls");

  log().Clear();
  getter.myRenderTexture = Picture<RenderTexture>({{kA, kB}});
  getter.GetMostFrequentColorFromRenderTexture();
  EXPECT_TRUE(log().Entries().empty());
}

// Feeds the counter by hand, without a picture, to pin the tie rule on its own. Adding to a colour
// already counted raises its count but keeps its place in the order, so kA at 2 + 1 = 3 still
// comes before kB at 3. An empty counter gives opaque black.
TEST_F(PictureColoursTest, FindMostFrequentColorTakesOnlyAStrictlyGreaterCount) {
  ColorCount counts;
  counts.Add(kA, 2);
  counts.Add(kB, 3);
  counts.Add(kA, 1);  // kA now ties kB at 3 and was counted first
  EXPECT_EQ(Show(ColorGetter::FindMostFrequentColor(counts)), Show(kA));
  EXPECT_EQ(Show(ColorGetter::FindMostFrequentColor(ColorCount{})), Show(Color(0, 0, 0, 1)));
}

// ---- Average colour ----

struct AverageCase {
  const char* name;
  std::vector<Color> colors;
  Color expected;
};

class AverageColour : public ::testing::TestWithParam<AverageCase> {};

// The running sum begins at (0, 0, 0, 1) and not at zero, so alpha is (1 + sum of alphas) / n and
// is not clamped. Two opaque whites give (1 + 2) / 2 = 1.5. An empty list returns the starting
// colour, with no division by zero.
TEST_P(AverageColour, SumStartsAtOpaqueBlack) {
  EXPECT_EQ(Show(ColorGetter::ComputeAverageColor(GetParam().colors)), Show(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    PictureColours, AverageColour,
    ::testing::Values(AverageCase{"TwoOpaqueWhites", {Color::White(), Color::White()}, Color(1, 1, 1, 1.5f)},
                      AverageCase{"AlphaIsOnePlusSumOverN",
                                  {Color(1, 0, 0, 1), Color(0, 0.5f, 0, 0), Color(0, 0, 1, 0)},
                                  Color(1.0f / 3, 0.5f / 3, 1.0f / 3, 2.0f / 3)},
                      AverageCase{"EmptyListIsOpaqueBlack", {}, Color(0, 0, 0, 1)}),
    RowName());

// The two pixels give red 1 / 2, blue 1 / 2 and alpha (1 + 1 + 0.5) / 2 = 1.25, so the extra 1 in
// alpha applies on this path too. Leaving out either pixel would change the result.
TEST_F(PictureColoursTest, AverageOfRenderTextureCoversEveryPixel) {
  ColorGetter& getter = Getter();
  getter.myRenderTexture = Picture<RenderTexture>({{Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f)}});
  EXPECT_EQ(Show(getter.GetAverageColorFromRenderTexture()), Show(Color(0.5f, 0, 0.5f, 1.25f)));
}

TEST_F(PictureColoursTest, PixelOfRenderTextureCountsYUpwardOnAWidePicture) {
  ColorGetter& getter = Getter();
  const Color topRight(0, 1, 0, 1);
  const Color bottomRight(0, 0, 1, 1);
  // Three wide, two high: a temporary picture of swapped size would lose column 2.
  getter.myRenderTexture = Picture<RenderTexture>({{kA, kA, topRight}, {kB, kB, bottomRight}});
  // y = 1 is the upper of the two rows. Taking y from the top would return bottomRight here and
  // topRight on the next line.
  EXPECT_EQ(Show(getter.GetColorAtPixelrendertex(2, 1)), Show(topRight));
  EXPECT_EQ(Show(getter.GetColorAtPixelrendertex(2, 0)), Show(bottomRight));
  EXPECT_EQ(Show(getter.GetColorAtPixelrendertex(0, 0)), Show(kB));
}

// ---- Hue number of a CIE colour ----

struct HueCase {
  const char* name;
  Vec2 cie;
  int hue;
};

class CieHue : public ::testing::TestWithParam<HueCase> {};

// The expected numbers fit (x + y) x 65535 rounded down: for (0.5, 0.25) that is 49151.25, hence
// 49151. Rounding to nearest would agree here, so the floor matters for other inputs.
TEST_P(CieHue, FloorOfSingleprecisionSum) { EXPECT_EQ(ColorGetter::ciexytoHUE(GetParam().cie), GetParam().hue); }

// The last row depends on float arithmetic. Near 21504 floats are 1/512 apart, and 21503.99955 is
// closer to 21504 than to the float below it, so the floor sees 21504. Moving the sum to double
// would return 21503.
INSTANTIATE_TEST_SUITE_P(PictureColours, CieHue,
                         ::testing::Values(HueCase{"Half_Quarter", {0.5f, 0.25f}, 49151}, HueCase{"Zero", {0, 0}, 0},
                                           // 21503.99955 in double precision; the float sum rounds up to 21504.
                                           HueCase{"SinglePrecisionRoundsUp", {5e-6f, 0.328125f}, 21504}),
                         RowName());

// ---- CIE chromaticity to RGB ----

struct RgbCase {
  const char* name;
  float x, y;
  Color expected;
};

class CieToRgb : public ::testing::TestWithParam<RgbCase> {};

// The expected colours come from X = x / y, Y = 1 and Z = (1 - x - y) / y, put through the linear
// sRGB matrix with no gamma step. For (0.4, 0.4) that is X = 1 and Z = 0.5, which gives red about
// 1.454, clamped to 1, green 0.92765 and blue 0.3802.
TEST_P(CieToRgb, LinearSrgbMatrixClampedToUnitRange) {
  const RgbCase& c = GetParam();
  const Color rgb = CIEColorConverter::ConvertToRGB(c.x, c.y);
  EXPECT_NEAR(rgb.r, c.expected.r, 1e-4);
  EXPECT_NEAR(rgb.g, c.expected.g, 1e-4);
  EXPECT_NEAR(rgb.b, c.expected.b, 1e-4);
  EXPECT_EQ(rgb.a, 1.0f);
  // Clamped components sit exactly on the bound.
  const float got[3] = {rgb.r, rgb.g, rgb.b}, want[3] = {c.expected.r, c.expected.g, c.expected.b};
  // The tolerance above would let 0.99995 pass for 1, so components expected at a bound are
  // compared again exactly.
  for (int i = 0; i < 3; ++i) {
    if (want[i] == 0 || want[i] == 1) {
      EXPECT_EQ(got[i], want[i]) << "component " << i;
    }
  }
}

// (0.2, 0.7) goes out of range on both sides: red and blue come out negative and green above 1.
// With y = 0 the division by y has no finite result, and black is the answer expected in its
// place.
INSTANTIATE_TEST_SUITE_P(PictureColours, CieToRgb,
                         ::testing::Values(RgbCase{"EqualEnergyRedClampedFrom1_205", 1.0f / 3, 1.0f / 3,
                                                   Color(1, 0.9484f, 0.9087f, 1)},
                                           RgbCase{"GreenAndBlueUnclamped", 0.4f, 0.4f, Color(1, 0.92765f, 0.3802f, 1)},
                                           RgbCase{"NegativesClampedToZero", 0.2f, 0.7f, Color(0, 1, 0, 1)},
                                           RgbCase{"ZeroYIsBlack", 0.3f, 0, Color(0, 0, 0, 1)}),
                         RowName());

// ---- gethue ----

struct BadPixelCase {
  const char* name;
  // When false, myTexture stays unset and the coordinates do not matter.
  bool texture;
  int x, y;
};

class GethueWithoutAPixel : public PictureColoursTest, public ::testing::WithParamInterface<BadPixelCase> {};

// The material starts as kB, so finding it black afterwards shows that the failure path paints it
// and does not leave the old colour. The material must be set before the call, since gethue writes
// its colour.
TEST_P(GethueWithoutAPixel, LogsOnceAndPaintsOpaqueBlack) {
  const BadPixelCase& c = GetParam();
  ColorGetter& getter = Getter();
  if (c.texture) getter.myTexture = Picture<Texture2D>({{kA, kA, kA}, {kB, kB, kB}});  // 3 wide, 2 high
  getter.material = std::make_shared<Material>();
  getter.material->color = kB;
  getter.ciex = c.x;
  getter.ciey = c.y;
  log().Clear();

  // The return value comes from the stored CIE colour, which is still (0, 0), so 0 here is that
  // colour's hue number and not an error code.
  EXPECT_EQ(getter.gethue(), 0);
  ASSERT_EQ(log().Texts(), std::vector<std::string>{"Invalid texture or pixel coordinates."});
  EXPECT_EQ(log().Entries()[0].level, LogLevel::Error);
  EXPECT_EQ(Show(getter.material->color), Show(Color(0, 0, 0, 1)));
}

// The picture is 3 wide and 2 high, so valid x is 0 to 2 and valid y is 0 to 1. The rows take the
// first value outside each end: -1 and 3 for x, -1 and 2 for y.
INSTANTIATE_TEST_SUITE_P(PictureColours, GethueWithoutAPixel,
                         ::testing::Values(BadPixelCase{"NoTexture", false, 0, 0},
                                           BadPixelCase{"XNegative", true, -1, 0}, BadPixelCase{"XAtWidth", true, 3, 0},
                                           BadPixelCase{"YNegative", true, 0, -1},
                                           BadPixelCase{"YAtHeight", true, 0, 2}),
                         RowName());

// The pick has an alpha of 0.5, so the test also shows that alpha reaches the material unchanged.
TEST_F(PictureColoursTest, GethuePaintsThePixelCountedFromTheBottomLeft) {
  ColorGetter& getter = Getter();
  const Color pick(0.125f, 0.25f, 0.375f, 0.5f);
  getter.myTexture = Picture<Texture2D>({{kA, kA, pick}, {kB, kB, kB}});  // (2, 1) is top right
  getter.material = std::make_shared<Material>();
  getter.ciex = 2;
  getter.ciey = 1;
  log().Clear();

  EXPECT_EQ(getter.gethue(), 0);  // the stored CIE colour stays (0, 0)
  EXPECT_EQ(Show(getter.material->color), Show(pick));
  EXPECT_TRUE(log().Entries().empty());

  // Changing colorcie alone changes the result, while the picture and coordinates stay as they
  // were: the hue number does not come from the picked pixel.
  getter.colorcie = Vec2(0.5f, 0.25f);
  EXPECT_EQ(getter.gethue(), 49151);
}

// ---- Input-field handlers ----

struct FieldCase {
  const char* name;
  std::string text;
  bool taken;  // false: the old value stays
  // Not looked at when `taken` is false.
  int value;
};

class CoordinateFields : public PictureColoursTest, public ::testing::WithParamInterface<FieldCase> {};

// The argument "99" is a valid number that no row uses, so a handler that read its argument would
// show up at once. The starting values 5 and 6 differ, which tells an untouched coordinate from
// one written by the wrong handler.
TEST_P(CoordinateFields, ReadTheFieldTextNotTheArgument) {
  const FieldCase& c = GetParam();
  ColorGetter& getter = Getter();
  auto& xField = engine.CreateObject("X").AddComponent<InputField>();
  auto& yField = engine.CreateObject("Y").AddComponent<InputField>();
  getter.ciexinput = xField;
  getter.cieyinput = yField;
  getter.ciex = 5;
  getter.ciey = 6;
  xField.SetTextWithoutNotify(c.text);
  yField.SetTextWithoutNotify(c.text);

  getter.onciexnputchange("99");
  // The first handler must leave ciey at 6; the second is checked only after that, because both
  // fields hold the same text.
  EXPECT_EQ(getter.ciex, c.taken ? c.value : 5);
  EXPECT_EQ(getter.ciey, 6);
  getter.oncieynputchange("99");
  EXPECT_EQ(getter.ciey, c.taken ? c.value : 6);
}

// The whole text must be an integer: "12px" and "1.5" are refused and not cut to 12 and 1.
// 99999999999 does not fit a 32-bit int, and the old value stays, as for text that is no number.
INSTANTIATE_TEST_SUITE_P(PictureColours, CoordinateFields,
                         ::testing::Values(FieldCase{"Integer", "12", true, 12}, FieldCase{"Negative", "-3", true, -3},
                                           FieldCase{"Empty", "", false, 0}, FieldCase{"Letters", "abc", false, 0},
                                           FieldCase{"TrailingText", "12px", false, 0},
                                           FieldCase{"Decimal", "1.5", false, 0},
                                           FieldCase{"TooLarge", "99999999999", false, 0}),
                         RowName());

// Here the two fields hold different numbers, so crossed fields would swap 3 and 8. The table test
// above cannot see that, since it puts the same text in both.
TEST_F(PictureColoursTest, EachHandlerReadsItsOwnField) {
  ColorGetter& getter = Getter();
  auto& xField = engine.CreateObject("X").AddComponent<InputField>();
  auto& yField = engine.CreateObject("Y").AddComponent<InputField>();
  getter.ciexinput = xField;
  getter.cieyinput = yField;
  xField.SetTextWithoutNotify("3");
  yField.SetTextWithoutNotify("8");
  getter.onciexnputchange("");
  getter.oncieynputchange("");
  EXPECT_EQ(getter.ciex, 3);
  EXPECT_EQ(getter.ciey, 8);
}

// ---- Boxes from pictures ----

Vec3 Min(const std::vector<Vec3>& v) {
  // Starts from the first point and not from zero, so a box that lies wholly on one side of the
  // origin is still measured correctly. `at` throws on an empty list.
  Vec3 m = v.at(0);
  for (const Vec3& p : v) m = glm::min(m, p);
  return m;
}

// Works per axis, so the result is a corner of the bounding box and need not be one of the points.
Vec3 Max(const std::vector<Vec3>& v) {
  Vec3 m = v.at(0);
  for (const Vec3& p : v) m = glm::max(m, p);
  return m;
}

TEST_F(PictureColoursTest, CubeFromImageBuildsOneBoxPerPictureOneUnitApart) {
  auto& maker = engine.CreateObject("Photos").AddComponent<CubeFromImage>();
  std::vector<std::shared_ptr<Texture2D>> textures;
  for (int i = 0; i < 3; ++i) {
    // 1000 x 500 pixels become a box 1 x 0.5 units, a thousand pixels to the unit, with a fixed
    // thickness of 0.1. The bounds checked below are half of each.
    textures.push_back(std::make_shared<Texture2D>(1000, 500));
    maker.Photos.push_back(std::make_shared<Sprite>(textures.back()));
  }
  // The boxes are built in this frame, so the picture list has to be full before it.
  Step();

  ASSERT_EQ(maker._cube.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GameObject& box = *maker._cube[i];
    EXPECT_EQ(box.transform().position(), Vec3(static_cast<float>(i), 0, 0));
    auto* filter = box.GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->mesh, nullptr);
    EXPECT_EQ(Min(filter->mesh->vertices), Vec3(-0.5f, -0.25f, -0.05f));
    EXPECT_EQ(Max(filter->mesh->vertices), Vec3(0.5f, 0.25f, 0.05f));
    auto* renderer = box.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial, nullptr);
    EXPECT_EQ(renderer->sharedMaterial->shader, "Unlit/Texture");
    // Compares shared pointers: each box must show the very texture of its own sprite, in list
    // order.
    EXPECT_EQ(renderer->sharedMaterial->GetTexture("_MainTex"), textures[i]);
  }
}

// 3000 pixels make box 0 three units wide, from -1.5 to 1.5, and box 1 is still placed at x = 1.
// The position follows the index alone.
TEST_F(PictureColoursTest, CubeFromImageSpacingIgnoresTheWidths) {
  auto& maker = engine.CreateObject("Photos").AddComponent<CubeFromImage>();
  for (int w : {3000, 200}) maker.Photos.push_back(std::make_shared<Sprite>(std::make_shared<Texture2D>(w, 4)));
  Step();

  ASSERT_EQ(maker._cube.size(), 2u);
  EXPECT_EQ(maker._cube[1]->transform().position(), Vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(Max(maker._cube[0]->GetComponent<MeshFilter>()->mesh->vertices).x, 1.5f);
  EXPECT_FLOAT_EQ(Max(maker._cube[1]->GetComponent<MeshFilter>()->mesh->vertices).x, 0.1f);
}

TEST_F(PictureColoursTest, CubeFromImageWithNoPicturesBuildsNothing) {
  GameObject& holder = engine.CreateObject("Photos");
  auto& maker = holder.AddComponent<CubeFromImage>();
  Step();
  EXPECT_TRUE(maker._cube.empty());
  // The holder's children are checked as well as the list, so a box created but not recorded would
  // also be noticed.
  EXPECT_EQ(holder.transform().childCount(), 0);
}

// Two points differ along exactly one axis: neighbours on a face's edge.
bool OneAxisApart(Vec3 a, Vec3 b) { return (a.x != b.x) + (a.y != b.y) + (a.z != b.z) == 1; }
// Opposite corners such as (0, 0) and (1, 1) differ on two axes and a repeated corner on none, so
// both are refused.
bool OneAxisApart(Vec2 a, Vec2 b) { return (a.x != b.x) + (a.y != b.y) == 1; }

TEST(BoxMesh, ClosedOutwardWoundBoxOfThePicturesSizeShowingTheWholePictureOnEachFace) {
  // The box is built from a size in pixels alone, so no engine or scene is needed.
  auto mesh = CubeFromImage::BuildBox(1000, 500);
  const Vec3 half{0.5f, 0.25f, 0.05f};
  // Faces in order: bottom, left, front, back, right, top.
  const Vec3 normals[6] = {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}};

  // Each of the six faces has four vertices of its own, 24 in all, because a corner shared by
  // three faces needs a different normal on each. Two triangles per face make 12 x 3 = 36 indices.
  ASSERT_EQ(mesh->vertices.size(), 24u);
  ASSERT_EQ(mesh->normals.size(), 24u);
  ASSERT_EQ(mesh->uv.size(), 24u);
  ASSERT_EQ(mesh->triangles.size(), 36u);
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE("face " + std::to_string(k));
    std::vector<Vec2> corners;
    for (std::size_t j = 0; j < 4; ++j) {
      // Vertices 4k to 4k + 3 belong to face k, and the modulo closes the loop from the fourth
      // corner back to the first.
      const std::size_t v = 4 * k + j, next = 4 * k + (j + 1) % 4;
      EXPECT_EQ(mesh->normals[v], normals[k]);
      // A corner of the box on the face's plane, and the four go round the face ...
      EXPECT_EQ(glm::abs(mesh->vertices[v]), half);
      // Puts the vertex on the outer side: for the bottom face, y = -0.25 times the normal's -1
      // gives 0.25, while a vertex of the top face would give -0.25.
      EXPECT_EQ(glm::dot(mesh->vertices[v], normals[k]), glm::dot(half, glm::abs(normals[k])));
      EXPECT_TRUE(OneAxisApart(mesh->vertices[v], mesh->vertices[next])) << "vertex " << j;
      // ... as their texture coordinates go round the whole picture.
      EXPECT_TRUE(OneAxisApart(mesh->uv[v], mesh->uv[next])) << "vertex " << j;
      corners.push_back(mesh->uv[v]);
    }
    // Sorted because a face may start at any corner of the picture; what counts is that each of
    // the four corners occurs once.
    std::sort(corners.begin(), corners.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    EXPECT_EQ(corners, (std::vector<Vec2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    // Both triangles of a face use its own vertices and face outward.
    for (std::size_t tri = 2 * k; tri < 2 * k + 2; ++tri) {
      const auto at = [&](std::size_t i) { return static_cast<std::size_t>(mesh->triangles[3 * tri + i]); };
      // Dividing a vertex index by 4 gives its face, so a triangle that borrows a vertex from
      // another face fails here.
      for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(at(i) / 4, k) << "triangle " << tri;
      const Vec3 a = mesh->vertices[at(0)], b = mesh->vertices[at(1)], c = mesh->vertices[at(2)];
      // The cross product points to the side from which a, b, c run one way round. Swapping two
      // indices of a triangle would flip it against the face's normal.
      EXPECT_EQ(math::Normalized(glm::cross(b - a, c - a)), normals[k]) << "triangle " << tri;
    }
  }

  // Closed and wound outward all round: the triangles enclose the box's volume
  // (1 x 0.5 x 0.1) and cover its surface (2 (0.5 + 0.1 + 0.05)) once.
  double volume = 0, area = 0;
  for (std::size_t t = 0; t < 36; t += 3) {
    const Vec3 a = mesh->vertices[static_cast<std::size_t>(mesh->triangles[t])];
    const Vec3 b = mesh->vertices[static_cast<std::size_t>(mesh->triangles[t + 1])];
    const Vec3 c = mesh->vertices[static_cast<std::size_t>(mesh->triangles[t + 2])];
    // Signed volume of the tetrahedron from the origin to the triangle. A triangle wound inward
    // would subtract its share, so the sum reaches the box's volume only if the winding agrees
    // throughout.
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    area += glm::length(glm::cross(b - a, c - a)) / 2.0;
  }
  // The tolerances allow for float rounding in the vertices, since the sums themselves are kept in
  // double.
  EXPECT_NEAR(volume, 0.05, 1e-7);
  EXPECT_NEAR(area, 1.3, 1e-6);
}

// After one frame the list has one entry per photo, and each entry is null. Code that walks
// `frame` must therefore check an entry before using it.
TEST_F(PictureColoursTest, CubefromphotoKeepsAnEmptySlotPerPhoto) {
  GameObject& holder = engine.CreateObject("Frames");
  auto& frames = holder.AddComponent<Cubefromphoto>();
  auto tex = std::make_shared<Texture2D>(4, 4);
  frames.photos = {std::make_shared<Sprite>(tex), std::make_shared<Sprite>(tex)};
  Step();
  ASSERT_EQ(frames.frame.size(), 2u);
  EXPECT_EQ(frames.frame[0], nullptr);
  EXPECT_EQ(frames.frame[1], nullptr);
}

}  // namespace
}  // namespace arhome::home
