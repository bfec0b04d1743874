#pragma once
// Arrangements of scene objects stepped through by trigger presses.
//
// GetTouchDown: each press moves `Mood` on through 0..3 (after 3 back to 0) and
// switches `GO00` … `GO06` by the new value (on = active, off = inactive, blank =
// left as it is):
//
//   Mood  GO00 GO01 GO02 GO03 GO04 GO05 GO06
//   0     on   off  off  off  off  off  off
//   1     off  on   on
//   2                         on
//   3               off  on   off  on   on
//
// A negative `Mood` from the scene counts up without switching until it reaches 0.
//
// GetTouchDown1: each press hides every object of `gameObjectArray`, moves `Mood` on
// through 0..5 (after 5 back to 0) and shows the object at `Mood`. An index the list
// does not hold is reported as a missing reference instead of being read.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome::widgets {

class GetTouchDown : public Component {
 public:
  int Mood = 0;
  Ref<GameObject> GO00, GO01, GO02, GO03, GO04, GO05, GO06;

  void Update() override;

 private:
  void Arrange();
};

class GetTouchDown1 : public Component {
 public:
  int Mood = 0;
  std::vector<Ref<GameObject>> gameObjectArray;  // six or more

  void Update() override;
};

}  // namespace arhome::widgets
