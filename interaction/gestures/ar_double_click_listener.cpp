/*
 * Subscribes to one button's clicks on construction and runs the owner's callback when two of them
 * pair up in time. OnButtonClick holds the pairing state, and Destroy ends the subscription.
 */
#include "interaction/gestures/ar_double_click_listener.h"

#include <utility>

#include "platform/core/timing.h"
#include "platform/xr/xr.h"

namespace arhome::interaction {

ARDoubleClickListener::ARDoubleClickListener(Engine& engine, xr::ControllerHand controllerHandEnum,
                                             xr::ControllerButton controllerButton, float doubleClickInterval,
                                             std::function<void()> callback)
    : m_engine(engine),
      m_HandEnum(controllerHandEnum),
      m_ControllerButton(controllerButton),
      m_DoubleClickInterval(doubleClickInterval > MIN_DOUBLE_CLICK_INTERVAL ? doubleClickInterval
                                                                            : MIN_DOUBLE_CLICK_INTERVAL),
      m_DoubleClickCallback(std::move(callback)) {
  // The registered lambda holds this object's address, so Destroy must remove it before the object
  // goes away. Subscribing comes last, once every member is set.
  m_token = engine.Service<xr::Runtime>().AddClickListener(m_HandEnum, m_ControllerButton, [this] { OnButtonClick(); });
}

ARDoubleClickListener::~ARDoubleClickListener() { Destroy(); }

void ARDoubleClickListener::OnButtonClick() {
  const double now = m_engine.time().unscaledTime;
  if (m_ClickCount == 0) {
    m_ClickCount = 1;
    m_LastClickTime = now;
    return;
  }
  // The gap must be shorter than the interval: one of exactly the interval, summed
  // from frame times, is not.
  const bool inTime = !timing::Reached(now - m_LastClickTime, m_DoubleClickInterval);
  // The pair is closed before the callback runs, because no member may be touched after it. With
  // an interval of 0.3, clicks at 1.0, 1.5 and 1.6 call nothing: 1.5 ends the first pair and 1.6
  // opens another.
  m_ClickCount = 0;
  m_LastClickTime = 0;
  if (!inTime || !m_DoubleClickCallback) return;
  // A copy: the callback may destroy this listener.
  auto callback = m_DoubleClickCallback;
  callback();
}

void ARDoubleClickListener::Destroy() {
  if (m_token != 0)
    m_engine.Service<xr::Runtime>().RemoveClickListener(m_HandEnum, m_ControllerButton, std::exchange(m_token, 0));
  m_DoubleClickCallback = nullptr;
}

}  // namespace arhome::interaction
