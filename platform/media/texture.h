#pragma once
// Pictures: textures hold their pixels row by row from the bottom row upward, each
// row from left to right, so pixel (x, y) counts x to the right and y upward from
// the bottom-left corner. PNG files store rows top-down; loading flips them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/math.h"
#include "platform/media/rect.h"

namespace arhome {

class Texture : public Asset {
 public:
  Texture() = default;
  Texture(int width, int height, std::string name = {});

  // Size and content; `pixels` holds width × height colours, bottom row first.
  // Resize through Reinitialize, so that the three stay in step.
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;

  // Outside the picture: opaque black for reads, nothing for writes.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  std::vector<Color> GetPixels() const { return pixels; }
  std::vector<Color32> GetPixels32() const;
  // Takes exactly width × height colours; other counts are refused (false).
  bool SetPixels(std::span<const Color> colors);
  void Fill(Color c);
  // New size; the content is cleared to transparent black.
  void Reinitialize(int w, int h);
  // Uploads to the GPU in a real engine; nothing to do headless.
  void Apply() {}

 private:
  bool Inside(int x, int y) const;
};

class Texture2D : public Texture {
 public:
  using Texture::Texture;

  // The largest picture a PNG may declare: 16384 on a side and 16 megapixels in all
  // (256 MiB of pixels), so a few bytes of header cannot ask for gigabytes.
  static constexpr std::uint32_t kMaxPngSide = 16384;
  static constexpr std::uint64_t kMaxPngPixels = 4096ull * 4096ull;

  // Decodes a PNG file or PNG bytes into a readable texture, bottom row first.
  // Returns none and the reason in `error` when the data is not a readable PNG or
  // declares a picture beyond those bounds.
  static std::shared_ptr<Texture2D> LoadPng(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<Texture2D> LoadPng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
};

// A texture that a camera or a video player renders into; readable headless.
class RenderTexture : public Texture {
 public:
  using Texture::Texture;
};

// Copies the pixels of `src` into `dst`, pixel (0, 0) to (0, 0), over the area the
// two share (the smaller width and height).
void ReadPixels(Texture2D& dst, const RenderTexture& src);

// A picture cut from a texture: `rect` in the texture's pixels (x, y from the
// bottom-left corner, width, height).
class Sprite : public Asset {
 public:
  Sprite() = default;
  // The whole texture.
  explicit Sprite(std::shared_ptr<Texture2D> tex, std::string name = {});
  Sprite(std::shared_ptr<Texture2D> tex, Rect r, std::string name = {})
      : Asset(std::move(name)), texture(std::move(tex)), rect(r) {}

  std::shared_ptr<Texture2D> texture;
  Rect rect;
};

}  // namespace arhome
