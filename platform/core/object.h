#pragma once
// Engine objects and the weak handles everything else holds to them.
// A handle reads as none from the moment its target is destroyed (even while the
// engine still holds the object until the end of the frame); dereferencing a none
// handle throws MissingReference, which the engine catches at the boundary of the
// component callback.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace arhome {

class Object;

// Shared between an object and every handle to it; `self` is cleared when the
// object is destroyed.
struct Lifeline {
  Object* self = nullptr;
};

class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Demangled type name without namespaces ("HueController").
std::string ShortTypeName(const std::type_info& t);

class Object {
 public:
  Object() : m_life(std::make_shared<Lifeline>(Lifeline{this})) {}
  Object(const Object&) : Object() {}  // a copy is a new object with its own identity
  Object& operator=(const Object&) = delete;
  virtual ~Object() { m_life->self = nullptr; }

  bool IsAlive() const { return m_life->self != nullptr; }
  const std::shared_ptr<Lifeline>& lifeline() const { return m_life; }

 protected:
  // Called by the engine when the object is destroyed: handles read none from now on.
  void MarkDestroyed() { m_life->self = nullptr; }
  friend class Engine;
  friend class GameObject;

 private:
  std::shared_ptr<Lifeline> m_life;
};

// Weak handle to an engine object. Copyable, comparable with nullptr.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* p) : m_ptr(p) {  // NOLINT(google-explicit-constructor)
    if (p) m_life = static_cast<const Object*>(p)->lifeline();
  }
  Ref(T& p) : Ref(&p) {}  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : m_ptr(o.m_ptr), m_life(o.m_life) {}  // NOLINT(google-explicit-constructor)

  T* get() const { return (m_life && m_life->self) ? m_ptr : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }

  // The target, or a MissingReference naming the expected type.
  T& Deref() const {
    T* p = get();
    if (!p) throw MissingReference("a reference to " + ShortTypeName(typeid(T)) + " is none");
    return *p;
  }

  void reset() {
    m_ptr = nullptr;
    m_life.reset();
  }

  // Same target (or both none).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U>
  friend class Ref;
  T* m_ptr = nullptr;
  std::shared_ptr<Lifeline> m_life;
};

// A required asset setting (picture, clip, material): none raises MissingReference,
// as a none handle does.
template <class T>
T& Required(const std::shared_ptr<T>& p) {
  if (!p) throw MissingReference("a reference to " + ShortTypeName(typeid(T)) + " is none");
  return *p;
}

// Checked downcast of a handle.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace arhome
