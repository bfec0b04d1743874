#pragma once
// Layout groups: components that place and size the RectTransforms of their
// children. The UiRegistry runs the layout pass every frame before the GUI pass,
// over every enabled layout group on an active object: the horizontal input step
// of all groups (deepest first), their horizontal layout step (outermost first),
// then the vertical input and the vertical layout steps in the same way.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/ui/rect_transform.h"

namespace arhome {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8
};

// Lets a child opt out of its parent's layout.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
};

enum DrivenTransformProperties : std::uint32_t {
  kDrivenNone = 0,
  kDrivenAnchoredPositionX = 1u << 0,
  kDrivenAnchoredPositionY = 1u << 1,
  kDrivenAnchorMinX = 1u << 2,
  kDrivenAnchorMinY = 1u << 3,
  kDrivenAnchorMaxX = 1u << 4,
  kDrivenAnchorMaxY = 1u << 5,
  kDrivenSizeDeltaX = 1u << 6,
  kDrivenSizeDeltaY = 1u << 7,
  kDrivenPivotX = 1u << 8,
  kDrivenPivotY = 1u << 9,
  kDrivenAnchoredPosition = kDrivenAnchoredPositionX | kDrivenAnchoredPositionY,
  kDrivenAnchors = kDrivenAnchorMinX | kDrivenAnchorMinY | kDrivenAnchorMaxX | kDrivenAnchorMaxY,
  kDrivenPivot = kDrivenPivotX | kDrivenPivotY,
};

// The record of which child properties a layout drives (editor bookkeeping in a
// real engine; here it only answers what is driven).
class DrivenRectTransformTracker {
 public:
  struct Entry {
    Ref<RectTransform> rect;
    std::uint32_t properties = 0;
  };
  void Add(RectTransform& rect, std::uint32_t properties) {
    m_entries.push_back({Ref<RectTransform>(rect), properties});
  }
  void Clear() { m_entries.clear(); }
  const std::vector<Entry>& entries() const { return m_entries; }

 private:
  std::vector<Entry> m_entries;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The group's own rectangle (required).
  RectTransform& rectTransform() const;
  // The children that take part in layout, gathered by the horizontal input step:
  // active children with a RectTransform that do not ignore layout, in child order.
  const std::vector<Ref<RectTransform>>& rectChildren() const { return m_rectChildren; }

  // Layout pass steps. The base's horizontal input step gathers the children.
  virtual void CalculateLayoutInputHorizontal();
  virtual void CalculateLayoutInputVertical() {}
  virtual void SetLayoutHorizontal() {}
  virtual void SetLayoutVertical() {}

  // Places a child along one axis (0 horizontal, 1 vertical): `pos` is the distance
  // of the child's near edge from the left (axis 0) or top (axis 1) edge of this
  // group's rectangle, downward for the vertical axis; `size` becomes the child's
  // size on that axis. The child's anchors go to the top-left corner (0, 1).
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  DrivenRectTransformTracker m_Tracker;

 private:
  Registry<LayoutGroup>::Membership m_listed;
  std::vector<Ref<RectTransform>> m_rectChildren;
};

}  // namespace arhome
