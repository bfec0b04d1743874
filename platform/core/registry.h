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
//   Nothing is allocated per pass, and leaving costs the same however many are listed.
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
    std::size_t m_slot = 0;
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
    membership.m_slot = m_slots.size();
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

  // A member that leaves leaves a hole; the holes are closed once they are half of the
  // list, never during a pass.
  class Pass {
   public:
    explicit Pass(const Registry& r) : m_r(r) { ++m_r.m_passes; }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    ~Pass() {
      if (--m_r.m_passes == 0) m_r.CloseHoles();
    }

   private:
    const Registry& m_r;
  };

  void Remove(Membership& membership) {
    membership.m_registry = nullptr;
    m_slots[membership.m_slot] = {nullptr, nullptr};
    ++m_holes;
    --m_count;
    if (m_passes == 0) CloseHoles();
  }

  void CloseHoles() const {
    if (m_holes * 2 <= m_slots.size()) return;
    std::erase_if(m_slots, [](const Slot& s) { return s.item == nullptr; });
    for (std::size_t i = 0; i < m_slots.size(); ++i) m_slots[i].membership->m_slot = i;
    m_holes = 0;
  }

  // Mutable so that a pass over a const registry (a query) can close holes too.
  mutable std::vector<Slot> m_slots;
  mutable int m_passes = 0;
  mutable std::size_t m_holes = 0;
  std::size_t m_count = 0;
};

}  // namespace arhome
