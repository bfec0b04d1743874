/*
 * Textures are tested from PNG input down to single pixels. A small fixture picture is loaded both
 * by path and from bytes and checked by one shared helper, which fixes the bottom-up row order.
 * PNGs built in memory, with correct checksums but no pixels, probe the size limits without
 * needing large files. The last tests cover copying from a render texture and access outside the
 * picture.
 */
#include "platform/media/texture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/row_name.h"

namespace arhome {
namespace {

const std::string kFixture = std::string(ARHOME_MEDIA_FIXTURES) + "/rows3x2.png";

// The fixture's file rows, top-down: red, green, blue / white, black, grey at alpha 64.
void ExpectFixture(const Texture2D& tex) {
  // These are fatal checks, so a wrong size leaves the helper before the indexing below could run
  // past the pixels.
  ASSERT_EQ(tex.width, 3);
  ASSERT_EQ(tex.height, 2);
  ASSERT_EQ(tex.pixels.size(), 6u);
  // Bottom row first.
  EXPECT_EQ(tex.pixels[0], Color(1, 1, 1, 1));
  EXPECT_EQ(tex.pixels[1], Color(0, 0, 0, 1));
  // The value 128/255 has no exact float form, so this pixel is compared after conversion back to
  // bytes.
  EXPECT_EQ(Color32::From(tex.pixels[2]), (Color32{128, 128, 128, 64}));
  EXPECT_EQ(tex.pixels[3], Color(1, 0, 0, 1));
  EXPECT_EQ(tex.pixels[5], Color(0, 0, 1, 1));
  EXPECT_EQ(tex.GetPixel(0, 1), Color(1, 0, 0, 1));
  EXPECT_EQ(tex.GetPixel(2, 0), tex.pixels[2]);
  // Index 4 is row 1, column 1, since 1 × 3 + 1 = 4. Row 1 is the upper row, which makes this the
  // green pixel.
  EXPECT_EQ(tex.GetPixels32()[4], (Color32{0, 255, 0, 255}));
}

TEST(TextureTest, PngFileLoadsBottomRowFirst) {
  std::string error;
  auto tex = Texture2D::LoadPng(kFixture, &error);
  ASSERT_TRUE(tex) << error;
  ExpectFixture(*tex);
  EXPECT_EQ(tex->name(), "rows3x2");
}

TEST(TextureTest, PngBytesLoadBottomRowFirst) {
  std::ifstream in(kFixture, std::ios::binary);
  // The extra parentheses stop the line from being read as a function declaration. The
  // stream-buffer iterator also keeps whitespace bytes, which a formatted read would skip.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto tex = Texture2D::LoadPng(bytes);
  ASSERT_TRUE(tex);
  ExpectFixture(*tex);
}

TEST(TextureTest, BrokenPngGivesNoneAndAReason) {
  std::string error;
  std::vector<std::uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(Texture2D::LoadPng(junk, &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(Texture2D::LoadPng(std::string(ARHOME_MEDIA_FIXTURES) + "/missing.png", &error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
}

// A PNG that declares a size and holds no pixels: the signature, an 8-bit RGBA header,
// one empty data chunk and the end chunk, each with its checksum.
std::vector<std::uint8_t> HeaderOnlyPng(std::uint32_t width, std::uint32_t height) {
  auto crc = [](const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
      c ^= p[i];
      // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
      // applied only for a set bit, without a branch.
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
  };
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto be32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
  };
  auto chunk = [&](const char* type, std::vector<std::uint8_t> data) {
    be32(static_cast<std::uint32_t>(data.size()));
    // The position is taken after the length field because a chunk's checksum covers its type and
    // data but not its length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(crc(out.data() + start, out.size() - start));
  };
  std::vector<std::uint8_t> ihdr;
  for (std::uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<std::uint8_t>(v >> s));
  // In order: 8 bits a channel, colour type 6 for RGBA, then the standard compression and filter
  // methods and no interlacing.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  chunk("IHDR", ihdr);
  chunk("IDAT", {});
  chunk("IEND", {});
  return out;
}

struct DeclaredSize {
  const char* name;
  std::uint32_t width, height;
};

class PngDeclaringTooMuch : public ::testing::TestWithParam<DeclaredSize> {};

// Refused on the header's word, before any pixel buffer is made.
TEST_P(PngDeclaringTooMuch, GivesNoneAndSaysTheSizeIsOutOfRange) {
  std::string error;
  EXPECT_FALSE(Texture2D::LoadPng(HeaderOnlyPng(GetParam().width, GetParam().height), &error));
  EXPECT_EQ(error, "PNG size out of range");
}

// The first row breaks the limit on a side with only 16385 pixels. The second keeps both sides
// small but has 4096 pixels more than 4096 × 4096 = 16777216. The third has sides that are allowed
// and fails on its area.
INSTANTIATE_TEST_SUITE_P(Sizes, PngDeclaringTooMuch,
                         ::testing::Values(DeclaredSize{"side_over_16384", 16385, 1},
                                           DeclaredSize{"sixteen_megapixels_and_a_row", 4096, 4097},
                                           DeclaredSize{"largest_square_libpng_reads", 16384, 16384}),
                         RowName());

// Within the bounds the header is accepted and the decode fails only on the missing pixels.
TEST(TextureTest, PngWithinTheBoundsGetsToItsPixels) {
  std::string error;
  // Exactly 16777216 pixels still passes, so the area limit includes its own value.
  EXPECT_FALSE(Texture2D::LoadPng(HeaderOnlyPng(4096, 4096), &error));
  EXPECT_EQ(error.rfind("PNG decoding failed", 0), 0u) << error;
}

TEST(TextureTest, ReadPixelsCopiesFromTheOrigin) {
  RenderTexture rt(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) rt.SetPixel(x, y, Color(x * 0.25f, y * 0.5f, 0, 1));
  Texture2D one(1, 1);
  // The target's size decides how much is copied: one pixel from (0, 0) here, the whole source for
  // the target of equal size below.
  ReadPixels(one, rt);
  EXPECT_EQ(one.GetPixel(0, 0), Color(0, 0, 0, 1));

  Texture2D same(4, 3);
  ReadPixels(same, rt);
  EXPECT_EQ(same.pixels, rt.pixels);
  EXPECT_EQ(same.GetPixel(3, 2), Color(0.75f, 1, 0, 1));
}

TEST(TextureTest, OutsideReadsBlackAndWritesNothing) {
  Texture2D tex(2, 2);
  // Without a check on x, (2, 0) in a picture 2 wide would be index 2, the first pixel of the next
  // row.
  tex.SetPixel(2, 0, Color::Red());
  tex.SetPixel(-1, 0, Color::Red());
  EXPECT_EQ(tex.GetPixel(2, 0), Color::Black());
  EXPECT_EQ(tex.pixels, std::vector<Color>(4, Color::Clear()));
  // Three colours do not fill four pixels, so the call reports failure.
  EXPECT_FALSE(tex.SetPixels(std::vector<Color>(3)));
}

}  // namespace
}  // namespace arhome
