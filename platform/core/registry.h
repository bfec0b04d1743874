#pragma once
// The one way a service keeps the components it serves (colliders and bodies,
// audio sources and video players, graphics and layout groups, pointer raycasters):
//
// - A component is listed while it is enabled on an active object: it joins in its
//   OnEnable and leaves in its OnDisable. Its Membership is a member of the component,
//   so a component that goes without a disable step leaves all the same, and a copy
//   of a listed component starts unlisted (it joins on its own enable step).
// - Members stay in the order they joined.
// - ForEach is safe while a callback makes members join or leave: a member that
//   leaves before its turn is skipped, one that joins waits for the next pass.
//   Nothing is allocated per pass.
//
//   class Collider : public Component {
//     void OnEnable() override { engine().Service<Physics>().colliders().Join(*this, m_listed); }
//     void OnDisable() override { m_listed.Leave(); }
//     Registry<Collider>::Membership m_listed;
//   };

#include <algorithm>
#include <cstddef>
#include <vector>

namespace arhome {

template <class T>
class Registry {
 public:
  // A component's place in one registry; leaves it when the component is destroyed.
  class Membership {
   public:
    Membership() = default;
    Membership(const Membership&) noexcept {}
    Membership& operator=(const Membership&) = delete;
    ~Membership() { Leave(); }

    bool listed() const { return m_registry != nullptr; }
    void Leave() {
      if (m_registry) m_registry->Remove(*this);
    }

   private:
    friend class Registry;
    Registry* m_registry = nullptr;
  };

  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  ~Registry() {
    for (Slot& s : m_slots)
      if (s.membership) s.membership->m_registry = nullptr;
  }

  // Lists `item` last; nothing when its membership is listed already.
  void Join(T& item, Membership& membership) {
    if (membership.m_registry) return;
    membership.m_registry = this;
    m_slots.push_back({&item, &membership});
    ++m_count;
  }

  std::size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }

  // Calls f(T&) on each member, in joining order.
  template <class F>
  void ForEach(F&& f) const {
    Pass pass(*this);
    for (std::size_t i = 0, n = m_slots.size(); i < n; ++i)
      if (T* item = m_slots[i].item) f(*item);
  }

  // The members now, in joining order.
  std::vector<T*> Members() const {
    std::vector<T*> out;
    out.reserve(m_count);
    ForEach([&out](T& item) { out.push_back(&item); });
    return out;
  }

 private:
  struct Slot {
    T* item;
    Membership* membership;
  };

  // Holes left by members that left during a pass are closed when the outermost pass ends.
  class Pass {
   public:
    explicit Pass(const Registry& r) : m_r(r) { ++m_r.m_passes; }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    ~Pass() {
      if (--m_r.m_passes == 0 && m_r.m_holes > 0) {
        std::erase_if(m_r.m_slots, [](const Slot& s) { return s.item == nullptr; });
        m_r.m_holes = 0;
      }
    }

   private:
    const Registry& m_r;
  };

  void Remove(Membership& membership) {
    auto it = std::find_if(m_slots.begin(), m_slots.end(), [&](const Slot& s) { return s.membership == &membership; });
    membership.m_registry = nullptr;
    if (it == m_slots.end()) return;
    --m_count;
    if (m_passes > 0) {
      *it = {nullptr, nullptr};
      ++m_holes;
    } else {
      m_slots.erase(it);
    }
  }

  // Mutable so that a pass over a const registry (a query) can close holes too.
  mutable std::vector<Slot> m_slots;
  mutable int m_passes = 0;
  mutable std::size_t m_holes = 0;
  std::size_t m_count = 0;
};

}  // namespace arhome
