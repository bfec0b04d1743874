#pragma once
// The desk clock: hour and minute labels set once when they start, and a ticking
// "HH:mm" clock whose colon blinks every half second. The colon is always in the
// text, white or transparent, so the digits never shift. The time is the device's
// local time (Engine::Now).

#include <string>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"

namespace arhome {
class Text;
}

namespace arhome::widgets {

class Hour : public Component {
 public:
  Ref<Text> textComponent;

  void Start() override;
  // The local hour, 00 to 23.
  std::string GetTimeIn24HourFormat() const;
};

class Minute : public Component {
 public:
  Ref<Text> textComponent;

  void Start() override;
  // Writes the local minute, 00 to 59.
  void ShowCurrentMinute();
};

class SystemTime : public Component {
 public:
  // Starts true; the blink flips it at once, so the colon is white for the first half second.
  bool colonVisible = true;

  void Start() override;
  void Update() override;
  // "<color=#00000000>:</color>" while colonVisible, "<color=#FFFFFFFF>:</color>" otherwise.
  std::string GetBlinkingColonText() const;
  // Flips colonVisible every 0.5 s, for as long as the component is active.
  Routine UpdateBlinkingColon();

 private:
  Ref<Text> m_label;  // the component's own text
};

}  // namespace arhome::widgets
