/*
 * Defines the scene object and the templates that bind a concrete component type to code that does
 * not know it. AddComponent builds the component, derives from T its callback mask, its step
 * runners and its copy function, and hands them to the non-template Attach. Searches go the other
 * way: they walk the owned components, the child transforms or the parent chain and recover T by
 * dynamic_cast. The object holds its own active flag and a cached one that also counts its
 * ancestors.
 */
#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and the
// components they own. Objects are created and destroyed through the Engine.

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handlers.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace arhome {

class Engine;

namespace detail {
// Finds the overrides at compile time. A member pointer has the type of the class that declares
// the method, so &T::Update has the same type as &Component::Update until T, or a base between the
// two, declares its own. A component with just Update and OnMouseUp gets kCbUpdate | kCbMouse.
template <class T>
constexpr std::uint32_t CallbacksOf() {
  std::uint32_t f = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) f |= kCbUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) f |= kCbLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) f |= kCbFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnGUI), decltype(&Component::OnGUI)>) f |= kCbOnGUI;
  // One bit stands for the whole group, so overriding a single mouse method is enough to set it.
  if constexpr (!std::is_same_v<decltype(&T::OnMouseDown), decltype(&Component::OnMouseDown)> ||
                !std::is_same_v<decltype(&T::OnMouseDrag), decltype(&Component::OnMouseDrag)> ||
                !std::is_same_v<decltype(&T::OnMouseUp), decltype(&Component::OnMouseUp)>)
    f |= kCbMouse;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&Component::OnCollisionEnter)> ||
                !std::is_same_v<decltype(&T::OnCollisionExit), decltype(&Component::OnCollisionExit)> ||
                !std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)>)
    f |= kCbContact;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), decltype(&Component::OnApplicationPause)>)
    f |= kCbPause;
  // The pointer events are separate interfaces, not Component methods, so inheritance decides here
  // instead of an override.
  if constexpr (std::is_base_of_v<IPointerEnterHandler, T>) f |= kCbPointerEnter;
  if constexpr (std::is_base_of_v<IPointerExitHandler, T>) f |= kCbPointerExit;
  if constexpr (std::is_base_of_v<IPointerDownHandler, T>) f |= kCbPointerDown;
  if constexpr (std::is_base_of_v<IPointerUpHandler, T>) f |= kCbPointerUp;
  if constexpr (std::is_base_of_v<IPointerClickHandler, T>) f |= kCbPointerClick;
  return f;
}

const std::string& InternTypeName(const std::type_info& t);

// Logs what a per-frame step threw, as the engine's boundary does.
void ReportStepException(Engine& e, Component& c, int list, const std::exception& ex);

// Runs the stretch of neighbouring entries that share this runner and returns the index of the
// first entry it did not handle. With entries A, A, B and n = 3, the runner for A started at 0
// returns 2, where B's runner can take over. Entries appended at or beyond n are not reached in
// this call.
template <class T, int List>
std::size_t RunSteps(Engine& e, std::vector<StepEntry>& v, std::size_t i, std::size_t n) {
  // Indexed afresh each time round: a step may add components, and so entries.
  for (; i < n && v[i].run == &RunSteps<T, List>; ++i) {
    T& c = static_cast<T&>(*v[i].component);  // exactly a T: made by AddComponent<T> or a copy of one
    try {
      // The qualified call skips virtual dispatch, which is correct only because the object's
      // dynamic type is exactly T. List is a template argument, so the choice of method costs
      // nothing in the loop.
      if constexpr (List == kStepUpdate)
        c.T::Update();
      else if constexpr (List == kStepLateUpdate)
        c.T::LateUpdate();
      else if constexpr (List == kStepFixedUpdate)
        c.T::FixedUpdate();
      else
        c.T::OnGUI();
    } catch (const std::exception& ex) {
      // The try block sits inside the loop, so a component that throws a std::exception loses only
      // its own step and the next entry still runs.
      ReportStepException(e, c, List, ex);
    }
  }
  return i;
}

// One table per component type, with static storage, so the bare pointer that Attach stores stays
// valid. The order of the entries must match the kStep constants that number the lists.
template <class T>
inline constexpr StepRunner kStepRunners[kStepListCount] = {&RunSteps<T, kStepUpdate>, &RunSteps<T, kStepLateUpdate>,
                                                            &RunSteps<T, kStepFixedUpdate>, &RunSteps<T, kStepOnGUI>};
}  // namespace detail

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& name() const { return m_name; }
  void SetName(std::string n) { m_name = std::move(n); }
  const std::string& tag() const { return m_tag; }
  void SetTag(std::string t) { m_tag = std::move(t); }
  bool CompareTag(std::string_view t) const { return m_tag == t; }
  int layer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  Engine& engine() const { return *m_engine; }
  // A template object (prefab): never part of a scene, its components never run.
  bool isTemplate() const { return m_isTemplate; }
  int sceneId() const { return m_sceneId; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  // Returns the first match in order of attachment. T may be a base class or a handler interface,
  // since dynamic_cast tests the real type. Components marked destroyed but still in the vector
  // are skipped.
  template <class T>
  T* GetComponent() const {
    for (auto& c : m_components)
      if (c->IsAlive())
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
      if (c->IsAlive())
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  // Depth first, this object first; inactive objects only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object makes everything below it inactive too, so the whole subtree can be left
    // out here.
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (Transform* ch : m_transform.children())
      if (auto* p = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then up the parent chain.
  template <class T>
  T* GetComponentInParent() const {
    // Activity plays no part in this search: inactive objects on the way up are looked at as well.
    for (const Transform* t = &m_transform; t; t = t->parent())
      if (auto* p = t->gameObject().GetComponent<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    // Adding this object's matches before descending gives the same depth-first order as the
    // single search.
    for (auto* p : GetComponents<T>()) out.push_back(p);
    for (Transform* ch : m_transform.children()) ch->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  // The part of AddComponent that does not depend on T, kept out of the template. It takes over
  // ownership and fills in the component's links before the engine is told of it.
  Component& Attach(std::unique_ptr<Component> c, std::uint32_t callbacks, const StepRunner* runners,
                    const std::type_info& type, std::unique_ptr<Component> (*cloner)(const Component&));
  // Recomputes active-in-hierarchy below (and including) this object after a change.
  void RefreshActive();

  Engine* m_engine;
  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  // Cache of m_activeSelf combined with the parent's cached value. RefreshActive has to run after
  // either of them changes, or the searches above cut off the wrong subtrees.
  bool m_activeInHierarchy = true;
  bool m_isTemplate = false;
  bool m_destroyQueued = false;
  int m_sceneId = 0;
  std::size_t m_slot = 0;  // in the engine's object list
  std::uint32_t m_queueSlot = kNoSlot;
  // Declared before the components, so it is destroyed after them and still exists while their
  // destructors run.
  Transform m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  // Stays null for a type that cannot be copied, so code that clones has to test it first.
  std::unique_ptr<Component> (*cloner)(const Component&) = nullptr;
  if constexpr (std::is_copy_constructible_v<T>)
    cloner = [](const Component& src) -> std::unique_ptr<Component> {
      // The cast holds because this function is stored only with a component created as exactly T.
      return std::make_unique<T>(static_cast<const T&>(src));
    };
  return static_cast<T&>(Attach(std::move(c), detail::CallbacksOf<T>(), detail::kStepRunners<T>, typeid(T), cloner));
}

template <class T>
T* Component::GetComponent() const {
  // Defined here rather than with Component, because the body needs the complete GameObject.
  return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return m_gameObject->GetComponentInParent<T>();
}

}  // namespace arhome
