/*
 * Two layout groups that place their children by arithmetic. The grid does everything in its
 * vertical input step: it settles the row and column counts, derives the cell size from them, then
 * positions each participating child, so each stage depends on the one before. The radial group
 * spreads its children along an arc, both when enabled and in the horizontal input step.
 */
#include "widgets/layout/layout_groups.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- FlexiableGridLayout

bool FlexiableGridLayout::FixedCountsUsable() {
  // Only the counts that the fit type fixes are tested, since they become divisors later.
  // m_refused holds the last rejected pair, so a bad setting logs one error instead of one per
  // layout pass; a usable setting clears it, and the same bad pair is then reported again.
  const bool rowsNeeded = fitType == FitType::FixedRows || fitType == FitType::FixedBoth;
  const bool columnsNeeded = fitType == FitType::FixedColumns || fitType == FitType::FixedBoth;
  if ((!rowsNeeded || rows > 0) && (!columnsNeeded || columns > 0)) {
    m_refused.reset();
    return true;
  }
  if (m_refused != std::pair(rows, columns)) {
    m_refused = std::pair(rows, columns);
    log().Error("FlexiableGridLayout: \"" + name() + "\" has " + std::to_string(rows) + " rows and " +
                std::to_string(columns) + " columns; a fixed fit needs at least 1 of what it fixes");
  }
  return false;
}

void FlexiableGridLayout::CalculateLayoutInputVertical() {
  LayoutGroup::CalculateLayoutInputHorizontal();  // the children that take part
  const int n = transform().childCount();         // active or not
  if (n == 0) return;                             // no counts to find, no cell to size
  const auto up = [](float v) { return static_cast<int>(std::ceil(v)); };
  const auto nf = static_cast<float>(n);
  switch (fitType) {
    case FitType::Width:
    case FitType::Height:
      fitX = fitY = true;
      // For 5 children the rounded-up root is 3. Width keeps 3 columns and needs 2 rows; Height
      // keeps 3 rows and needs 2 columns.
      rows = columns = up(std::sqrt(nf));
      if (fitType == FitType::Width)
        rows = up(nf / static_cast<float>(columns));
      else
        columns = up(nf / static_cast<float>(rows));
      break;
    case FitType::FixedRows:
    case FitType::FixedColumns:
    case FitType::FixedBoth:
      // Fixed fits leave cellSize as configured and derive at most the count that is not fixed.
      fitX = fitY = false;
      if (!FixedCountsUsable()) return;
      if (fitType == FitType::FixedRows) columns = up(nf / static_cast<float>(rows));
      if (fitType == FitType::FixedColumns) rows = up(nf / static_cast<float>(columns));
      break;
    default:  // Uniform, and any value outside the others
      fitX = fitY = true;
      rows = columns = up(std::sqrt(nf));
      rows = up(nf / static_cast<float>(columns));
      columns = up(nf / static_cast<float>(rows));
      break;
  }

  const Rect own = rectTransform().rect();
  const float cols = static_cast<float>(columns), rws = static_cast<float>(rows);
  const auto L = static_cast<float>(padding.left), R = static_cast<float>(padding.right);
  const auto T = static_cast<float>(padding.top), B = static_cast<float>(padding.bottom);
  // An equal share of the width after gaps and padding: 340 wide, 3 columns, spacing 10 and 10 of
  // padding on each side gives (340 - 20 - 20) / 3 = 100.
  const float cw = own.width / cols - (spacing.x / cols) * (cols - 1) - L / cols - R / cols;
  const float ch = own.height / rws - (spacing.y / rws) * (rws - 1) - T / rws - B / rws;
  const Vec2 candidate = alignment == Alignment::Vertical ? Vec2(ch, cw) : Vec2(cw, ch);
  // A rect too small for its gaps and padding gives a candidate of 0 or less; the previous size
  // then stays.
  if (fitX && candidate.x > 0) cellSize.x = candidate.x;
  if (fitY && candidate.y > 0) cellSize.y = candidate.y;

  // The number of slots before a new line begins. It is at least 1 here, because there is a child
  // and the fixed counts were checked, so the divisions below are valid.
  const int line = alignment == Alignment::Vertical ? rows : columns;
  const Vec2 delta = rectTransform().sizeDelta;
  const auto anchor = static_cast<int>(childAlignment);
  // The remainder selects the horizontal place and the quotient the vertical one: anchor 5 gives 2
  // and 1, so x is mirrored and y centred.
  const bool centreX = anchor % 3 == 1, mirrorX = anchor % 3 == 2;
  const bool centreY = anchor / 3 == 1, mirrorY = anchor / 3 == 2;
  const auto& children = rectChildren();
  // This names a line only when it is partly filled. With 3 per line, 7 children give 2, the line
  // holding the single leftover; 6 also give 2, but their lines are 0 and 1, so nothing is nudged.
  const int lastLine = static_cast<int>(children.size()) / line;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int lineIndex = static_cast<int>(i) / line, slot = static_cast<int>(i) % line;
    float x = static_cast<float>(slot) * (cellSize.x + spacing.x) + L;
    if (NudgeLastItemsOver && lineIndex == lastLine) x += (cellSize.x + L) / 2;
    float y = static_cast<float>(lineIndex) * (cellSize.y + spacing.y) + T;
    // The centring counts the padding once per column and twice on the near side, as
    // the panels were laid out: a padded grid sits a little off the middle.
    if (centreX) x += (delta.x + spacing.x + 2 * L - (spacing.x + cellSize.x + L) * cols) / 2;
    if (centreY) y += (delta.y + spacing.y + 2 * T - (spacing.y + cellSize.y + T) * rws) / 2;
    // Measures from the far edge, which also reverses the order: in a width of 300 with cells of
    // 100, x = 0 becomes 200.
    if (mirrorX) x = delta.x - x - cellSize.x;
    if (mirrorY) y = delta.y - y - cellSize.y;
    RectTransform& child = children[i].Deref();
    SetChildAlongAxis(child, 0, x, cellSize.x);
    SetChildAlongAxis(child, 1, y, cellSize.y);
  }
}

// ---------------------------------------------------------------- RadialLayout

void RadialLayout::OnEnable() {
  LayoutGroup::OnEnable();
  CalculateRadial();
}

void RadialLayout::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalculateRadial();
}

void RadialLayout::CalculateRadial() {
  // Cleared before the empty check, so a group that lost its last child keeps no driven
  // properties.
  m_Tracker.Clear();
  const int n = transform().childCount();
  if (n == 0) return;
  // One child has no spread to share out (and no division by zero).
  const float step = n > 1 ? (MaxAngle - MinAngle) / static_cast<float>(n - 1) : 0;
  // MinAngle and MaxAngle only set the step; the arc begins at StartAngle. With 0, 180 and three
  // children the step is 90, so a StartAngle of 45 gives 45, 135 and 225.
  float angle = StartAngle;
  for (Transform* child : transform().children()) {
    auto* rect = child->gameObject().GetComponent<RectTransform>();
    // A child without a RectTransform is still placed and still uses up an angle, but is not
    // tracked.
    if (rect) m_Tracker.Add(*rect, kDrivenAnchoredPosition | kDrivenAnchors | kDrivenPivot);
    const float a = angle * math::kDeg2Rad;
    child->SetLocalPosition({std::cos(a) * fDistance, std::sin(a) * fDistance, 0});
    if (rect) rect->pivot = rect->anchorMax = rect->anchorMin = Vec2(0.5f);
    angle += step;
  }
}

}  // namespace arhome::widgets
