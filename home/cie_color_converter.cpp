/*
 * Rebuilds XYZ from the chromaticity with Y fixed at 1, then applies the matrix to linear sRGB.
 */
#include "home/cie_color_converter.h"

#include <algorithm>

namespace arhome::home {

Color CIEColorConverter::ConvertToRGB(float x, float y) {
  if (y == 0.0f) return Color(0, 0, 0, 1);  // no luminance to scale by: black
  const float X = x / y;
  const float Y = 1.0f;
  const float Z = (1.0f - x - y) / y;
  const float r = 3.2406f * X - 1.5372f * Y - 0.4986f * Z;
  const float g = -0.9689f * X + 1.8758f * Y + 0.0415f * Z;
  const float b = 0.0557f * X - 0.2040f * Y + 1.0570f * Z;
  // Saturated input leaves the range: x = 0.7, y = 0.3 gives r near 6.02.
  return Color(std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), 1.0f);
}

}  // namespace arhome::home
