/*
 * Gathers the children that a layout pass may place, then writes their anchors, size and position
 * as the layout steps call SetChildAlongAxis. The horizontal input step has to come first in a
 * pass, since it empties the driven record and refills the child list. Enabling and disabling move
 * the group in and out of the UiRegistry's list.
 */
#include "platform/ui/layout_group.h"

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/ui/graphic.h"

namespace arhome {

RectTransform& LayoutGroup::rectTransform() const { return Ref<RectTransform>(GetComponent<RectTransform>()).Deref(); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Each pass records afresh what it drives, so the record does not grow frame by frame.
  m_Tracker.Clear();
  m_rectChildren.clear();
  for (Transform* ch : transform().children()) {
    GameObject& go = ch->gameObject();
    if (!go.IsAlive() || !go.activeInHierarchy()) continue;
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) continue;
    auto* le = go.GetComponent<LayoutElement>();
    // A disabled LayoutElement does not exempt its child.
    if (le && le->enabled() && le->ignoreLayout) continue;
    m_rectChildren.emplace_back(rt);
  }
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  if (axis < 0 || axis > 1) return;
  m_Tracker.Add(child, kDrivenAnchors | (axis == 0 ? kDrivenAnchoredPositionX | kDrivenSizeDeltaX
                                                   : kDrivenAnchoredPositionY | kDrivenSizeDeltaY));
  // Both anchors on one point leave no stretch, so sizeDelta alone is the child's size.
  child.anchorMin = {0, 1};
  child.anchorMax = {0, 1};
  child.sizeDelta[axis] = size;
  Rect r = rectTransform().rect();
  Vec2 p = child.anchoredPosition();
  // In a 200 by 100 group with centred pivots, pos 10 and size 50 give x = -100 + 10 + 25 = -65;
  // pos 10 and size 20 give y = 50 - 10 - 10 = 30.
  if (axis == 0)
    p.x = r.xMin() + pos + size * child.pivot.x;
  else
    p.y = r.yMax() - pos - size * (1 - child.pivot.y);
  child.SetAnchoredPosition(p);
}

void LayoutGroup::OnEnable() { engine().Service<UiRegistry>().layoutGroups().Join(*this, m_listed); }

void LayoutGroup::OnDisable() {
  m_Tracker.Clear();
  m_listed.Leave();
}

}  // namespace arhome
