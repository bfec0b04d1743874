/*
 * Tests snapping widgets to a three-column grid by running scenes and simulated mouse input
 * through whole frames. Build creates snap points and widgets at positions computed from cell
 * numbers, adds CanvasManager last and runs a frame. The manager's grid state is static, so a
 * board test builds its own scene before it reads that state. The mouse helpers then press, move,
 * hold and release, and the tests read back the widget's point, its position and the taken cells.
 * The fade tests at the end need no board and run on a bare engine.
 */
#include "widgets/layout/docking_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/media/camera.h"
#include "platform/physics/physics.h"
#include "platform/ui/canvas_group.h"
#include "tests/widgets/widget_fixture.h"

namespace arhome::widgets {
namespace {

using dotType = CanvasManager::dotType;

// The board faces the head camera at the depth where one world unit is one screen
// pixel (1080 pixels over a 60 degree view), so that world x, y are mouse pixels.
const float kDepth = 540.0f / std::tan(30.0f * math::kDeg2Rad);
// The pitch of the cells in world units and so also in mouse pixels: a move of kCell is exactly
// one column or one row.
constexpr float kCell = 90;

// Cells count from left to right and then downward, three to a row. Cell 4 is row 1, column 1 and
// stands at (960, 900). Because y falls as the row grows, a drag down the board takes -kCell.
// There is no upper limit: cell 34 simply gets a place below the last row, which the boards with
// too many points rely on.
Vec3 CellCentre(int cell) {
  const int row = cell / 3, column = cell % 3;
  return {870 + kCell * static_cast<float>(column), 990 - kCell * static_cast<float>(row), kDepth};
}

// Where the scene puts snap point i of a shape: amid the cells it covers.
Vec3 PointPosition(dotType type, int i) {
  // A shape two columns wide can start in column 0 or 1 only, so its points skip each third cell:
  // point 3 starts at cell 4 and point 19 at cell 28. With b = i, point 2 would start in the last
  // column and run over into the next row.
  const int b = type == dotType::T_2_2 || type == dotType::T_3_2 ? 3 * (i / 2) + i % 2 : i;
  switch (type) {
    case dotType::T_1_1:
      return CellCentre(b);
    case dotType::T_2_1:
      return (CellCentre(b) + CellCentre(b + 3)) / 2.0f;
    case dotType::T_2_2:
      // The two cells are opposite corners of the square, so their midpoint is its centre: point 0
      // lies between (870, 990) and (960, 900), at (915, 945). The 3 x 2 shape does the same with
      // b + 7, two rows down and one column across.
      return (CellCentre(b) + CellCentre(b + 4)) / 2.0f;
    case dotType::T_3_2:
      return (CellCentre(b) + CellCentre(b + 7)) / 2.0f;
    default:
      // Neighbouring points keep the pitch of the cells here, so a drag of kCell still leads from
      // point 0 to point 1.
      return CellCentre(b) + Vec3(400, 0, 0);  // shapes without cells stand beside the grid
  }
}

struct ParentSpec {
  std::string name;
  dotType type;
  int points;
};
// initDot is an index among the points of the widget's own shape, not a cell number: point 9 of
// T_2_2 starts at cell 13.
struct WidgetSpec {
  std::string name;
  dotType type;
  int initDot;
  // Seconds a drag must dwell before its move is armed. The rests in the tests are chosen around
  // this 1: 0.8 falls short, 1.1 and 1.2 pass.
  float waitTime = 1;
};

class DockingBoard : public WidgetFixture {
 protected:
  DockingBoard() {
    // Half of the 1080 pixels is 540, and the unrotated head looks along z, the axis on which the
    // board lies kDepth away. Another pose would break the match of world x, y and mouse pixels
    // that PressOn depends on.
    driver().SetHeadPose({960, 540, 0}, math::Identity());
    // The board's corners lie some 1040 units off: the head camera sees that far.
    Camera::main(engine)->farClipPlane = 2000;
  }

