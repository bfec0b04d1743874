/*
 * Keeps pictures as one flat array of colours and fills them from PNG data, from other textures or
 * by hand. Each LoadPng overload opens its source through libpng, which reads the header, and
 * passes the image to Decode; that checks the declared size, decodes, converts to float colours
 * and releases libpng's state whether it succeeds or fails. Pixel reads and writes go through one
 * bounds check, so coordinates outside the picture never touch the array.
 */
#include "platform/media/texture.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace arhome {

Texture::Texture(int w, int h, std::string name) : Asset(std::move(name)) { Reinitialize(w, h); }

void Texture::Reinitialize(int w, int h) {
  // Negative sizes become 0, which leaves an empty picture. The sides are widened before
  // multiplying below so that the product is not computed in int.
  width = std::max(0, w);
  height = std::max(0, h);
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color::Clear());
}

bool Texture::Inside(int x, int y) const {
  // The size and the array are public and can be changed separately, so the array length is
  // checked too; while they disagree, every pixel counts as outside.
  return x >= 0 && y >= 0 && x < width && y < height &&
         pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

Color Texture::GetPixel(int x, int y) const {
  if (!Inside(x, y)) return Color::Black();
  // Rows lie one after another from the bottom: in a texture 4 wide, pixel (1, 2) is at index 2 *
  // 4 + 1 = 9.
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color c) {
  if (!Inside(x, y)) return;
  pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = c;
}

std::vector<Color32> Texture::GetPixels32() const {
  std::vector<Color32> out(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) out[i] = Color32::From(pixels[i]);
  return out;
}

bool Texture::SetPixels(std::span<const Color> colors) {
  if (colors.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return false;
  pixels.assign(colors.begin(), colors.end());
  return true;
}

void Texture::Fill(Color c) { std::fill(pixels.begin(), pixels.end(), c); }

namespace {

// Decodes through libpng's simplified API into 8-bit RGBA; a negative row stride
// makes libpng write the last (bottom) row first, which is our pixel order.
std::shared_ptr<Texture2D> Decode(png_image& image, bool ok, std::string* error) {
  auto fail = [&](const char* what) -> std::shared_ptr<Texture2D> {
    if (error) *error = std::string(what) + (image.message[0] ? std::string(": ") + image.message : std::string());
    png_image_free(&image);
    return nullptr;
  };
  if (!ok) return fail("not a readable PNG");
  // Set before the size and stride macros below, which take the bytes per pixel from this format.
  image.format = PNG_FORMAT_RGBA;
  // The header alone says how much the decode will take, so a small file cannot make us
  // allocate gigabytes: each side and the whole picture are bounded before any pixel is read.
  if (image.width == 0 || image.height == 0 || image.width > Texture2D::kMaxPngSide ||
      image.height > Texture2D::kMaxPngSide || std::uint64_t{image.width} * image.height > Texture2D::kMaxPngPixels)
    return fail("PNG size out of range");
  const auto w = static_cast<int>(image.width);
  const auto h = static_cast<int>(image.height);
  // Four bytes per pixel, so at the largest accepted picture this buffer takes 64 MiB, besides the
  // float pixels of the texture.
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), stride, nullptr)) return fail("PNG decoding failed");
  auto tex = std::make_shared<Texture2D>(w, h);
  // The buffer is already bottom row first, so indices match directly: pixel 2 takes bytes 8 to
  // 11.
  for (std::size_t i = 0; i < tex->pixels.size(); ++i)
    tex->pixels[i] = Color32{buffer[4 * i], buffer[4 * i + 1], buffer[4 * i + 2], buffer[4 * i + 3]}.ToColor();
  png_image_free(&image);
  return tex;
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::string& path, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  bool ok = png_image_begin_read_from_file(&image, path.c_str()) != 0;
  auto tex = Decode(image, ok, error);
  if (tex) {
    // The asset is named after the file without folder and last extension: "art/wall.old.png"
    // gives "wall.old".
    auto slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = base.find_last_of('.');
    tex->SetName(dot == std::string::npos ? base : base.substr(0, dot));
  } else if (error) {
    *error = path + ": " + *error;
  }
  return tex;
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(std::span<const std::uint8_t> bytes, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Empty input skips libpng; the zeroed image then has no message, and Decode reports just "not a
  // readable PNG".
  bool ok = !bytes.empty() && png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
  return Decode(image, ok, error);
}

// Pixels of the destination beyond the shared area keep their old colours.
void ReadPixels(Texture2D& dst, const RenderTexture& src) {
  const int w = std::min(dst.width, src.width);
  const int h = std::min(dst.height, src.height);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dst.SetPixel(x, y, src.GetPixel(x, y));
}

Sprite::Sprite(std::shared_ptr<Texture2D> tex, std::string name) : Asset(std::move(name)), texture(std::move(tex)) {
  // Tests the member because the parameter has been moved from. Without a texture the rectangle
  // stays zero; it is not updated if the texture is resized later.
  if (texture) rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
}

}  // namespace arhome
