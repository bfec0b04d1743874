#pragma once
// A colour gradient: colour stops and alpha stops along 0..1, in order.

#include <vector>

#include "platform/core/math.h"

namespace arhome {

struct GradientColorKey {
  Color color;
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

class Gradient {
 public:
  std::vector<GradientColorKey> colorKeys{{Color::White(), 0}, {Color::White(), 1}};
  std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
  }
};

}  // namespace arhome
