/*
 * Works out a rectangle's size from its own sizeDelta and its parents, then places it around the
 * pivot. While the anchors stretch, rectSize calls itself up the parent chain. Nothing is cached,
 * so a changed parent shows at the next read.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/gameobject.h"

namespace arhome {

Vec2 RectTransform::anchoredPosition() const {
  Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Vec3 lp = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, lp.z});
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::rectSize() const {
  Vec2 size = sizeDelta;
  Vec2 stretch = anchorMax - anchorMin;
  if (stretch.x != 0 || stretch.y != 0)
    if (RectTransform* p = parentRect()) size += stretch * p->rectSize();
  return size;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis < 0 || axis > 1) return;
  float parentSize = 0;
  if (RectTransform* p = parentRect()) parentSize = p->rectSize()[axis];
  // The inverse of rectSize: for a width of 300 under a 200-wide parent with anchors 0 and 1, it
  // stores 100.
  sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSize;
}

Rect RectTransform::rect() const {
  Vec2 s = rectSize();
  // Size 100 by 40 with pivot (0.5, 0) starts at x -50, y 0.
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect LocalRectOf(const Component& c) {
  if (auto* rt = c.GetComponent<RectTransform>()) return rt->rect();
  return {-0.5f, -0.5f, 1, 1};
}

}  // namespace arhome
