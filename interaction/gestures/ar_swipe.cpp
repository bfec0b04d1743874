/*
 * Watches the trigger once per frame and, on its release, turns the touch movement of a short
 * press into at most one OnSwipe call. The down and held frames only record positions; the release
 * frame does the judging.
 */
#include "interaction/gestures/ar_swipe.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/timing.h"
#include "platform/xr/xr.h"

namespace arhome::interaction {

void ARSwipe::Update() {
  const auto& xr = engine().Service<xr::Runtime>();
  const double now = time().unscaledTime;
  if (xr.GetButtonDown(xr::ControllerButton::TRIGGER)) {
    m_TouchDownTime = now;
    m_TouchDownPos = xr.GetTouch();
  }
  // The start position is thus also the last one until a later held frame replaces it.
  if (xr.GetButton(xr::ControllerButton::TRIGGER)) {
    m_TouchPreviousPos = xr.GetTouch();
    return;
  }
  if (!xr.GetButtonUp(xr::ControllerButton::TRIGGER)) return;
  if (timing::Reached(now - m_TouchDownTime, MIN_SWIPE_INTERVAL) || !OnSwipe.HasSubscribers()) return;

  const Vec2 d = m_TouchPreviousPos - m_TouchDownPos;
  const float ax = std::abs(d.x), ay = std::abs(d.y);
  // Both tests are strict, so a movement of (0.3, -0.2) reports Right with 0.3, while (0.25, 0.25)
  // reports nothing although each axis exceeds the minimum.
  if (ax > MIN_SWIPE_DISTANCE && ax > ay)
    OnSwipe.Invoke(d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left, ax);
  else if (ay > ax && ay > MIN_SWIPE_DISTANCE)
    OnSwipe.Invoke(d.y > 0 ? SwipeDirection::Up : SwipeDirection::Down, ay);
}

const char* ToString(ARSwipe::SwipeDirection direction) {
  switch (direction) {
    case ARSwipe::SwipeDirection::Right:
      return "Right";
    case ARSwipe::SwipeDirection::Left:
      return "Left";
    case ARSwipe::SwipeDirection::Up:
      return "Up";
    case ARSwipe::SwipeDirection::Down:
      return "Down";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "?";
}

}  // namespace arhome::interaction
