#pragma once
// Colours taken out of pictures: the most frequent colour, the average, one pixel,
// and a hue number from a stored CIE colour. Also the process-wide hue hook.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace arhome {
class Texture2D;
class RenderTexture;
class Material;
class InputField;
}  // namespace arhome

namespace arhome::home {

// Colour counts in the order in which each colour was first counted. Colours are
// the same only when all four components are exactly equal (so -0 and 0 are one
// colour, and a NaN component never matches).
//
// A flat open-addressing table with linear probing: a slot holds an entry's index
// and 32 bits of its hash, so that a probe rarely reads an entry that is not the
// one sought; the entries' colours and counts lie in two arrays of their own.
class ColorCount {
 public:
  void Add(const Color& c, int n = 1);
  // Counts every pixel once, reading them where they are.
  void AddAll(std::span<const Color> pixels);
  std::size_t size() const { return m_colors.size(); }
  // Entry i, in first-counted order.
  const Color& color(std::size_t i) const { return m_colors[i]; }
  int count(std::size_t i) const { return m_counts[i]; }

 private:
  static std::uint64_t Hash(const Color& c);
  std::size_t Home(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> (64 - m_bits)); }
  // The hash's low half, marked occupied.
  static std::uint64_t Tag(std::uint64_t hash);
  // Counts `n` more of `c`; returns its entry's index.
  std::size_t Insert(const Color& c, std::uint64_t hash, int n);
  // A new entry in the empty slot `pos`.
  std::size_t Append(std::size_t pos, const Color& c, std::uint64_t tag, int n);
  void Grow();
  // Room for `colors` entries without growing again.
  void Reserve(std::size_t colors);
  void Rehash(int bits);

  std::vector<Color> m_colors;
  std::vector<int> m_counts;
  std::vector<std::uint64_t> m_slots;  // 0: empty; else Tag(hash) | entry index + 1
  int m_bits = 0;                      // the table has 2^m_bits slots
};

class ColorGetter : public Component {
 public:
  std::shared_ptr<Texture2D> myTexture;
  std::shared_ptr<RenderTexture> myRenderTexture;
  std::shared_ptr<Material> material;
  Ref<InputField> ciexinput;
  Ref<InputField> cieyinput;
  int ciex = 0;
  int ciey = 0;
  Vec2 colorcie{0, 0};

  // Process-wide hook: takes a hue, returns whether it was taken. The light
  // controller adds its handler; nothing here raises it.
  static Event<bool(int)> ongetnuwhue;

  Color GetMostFrequentColorFromRTexture(const Texture2D& temptexture);
  static Color FindMostFrequentColor(const ColorCount& colorCount);
  Color GetMostFrequentColorFromRenderTexture();
  Color GetAverageColorFromRenderTexture();
  static Color ComputeAverageColor(const std::vector<Color>& colors);
  Color GetColorAtPixelrendertex(int x, int y);
  int gethue();
  static int ciexytoHUE(Vec2 ciecolor);
  void onciexnputchange(const std::string& changevalue);
  void oncieynputchange(const std::string& changevalue);

 private:
  // The render texture's current content, read back into a temporary picture.
  std::unique_ptr<Texture2D> ReadRenderTexture() const;
  static ColorCount Count(std::span<const Color> pixels);
};

}  // namespace arhome::home
