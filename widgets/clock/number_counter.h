#pragma once
// A number that counts to each new value in steps, CountFPS steps a second, taking
// about Duration seconds; and the input-field adapter that types a value into it.
//
//   from   to     step (defaults: 30 steps a second, 1 s)   shown
//   0      100    ceil(100 / 30) = 4                         4, 8, ..., 96, 100 (25 steps)
//   100    0      floor(-100 / 30) = -4                      96, 92, ..., 4, 0
//   0      1      1                                          1
//
// The first step shows at once; the last never passes the new value. A new value
// stops the running count and counts from the last value set (not from the number
// on screen). The difference of two values is taken in 64 bits, so values as far
// apart as the int range allows count the right way and end on the new value.

#include <string>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"

namespace arhome {
class Text;
class InputField;
}  // namespace arhome

namespace arhome::widgets {

class NumberCounter : public Component {
 public:
  Ref<::arhome::Text> Text;  // the component's own text, found at creation
  int CountFPS = 30;         // steps a second; greater than 0
  float Duration = 1;        // seconds a count takes; greater than 0
  std::string NumberFormat = "N0";

  void Awake() override;

  int Value() const { return _value; }
  // Counts to `v` and makes it the value.
  void SetValue(int v);
  // Stops the running count and starts one to `newValue`.
  void UpdateText(int newValue);
  Routine CountText(int newValue);

 private:
  int _value = 0;
  RoutineHandle m_count;
};

class NumberCounterUpdater : public Component {
 public:
  Ref<widgets::NumberCounter> NumberCounter;
  Ref<::arhome::InputField> InputField;

  // Sets the counter to the field's text when it is a decimal integer; ignores any
  // other text (the empty text too).
  void SetValue();
};

// A decimal integer as a person types it: optional spaces around, an optional sign,
// digits, within the int range.
bool ParseDecimalInt(std::string_view text, int& out);

}  // namespace arhome::widgets
