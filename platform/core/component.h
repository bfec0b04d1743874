#pragma once
// Components: behaviour attached to a scene object. The engine calls the
// lifecycle steps below; a component overrides the ones it needs (they must be
// public so that the engine can tell which are overridden and call only those).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace arhome {

class GameObject;
class Transform;
class Engine;
class Log;
struct TimeState;
class Collider;
struct Collision;

// Maps objects of a template tree to their copies while instantiating.
class CloneMap {
 public:
  void Add(const Object* from, Object* to) { m_map[from] = to; }
  // Points `r` at the copy of its target when the target was copied.
  template <class T>
  void operator()(Ref<T>& r) const {
    auto it = m_map.find(static_cast<const Object*>(r.get()));
    if (it != m_map.end()) r = Ref<T>(dynamic_cast<T*>(it->second));
  }

 private:
  std::unordered_map<const Object*, Object*> m_map;
};

// Which engine callbacks a component type overrides or implements.
enum CallbackBit : std::uint32_t {
  kCbUpdate = 1u << 0,
  kCbLateUpdate = 1u << 1,
  kCbFixedUpdate = 1u << 2,
  kCbOnGUI = 1u << 3,
  kCbMouse = 1u << 4,
  kCbPointerEnter = 1u << 5,
  kCbPointerExit = 1u << 6,
  kCbPointerDown = 1u << 7,
  kCbPointerUp = 1u << 8,
  kCbPointerClick = 1u << 9,
  kCbContact = 1u << 10,
  kCbPause = 1u << 11,
};

// A component's place in an engine list (per-frame steps, pending starts, the destroy
// queue) that it is not in.
inline constexpr std::uint32_t kNoSlot = UINT32_MAX;

// The engine's per-frame step lists, in this order.
enum StepList : int { kStepUpdate, kStepLateUpdate, kStepFixedUpdate, kStepOnGUI, kStepListCount };

struct StepEntry;
// Calls one per-frame step of the entries from `i` (below `n`) for as long as they
// are of the runner's component type, and returns where it stopped: the components
// of a type that follow one another in a list are called directly, not through the
// vtable (gameobject.h makes one runner per type and list).
using StepRunner = std::size_t (*)(Engine&, std::vector<StepEntry>&, std::size_t i, std::size_t n);

// A component in a per-frame step list, with its type's runner while it runs and
// SkipSteps while it does not; a hole (no component) once it is destroyed. A pass
// reads the entries alone and the components only to call them.
struct StepEntry {
  Component* component;
  StepRunner run;
};
// The runner of entries whose components do not run.
std::size_t SkipSteps(Engine&, std::vector<StepEntry>& v, std::size_t i, std::size_t n);

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), m_enabled(o.m_enabled) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *m_gameObject; }
  Transform& transform() const;
  Engine& engine() const;
  Log& log() const;
  const TimeState& time() const;
  const std::string& name() const;  // the object's name
  const std::string& typeName() const { return *m_typeName; }

  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Timed routines; see routine.h.
  RoutineHandle StartCoroutine(Routine r);
  // An asynchronous job on the main thread: goes on while this object is inactive and
  // ends quietly when this component is destroyed (see routine.h).
  RoutineHandle StartTask(Routine r);
  void StopCoroutine(RoutineHandle h);  // a task's handle too
  void StopAllCoroutines();             // not the tasks
  bool IsRunning(RoutineHandle h) const;
  // Calls `fn` after `seconds` of scaled time (a routine, so it ends with the others).
  RoutineHandle Invoke(std::function<void()> fn, float seconds);

  // Wraps a callback for another object's event so that it does nothing once this
  // component is gone (the event may outlive it).
  template <class F>
  auto WhileAlive(F f) const {
    return [life = lifeline(), f = std::move(f)](auto&&... args) {
      if (life->self) f(std::forward<decltype(args)>(args)...);
    };
  }

  // Lifecycle steps, in the order the engine runs them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app was paused (true) or resumed (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Mouse press, drag and release on this object's collider.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  // Physics contacts (collider pairs that are not triggers) and trigger overlaps.
  virtual void OnCollisionEnter(const Collision& /*c*/) {}
  virtual void OnCollisionExit(const Collision& /*c*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // After Instantiate: repoint references into the template at the copies.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

  std::uint32_t callbacks() const { return m_callbacks; }
  std::uint64_t creationIndex() const { return m_creationIndex; }

 private:
  friend class GameObject;
  friend class Engine;

  // Whether the engine's per-frame steps call it: started, enabled, alive and on an
  // object active in the hierarchy. Kept up to date as any of them changes, here and in
  // its step list entries' runners.
  bool m_runs = false;
  void RefreshRuns();
  void SetRuns(bool runs);
  // Its type's step runners, one per step list.
  const StepRunner* m_stepRunners = nullptr;

  GameObject* m_gameObject = nullptr;
  const std::string* m_typeName = nullptr;
  std::unique_ptr<Component> (*m_cloner)(const Component&) = nullptr;
  std::uint32_t m_callbacks = 0;
  std::uint64_t m_creationIndex = 0;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_enabledCalled = false;  // OnEnable ran and OnDisable did not yet
  bool m_started = false;
  bool m_startQueued = false;
  // Where it is in the engine's lists, so that destroying it costs what it is in.
  std::uint32_t m_listSlots[kStepListCount] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot};
  std::uint32_t m_pendingSlot = kNoSlot;
  std::uint32_t m_queueSlot = kNoSlot;
  // The routines it started, maybe some ended ones too: stopping them looks at these
  // alone (mutable: stopping a const component's routines leaves it as it was).
  mutable std::vector<std::uint64_t> m_routineIds;
  std::size_t m_routineIdsPruneAt = 8;
};

}  // namespace arhome
