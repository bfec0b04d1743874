/*
 * Tests how the grid and radial layouts place their children, by building a panel, running frames
 * and reading the rects back. The grid tests share one panel whose padding differs on each side,
 * so that a mixed-up side shows in the numbers. They measure children from the panel's top-left
 * corner and cover the fits, alignments, inactive children and refused settings. The radial tests
 * compare each child with a point on a circle.
 */
#include "widgets/layout/layout_groups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ui.h"
#include "tests/widgets/widget_fixture.h"

namespace arhome::widgets {
namespace {

using Fit = FlexiableGridLayout::FitType;
using Along = FlexiableGridLayout::Alignment;

// A 400 x 300 panel, padding left 10, right 20, top 5, bottom 15, spacing (4, 6):
// cells (374 - 4c) / c wide for c columns and (286 - 6r) / r high for r rows.
class Layouts : public EngineFixture {
 protected:
  // Builds the panel and its children but runs no frame, so a test can still change the settings
  // before its first Step.
  FlexiableGridLayout& Grid(int children, Transform* parent = nullptr) {
    GameObject& panel = engine.CreateObject("Panel", parent);
    panel.AddComponent<RectTransform>().sizeDelta = {400, 300};
    auto& grid = panel.AddComponent<FlexiableGridLayout>();
    grid.padding = {10, 20, 5, 15};
    grid.spacing = {4, 6};
    // Fixed fits keep this size and the others overwrite it, so a later 50 or 40 tells that no new
    // size was written.
    grid.cellSize = {50, 40};
    for (int i = 0; i < children; ++i) Item(panel, i);
    return grid;
  }
  RectTransform& Item(GameObject& panel, int i) {
    GameObject& o = engine.CreateObject("Item " + std::to_string(i), &panel.transform());
    return o.AddComponent<RectTransform>();
  }
  // Counts children as they stand in the hierarchy, inactive ones included, which is not always
  // the order of the places in the grid.
  RectTransform& Child(FlexiableGridLayout& grid, int i) {
    return *grid.transform().GetChild(i)->gameObject().GetComponent<RectTransform>();
  }
  // Where a child's top-left corner sits, from the panel's top-left corner, downward.
  static Vec2 Placed(const FlexiableGridLayout& grid, const RectTransform& child) {
    // rect() has y pointing up, so the child's top edge is found from its pivot and subtracted
    // from yMax; a lower child thus gets a larger y. The child's sizeDelta is read as its size.
    const Rect r = grid.rectTransform().rect();
    const Vec2 p = child.anchoredPosition(), s = child.sizeDelta;
    return {p.x - s.x * child.pivot.x - r.xMin(), r.yMax() - (p.y + s.y * (1 - child.pivot.y))};
  }
};

// Thirds such as 362 / 3 have no exact float value, so positions and sizes are compared within a
// thousandth.
void ExpectVec(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// One layout and its expected result. The presets are written into the grid before the pass; rows
// and columns are what must stand there after it.
struct GridCase {
  const char* name;
  Fit fit;
  Along along;
  // Read by the fixed fits; the others replace them, so their rows leave both at 0.
  int presetRows, presetColumns;
  int children;
  int rows, columns;
  Vec2 cell;
  // Mostly a child on the last line, since its place depends on the line length, the cell size and
  // the spacing together.
  int probe;    // a child to check
  Vec2 placed;  // its top-left corner from the panel's
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool nudge = false;
};

class FlexibleGrid : public Layouts, public ::testing::WithParamInterface<GridCase> {};

TEST_P(FlexibleGrid, CountsCellSizeAndPlacement) {
  const GridCase& c = GetParam();
  FlexiableGridLayout& grid = Grid(c.children);
  grid.fitType = c.fit;
  grid.alignment = c.along;
  grid.rows = c.presetRows;
  grid.columns = c.presetColumns;
  grid.childAlignment = c.anchor;
  grid.NudgeLastItemsOver = c.nudge;
  Step();
  EXPECT_EQ(grid.rows, c.rows);
  EXPECT_EQ(grid.columns, c.columns);
  ExpectVec(grid.cellSize, c.cell);
  // Exact on purpose: the child must get the very size the grid reports, not one worked out again.
  EXPECT_EQ(Child(grid, c.probe).sizeDelta, grid.cellSize);
  ExpectVec(Placed(grid, Child(grid, c.probe)), c.placed);
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

// From the formula above: (374 - 4 * 3) / 3 = 120.67.
const float k3 = 362.0f / 3;  // the cell width of three columns

// Five children under the uniform fit: the root of 5 rounds up to 3 columns, and 5 / 3 rounds up
// to 2 rows. Child 4 is then in column 1 of row 1, at x = 10 + k3 + 4 and y = 5 + 137 + 6 = 148.
// The nudged case has two children on a line for three, and they move by half of the missing
// cell's width plus 10, about 65.3. Right anchors count the same offsets from the opposite edge.
INSTANTIATE_TEST_SUITE_P(
    Fits, FlexibleGrid,
    ::testing::Values(
        GridCase{"Uniform3Is2x2", Fit::Uniform, Along::Horizontal, 0, 0, 3, 2, 2, {183, 137}, 2, {10, 148}},
        GridCase{"Uniform5Is2RowsOf3", Fit::Uniform, Along::Horizontal, 0, 0, 5, 2, 3, {k3, 137}, 4, {k3 + 14, 148}},
        GridCase{"Uniform10Is3RowsOf4",
                 Fit::Uniform,
                 Along::Horizontal,
                 0,
                 0,
                 10,
                 3,
                 4,
                 {89.5f, 268.0f / 3},
                 9,
                 {103.5f, 5 + 2 * (268.0f / 3 + 6)}},
        GridCase{"Uniform9Is3x3",
                 Fit::Uniform,
                 Along::Horizontal,
                 0,
                 0,
                 9,
                 3,
                 3,
                 {k3, 268.0f / 3},
                 8,
                 {10 + 2 * (k3 + 4), 5 + 2 * (268.0f / 3 + 6)}},
        GridCase{"Width7",
                 Fit::Width,
                 Along::Horizontal,
                 0,
                 0,
                 7,
                 3,
                 3,
                 {k3, 268.0f / 3},
                 6,
                 {10, 5 + 2 * (268.0f / 3 + 6)}},
        GridCase{"Height7",
                 Fit::Height,
                 Along::Horizontal,
                 0,
                 0,
                 7,
                 3,
                 3,
                 {k3, 268.0f / 3},
                 6,
                 {10, 5 + 2 * (268.0f / 3 + 6)}},
        // Fixed fits keep the panel's cell size.
        GridCase{"FixedRows2", Fit::FixedRows, Along::Horizontal, 2, 0, 5, 2, 3, {50, 40}, 4, {64, 51}},
        GridCase{"FixedColumns4", Fit::FixedColumns, Along::Horizontal, 0, 4, 5, 2, 4, {50, 40}, 4, {10, 51}},
        GridCase{
            "FixedBoth2x2LeavesAThirdLine", Fit::FixedBoth, Along::Horizontal, 2, 2, 5, 2, 2, {50, 40}, 4, {10, 97}},
        GridCase{"OutOfRangeFitIsUniform",
                 static_cast<Fit>(9),
                 Along::Horizontal,
                 0,
                 0,
                 5,
                 2,
                 3,
                 {k3, 137},
                 4,
                 {k3 + 14, 148}},
        // Vertical: the candidates swap and a line is as long as the rows.
        GridCase{"VerticalLinesOfRows", Fit::Uniform, Along::Vertical, 0, 0, 5, 2, 3, {137, k3}, 3, {151, 5 + k3 + 6}},
        GridCase{"NudgedLastLine",
                 Fit::Uniform,
                 Along::Horizontal,
                 0,
                 0,
                 5,
                 2,
                 3,
                 {k3, 137},
                 3,
                 {10 + (k3 + 10) / 2, 148},
                 TextAnchor::UpperLeft,
                 true},
        GridCase{"NothingToNudgeInFullLines",
                 Fit::Uniform,
                 Along::Horizontal,
                 0,
                 0,
                 6,
                 2,
                 3,
                 {k3, 137},
                 3,
                 {10, 148},
                 TextAnchor::UpperLeft,
                 true},
        // Centring moves by (400 + 4 + 20 - 404) / 2 = 10 across and (300 + 6 + 10 - 296) / 2 = 10 down.
        GridCase{"MiddleCenter",
                 Fit::Uniform,
                 Along::Horizontal,
                 0,
                 0,
                 5,
                 2,
                 3,
                 {k3, 137},
                 0,
                 {20, 15},
                 TextAnchor::MiddleCenter},
        GridCase{"UpperCenter",
                 Fit::Uniform,
                 Along::Horizontal,
                 0,
                 0,
                 5,
                 2,
                 3,
                 {k3, 137},
                 4,
                 {k3 + 24, 148},
                 TextAnchor::UpperCenter},
        GridCase{"LowerRightMirrors",
                 Fit::Uniform,
                 Along::Horizontal,
                 0,
                 0,
                 5,
                 2,
                 3,
                 {k3, 137},
                 0,
                 {400 - 10 - k3, 300 - 5 - 137},
                 TextAnchor::LowerRight},
        GridCase{"MiddleRight",
                 Fit::Uniform,
                 Along::Horizontal,
                 0,
                 0,
                 5,
                 2,
                 3,
                 {k3, 137},
                 0,
                 {400 - 10 - k3, 15},
                 TextAnchor::MiddleRight}),
    RowName());

TEST_F(Layouts, InactiveChildrenCountButAreNotPlaced) {
  FlexiableGridLayout& grid = Grid(5);
  grid.transform().GetChild(1)->gameObject().SetActive(false);
  // Taken before the pass, as the inactive child must keep its position as well as its size.
  const Vec3 before = grid.transform().GetChild(1)->localPosition();
  Step();
  EXPECT_EQ(grid.columns, 3);                             // from all five
  // Child 2 moves up into the place child 1 would have had, one column in on the first line.
  ExpectVec(Placed(grid, Child(grid, 2)), {k3 + 14, 5});  // second of the four placed
  EXPECT_EQ(grid.transform().GetChild(1)->localPosition(), before);
  // The size the item was created with, not the cell size.
  EXPECT_EQ(Child(grid, 1).sizeDelta, Vec2(100, 100));
}

TEST_F(Layouts, AStretchedPanelSizesCellsByItsRectAndAlignsBySizeDelta) {
  GameObject& holder = engine.CreateObject("Holder");
  holder.AddComponent<RectTransform>().sizeDelta = {600, 400};
  FlexiableGridLayout& grid = Grid(5, &holder.transform());
  RectTransform& rect = grid.rectTransform();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  // With the anchors on the holder's corners, sizeDelta is the difference from the holder: 600 -
  // 200 by 400 - 100. The rect is that of the other tests while sizeDelta is negative, which
  // separates the code that reads one from the code that reads the other.
  rect.sizeDelta = {-200, -100};  // 400 x 300 again
  grid.childAlignment = TextAnchor::MiddleCenter;
  Step();
  ExpectVec(grid.cellSize, {k3, 137});
  // (-200 + 4 + 20 - 404) / 2 = -290 across, (-100 + 6 + 10 - 296) / 2 = -190 down.
  ExpectVec(Placed(grid, Child(grid, 0)), {10 - 290, 5 - 190});
}

TEST_F(Layouts, ACellWithNoRoomKeepsThePreviousSize) {
  FlexiableGridLayout& grid = Grid(4);
  // Four children make two columns, and (20 - 30 + 4) / 2 - 4 = -7 is no usable width. Only x
  // keeps its old value; the height has room and is computed as usual.
  grid.rectTransform().sizeDelta = {20, 300};  // padding and spacing wider than the panel
  Step();
  EXPECT_EQ(grid.cellSize.x, 50);
  EXPECT_NEAR(grid.cellSize.y, 137, 1e-3f);
}

TEST_F(Layouts, AnEmptyGridSkipsItsPass) {
  FlexiableGridLayout& grid = Grid(0);
  grid.rows = 0;
  grid.columns = 0;
  // Without children there is nothing to derive counts from. The zeros and the 50 x 40 still
  // standing after two frames show that the pass wrote nothing.
  Step(2);
  EXPECT_EQ(grid.rows, 0);
  EXPECT_EQ(grid.columns, 0);
  EXPECT_EQ(grid.cellSize, Vec2(50, 40));
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

TEST_F(Layouts, AFixedCountOfZeroIsRefusedOnceUntilMended) {
  FlexiableGridLayout& grid = Grid(3);
  grid.fitType = Fit::FixedRows;
  grid.rows = 0;
  const Vec3 before = Child(grid, 2).transform().localPosition();
  // Three frames with the same bad count must give one error line, not three.
  Step(3);
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>{"FlexiableGridLayout: \"Panel\" has 0 rows and 0 columns; a fixed fit needs at "
                                     "least 1 of what it fixes"});
  // A refused pass leaves the children where they were.
  EXPECT_EQ(Child(grid, 2).transform().localPosition(), before);

  // Three children in three rows need one column. The cell stays 50 x 40, so the step down is 40 +
  // 6 = 46 and child 2 sits at y = 97.
  grid.rows = 3;
  Step();
  EXPECT_EQ(grid.columns, 1);
  ExpectVec(Placed(grid, Child(grid, 2)), {10, 5 + 2 * 46});
  grid.fitType = Fit::FixedBoth;
  // A count below zero is refused like zero. The good pass in between has ended the first fault,
  // so this one is reported again, once over two frames, for a total of two.
  grid.columns = -1;
  Step(2);
  EXPECT_EQ(log().Texts(LogLevel::Error).size(), 2u);
}

// ---- Radial ----

struct RadialCase {
  const char* name;
  int children;
  float start, min, max;
  // One entry per child, in order. The step is (max - min) / (children - 1), so three children
  // over 90 degrees stand 45 apart.
  std::vector<float> angles;  // where each child stands, degrees
};

class Radial : public EngineFixture, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(Radial, PlacesTheChildrenOnTheCircleFromTheStartAngle) {
  const RadialCase& c = GetParam();
  GameObject& ring = engine.CreateObject("Ring");
  ring.AddComponent<RectTransform>();
  std::vector<RectTransform*> items;
  for (int i = 0; i < c.children; ++i) {
    auto& rect = engine.CreateObject("Item", &ring.transform()).AddComponent<RectTransform>();
    // Deliberately off centre, so that the pivot check below can pass only if the layout itself
    // sets it.
    rect.pivot = {0, 1};
    items.push_back(&rect);
  }
  auto& radial = ring.AddComponent<RadialLayout>();
  radial.fDistance = 100;
  radial.StartAngle = c.start;
  radial.MinAngle = c.min;
  radial.MaxAngle = c.max;
  Step();
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    // 370 degrees needs no wrapping, as cosine and sine repeat after a full turn.
    const float a = c.angles[i] * math::kDeg2Rad;
    const Vec3 p = items[i]->transform().localPosition();
    EXPECT_NEAR(p.x, 100 * std::cos(a), 1e-3f);
    EXPECT_NEAR(p.y, 100 * std::sin(a), 1e-3f);
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(items[i]->pivot, Vec2(0.5f));
    EXPECT_EQ(items[i]->anchorMin, Vec2(0.5f));
    EXPECT_EQ(items[i]->anchorMax, Vec2(0.5f));
  }
}

// A single child has no gaps to divide the spread by and must simply stand at the start angle.
// Equal limits give a step of 0. A full turn over four children steps by 360 / 3 = 120, which puts
// the last on top of the first. With no children the case checks that the pass gets through an
// empty ring.
INSTANTIATE_TEST_SUITE_P(Circles, Radial,
                         ::testing::Values(RadialCase{"ThreeOverAQuarter", 3, 0, 0, 90, {0, 45, 90}},
                                           RadialCase{"OneAtTheStart", 1, 30, 0, 90, {30}},
                                           RadialCase{"NoSpreadAllAtTheStart", 3, 120, 45, 45, {120, 120, 120}},
                                           RadialCase{"FullTurnFirstAndLastMeet", 4, 10, 0, 360, {10, 130, 250, 370}},
                                           RadialCase{"None", 0, 0, 0, 90, {}}),
                         RowName());

}  // namespace
}  // namespace arhome::widgets
