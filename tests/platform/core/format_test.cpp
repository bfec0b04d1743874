/*
 * Pins the exact text that the fmt helpers give for numbers, vectors, colour tags and strings with
 * control characters, then checks three neighbours: the log, colour conversion and the seeded
 * random generator. The formatting cases compare whole strings, so a change of one digit, sign or
 * separator fails. The log case builds on the escaping shown by the Printable table, and the
 * eight-bit colour case compares against its own std::lround reference. No state passes from one
 * test to the next.
 */
#include "platform/core/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "tests/support/row_name.h"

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
  // The middle component rounds to zero and must lose its sign, giving 0.00 and not -0.00. 2.345f
  // is stored slightly above 2.345, so the last one goes up to 2.35.
  EXPECT_EQ(fmt::Vector(Vec3(1, -0.001f, 2.345f)), "(1.00, 0.00, 2.35)");
  EXPECT_EQ(fmt::Number(7, "D2"), "07");
  EXPECT_EQ(fmt::Number(3.14159, "F2"), "3.14");
  EXPECT_EQ(fmt::Number(1234567.5, "N0"), "1,234,568");
  EXPECT_EQ(fmt::Number(12345, "N0"), "12,345");
  // The lowest 32-bit integer has no positive counterpart in 32 bits, so taking its absolute value
  // as an int would overflow.
  EXPECT_EQ(fmt::Number(-2147483648.0, "N0"), "-2,147,483,648");
  EXPECT_EQ(fmt::Number(1.5, "F2"), "1.50");
  EXPECT_EQ(fmt::Number(59, "D2"), "59");
  EXPECT_EQ(fmt::Hour24(7), "07");
  EXPECT_EQ(fmt::Hour24(19), "19");
  EXPECT_EQ(fmt::Hour24(0), "00");
  // The blue channel is 0.5 * 255 = 127.5, which rounds to 128, written as 80 in upper-case hex.
  EXPECT_EQ(fmt::Colored("hi", Color(1, 0, 0.5f)), "<color=#FF0080>hi</color>");
}

// Values such as 0.125, 0.625 and 2.5 are exact in binary, so they are true ties. Rounding half to
// even would give 0.12, 0.62 and 2 here.
TEST(Format, AValueExactlyHalfwayRoundsAwayFromZero) {
  EXPECT_EQ(fmt::Fixed(0.125, 2), "0.13");
  EXPECT_EQ(fmt::Fixed(0.625f, 2), "0.63");
  EXPECT_EQ(fmt::Fixed(-0.125, 2), "-0.13");
  EXPECT_EQ(fmt::Fixed(2.5, 0), "3");
  EXPECT_EQ(fmt::Number(1234.5, "N0"), "1,235");
  EXPECT_EQ(fmt::Number(-0.5, "N0"), "-1");
  EXPECT_EQ(fmt::Vector(Vec3(0.375f, 1.125f, -2.875f)), "(0.38, 1.13, -2.88)");
  // Below halfway in binary, though written as a half: the exact value decides.
  EXPECT_EQ(fmt::Fixed(1.005, 2), "1.00");
  // The nearest double to this literal lies just above 0.005, so it rounds up, the opposite of
  // 1.005 above.
  EXPECT_EQ(fmt::Fixed(0.0050000000000000001, 2), "0.01");
  EXPECT_EQ(fmt::Fixed(0.124, 2), "0.12");
}

struct PrintableCase {
  const char* name;
  // Held as std::string and not as a C string, so that a row can contain a NUL byte; such a row
  // passes its length explicitly.
  std::string text;
  std::string shown;
};

