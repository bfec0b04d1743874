#pragma once
// Multicast callbacks: subscribe returns a token, unsubscribe takes it back.
// Raising calls the subscribers synchronously, in subscription order, over a
// snapshot, so a subscriber may subscribe or unsubscribe while it is called.
// A process-wide static callback is the same type held in a static.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace arhome {

using EventToken = std::uint64_t;

template <class Sig>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
 public:
  using Fn = std::function<R(Args...)>;

  // Subscriptions belong to the event they were made on: a copy (an instantiated
  // component's) starts without any, so it never calls its original's listeners.
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  EventToken Subscribe(Fn fn) {
    EventToken t = ++m_next;
    m_subs.push_back({t, std::make_shared<Fn>(std::move(fn))});
    return t;
  }

  void Unsubscribe(EventToken t) {
    std::erase_if(m_subs, [t](const Sub& s) { return s.token == t; });
  }

  void Clear() { m_subs.clear(); }
  bool HasSubscribers() const { return !m_subs.empty(); }
  std::size_t Count() const { return m_subs.size(); }

  // Calls every subscriber; for a non-void signature returns the last result,
  // or nothing when there are no subscribers.
  auto Invoke(Args... args) const {
    auto snapshot = m_subs;
    if constexpr (std::is_void_v<R>) {
      for (auto& s : snapshot) (*s.fn)(args...);
    } else {
      std::optional<R> last;
      for (auto& s : snapshot) last = (*s.fn)(args...);
      return last;
    }
  }

 private:
  struct Sub {
    EventToken token;
    std::shared_ptr<Fn> fn;
  };
  std::vector<Sub> m_subs;
  EventToken m_next = 0;
};

}  // namespace arhome
