#pragma once
// The 2D layout of a UI object: a rectangle in the object's local x/y plane.
// The anchored position is the object's local position (x, y); the anchors only
// stretch the size with the parent's rectangle, the pivot places the rectangle
// around the local origin.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace arhome {

// Axis-aligned rectangle: x, y is the lower-left corner (or the top-left one for
// immediate-mode GUI rectangles, whose y runs down from the top of the screen).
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

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // Size of the rectangle: sizeDelta plus the anchors' share of the parent's rectangle.
  Vec2 rectSize() const;
  // Sets the size along one axis (0 x, 1 y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The rectangle in local coordinates, placed around the pivot.
  Rect rect() const;
  // The parent's RectTransform, or none.
  RectTransform* parentRect() const;
};

// The rectangle of an object in its local x/y plane: its RectTransform's, or a
// unit square around the origin when it has none.
Rect LocalRectOf(const Component& c);

}  // namespace arhome