class Printable : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(Printable, EscapesControlCharactersByCodePointAndKeepsText) {
  EXPECT_EQ(fmt::Printable(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Printable,
    ::testing::Values(
        PrintableCase{"plain", "Hue request successful! Response: [{}]", "Hue request successful! Response: [{}]"},
        PrintableCase{"chinese_and_replacement_characters", "\xe5\x9b\xbe\xe7\x89\x87 \xef\xbf\xbd\xef\xbf\xbd",
                      "\xe5\x9b\xbe\xe7\x89\x87 \xef\xbf\xbd\xef\xbf\xbd"},
        PrintableCase{"four_byte_character", "\xf0\x9f\x92\xa1 on", "\xf0\x9f\x92\xa1 on"},
        PrintableCase{"ansi_sequence", "\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
        PrintableCase{"nul_and_bell", std::string("a\0b\x07", 4), "a\\x00b\\x07"},
        PrintableCase{"line_breaks_and_tab", "one\r\ntwo\tthree", "one\\r\\ntwo\\tthree"},
        PrintableCase{"delete", "x\x7fy", "x\\x7Fy"},
        PrintableCase{"c1_controls",
                      "\xc2\x80\xc2\x9b"
                      "2J\xc2\x9f\xc2\xa0",
                      "\\u0080\\u009B2J\\u009F\xc2\xa0"},
        PrintableCase{"stray_bytes", "\xff\xfe ok \x80", "\\xFF\\xFE ok \\x80"},
        PrintableCase{"cut_sequence_at_the_end", "ab\xe5\x9b", "ab\\xE5\\x9B"},
        PrintableCase{"overlong_form", "\xc0\xaf\xe0\x80\xaf", "\\xC0\\xAF\\xE0\\x80\\xAF"},
        PrintableCase{"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        PrintableCase{"beyond_the_last_code_point", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}),
    RowName());

// The sink and the kept log must both hold the text escaped once: the escape and bell characters
// are spelled out, while the valid multi-byte character at the end stays as it is.
TEST(LogTest, LinesReachSinksAndTheKeptLogWithControlCharactersEscaped) {
  Log log;
  std::vector<std::string> seen;
  log.AddSink([&](const LogEntry& e) { seen.push_back(e.text); });
  log.Error("Error sending Hue request: \x1b]0;owned\x07\xe5\x9b\xbe");
  const std::string shown = "Error sending Hue request: \\x1B]0;owned\\x07\xe5\x9b\xbe";
  EXPECT_EQ(seen, std::vector<std::string>{shown});
  EXPECT_EQ(log.Texts(), std::vector<std::string>{shown});
}

TEST(ColorTest, HsvRoundTripAndEightBitRounding) {
  float h, s, v;
  Color::RGBToHSV(Color(1, 0.5f, 0), h, s, v);
  // Hue is a fraction of a full turn, not degrees: orange at 30 degrees is about 0.0833.
  EXPECT_NEAR(h, 30.0f / 360.0f, 1e-6f);
  EXPECT_FLOAT_EQ(s, 1.0f);
  EXPECT_FLOAT_EQ(v, 1.0f);
  Color c = Color::HSVToRGB(h, s, v);
  EXPECT_NEAR(c.g, 0.5f, 1e-6f);
  // 0.5 * 255 = 127.5 goes up to 128, and 0.002 * 255 = 0.51 goes up to 1; truncation would give
  // 127 and 0.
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
  // (k + 0.5) / 255 is where the result changes from k to k + 1. Division rounds, so the walk
  // starts 64 floats below that estimate and takes 128 in a row, covering both sides. For k = 255
  // the values exceed 1 and test the clamp.
  for (int k = 0; k <= 255; ++k) {
    float v = (static_cast<float>(k) + 0.5f) / 255.0f;
    for (int i = 0; i < 64; ++i) v = std::nextafter(v, 0.0f);
    for (int i = 0; i < 128; ++i, v = std::nextafter(v, 2.0f)) values.push_back(v);
  }
  for (float v : values) ASSERT_EQ(Color32::From(Color(v, v, v, v)).r, expected(v)) << v;
  // NaN is checked apart from the list because std::clamp passes it through and std::lround has no
  // defined result for it.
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
    // The result is dropped, but the draw keeps b in step with a; without it the integers compared
    // in the next round would come from different points of the sequence.
    b.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawMax);
  // Equal ends leave an empty half-open range, and the call then returns the lower end.
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace arhome
