#pragma once
// Two layout groups of the showcase's panels: a grid whose counts and cell size
// follow the number of children and the panel's size, and a circle.

#include <optional>

#include "platform/ui/layout_group.h"

namespace arhome::widgets {

// Everything happens in the vertical input step of the layout pass: counts, cell
// size and the children's places. With no children the pass is skipped; a fixed fit
// with a count of 0 or less is refused with one error line until it is mended.
class FlexiableGridLayout : public LayoutGroup {
 public:
  // Which count is the length of a line.
  enum class Alignment { Horizontal = 0, Vertical = 1 };
  enum class FitType { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4, FixedBoth = 5 };

  Alignment alignment = Alignment::Horizontal;
  FitType fitType = FitType::Uniform;
  int columns = 0;
  int rows = 0;
  Vec2 spacing{0};
  Vec2 cellSize{0};
  bool fitX = false;
  bool fitY = false;
  bool NudgeLastItemsOver = false;

  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

 private:
  // False, after one error line for a new refusal, when a fixed count cannot be used.
  bool FixedCountsUsable();
  std::optional<std::pair<int, int>> m_refused;  // the rows and columns last refused
};

// Places the children on a circle of radius fDistance from StartAngle (degrees,
// counter-clockwise from +x), spread over MaxAngle - MinAngle; drives their
// position, anchors and pivot.
class RadialLayout : public LayoutGroup {
 public:
  float fDistance = 0;
  float MinAngle = 0;
  float MaxAngle = 0;
  float StartAngle = 0;

  void OnEnable() override;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalculateRadial(); }
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

 private:
  void CalculateRadial();
};

}  // namespace arhome::widgets