  // Builds the board in a scene, so that its creation step sees all of it.
  void Build(const std::vector<ParentSpec>& parents, const std::vector<WidgetSpec>& widgets,
             const std::function<void(Engine&)>& edit = nullptr) {
    // The lists and the edit are captured by value, so the registered scene does not refer to
    // arguments that end with the call to Build.
    engine.RegisterScene("Board", [parents, widgets, edit](Engine& e) {
      GameObject& board = e.CreateObject("Board");
      GameObject& dots = e.CreateObject("Dots", &board.transform());
      GameObject& desk = e.CreateObject("Widgets", &board.transform());
      for (const ParentSpec& p : parents) {
        GameObject& parent = e.CreateObject(p.name, &dots.transform());
        parent.AddComponent<DotParentManager>().type = p.type;
        for (int i = 0; i < p.points; ++i) {
          GameObject& point = e.CreateObject(p.name + "." + std::to_string(i), &parent.transform());
          point.transform().SetPosition(PointPosition(p.type, i));
          point.AddComponent<dotMain>();
        }
      }
      for (const WidgetSpec& w : widgets) {
        GameObject& o = e.CreateObject(w.name, &desk.transform());
        // The position is plain arithmetic, so a widget whose initDot has no snap point, such as
        // point 40, still gets a place where it can be pressed.
        o.transform().SetPosition(PointPosition(w.type, w.initDot));
        // 80 within a pitch of 90 leaves a gap of 10 between neighbouring one-cell widgets, so a
        // press at the centre of one cannot hit the other.
        o.AddComponent<BoxCollider>().size = {80, 80, 10};
        auto& widget = o.AddComponent<widgetMain>();
        widget.type = w.type;
        widget.initDot = w.initDot;
        widget.waitTime = w.waitTime;
      }
      // Runs once the specs' objects exist, so that an edit can find and move them, and before the
      // manager is added, so that its changes are part of the board the manager reads.
      if (edit) edit(e);
      auto& manager = board.AddComponent<CanvasManager>();
      // Both references are set after AddComponent has returned, so the manager can't use them any
      // earlier than its creation step.
      manager.dotParent = dots;
      manager.widgetParent = desk;
    });
    engine.LoadScene("Board");
    Step(1, dt);
  }

  widgetMain& Widget(const std::string& name) { return *engine.Find(name)->GetComponent<widgetMain>(); }
  Vec3 At(const std::string& name) { return engine.Find(name)->transform().position(); }
  // dotsState holds true for a free cell, hence the negation. The result is in rising order and
  // can be compared with a literal list.
  std::vector<int> Occupied() {
    std::vector<int> cells;
    for (std::size_t i = 0; i < CanvasManager::dotsState.size(); ++i)
      if (!CanvasManager::dotsState[i]) cells.push_back(static_cast<int>(i));
    return cells;
  }

  // The mouse, a frame at a time: press on a widget, move by pixels, hold, release.
  Input& mouse() { return engine.Service<Input>(); }
  // Takes the widget's world x, y as the mouse position and remembers it, since MoveBy adds to it.
  // Each drag therefore has to start here.
  void PressOn(const std::string& name) {
    m_mouse = Vec2(At(name));
    mouse().SetMousePosition(m_mouse);
    mouse().SetMouseButton(0, true);
    Step(1, dt);
  }
  void MoveBy(Vec2 pixels) {
    m_mouse += pixels;
    mouse().SetMousePosition(m_mouse);
    Step(1, dt);
  }
  // Rounds to whole frames, 0.8 s being 48 frames at 60 per second. Truncating could lose a frame
  // when the quotient comes out just below a whole number.
  void Hold(double seconds) { Step(static_cast<int>(std::lround(seconds / dt)), dt); }
  // The release gets a frame of its own, then the wait outlasts the flight by 0.1 s, so positions
  // read afterwards are final and can be compared exactly.
  void ReleaseAndLand() {
    mouse().SetMouseButton(0, false);
    Step(1, dt);
    Hold(0.6);  // the 0.5 s flight
  }
  // A whole drag: press on the widget, move by `pixels`, rest there, release.
  void Drag(const std::string& name, Vec2 pixels, double rest) {
    PressOn(name);
    MoveBy(pixels);
    Hold(rest);
    ReleaseAndLand();
  }

  // Fixtures that run at several frame rates overwrite this in their constructors, before the
  // first Step.
  double dt = 1.0 / 60;

