/*
 * Addicons copies the template and has each copy's analyzer show and tint itself from one icon.
 * The analyzer first tests the pixels for a plain icon, then sorts the colourful ones into hue
 * sectors, averages the fullest sector and keeps only the hue of that mean. Icon is the shared
 * gate: it checks an index against both the texture and the sprite list, so callers may index the
 * sprites once it has returned a texture.
 */
#include "widgets/tiles/icon_colour_tiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/media/texture.h"
#include "platform/ui/image.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- ColorExtensions

float ColorExtensions::GetHue(const Color& c) {
  float h, s, v;
  Color::RGBToHSV(c, h, s, v);
  return h;
}

float ColorExtensions::Gets(const Color& c) {
  float h, s, v;
  Color::RGBToHSV(c, h, s, v);
  return s;
}

float ColorExtensions::Getv(const Color& c) {
  float h, s, v;
  Color::RGBToHSV(c, h, s, v);
  return v;
}

// ---------------------------------------------------------------- ColorAnalyzer

const Texture2D* ColorAnalyzer::Icon(int index, const char* operation) const {
  const auto i = static_cast<std::size_t>(index);
  // Both lists are tested because callers go on to read iconssptrits at the same index without a
  // check of their own.
  if (index < 0 || i >= iconstext.size() || i >= iconssptrits.size()) {
    log().Error(std::string("ColorAnalyzer.") + operation + ": no icon " + std::to_string(index) + " among " +
                std::to_string(iconstext.size()) + " textures and " + std::to_string(iconssptrits.size()) + " sprites");
    return nullptr;
  }
  return &Required(iconstext[i]);
}

void ColorAnalyzer::Findenabelcolorsinadd(int index) {
  ++currenttextindex;
  log().Info(fmt::Int(static_cast<long long>(iconstext.size())) + "iconstext.Count");
  log().Info(fmt::Int(index) + "index");
  const Texture2D* icon = Icon(index, "Findenabelcolorsinadd");
  if (!icon) return;
  thisicon->sprite = iconssptrits[static_cast<std::size_t>(index)];

  // Mostly near-grey and dark or bright: a white background.
  std::size_t plain = 0;
  // Mid-greys do not count as plain: saturation 0.1 with value 0.5 fails the second test. Alpha is
  // not looked at, so transparent pixels count by their stored colour.
  for (const Color& c : icon->pixels) {
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    if (s < 0.15f && (v < 0.2f || v > 0.8f)) ++plain;
  }
  // An icon without pixels gives 0 > 0, which is false; it falls through to FindSimilarColors,
  // finds no sector and becomes white there.
  if (static_cast<float>(plain) > 0.8f * static_cast<float>(icon->pixels.size())) {
    const Color white = Color::White();
    showimage->color = white;
    log().Info(fmt::Float(ColorExtensions::Getv(white)) + "colors");
    return;
  }

  // The index has already passed Icon above, so an empty result here means that no pixel was
  // colourful enough.
  const std::optional<std::vector<Color>> sector = FindSimilarColors(index);
  if (!sector) {
    showimage->color = Color::White();
    return;
  }
  // Only the hue of the mean survives; fixed saturation and value give the tiles an even strength.
  // A mean of (0.6, 0.3, 0.3) has hue 0 and becomes (0.8, 0.24, 0.24).
  float h, s, v;
  Color::RGBToHSV(GetAverageColor(*sector), h, s, v);
  showimage->color = Color::HSVToRGB(h, 0.7f, 0.8f);
}

std::optional<std::vector<Color>> ColorAnalyzer::FindSimilarColors(int index) const {
  const Texture2D* icon = Icon(index, "FindSimilarColors");
  if (!icon) return std::nullopt;
  std::array<std::vector<Color>, 6> sectors;
  for (const Color& c : icon->pixels) {
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    // Hue 0.5 gives floor(3.0), sector 3. The remainder folds a hue of exactly 1 from 6 back to
    // sector 0, which would otherwise index past the array. Reds just below hue 1 land in sector
    // 5, apart from those just above 0.
    if (s > 0.2f && v > 0.3f) sectors[static_cast<std::size_t>(static_cast<int>(std::floor(6 * h)) % 6)].push_back(c);
  }
  const std::vector<Color>* largest = &sectors[0];
  for (const auto& sector : sectors)
    if (sector.size() > largest->size()) largest = &sector;
  if (largest->empty()) return std::nullopt;
  // Returned as a copy, since the sectors are local to this call.
  return *largest;
}

Color ColorAnalyzer::GetAverageColor(const std::vector<Color>& colors) {
  // Returns before the division by n, which would be 0 / 0 for an empty list.
  if (colors.empty()) return Color(0, 0, 0, 1);
  float r = 0, g = 0, b = 0;
  for (const Color& c : colors) {
    r += c.r;
    g += c.g;
    b += c.b;
  }
  const auto n = static_cast<float>(colors.size());
  return Color(r / n, g / n, b / n, 1);
}

void ColorAnalyzer::Findenabelcolorsadd() {
  // The size is made signed before the subtraction; unsigned, a list of none or one would wrap to
  // a huge number. With 3 icons, indexes 0 and 1 step up and 2 goes back to 0. An empty list also
  // gives 0, which Icon then reports.
  if (currenttextindex > static_cast<int>(iconstext.size()) - 2)
    currenttextindex = 0;
  else
    ++currenttextindex;
  const Texture2D* icon = Icon(currenttextindex, "Findenabelcolorsadd");
  if (!icon) return;
  thisicon->sprite = iconssptrits[static_cast<std::size_t>(currenttextindex)];
  // Only logged: the background keeps its colour.
  float highest = 0;
  for (const Color& c : icon->pixels) highest = std::max(highest, ColorExtensions::Gets(c));
  log().Info(fmt::Float(highest) + "max");
  log().Info("0count");
}

// ---------------------------------------------------------------- Addicons

void Addicons::Start() {
  GameObject* tile = engine().resources().LoadTemplate("image1");
  const ColorAnalyzer* analyzer = tile ? tile->GetComponentInChildren<ColorAnalyzer>(true) : nullptr;
  if (!analyzer) {
    log().Error("Addicons: no template \"image1\" with a ColorAnalyzer among the resources; no tiles are made");
    return;
  }
  // Every copy carries the template's lists: build the tiles that have an icon.
  const int icons = static_cast<int>(std::min(analyzer->iconstext.size(), analyzer->iconssptrits.size()));
  // The shorter of the two lists limits the count, so every index passed below is valid in both.
  const int count = std::min(kTiles, icons);
  if (count < kTiles)
    log().Error("Addicons: the template \"image1\" has icons for " + std::to_string(count) + " of " +
                std::to_string(kTiles) + " tiles; making those");
  for (int index = 0; index < count; ++index) {
    GameObject& copy = engine().Instantiate(*tile, &transform());
    temp = copy;
    // The call goes to the copy's analyzer; the template's was used only to read the list sizes.
    if (ColorAnalyzer* own = copy.GetComponentInChildren<ColorAnalyzer>(true)) own->Findenabelcolorsinadd(index);
  }
}

}  // namespace arhome::widgets
