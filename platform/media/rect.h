#pragma once
// Axis-aligned rectangle: x, y is the lower-left corner (sprite and UI rectangles)
// or the top-left one (immediate-mode GUI rectangles, whose y runs down from the
// top of the screen).

#include "platform/core/math.h"

namespace arhome {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  // Edges included.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace arhome