 private:
  Vec2 m_mouse{0};
};

// ---- The grid as created ----

TEST_F(DockingBoard, AWidgetOnACellMakesEveryTwoByTwoPointOverItOccupied) {
  Build({{"Ones", dotType::T_1_1, 33}, {"Squares", dotType::T_2_2, 20}, {"Tall", dotType::T_4_2, 2}},
        {{"Clock", dotType::T_1_1, 4}});
  EXPECT_EQ(Occupied(), std::vector<int>{4});
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    // Anchors 0, 1, 3 and 4 cover cell 4.
    EXPECT_EQ(CanvasManager::Point(dotType::T_2_2, i)->isEmpty, i > 3);
  }
  EXPECT_EQ(CanvasManager::Point(dotType::T_2_2, 19)->manageDots, (std::vector<std::int32_t>{28, 29, 31, 32}));
  // A point that manages no cells has nothing that could be taken, so it stays empty whatever the
  // widgets cover.
  EXPECT_TRUE(CanvasManager::Point(dotType::T_4_2, 1)->isEmpty);
  EXPECT_TRUE(CanvasManager::Point(dotType::T_4_2, 1)->manageDots.empty());

  // Drops what Build may have logged, so the 33 lines counted below are printState's own, one for
  // each cell, with True for a free one.
  log().Clear();
  engine.Find("Board")->GetComponent<CanvasManager>()->printState();
  ASSERT_EQ(log().Texts().size(), 33u);
  EXPECT_EQ(log().Texts()[3], "3: True");
  EXPECT_EQ(log().Texts()[4], "4: False");
}

TEST_F(DockingBoard, ThreeByTwoPointsCoverThreeRowsOfTheirTwoColumns) {
  // Point 3 starts at 3 * (3 / 2) + 3 % 2 = cell 4. Cells 4 and 5 then repeat one and two rows
  // down, at +3 and +6.
  Build({{"Big", dotType::T_3_2, 18}, {"Tall", dotType::T_2_1, 30}}, {{"Photo", dotType::T_3_2, 3}});
  EXPECT_EQ(Occupied(), (std::vector<int>{4, 5, 7, 8, 10, 11}));
  EXPECT_EQ(CanvasManager::Point(dotType::T_2_1, 29)->manageDots, (std::vector<std::int32_t>{29, 32}));
}

// One flawed scene with what must survive it: a single error line, and every sound widget and
// point still in place.
struct BoardFault {
  const char* name;
  std::vector<ParentSpec> parents;
  std::vector<WidgetSpec> widgets;
  // Cells held by the widgets that were accepted; a refused one adds none.
  std::vector<int> occupied;
  int onesPoints;  // points the T_1_1 list keeps
  const char* error;
  std::function<void(Engine&)> edit = nullptr;  // scene content beside the specs
};

// A child named `name` under the object `parent`, at `at`.
GameObject& Extra(Engine& e, const char* parent, const std::string& name, Vec3 at) {
  // The parent must exist by now, which is why the edits below create "Loose" and "Squares" before
  // their children.
  GameObject& o = e.CreateObject(name, &e.Find(parent)->transform());
  o.transform().SetPosition(at);
  return o;
}

class BrokenBoard : public DockingBoard, public ::testing::WithParamInterface<BoardFault> {};

TEST_P(BrokenBoard, RefusesWithOneErrorLineAndBuildsTheRest) {
  const BoardFault& c = GetParam();
  log().Clear();
  Build(c.parents, c.widgets, c.edit);
  // Comparing the whole list checks the wording and also that nothing else was logged as an error.
  EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{c.error});
  EXPECT_EQ(Occupied(), c.occupied);
  EXPECT_EQ(CanvasManager::PointCount(dotType::T_1_1), c.onesPoints);
  // Every widget can still be pressed, dragged and released.
  for (const WidgetSpec& w : c.widgets) Drag(w.name, {kCell, 0}, 1.2);
  // Still the one line from building: dragging a widget that was left off the grid adds no error.
  EXPECT_EQ(log().Texts(LogLevel::Error).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenBoard,
    ::testing::Values(
        BoardFault{"SecondParentOfAShape",
                   {{"Ones", dotType::T_1_1, 33}, {"MoreOnes", dotType::T_1_1, 5}, {"Squares", dotType::T_2_2, 20}},
                   {{"Clock", dotType::T_1_1, 2}, {"Weather", dotType::T_2_2, 9}},
                   {2, 13, 14, 16, 17},
                   33,
                   "CanvasManager: a second snap-point parent for T_1_1 (\"MoreOnes\") is refused"},
        BoardFault{"PointsBeyondTheLastCell",
                   {{"Ones", dotType::T_1_1, 35}},
                   {{"Clock", dotType::T_1_1, 6}},
                   {6},
                   33,
                   "DotParentManager: T_1_1 snap point 33 (\"Ones.33\") lies beyond the grid's cells; it and the 1 "
                   "after it are left out"},
        BoardFault{"ShapeWithoutParent",
                   {{"Ones", dotType::T_1_1, 33}},
                   {{"Clock", dotType::T_1_1, 0}, {"Weather", dotType::T_2_2, 0}},
                   {0},
                   33,
                   "CanvasManager: widget \"Weather\" rests on point 0 of T_2_2, which has 0 snap points; it is left "
                   "off the grid"},
        BoardFault{"InitDotOutOfRange",
                   {{"Ones", dotType::T_1_1, 33}},
                   {{"Clock", dotType::T_1_1, 40}, {"Notes", dotType::T_1_1, 7}},
                   {7},
                   33,
                   "CanvasManager: widget \"Clock\" rests on point 40 of T_1_1, which has 33 snap points; it is left "
                   "off the grid"},
        BoardFault{"ParentWithoutManager",
                   {{"Ones", dotType::T_1_1, 33}},
                   {{"Clock", dotType::T_1_1, 3}},
                   {3},
                   33,
                   "CanvasManager: \"Loose\" has no DotParentManager; its snap points are left out",
                   [](Engine& e) {
                     Extra(e, "Dots", "Loose", Vec3(0));
                     // Stands on the clock's own cell. The board must still show just cell 3 taken
                     // and 33 points in the T_1_1 list, so this point has joined nothing.
                     Extra(e, "Loose", "Loose.0", CellCentre(3)).AddComponent<dotMain>();
                   }},
        BoardFault{"SnapPointWithoutDotMain",
                   {{"Ones", dotType::T_1_1, 33}},
                   {{"Clock", dotType::T_1_1, 1}},
                   {1},
                   33,
                   "DotParentManager: T_2_2 snap point 1 (\"Bare\") has no dotMain; it and the 1 after it are left out",
                   [](Engine& e) {
                     Extra(e, "Dots", "Squares", Vec3(0)).AddComponent<DotParentManager>().type = dotType::T_2_2;
                     Extra(e, "Squares", "Squares.0", PointPosition(dotType::T_2_2, 0)).AddComponent<dotMain>();
                     Extra(e, "Squares", "Bare", PointPosition(dotType::T_2_2, 1));
                     // Has its dotMain, yet is the "1 after it" of the message. Dropping "Bare"
                     // alone would turn point 2 into point 1.
                     Extra(e, "Squares", "Squares.2", PointPosition(dotType::T_2_2, 2)).AddComponent<dotMain>();
                   }},
        BoardFault{"WidgetWithoutWidgetMain",
                   {{"Ones", dotType::T_1_1, 33}},
                   {{"Clock", dotType::T_1_1, 8}},
                   {8},
                   33,
                   "CanvasManager: \"Sticker\" among the widgets has no widgetMain; it is left off the grid",
                   [](Engine& e) { Extra(e, "Widgets", "Sticker", CellCentre(0)); }}),
    RowName());

// ---- Drags, at headset rates ----

class Drags : public DockingBoard, public ::testing::WithParamInterface<FrameRate> {
 protected:
  Drags() { dt = GetParam().dt; }
};

TEST_P(Drags, ASquareMovesOneColumnOverItsOwnFreedCellsAfterTheDwell) {
  Build({{"Squares", dotType::T_2_2, 20}}, {{"Weather", dotType::T_2_2, 0}});
  EXPECT_EQ(Occupied(), (std::vector<int>{0, 1, 3, 4}));
  PressOn("Weather");
  EXPECT_TRUE(Occupied().empty());  // its own cells are free while it is dragged
  MoveBy({kCell, 0});
  // The nearest point is taken up in the frame of the move, long before the dwell allows a landing
  // there.
  EXPECT_EQ(Widget("Weather").curNum, 1);
  Hold(1.1);
  EXPECT_TRUE(Widget("Weather").isChange);
  ReleaseAndLand();
  EXPECT_EQ(Widget("Weather").initDot, 1);
  // Cells 1 and 4 belong to both the old and the new place, so this move would be blocked if the
  // press had not freed them.
  EXPECT_EQ(Occupied(), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(At("Weather"), PointPosition(dotType::T_2_2, 1));
}

// Two ways for a release to fail: a rest shorter than the 1 s dwell, or a full dwell over cells
// that another widget holds.
struct Refusal {
  const char* name;
  double rest;
  bool blocked;  // a second widget holds the target's cells
};

class RefusedDrags : public DockingBoard, public ::testing::WithParamInterface<std::tuple<FrameRate, Refusal>> {
 protected:
  RefusedDrags() { dt = std::get<0>(GetParam()).dt; }
};

TEST_P(RefusedDrags, FlyBackAndOccupyTheOldCellsAgain) {
  const Refusal& c = std::get<1>(GetParam());
  std::vector<WidgetSpec> widgets{{"Clock", dotType::T_1_1, 4}};
  if (c.blocked) widgets.push_back({"Notes", dotType::T_1_1, 5});
  Build({{"Ones", dotType::T_1_1, 33}}, widgets);
  PressOn("Clock");
  MoveBy({kCell, 0});
  Hold(c.rest);
  mouse().SetMouseButton(0, false);
  // The flight back starts in the frame of the release: out-quad over 0.5 s.
  const int frames = static_cast<int>(std::lround(0.3 / dt));
  Step(frames, dt);
  // At 60 frames per second these are 18 frames: x = 0.6, eased = 1 - 0.16 = 0.84, and the clock
  // has gone from 1050 to 974.4. Using frames * dt rather than 0.3 keeps this right at rates where
  // 0.3 s is not a whole number of frames.
  const float x = static_cast<float>(frames * dt / 0.5), eased = 1 - (1 - x) * (1 - x);
  const Vec3 from = PointPosition(dotType::T_1_1, 5), to = PointPosition(dotType::T_1_1, 4);
  EXPECT_NEAR(At("Clock").x, from.x + (to.x - from.x) * eased, 1e-2f);
  // Brings the flight to about 0.6 s, past its 0.5 s end.
  Hold(0.3);
  EXPECT_EQ(Widget("Clock").initDot, 4);
  EXPECT_EQ(At("Clock"), PointPosition(dotType::T_1_1, 4));
  EXPECT_EQ(Occupied(), (c.blocked ? std::vector<int>{4, 5} : std::vector<int>{4}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedDrags,
                         ::testing::Combine(::testing::ValuesIn(kFrameRates),
                                            ::testing::Values(Refusal{"BeforeTheDwell", 0.8, false},
                                                              Refusal{"OntoOccupiedCells", 1.2, true})),
                         RowName());

// Dwell over earlier points of a drag counts: 0.8 s over one point, then the move
// to another arms some 0.2 s later (the timer pauses for the frame of the change).
struct Dwell {
  const char* name;
  // With the 0.8 s already spent on point 5, 0.1 s makes 0.9 and falls short, while 0.3 s makes
  // 1.1 and passes, even less the paused frame.
  double restOnSecond;
  // The point the widget rests on in the end; 4 is where it started, so that row expects a
  // refusal.
  int lands;
};

class DwellAcrossPoints : public DockingBoard, public ::testing::WithParamInterface<std::tuple<FrameRate, Dwell>> {
 protected:
  DwellAcrossPoints() { dt = std::get<0>(GetParam()).dt; }
};

TEST_P(DwellAcrossPoints, TimeOverAnEarlierPointCountsTowardTheNext) {
  Build({{"Ones", dotType::T_1_1, 33}}, {{"Clock", dotType::T_1_1, 4}});
  PressOn("Clock");
  MoveBy({kCell, 0});  // over point 5
  Hold(0.8);
  MoveBy({0, -kCell});  // over point 8
  EXPECT_FALSE(Widget("Clock").isChange);
  Hold(std::get<1>(GetParam()).restOnSecond);
  ReleaseAndLand();
  EXPECT_EQ(Widget("Clock").initDot, std::get<1>(GetParam()).lands);
}

INSTANTIATE_TEST_SUITE_P(Cases, DwellAcrossPoints,
                         ::testing::Combine(::testing::ValuesIn(kFrameRates),
                                            ::testing::Values(Dwell{"ReleasedAfter0_1s", 0.1, 4},
                                                              Dwell{"ReleasedAfter0_3s", 0.3, 8})),
                         RowName());

TEST_P(Drags, OfTwoEquallyNearPointsTheEarlierIsTaken) {
  Build({{"Ones", dotType::T_1_1, 33}}, {{"Clock", dotType::T_1_1, 4}},
        [](Engine& e) { e.Find("Ones.9")->transform().SetPosition(PointPosition(dotType::T_1_1, 7)); });
  Drag("Clock", {0, -kCell}, 1.2);  // onto point 7, where point 9 also stands
  // Both points are at the same distance exactly. Had the later one won the tie, this would be 9
  // and cell 9 would be taken.
  EXPECT_EQ(Widget("Clock").initDot, 7);
  EXPECT_EQ(Occupied(), std::vector<int>{7});
}

TEST_P(Drags, APointWithoutCellsTakesAWidgetThatThenHoldsNothing) {
  Build({{"Ones", dotType::T_1_1, 33}, {"Tall", dotType::T_4_2, 3}}, {{"Poster", dotType::T_4_2, 0}});
  EXPECT_TRUE(Occupied().empty());
  // The dwell and the landing work as for any other shape; there are just no cells to check or to
  // take.
  Drag("Poster", {kCell, 0}, 1.2);
  EXPECT_EQ(Widget("Poster").initDot, 1);
  EXPECT_TRUE(Occupied().empty());
}

// An armed move outlives a refused release; a later press released in the next
// frame, with no drag frame, must not carry the widget to that point once it is free.
TEST_P(Drags, AClickAfterARefusedArmedDragLeavesTheWidgetWhereItIs) {
  Build({{"Ones", dotType::T_1_1, 33}}, {{"Clock", dotType::T_1_1, 4}, {"Notes", dotType::T_1_1, 5}});
  Drag("Clock", {kCell, 0}, 1.2);  // over the notes: armed, then refused
  EXPECT_EQ(Widget("Clock").initDot, 4);
  EXPECT_TRUE(Widget("Clock").isChange);  // kept as it was
  EXPECT_EQ(Widget("Clock").curNum, 5);
  Drag("Notes", {0, -kCell}, 1.2);  // the notes leave point 5 for point 8
  EXPECT_EQ(Occupied(), (std::vector<int>{4, 8}));

  // Point 5 is free now and the clock still has isChange set with curNum 5. Were that old state
  // used on release, the clock would land there and the cells would be 5 and 8.
  PressOn("Clock");
  ReleaseAndLand();
  EXPECT_EQ(Widget("Clock").initDot, 4);
  EXPECT_EQ(At("Clock"), PointPosition(dotType::T_1_1, 4));
  EXPECT_EQ(Occupied(), (std::vector<int>{4, 8}));
}

INSTANTIATE_TEST_SUITE_P(Rates, Drags, ::testing::ValuesIn(kFrameRates), RowName());

// ---- Fade ----

struct FadeCase {
  const char* name;
  Vec3 reference;
  Vec3 widget;
  float ratio, length;
  float alpha;
};

// Needs an engine but neither board nor mouse, hence the plain engine fixture.
class Fade : public EngineFixture, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(Fade, OpaqueNearTheReferenceElseByTheRemainingLength) {
  const FadeCase& c = GetParam();
  GameObject& reference = engine.CreateObject("Reference");
  reference.transform().SetPosition(c.reference);
  GameObject& w = engine.CreateObject("Widget");
  w.transform().SetPosition(c.widget);
  auto& fade = w.AddComponent<WidgetFade>();
  fade.m_StandardTrans = reference;
  fade.m_CanvasGroup = w.AddComponent<CanvasGroup>();
  fade.ratio = c.ratio;
  fade.Length = c.length;
  Step();
  // Past the boundary alpha is (length - distance) / 300. In the "Far" row the distance is 50,
  // from 30 and 40, so alpha is 150 / 300 = 0.5.
  EXPECT_FLOAT_EQ(fade.m_CanvasGroup->alpha, c.alpha);
}

// 1 - 0.55 is exact in single precision: the distance that sits on the boundary.
const float kBoundary = 1.0f - 0.55f;

// The boundary itself belongs to the fading side: at 0.45 the alpha is 99.55 / 300, about 0.33,
// whereas 0.2 gives a full 1.
INSTANTIATE_TEST_SUITE_P(
    Distances, Fade,
    ::testing::Values(FadeCase{"Near", Vec3(0), {0.2f, 0, 0}, 1, 100, 1},
                      FadeCase{"OnTheBoundary", Vec3(0), {kBoundary, 0, 0}, 1, 100, (100 - kBoundary) / 300},
                      FadeCase{"Far", Vec3(0), {30, 40, 0}, 0.1f, 200, (200.0f - 50) / 300},
                      // The widget in the reference's frame is at 0, the reference at (10, 0, 0): d = 10.
                      FadeCase{"ReferenceOffTheOrigin", {10, 0, 0}, {10, 0, 0}, 0.1f, 100, 90.0f / 300}),
    RowName());

}  // namespace
}  // namespace arhome::widgets
