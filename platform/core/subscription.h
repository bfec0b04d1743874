#pragma once
// A listener's hold on an event that outlives it (a process-wide static callback):
// the listening component keeps the Subscription as a member, and the listener leaves
// the event when the component goes, with no unsubscribe written by hand.
//
//   class Figure : public Component {
//     void Start() override { m_nod = Subscription(HeadNodDetector::OnHeadNod, WhileAlive([this] { Nod(); })); }
//     Subscription<void()> m_nod;
//   };
//
// Wrap the handler in WhileAlive: an object reads as destroyed from the moment of the
// Destroy call, while its components are freed at the end of the frame, and a raise in
// between must not reach it. A copy (an instantiated component's) holds nothing, so it
// never takes its original's listener off the event. Only for events that outlive the
// holder: the Subscription does not watch the event's own end.

#include <utility>

#include "platform/core/event.h"

namespace arhome {

template <class Sig>
class Subscription {
 public:
  Subscription() = default;
  Subscription(Event<Sig>& event, typename Event<Sig>::Fn fn)
      : m_event(&event), m_token(event.Subscribe(std::move(fn))) {}
  Subscription(const Subscription&) noexcept {}
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& o) noexcept
      : m_event(std::exchange(o.m_event, nullptr)), m_token(std::exchange(o.m_token, 0)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      m_event = std::exchange(o.m_event, nullptr);
      m_token = std::exchange(o.m_token, 0);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  bool active() const { return m_event != nullptr; }
  // Leaves the event now.
  void Reset() {
    if (m_event) m_event->Unsubscribe(m_token);
    m_event = nullptr;
    m_token = 0;
  }

 private:
  Event<Sig>* m_event = nullptr;
  EventToken m_token = 0;
};

}  // namespace arhome
