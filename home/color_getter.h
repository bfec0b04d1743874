#pragma once
// Colours taken out of pictures: the most frequent colour, the average, one pixel,
// and a hue number from a stored CIE colour. Also the process-wide hue hook.

#include <memory>
#include <string>
#include <unordered_map>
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
// the same only when all four components are exactly equal.
class ColorCount {
 public:
  void Add(const Color& c, int n = 1);
  const std::vector<std::pair<Color, int>>& entries() const { return m_entries; }
  std::size_t size() const { return m_entries.size(); }

 private:
  struct Hash {
    std::size_t operator()(const Color& c) const;
  };
  std::vector<std::pair<Color, int>> m_entries;
  std::unordered_map<Color, std::size_t, Hash> m_index;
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
  std::vector<Color> ReadRenderTexture(int* width = nullptr);
  static ColorCount Count(const std::vector<Color>& pixels);
};

}  // namespace arhome::home
