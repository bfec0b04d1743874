#include "platform/core/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace arhome {
namespace {

TEST(Format, ValuesAsTheEngineWritesThem) {
  EXPECT_EQ(fmt::Int(-12), "-12");
  EXPECT_EQ(fmt::Bool(true), "True");
  EXPECT_EQ(fmt::Bool(false), "False");
  EXPECT_EQ(fmt::Float(1.0f), "1");
  EXPECT_EQ(fmt::Float(0.5f), "0.5");
  EXPECT_EQ(fmt::Float(57.14286f), "57.14286");
  EXPECT_EQ(fmt::Float(400.0f / 7.0f), "57.142857");  // shortest that reads back, not 7 digits
  EXPECT_EQ(fmt::Float(-0.0f), "0");
  EXPECT_EQ(fmt::Vector(Vec3(1, -0.001f, 2.345f)), "(1.00, 0.00, 2.35)");
  EXPECT_EQ(fmt::Number(7, "D2"), "07");
  EXPECT_EQ(fmt::Number(3.14159, "F2"), "3.14");
  EXPECT_EQ(fmt::Number(1234567.5, "N0"), "1,234,568");
  EXPECT_EQ(fmt::Colored("hi", Color(1, 0, 0.5f)), "<color=#FF0080>hi</color>");
}

TEST(ColorTest, HsvRoundTripAndEightBitRounding) {
  float h, s, v;
  Color::RGBToHSV(Color(1, 0.5f, 0), h, s, v);
  EXPECT_NEAR(h, 30.0f / 360.0f, 1e-6f);
  EXPECT_FLOAT_EQ(s, 1.0f);
  EXPECT_FLOAT_EQ(v, 1.0f);
  Color c = Color::HSVToRGB(h, s, v);
  EXPECT_NEAR(c.g, 0.5f, 1e-6f);
  EXPECT_EQ(Color32::From(Color(0.5f, 0.002f, 1, 1)).r, 128);
  EXPECT_EQ(Color32::From(Color(0.5f, 0.002f, 1, 1)).g, 1);
}

// Eight-bit conversion rounds half away from zero, as std::lround does: checked on
// the floats nearest every rounding boundary and on values outside 0..1.
TEST(ColorTest, EightBitConversionRoundsAsLround) {
  auto expected = [](float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    return static_cast<unsigned char>(std::lround(x));
  };
  std::vector<float> values = {-1.0f,
                               -0.0f,
                               0.0f,
                               1e-40f,
                               1.0f,
                               2.0f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
  for (int k = 0; k <= 255; ++k) {
    float v = (static_cast<float>(k) + 0.5f) / 255.0f;
    for (int i = 0; i < 64; ++i) v = std::nextafter(v, 0.0f);
    for (int i = 0; i < 128; ++i, v = std::nextafter(v, 2.0f)) values.push_back(v);
  }
  for (float v : values) ASSERT_EQ(Color32::From(Color(v, v, v, v)).r, expected(v)) << v;
  EXPECT_EQ(Color32::From(Color(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1)), (Color32{0, 0, 0, 255}));
}

TEST(RandomTest, SeededRangesRespectTheirEnds) {
  Random a(7), b(7);
  bool sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    int x = a.Range(0, 3);
    EXPECT_EQ(x, b.Range(0, 3));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 3);
    sawMax |= (x == 2);
    float f = a.Range(1.0f, 2.0f);
    b.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawMax);
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace arhome
