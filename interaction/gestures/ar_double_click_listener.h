#pragma once
// Two clicks of one button of one controller hand, the second within an interval
// of the first, make one double click. The runtime decides what a click is; this
// counts them in pairs:
//
//   click    waiting for    gap to the first click       result
//   first    first          -                            remembered; now waiting for the second
//   second   second         shorter than the interval    the callback; waiting for a first again
//   second   second         the interval or longer       nothing; waiting for a first again (the
//                                                        late click does not start a new pair)
//
// A plain object, not a component: its owner creates it and calls Destroy() when it
// no longer wants double clicks (the destructor does too). It must not outlive the
// engine whose runtime it listens to.

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/xr/types.h"

namespace arhome::interaction {

class ARDoubleClickListener {
 public:
  // The shortest interval a listener takes, in seconds.
  static constexpr float MIN_DOUBLE_CLICK_INTERVAL = 0.1f;

  ARDoubleClickListener(Engine& engine, xr::ControllerHand controllerHandEnum, xr::ControllerButton controllerButton,
                        float doubleClickInterval, std::function<void()> callback);
  ARDoubleClickListener(const ARDoubleClickListener&) = delete;
  ARDoubleClickListener& operator=(const ARDoubleClickListener&) = delete;
  ~ARDoubleClickListener();

  // Called by the runtime on each click of the hand's button.
  void OnButtonClick();
  // Stops listening for good; the callback is dropped.
  void Destroy();

  float doubleClickInterval() const { return m_DoubleClickInterval; }

 private:
  Engine& m_engine;
  xr::ControllerHand m_HandEnum;
  xr::ControllerButton m_ControllerButton;
  float m_DoubleClickInterval;
  std::function<void()> m_DoubleClickCallback;
  int m_ClickCount = 0;  // 0: waiting for a first click, 1: for the second
  // Real time of the first click, on the engine's double clock.
  double m_LastClickTime = 0;
  EventToken m_token = 0;  // 0 once destroyed
};

}  // namespace arhome::interaction
