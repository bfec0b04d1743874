#include "home/color_getter.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"

namespace arhome::home {

Event<bool(int)> ColorGetter::ongetnuwhue;

std::size_t ColorCount::Hash::operator()(const Color& c) const {
  auto bits = [](float f) {
    if (f == 0.0f) f = 0.0f;  // -0 equals 0, so it must hash alike
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return static_cast<std::size_t>(u);
  };
  std::size_t h = bits(c.r);
  h = h * 1000003u ^ bits(c.g);
  h = h * 1000003u ^ bits(c.b);
  h = h * 1000003u ^ bits(c.a);
  return h;
}

void ColorCount::Add(const Color& c, int n) {
  auto [it, inserted] = m_index.try_emplace(c, m_entries.size());
  if (inserted)
    m_entries.emplace_back(c, n);
  else
    m_entries[it->second].second += n;
}

ColorCount ColorGetter::Count(const std::vector<Color>& pixels) {
  ColorCount counts;
  for (const Color& c : pixels) counts.Add(c);
  return counts;
}

Color ColorGetter::GetMostFrequentColorFromRTexture(const Texture2D& temptexture) {
  std::vector<Color> pixels = temptexture.GetPixels();
  log().Info("Color[]pixls");
  return FindMostFrequentColor(Count(pixels));
}

Color ColorGetter::FindMostFrequentColor(const ColorCount& colorCount) {
  int best = 0;
  Color bestColor(0, 0, 0, 1);
  // Strictly greater: a tie goes to the colour counted first.
  for (const auto& [color, count] : colorCount.entries())
    if (count > best) {
      best = count;
      bestColor = color;
    }
  return bestColor;
}

std::vector<Color> ColorGetter::ReadRenderTexture(int* width) {
  const RenderTexture& source = Required(myRenderTexture);
  auto temporary = std::make_unique<Texture2D>(source.width, source.height);
  ReadPixels(*temporary, source);
  if (width) *width = temporary->width;
  return temporary->GetPixels();
}

Color ColorGetter::GetMostFrequentColorFromRenderTexture() { return FindMostFrequentColor(Count(ReadRenderTexture())); }

Color ColorGetter::GetAverageColorFromRenderTexture() { return ComputeAverageColor(ReadRenderTexture()); }

Color ColorGetter::ComputeAverageColor(const std::vector<Color>& colors) {
  if (colors.empty()) return Color(0, 0, 0, 1);  // no pixels: opaque black rather than a division by zero
  Color sum(0, 0, 0, 1);
  for (const Color& c : colors) sum = sum + c;
  const float n = static_cast<float>(colors.size());
  return Color(sum.r / n, sum.g / n, sum.b / n, sum.a / n);
}

Color ColorGetter::GetColorAtPixelrendertex(int x, int y) {
  const RenderTexture& source = Required(myRenderTexture);
  auto temporary = std::make_unique<Texture2D>(source.width, source.height);
  ReadPixels(*temporary, source);
  return temporary->GetPixel(x, y);
}

int ColorGetter::gethue() {
  Color color(0, 0, 0, 1);
  if (myTexture && ciex >= 0 && ciex < myTexture->width && ciey >= 0 && ciey < myTexture->height) {
    color = myTexture->GetPixel(ciex, ciey);
  } else {
    log().Error("Invalid texture or pixel coordinates.");
  }
  Required(material).color = color;
  return ciexytoHUE(colorcie);
}

int ColorGetter::ciexytoHUE(Vec2 ciecolor) {
  const float v = ciecolor.x * 65535.0f + ciecolor.y * 65535.0f;
  return static_cast<int>(std::floor(v));
}

namespace {
// The field's text as a decimal integer; text that is not one leaves `target` as it was.
void ReadInteger(const InputField& field, int& target, Log& log, const char* name) {
  const std::string& text = field.text();
  int value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
    log.Warning(std::string(name) + " input is not an integer; keeping " + std::to_string(target));
    return;
  }
  target = value;
}
}  // namespace

void ColorGetter::onciexnputchange(const std::string& /*changevalue*/) { ReadInteger(*ciexinput, ciex, log(), "ciex"); }

void ColorGetter::oncieynputchange(const std::string& /*changevalue*/) { ReadInteger(*cieyinput, ciey, log(), "ciey"); }

}  // namespace arhome::home
