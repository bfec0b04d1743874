#pragma once
// The 2D layout of a UI object: a rectangle in the object's local x/y plane.
// The anchored position is the object's local position (x, y); the anchors only
// stretch the size with the parent's rectangle, the pivot places the rectangle
// around the local origin.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/media/rect.h"

namespace arhome {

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
