#pragma once
// The widget docking grid: desk widgets of several shapes are dragged with the
// mouse and dock onto the free cells of one shared grid of 33 cells in 3 columns
// (cell = 3 x row + column). Each shape has its own snap points, authored as the
// children of one parent per shape; a point covers the cells that follow from its
// place in that list. A widget released after dwelling long enough near a point
// whose cells are all free (its own count as free while it is dragged) moves there;
// otherwise it flies back. The grid is process-wide: creating a board replaces it.
//
// A drag, frame by frame (mouse events come before the per-frame steps):
//
//   frame            widget                          dwell (Update)
//   press            frees its cells                 -
//   each held frame  follows the mouse; nearest      timer += dt while the nearest point
//                    point: same as before -> isStart, stayed; past waitTime -> isChange
//                    changed -> neither
//   release          moves when isChange, the point is free and a drag frame ran in
//                    this press; else occupies its old cells again; flies there in 0.5 s

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome {
class CanvasGroup;
}

namespace arhome::widgets {

class dotMain;

class CanvasManager : public Component {
 public:
  // The name reads T_rows_columns.
  enum class dotType : std::int32_t { T_1_1 = 0, T_2_1 = 1, T_2_2 = 2, T_4_2 = 3, T_2_3 = 4, T_3_2 = 5, T_4_3 = 6 };
  static const char* Name(dotType type);

  int totalNum = 33;
  Ref<GameObject> dotParent;     // children: one snap-point parent per shape
  Ref<GameObject> widgetParent;  // children: the widgets

  // true = free. One entry per cell.
  static std::vector<bool> dotsState;
  // Each shape's snap points, in child order.
  static std::map<dotType, std::vector<Ref<GameObject>>> presetDict;

  void Awake() override {
    initParam();
    addWidgets();
  }
  // A fresh grid of free cells and the shapes' snap points with their cells.
  void initParam();
  // Occupies the cells of every widget's point.
  void addWidgets();
  // Every snap point's isEmpty from the cells.
  static void updatePreDotState();
  // One line per cell: "<cell>: True" when free, else "False".
  void printState() const;

  // Snap point `index` of `type`, or none when the grid has no such point.
  static dotMain* Point(dotType type, int index);
  static int PointCount(dotType type);
};

// The parent of one shape's snap points.
class DotParentManager : public Component {
 public:
  CanvasManager::dotType type = CanvasManager::dotType::T_1_1;

  // Gives each child its cells, by its place in the list (shapes without a cell
  // builder give none). A point whose cells lie beyond the grid, or a child without
  // a dotMain, ends the list there with one error line.
  void initDotList();
  // The leading children that are snap points of the grid.
  int fittingPoints() const { return m_fitting; }

  void T_1_1();
  void T_2_1();
  void T_2_2();
  void T_3_2();

 private:
  // Runs `cells(i)`, the cells of child i, for every child.
  template <class F>
  void Build(F&& cells);
  int m_fitting = 0;
};

// One snap point.
class dotMain : public Component {
 public:
  std::vector<std::int32_t> manageDots;  // covered cells, in the order added
  bool isEmpty = false;

  // true frees the covered cells, false occupies them.
  void updateDotList(bool newState);
  // isEmpty := every covered cell is free (a point with none is free).
  void judgeState();
};

// One draggable widget.
class widgetMain : public Component {
 public:
  CanvasManager::dotType type = CanvasManager::dotType::T_1_1;
  int initDot = 0;       // its point in its shape's list
  float waitTime = 1;    // seconds of dwell that arm a move
  Vec3 initPos{0};       // its position at the press
  Vec3 mouseInitPos{0};  // the mouse at the press
  Vec3 aimPos{0};        // where it flies at the release
  int buffNum = 0;       // nearest point of the last search
  int curNum = 0;        // point under consideration
  bool isStart = false;  // the dwell timer runs
  float timer = 0;
  bool isChange = false;  // the move is armed

  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  // The widget follows the mouse from where the press found it.
  void moveObj();
  // The nearest point (the first of equally near ones), and whether it stayed.
  void judgePos();

 private:
  bool m_pressed = false;  // a press on a widget that rests on a point of the grid
  bool m_dragged = false;  // a drag frame ran since that press
};

// Fades a canvas group by the widget's distance from a reference.
class WidgetFade : public Component {
 public:
  Ref<GameObject> m_StandardTrans;
  Ref<arhome::CanvasGroup> m_CanvasGroup;
  float Length = 0;
  float ratio = 0;

  void Update() override;
  // The reference's world position against the widget's position in the
  // reference's own frame: the plain distance only for a reference at the origin.
  float Distance() const;
};

}  // namespace arhome::widgets
