/*
 * Snap points translate between a shape's own point index and the cells of one static occupancy
 * list, which the boards, points and widgets all share. Awake builds the list and the points, then
 * marks the cells under the widgets as taken. A drag frees the widget's cells at the press, looks
 * for the nearest point while held, and occupies either the new or the old cells at the release.
 * Each point's isEmpty is only a cached answer, so any change to the cells has to be followed by
 * updatePreDotState before isEmpty is read.
 */
#include "widgets/layout/docking_grid.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"

namespace arhome::widgets {

using dotType = CanvasManager::dotType;

std::vector<bool> CanvasManager::dotsState;
std::map<dotType, std::vector<Ref<GameObject>>> CanvasManager::presetDict;

// ---------------------------------------------------------------- CanvasManager

const char* CanvasManager::Name(dotType type) {
  switch (type) {
    case dotType::T_1_1:
      return "T_1_1";
    case dotType::T_2_1:
      return "T_2_1";
    case dotType::T_2_2:
      return "T_2_2";
    case dotType::T_4_2:
      return "T_4_2";
    case dotType::T_2_3:
      return "T_2_3";
    case dotType::T_3_2:
      return "T_3_2";
    case dotType::T_4_3:
      return "T_4_3";
  }
  return "?";
}

void CanvasManager::initParam() {
  dotsState.clear();
  presetDict.clear();
  // This has to precede initDotList, which checks each point's cells against the size of this
  // list. A negative totalNum gives an empty grid, where the bare cast would ask for a huge one.
  dotsState.assign(static_cast<std::size_t>(std::max(0, totalNum)), true);
  for (Transform* child : dotParent->transform().children()) {
    GameObject& parent = child->gameObject();
    auto* manager = parent.GetComponent<DotParentManager>();
    if (!manager) {
      log().Error("CanvasManager: \"" + parent.name() + "\" has no DotParentManager; its snap points are left out");
      continue;
    }
    // The first parent of a shape wins, because mixing in a second one's children would break the
    // rule that a widget's initDot is a child index.
    if (presetDict.count(manager->type)) {
      log().Error(std::string("CanvasManager: a second snap-point parent for ") + Name(manager->type) + " (\"" +
                  parent.name() + "\") is refused");
      continue;
    }
    std::vector<Ref<GameObject>>& points = presetDict[manager->type];
    for (Transform* point : child->children()) points.emplace_back(point->gameObject());
    manager->initDotList();
    // Only the tail is cut, so the points that remain keep their child index.
    points.resize(static_cast<std::size_t>(manager->fittingPoints()));
  }
}

void CanvasManager::addWidgets() {
  for (Transform* child : widgetParent->transform().children()) {
    GameObject& o = child->gameObject();
    auto* widget = o.GetComponent<widgetMain>();
    if (!widget) {
      log().Error("CanvasManager: \"" + o.name() + "\" among the widgets has no widgetMain; it is left off the grid");
      continue;
    }
    if (dotMain* point = Point(widget->type, widget->initDot)) {
      point->updateDotList(false);
      continue;
    }
    log().Error(std::string("CanvasManager: widget \"") + o.name() + "\" rests on point " +
                std::to_string(widget->initDot) + " of " + Name(widget->type) + ", which has " +
                std::to_string(PointCount(widget->type)) + " snap points; it is left off the grid");
  }
  // One refresh after the loop is enough, since isEmpty depends only on the final state of the
  // cells.
  updatePreDotState();
}

void CanvasManager::updatePreDotState() {
  for (auto& [type, points] : presetDict)
    for (auto& point : points)
      if (GameObject* o = point.get())
        if (auto* dot = o->GetComponent<dotMain>()) dot->judgeState();
}

void CanvasManager::printState() const {
  for (std::size_t i = 0; i < dotsState.size(); ++i)
    log().Info(std::to_string(i) + ": " + (dotsState[i] ? "True" : "False"));
}

// Returns null for a shape without points, an index outside its list, an object that is gone or
// one without a dotMain. The negative test comes before the cast, which would turn -1 into a huge
// index, and find avoids adding an empty entry for an unknown shape.
dotMain* CanvasManager::Point(dotType type, int index) {
  auto it = presetDict.find(type);
  if (it == presetDict.end() || index < 0 || static_cast<std::size_t>(index) >= it->second.size()) return nullptr;
  GameObject* o = it->second[static_cast<std::size_t>(index)].get();
  return o ? o->GetComponent<dotMain>() : nullptr;
}

int CanvasManager::PointCount(dotType type) {
  auto it = presetDict.find(type);
  return it == presetDict.end() ? 0 : static_cast<int>(it->second.size());
}

// ---------------------------------------------------------------- DotParentManager

void DotParentManager::initDotList() {
  // Starts with every child accepted; Build lowers the number at the first child that fails, while
  // shapes without a builder keep them all.
  m_fitting = transform().childCount();
  switch (type) {
    case dotType::T_1_1:
      T_1_1();
      break;
    case dotType::T_2_1:
      T_2_1();
      break;
    case dotType::T_2_2:
      T_2_2();
      break;
    case dotType::T_3_2:
      T_3_2();
      break;
    default:
      break;  // no cells: every point is free and holds nothing
  }
}

// Each child is checked completely before anything is written to it, so a refused one receives no
// cells. With 33 cells, child 29 of T_2_1 covers 29 and 32 and fits; child 30 would need cell 33,
// so the list ends with 30 points.
template <class F>
void DotParentManager::Build(F&& cells) {
  const int children = transform().childCount();
  for (int i = 0; i < children; ++i) {
    GameObject& child = transform().GetChild(i)->gameObject();
    auto* dot = child.GetComponent<dotMain>();
    const std::vector<std::int32_t> covered = cells(i);
    const bool fits = std::all_of(covered.begin(), covered.end(), [](std::int32_t c) {
      return c >= 0 && static_cast<std::size_t>(c) < CanvasManager::dotsState.size();
    });
    if (!dot || !fits) {
      m_fitting = i;
      log().Error(std::string("DotParentManager: ") + CanvasManager::Name(type) + " snap point " + std::to_string(i) +
                  " (\"" + child.name() + "\") " + (dot ? "lies beyond the grid's cells" : "has no dotMain") +
                  "; it and the " + std::to_string(children - i - 1) + " after it are left out");
      return;
    }
    dot->isEmpty = true;
    dot->manageDots.insert(dot->manageDots.end(), covered.begin(), covered.end());
  }
}

namespace {
// The two-column shapes anchor in columns 0 and 1 only: 0, 1, 3, 4, 6, 7, ...
std::int32_t TwoColumnAnchor(int i) { return 3 * (i / 2) + i % 2; }
}  // namespace

void DotParentManager::T_1_1() {
  Build([](int i) { return std::vector<std::int32_t>{i}; });
}
// Adding 3 moves one row down in the same column.
void DotParentManager::T_2_1() {
  Build([](int i) { return std::vector<std::int32_t>{i, i + 3}; });
}
// Child 3 anchors at 3 * 1 + 1 = 4 and covers 4, 5, 7 and 8. An anchor in column 2 would wrap
// around: from cell 2, b + 1 is cell 3, the first column of the next row.
void DotParentManager::T_2_2() {
  Build([](int i) {
    const std::int32_t b = TwoColumnAnchor(i);
    return std::vector<std::int32_t>{b, b + 1, b + 3, b + 4};
  });
}
// The same anchors with one more row: child 3 covers 4, 5, 7, 8, 10 and 11.
void DotParentManager::T_3_2() {
  Build([](int i) {
    const std::int32_t b = TwoColumnAnchor(i);
    return std::vector<std::int32_t>{b, b + 1, b + 3, b + 4, b + 6, b + 7};
  });
}

// ---------------------------------------------------------------- dotMain

void dotMain::updateDotList(bool newState) {
  for (std::int32_t c : manageDots)
    if (c >= 0 && static_cast<std::size_t>(c) < CanvasManager::dotsState.size())
      CanvasManager::dotsState[static_cast<std::size_t>(c)] = newState;
}

void dotMain::judgeState() {
  // A cell outside the list counts as taken here, whereas updateDotList skips it; this matters
  // when a smaller board has replaced the one the point was built for.
  isEmpty = std::all_of(manageDots.begin(), manageDots.end(), [](std::int32_t c) {
    return c >= 0 && static_cast<std::size_t>(c) < CanvasManager::dotsState.size() &&
           CanvasManager::dotsState[static_cast<std::size_t>(c)];
  });
}

// ---------------------------------------------------------------- widgetMain

void widgetMain::OnMouseDown() {
  dotMain* own = CanvasManager::Point(type, initDot);
  m_pressed = own != nullptr;  // a widget left off the grid stays where it is
  m_dragged = false;
  if (!own) return;
  initPos = transform().position();
  const Vec2 mouse = engine().Service<Input>().mousePosition();
  mouseInitPos = Vec3(mouse, 0);
  // Freeing its own cells lets a widget shift onto a point that overlaps its present one: a T_2_1
  // on cells 0 and 3 can move to 3 and 6. The refresh that follows makes those points report
  // themselves free.
  own->updateDotList(true);
  CanvasManager::updatePreDotState();
}

void widgetMain::OnMouseDrag() {
  if (!m_pressed) return;
  m_dragged = true;
  moveObj();
  judgePos();
}

void widgetMain::moveObj() {
  const Vec3 mouse(engine().Service<Input>().mousePosition(), 0);
  transform().SetPosition(initPos + (mouse - mouseInitPos));
}

void widgetMain::judgePos() {
  // Also the search limit: if no point is nearer than this, buffNum keeps the result of the
  // previous search.
  float best = 100000;
  const auto it = CanvasManager::presetDict.find(type);
  if (it != CanvasManager::presetDict.end())
    for (std::size_t i = 0; i < it->second.size(); ++i)
      if (GameObject* point = it->second[i].get()) {
        const float d = glm::length(point->transform().position() - transform().position());
        if (d < best) {
          best = d;
          buffNum = static_cast<int>(i);
        }
      }
  // Dwell needs two searches in a row with the same result. If curNum is 0 and the nearest point
  // becomes 4, this frame disarms the move and stores 4; the next frame still nearest to 4 starts
  // the timer.
  if (buffNum == curNum) {
    isStart = true;
  } else {
    isStart = false;
    isChange = false;
  }
  curNum = buffNum;
}

void widgetMain::Update() {
  // Time over earlier points of the drag counts too: the timer is reset only at the release.
  if (!isStart) return;
  timer += time().deltaTime;
  if (timer > waitTime) isChange = true;
}

void widgetMain::OnMouseUp() {
  if (!m_pressed) return;
  m_pressed = false;
  // Looked up again instead of being kept from the press, because the static point lists can be
  // rebuilt in between.
  dotMain* own = CanvasManager::Point(type, initDot);
  if (!own) return;  // a board made anew during the drag
  dotMain* target = CanvasManager::Point(type, curNum);
  // An armed move outlives its release; only a press that dragged may make it.
  if (isChange && m_dragged && target && target->isEmpty) {
    // Free first, occupy second, since the two points may share cells: going from 0 and 3 to 3 and
    // 6 in the other order would leave cell 3 marked free under the widget.
    own->updateDotList(true);
    target->updateDotList(false);
    initDot = curNum;
  } else {
    own->updateDotList(false);
  }
  // initDot already names the new point if the move was made, so one line serves both the move and
  // the flight back. The lookup cannot fail, as the index belongs to own or target, both found
  // above.
  aimPos = CanvasManager::Point(type, initDot)->transform().position();
  CanvasManager::updatePreDotState();
  engine().Service<TweenEngine>().Position(transform(), aimPos, 0.5f);
  isStart = false;
  timer = 0;
}

// ---------------------------------------------------------------- WidgetFade

float WidgetFade::Distance() const {
  const Transform& reference = m_StandardTrans->transform();
  return glm::length(reference.position() - reference.InverseTransformPoint(transform().position()));
}

void WidgetFade::Update() {
  const float d = Distance();
  // The comparison applies to 1 - d * ratio as a whole. With ratio 0.001 and Length 600, a
  // distance of 400 gives 0.6 and full alpha, while 480 gives 0.52 and so (600 - 480) / 300 = 0.4.
  // The result is not clamped here.
  m_CanvasGroup->alpha = 1 - d * ratio > 0.55f ? 1.0f : (Length - d) / 300;
}

}  // namespace arhome::widgets
