#pragma once
// The icon wall: a spawner makes 94 tiles from the template "image1", and each
// tile shows its icon on a soft colour taken from the icon's dominant hue, or on
// white when the icon is mostly near-black and near-white or has no colourful
// pixel. Hue, saturation and value are the engine's, each 0..1.

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/object.h"

namespace arhome {
class Image;
class Sprite;
class Texture2D;
}  // namespace arhome

namespace arhome::widgets {

struct ColorExtensions {
  static float GetHue(const Color& c);
  static float Gets(const Color& c);
  static float Getv(const Color& c);
};

class ColorAnalyzer : public Component {
 public:
  std::vector<std::shared_ptr<Texture2D>> iconstext;
  std::vector<std::shared_ptr<Sprite>> iconssptrits;
  Ref<Image> showimage;
  Ref<Image> thisicon;
  int currenttextindex = -1;

  // Shows icon `index` and tints the background from it.
  void Findenabelcolorsinadd(int index);
  // The pixels of the icon's most populous hue sector of 60 degrees, counting only
  // pixels of saturation above 0.2 and value above 0.3; none when there are none.
  std::optional<std::vector<Color>> FindSimilarColors(int index) const;
  // The mean of the red, green and blue components, alpha 1; (0, 0, 0, 1) for none.
  static Color GetAverageColor(const std::vector<Color>& colors);
  // Shows the next icon (after the last, the first); the background stays.
  void Findenabelcolorsadd();

  void RemapReferences(const CloneMap& map) override {
    map(showimage);
    map(thisicon);
  }

 private:
  // The icon at `index`, or none after one error line when a list lacks it.
  const Texture2D* Icon(int index, const char* operation) const;
};

// At start, makes the wall's tiles as children of its own object, in index order.
class Addicons : public Component {
 public:
  static constexpr int kTiles = 94;
  Ref<GameObject> temp;

  void Start() override;
};

}  // namespace arhome::widgets
