#pragma once
// The headless engine: owns the scene objects, runs the frame loop, the timed
// routines, scenes, resources, the log and the services (physics, tweens, the
// glasses runtime, HTTP) that plug into fixed phases of the frame.
//
// One frame, Engine::Step(dt):
//   1. time, FrameBegin hooks                 2. start steps
//   3. fixed steps (FixedUpdate, then FixedStep hooks)
//   4. Input hooks     5. Update               6. BeforeRoutines hooks, routines, delayed destroys
//   7. Tweens hooks    8. LateUpdate           9. BeforeGui hooks, OnGUI
//   10. end-of-frame routines                 11. deferred destroys, then a pending scene load,
//                                                 FrameEnd hooks
//
// The services' hooks, in the order they run (FrameHook below); a service fills its
// slot when it is created, and the order never depends on which was asked for first:
//
//   phase           hook              service: what it does
//   FrameBegin      MediaClock        MediaService: playing audio sources and video players
//                                     advance by the unscaled dt, before any component code
//                   KeyboardAndMouse  Input: keys and mouse buttons latch
//                   GlassesRuntime    xr::Runtime: buttons, touchpad, poses, hands, pictures
//                                     and applies latch; queued anchor events are raised
//   FixedStep       Physics           Physics: integration, then contact begin and end
//   Input           PointerInput      xr::Runtime: click listeners, then the pointer input module
//   BeforeRoutines  HttpPump          HttpClient: finished transfers complete their requests
//   Tweens          Tweens            TweenEngine: every live tween advances
//   BeforeGui       UiRebuild         UiRegistry: the layout pass, then the mesh rebuilds

#include <cstdint>
#include <ctime>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"

namespace arhome {

struct TimeState {
  std::int64_t frameCount = 0;
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // real seconds since start
  double fixedTime = 0;
  float deltaTime = 0;  // scaled
  float unscaledDeltaTime = 0;
  // The same frame times before they are rounded to float, for what sums them.
  double deltaTimeAsDouble = 0;
  double unscaledDeltaTimeAsDouble = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  bool inFixedStep = false;
};

enum class Phase { FrameBegin, FixedStep, Input, BeforeRoutines, Tweens, BeforeGui, FrameEnd, kCount };

// The services' hook slots, in running order (the table above).
enum class FrameHook {
  MediaClock,
  KeyboardAndMouse,
  GlassesRuntime,
  Physics,
  PointerInput,
  HttpPump,
  Tweens,
  UiRebuild,
  kCount
};
// The phase of each slot.
inline constexpr Phase kFrameHookPhase[] = {
    Phase::FrameBegin,      // MediaClock
    Phase::FrameBegin,      // KeyboardAndMouse
    Phase::FrameBegin,      // GlassesRuntime
    Phase::FixedStep,       // Physics
    Phase::Input,           // PointerInput
    Phase::BeforeRoutines,  // HttpPump
    Phase::Tweens,          // Tweens
    Phase::BeforeGui,       // UiRebuild
};
static_assert(std::size(kFrameHookPhase) == static_cast<std::size_t>(FrameHook::kCount));

// Something the engine owns for its whole life and that plugs into the frame.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return buildIndex >= 0; }
};

// Device local date and time (injectable).
struct LocalDateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 6;  // 0 Sunday
};

