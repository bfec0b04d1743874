/*
 * Steps scene objects through arrangements, one step per trigger press. GetTouchDown switches only
 * some objects at moods 1 to 3 and so builds on the steps before, while GetTouchDown1 hides its
 * whole list and shows one object.
 */
#include "widgets/gadgets/get_touch_down.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/xr/runtime.h"

namespace arhome::widgets {

namespace {

bool TriggerPressed(const Component& c) {
  return c.engine().Service<xr::Runtime>().GetButtonDown(xr::ControllerButton::TRIGGER);
}

// The next value of a counter that runs 0..last and then starts again.
int Next(int mood, int last) { return mood >= last ? 0 : mood + 1; }

}  // namespace

// ---------------------------------------------------------------- GetTouchDown

void GetTouchDown::Update() {
  if (!TriggerPressed(*this)) return;
  // Advances before arranging: from the default 0 the first press applies arrangement 1, so the
  // scene itself has to start out as arrangement 0.
  Mood = Next(Mood, 3);
  Arrange();
}

void GetTouchDown::Arrange() {
  switch (Mood) {
    case 0:
      GO00->SetActive(true);
      for (const Ref<GameObject>* g : {&GO01, &GO02, &GO03, &GO04, &GO05, &GO06}) (*g)->SetActive(false);
      break;
    case 1:
      GO00->SetActive(false);
      GO01->SetActive(true);
      GO02->SetActive(true);
      break;
    case 2:
      // `GO01` and `GO02` stay on from mood 1.
      GO04->SetActive(true);
      break;
    case 3:
      GO02->SetActive(false);
      GO03->SetActive(true);
      GO04->SetActive(false);
      GO05->SetActive(true);
      GO06->SetActive(true);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- GetTouchDown1

void GetTouchDown1::Update() {
  if (!TriggerPressed(*this)) return;
  for (const Ref<GameObject>& g : gameObjectArray) g->SetActive(false);
  Mood = Next(Mood, 5);
  // The negative test comes before the cast, which would turn -1 into a huge index. With four
  // objects, moods 4 and 5 throw, and the next press shows object 0.
  if (Mood < 0 || static_cast<std::size_t>(Mood) >= gameObjectArray.size())
    throw MissingReference("gameObjectArray has no object " + std::to_string(Mood) + " (it holds " +
                           std::to_string(gameObjectArray.size()) + ")");
  gameObjectArray[static_cast<std::size_t>(Mood)]->SetActive(true);
}

}  // namespace arhome::widgets
