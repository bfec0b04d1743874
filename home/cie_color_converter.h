#pragma once
// CIE 1931 chromaticity to a clamped linear RGB colour (luminance 1, no gamma curve).

#include "platform/core/math.h"

namespace arhome::home {

class CIEColorConverter {
 public:
  static Color ConvertToRGB(float x, float y);
};

}  // namespace arhome::home
