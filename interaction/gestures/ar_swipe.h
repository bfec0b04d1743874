#pragma once
// A swipe on the controller's touchpad: a short press of the trigger during which
// the thumb moves along one axis of the touchpad. The trigger and the touchpad are
// the dominant hand's.
//
//   frame of the press     what the swipe reads
//   trigger down           the press time and the touch position where it starts
//   trigger held           the touch position (down frame included), kept as the last one
//   trigger up             the press's length and, if shorter than MIN_SWIPE_INTERVAL,
//                          the movement from the down frame's touch to the last held
//                          frame's touch; the touch in the release frame is not read
//
// A swipe is reported when the movement along its dominant axis is longer than
// MIN_SWIPE_DISTANCE; a movement that favours neither axis is none.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace arhome::interaction {

class ARSwipe : public Component {
 public:
  enum class SwipeDirection { Right = 0, Left = 1, Up = 2, Down = 3 };

  static constexpr float MIN_SWIPE_INTERVAL = 0.6f;   // seconds of real time, exclusive
  static constexpr float MIN_SWIPE_DISTANCE = 0.18f;  // touchpad units, exclusive

  // Direction and length of each swipe; nothing subscribes at first.
  Event<void(SwipeDirection, float)> OnSwipe;

  void Update() override;

 private:
  // Real time of the press, on the engine's double clock so that the window holds late in a run.
  double m_TouchDownTime = 0;
  Vec2 m_TouchDownPos{0};
  Vec2 m_TouchPreviousPos{0};
};

// "Right", "Left", "Up", "Down".
const char* ToString(ARSwipe::SwipeDirection direction);

}  // namespace arhome::interaction