class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // Distinct for every engine the process creates (addresses may be reused).
  std::uint64_t instanceId() const { return m_instanceId; }

  // Runs one frame of `dt` seconds of real time.
  void Step(double dt);
  bool inFrame() const { return m_inFrame; }

  const TimeState& time() const { return m_time; }
  void SetTimeScale(float s) { m_time.timeScale = s; }
  void SetFixedDeltaTime(float s) { m_time.fixedDeltaTime = s; }
  LocalDateTime Now() const;
  void SetClock(std::function<LocalDateTime()> clock) { m_clock = std::move(clock); }

  Log& log() { return m_log; }
  Random& random() { return m_random; }
  Resources& resources() { return m_resources; }

  // Objects. A new object lives in the active scene (or is a template).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& CreateTemplate(std::string name);
  // Copies a tree; the copy's root is named "<name>(Clone)".
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject& Instantiate(const GameObject& original, Vec3 position, const Quat& rotation, Transform* parent = nullptr);
  // Deferred to the end of the frame; reads as none at once. With a delay, after
  // that many seconds of scaled time. Between frames it happens at once, unless a
  // component step that the engine runs asked for it: then it waits for the end of
  // the next frame, so that neither the engine's loops nor the code that made the
  // engine run that step walk over freed objects.
  void Destroy(GameObject& obj, float delay = 0);
  void Destroy(Component& c);
  void Destroy(const Ref<GameObject>& obj, float delay = 0) {
    if (auto* p = obj.get()) Destroy(*p, delay);
  }

  // Active objects only, as the engine's finders do.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // By name, or by a path of names from a root object ("Canvas/Panel").
  GameObject* Find(std::string_view nameOrPath) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : m_objects)
      if (o && o->IsAlive() && !o->m_isTemplate && (includeInactive || o->activeInHierarchy()))
        if (auto* p = o->GetComponent<T>()) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : m_objects)
      if (o && o->IsAlive() && !o->m_isTemplate && (includeInactive || o->activeInHierarchy()))
        for (auto* p : o->GetComponents<T>()) out.push_back(p);
    return out;
  }
  std::vector<GameObject*> RootObjects() const;
  std::size_t objectCount() const;

  // Scenes, registered in build order; a load requested during a frame happens at its end,
  // one requested outside a frame happens at once.
  int RegisterScene(std::string name, std::function<void(Engine&)> build);
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  SceneInfo ActiveScene() const { return m_activeScene; }
  int sceneCount() const { return static_cast<int>(m_sceneDefs.size()); }
  Event<void(const SceneInfo&)> sceneUnloaded;
  Event<void(const SceneInfo&)> sceneLoaded;

  // Services: created on first use, destroyed after every object.
  template <class T>
  T& Service() {
    auto key = std::type_index(typeid(T));
    auto it = m_serviceIndex.find(key);
    if (it != m_serviceIndex.end()) return static_cast<T&>(*m_services[it->second]);
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    m_serviceIndex.emplace(key, m_services.size());
    m_services.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* FindService() const {
    auto it = m_serviceIndex.find(std::type_index(typeid(T)));
    return it == m_serviceIndex.end() ? nullptr : static_cast<T*>(m_services[it->second].get());
  }
  // A service's hook: `fn` runs in the slot's phase at the slot's place (the table above).
  void SetHook(FrameHook slot, std::function<void()> fn) { m_serviceHooks[static_cast<int>(slot)] = std::move(fn); }
  // The service that defers transform writes (transform.h); one at a time, none to unset.
  void SetDeferredTransformWriter(DeferredTransformWriter* writer) { m_deferredWriter = writer; }
  // An observer's hook (a test, the simulator): runs after the services' hooks of its
  // phase, in the order added.
  void AddHook(Phase phase, std::function<void()> fn) { m_hooks[static_cast<int>(phase)].push_back(std::move(fn)); }

  // Runs a component callback at the boundary: a MissingReference or any other
  // exception is logged with the component's type and object name, and the frame goes on.
  template <class F>
  void Guard(Component& c, const char* step, F&& f) {
    InCallback scope(*this);
    try {
      f();
    } catch (const std::exception& e) {
      ReportException(c, step, e);
    }
  }
  void ReportException(Component& c, const char* step, const std::exception& e);

  // Routines (Component::StartCoroutine is the usual entry).
  RoutineHandle StartRoutine(Component& owner, Routine r);
  // A routine that goes on while the owner's object is inactive (it may start there
  // too) and ends, without a word, when the owner is destroyed (Component::StartTask).
  RoutineHandle StartTask(Component& owner, Routine r);
  void StopRoutine(RoutineHandle h);
  // The owner's routines; its tasks too only with `tasksToo` (its destruction).
  void StopRoutines(const Component& owner, bool tasksToo = false);
  bool IsRunning(RoutineHandle h) const;
  std::size_t routineCount() const;

  // Sends OnApplicationPause to every active component that handles it.
  void SetApplicationPaused(bool paused);

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend struct WaitForSeconds;
  friend struct WaitForSecondsRealtime;
  friend struct WaitUntil;
  friend struct WaitForRoutine;
  friend class Routine;

  struct SceneDef {
    std::string name;
    std::function<void(Engine&)> build;
  };
  // Marks a component step (or a routine's segment) that the engine is running.
  class InCallback {
   public:
    explicit InCallback(Engine& e) : m_e(e) { ++m_e.m_callbackDepth; }
    ~InCallback() { --m_e.m_callbackDepth; }
    InCallback(const InCallback&) = delete;
    InCallback& operator=(const InCallback&) = delete;

   private:
    Engine& m_e;
  };
  struct DelayedDestroy {
    Ref<GameObject> obj;
    double at;  // the clock value that ends the delay
  };

  // Lifecycle plumbing.
  void OnComponentAttached(Component& c);
  void ActivateComponents(const std::vector<Component*>& comps);  // Awake all, then OnEnable all
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void OnObjectActiveChanged(const std::vector<GameObject*>& changed, bool nowActive);
  void QueueStart(Component& c);
  void DoLoadScene(int index);
  template <class F>
  void Build(F&& build);
  void DestroyNow(GameObject& o);
  void DestroyAll(bool templatesToo);
  void DestroyQueued();
  // Takes a destroyed component out of the engine's lists, in what it costs to find it there.
  void Unlist(Component& c);
  void UnlistObject(GameObject& o);
  void CompactLists();
  RoutineHandle Launch(Component& owner, Routine r, bool task);
  void CloneTree(const GameObject& src, Transform* parent, CloneMap& map, std::vector<GameObject*>& made);

  void RunHooks(Phase p);
  void RunStarts();
  void RunFixed();
  // One per-frame step of every component in the list that runs.
  void RunSteps(int list);
  void ResumeRoutines(bool endOfFrame);
  // Whether a routine in the routine phase resumes now (at its turn, as its wait says).
  bool ReadyAtItsTurn(RoutineRecord& r);
  void Resume(RoutineRecord& r);
  // Within a frame, which is a callback boundary already.
  void ResumeInFrame(Routine::Handle h);
  // A routine that finished, failed or was stopped as it ran.
  void Ended(RoutineRecord& r);
  RoutineRecord* FindRecord(std::uint64_t id) const;
  // A routine that waits for time to pass leaves the walk until its time is up.
  void Sleep(RoutineRecord& r);
  // Destroys the frame of a routine that ended or was stopped, and clears its entry
  // in the walk.
  void MarkDone(RoutineRecord& r);
  // Merges the sleepers whose time is up into the walk; whether there were any.
  bool CollectDue(std::int64_t frame);
  void SweepRoutines();

  std::uint64_t m_instanceId;
  TimeState m_time;
  double m_fixedAccumulator = 0;
  double m_lastFixedBase = 0;
  bool m_inFrame = false;
  int m_callbackDepth = 0;
  bool m_building = false;
  std::function<LocalDateTime()> m_clock;
  Log m_log;
  Random m_random;
  Resources m_resources;

  std::vector<std::unique_ptr<GameObject>> m_objects;  // with holes where objects were destroyed
  std::size_t m_objectHoles = 0;
  bool m_holdSlots = false;  // a walk over the lists is on: holes stay where they are
  // Bumped by every reparenting: a walk over the objects that relies on what it saw
  // being roots starts over.
  std::uint64_t m_hierarchyVersion = 0;
  std::vector<Component*> m_pendingStart;  // with holes
  std::vector<Component*> m_buildingComponents;
  std::uint64_t m_nextCreation = 0;
  std::vector<GameObject*> m_destroyQueue;          // with holes
  std::vector<Component*> m_componentDestroyQueue;  // with holes
  std::vector<DelayedDestroy> m_delayedDestroys;

  std::vector<SceneDef> m_sceneDefs;
  SceneInfo m_activeScene;
  int m_sceneId = 0;
  std::optional<int> m_pendingScene;

  // Routines, in the order they started (their ids rise). Only those awake take part in
  // the routine phase's walk; those waiting for time sleep in a heap by their due time
  // (one for scaled, one for real time) and join the walk in the frame it is up.
  struct Sleeper {
    double until;
    std::uint64_t id;
  };
  // The walk goes straight to the coroutine; an ended routine's entry is cleared as
  // it ends, since its frame is gone.
  struct Awake {
    Routine::Handle h;  // null once ended
    std::uint64_t id;
  };
  std::vector<std::unique_ptr<RoutineRecord>> m_routines;
  std::vector<Awake> m_awake;          // in start order; maybe some asleep or ended
  std::vector<Sleeper> m_sleepers[2];  // heaps, the earliest first; maybe some ended
  std::vector<Sleeper> m_notYet;       // due, but asleep since this frame
  std::vector<Awake> m_due;            // this frame's sleepers whose time is up
  std::size_t m_endedRoutines = 0;     // not yet swept
  std::size_t m_staleSleepers = 0;     // ended while asleep
  bool m_awakeChanged = false;         // one of m_awake fell asleep or ended
  std::uint64_t m_nextRoutine = 0;
  RoutineClock m_routineClock;
  std::vector<StepEntry> m_lists[kStepListCount];  // in creation order, with holes
  std::size_t m_listHoles[kStepListCount] = {};

  std::vector<std::unique_ptr<EngineService>> m_services;
  std::unordered_map<std::type_index, std::size_t> m_serviceIndex;
  std::function<void()> m_serviceHooks[static_cast<int>(FrameHook::kCount)];
  DeferredTransformWriter* m_deferredWriter = nullptr;
  std::vector<std::function<void()>> m_hooks[static_cast<int>(Phase::kCount)];
};

}  // namespace arhome
