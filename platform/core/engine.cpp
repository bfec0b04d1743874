/*
 * Runs a world of scene objects frame by frame: each frame calls the component steps, resumes the
 * routines, frees what was destroyed and at last switches scenes, in a fixed order. Components and
 * objects remember their index in the engine's lists, so taking one out blanks its entry, and
 * compaction later closes the holes and rewrites the indexes. A destroy asked for inside a frame
 * or callback marks its target at once but frees it later, so code further up the stack keeps
 * valid pointers. Routine records stand in order of rising id, which is start order, and the
 * lookups and merges depend on that.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/core/timing.h"

namespace arhome {

namespace {
// Indexed by StepList, as is kStepNames below, so both must follow the order of that enum.
constexpr std::uint32_t kListBits[kStepListCount] = {kCbUpdate, kCbLateUpdate, kCbFixedUpdate, kCbOnGUI};
constexpr const char* kStepNames[kStepListCount] = {"Update", "LateUpdate", "FixedUpdate", "OnGUI"};
// The fixed step tolerates the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-9;
// With a fixed step of 0.02 s, 50 steps cover one second of scaled time; RunFixed drops what lies
// beyond.
constexpr int kMaxFixedStepsPerFrame = 50;

// The increment comes before the return, so the first id is 1 and 0 is not given out until the
// counter wraps. It is atomic so that engines made on different threads get different ids.
std::uint64_t NextInstanceId() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}
}  // namespace

// The log gets the addresses of the frame count and the time, not their values, so m_time must
// stay in place for as long as the log reads them.
Engine::Engine() : m_instanceId(NextInstanceId()) { m_log.SetClock(&m_time.frameCount, &m_time.time); }

Engine::~Engine() {
  // Objects first (their disable and destroy steps may still use services), then
  // what is left of the routines, then the services.
  DestroyAll(false);
  // Then the templates, each tree from the root of the first object left.
  m_holdSlots = true;
  // The size is read anew each round, so objects that a destroy step creates are reached too. The
  // slot may belong to a child, so the loop climbs to the root and goes on until this slot is
  // empty; m_holdSlots keeps the indexes from shifting meanwhile.
  for (std::size_t i = 0; i < m_objects.size(); ++i)
    while (m_objects[i]) DestroyNow(m_objects[i]->m_transform.root().gameObject());
  // Records of ended routines have an empty handle already. The frames go before the records
  // because each promise points to its record.
  for (auto& r : m_routines)
    if (r->h) r->h.destroy();
  m_awake.clear();
  m_routines.clear();
  m_objects.clear();
  while (!m_services.empty()) m_services.pop_back();
}

// A clock set on the engine replaces the system's local time altogether.
LocalDateTime Engine::Now() const {
  if (m_clock) return m_clock();
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes 2024
  // and 1. The weekday stays as it is, with 0 for Sunday.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,           tm.tm_hour,
          tm.tm_min,         tm.tm_sec,     static_cast<int>(ms), tm.tm_wday};
}

// ---------------------------------------------------------------- the frame

void Engine::Step(double dt) {
  // A Step called from inside a frame does nothing; frames do not nest.
  if (m_inFrame) return;
  m_inFrame = true;
  m_time.frameCount += 1;
  // Waits compare this frame number with the one they began in, so it has to move before any
  // routine can run.
  m_routineClock.frame = m_time.frameCount;
  // With dt 0.02 and a timeScale of 0.5, time moves by 0.01 and unscaledTime by 0.02. At scale 0
  // the frame still runs its Update steps, but scaled waits and fixed steps stand still.
  const double scaled = dt * static_cast<double>(m_time.timeScale);
  m_time.unscaledDeltaTime = static_cast<float>(dt);
  m_time.unscaledDeltaTimeAsDouble = dt;
  m_time.unscaledTime += dt;
  m_time.deltaTime = static_cast<float>(scaled);
  m_time.deltaTimeAsDouble = scaled;
  m_time.time += scaled;

  RunHooks(Phase::FrameBegin);
  // Starts come before the fixed and update steps, so a component has had Start before its first
  // step. One enabled later in this frame waits for the next frame's starts.
  RunStarts();
  RunFixed();
  RunHooks(Phase::Input);
  RunSteps(kStepUpdate);
  RunHooks(Phase::BeforeRoutines);
  ResumeRoutines(false);
  // An erased entry pulls the next one into its place, so the index moves only past entries that
  // are kept. The reference is copied out before the erase, and an object that went earlier yields
  // null. Destroy only queues here, as the frame is still on, so no destroy step runs inside this
  // loop.
  for (std::size_t i = 0; i < m_delayedDestroys.size();) {
    if (m_time.time >= m_delayedDestroys[i].at) {
      Ref<GameObject> o = m_delayedDestroys[i].obj;
      m_delayedDestroys.erase(m_delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
      if (auto* p = o.get()) Destroy(*p);
    } else {
      ++i;
    }
  }
  RunHooks(Phase::Tweens);
  RunSteps(kStepLateUpdate);
  RunHooks(Phase::BeforeGui);
  RunSteps(kStepOnGUI);
  // The flag lets a wait that begins during this phase be told from one that began earlier in the
  // frame; only the earlier one is resumed now.
  m_routineClock.inEndPhase = true;
  ResumeRoutines(true);
  m_routineClock.inEndPhase = false;
  // The frame's queued objects and components are freed only here, after the last steps and
  // routines. The sweep comes afterwards because these destroys end routines as well.
  DestroyQueued();
  SweepRoutines();
  if (m_pendingScene) {
    int idx = *m_pendingScene;
    // Cleared before the load, not after, so that a LoadScene called while the new scene is built
    // is kept for the next frame.
    m_pendingScene.reset();
    DoLoadScene(idx);
    DestroyQueued();  // what the new scene's creation steps destroyed
  }
  RunHooks(Phase::FrameEnd);
  m_inFrame = false;
}

void Engine::RunHooks(Phase p) {
  for (std::size_t slot = 0; slot < std::size(kFrameHookPhase); ++slot)
    if (kFrameHookPhase[slot] == p && m_serviceHooks[slot]) m_serviceHooks[slot]();
  auto& hooks = m_hooks[static_cast<int>(p)];
  for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

// The list is taken out whole, so what a Start queues lands in a fresh list and waits for the next
// frame. Sorting by creation index makes the order independent of enabling: if component 7 was
// enabled before component 3, 3 still starts first.
void Engine::RunStarts() {
  if (m_pendingStart.empty()) return;
  auto pending = std::exchange(m_pendingStart, {});
  std::erase(pending, nullptr);  // destroyed since
  std::sort(pending.begin(), pending.end(),
            [](Component* a, Component* b) { return a->m_creationIndex < b->m_creationIndex; });
  for (Component* c : pending) {
    // Cleared before the checks, so that a component skipped below for being disabled or inactive
    // can be queued again by its next OnEnable.
    c->m_startQueued = false;
    c->m_pendingSlot = kNoSlot;
    if (!c->IsAlive() || c->m_started) continue;
    if (!c->m_enabled || !c->m_gameObject->m_activeInHierarchy) continue;  // queued again when enabled
    // Set before the call: a Start that disables and re-enables its own component then does not
    // queue a second Start.
    c->m_started = true;
    c->RefreshRuns();
    Guard(*c, "Start", [c] { c->Start(); });
  }
}

// Turns the scaled time that has passed into whole fixed steps and carries the rest over. With a
// step of 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next frame. A step length
// of zero or less runs none.
void Engine::RunFixed() {
  m_fixedAccumulator += m_time.time - m_lastFixedBase;
  m_lastFixedBase = m_time.time;
  int steps = 0;
  while (m_time.fixedDeltaTime > 0 && m_fixedAccumulator + kTimeEpsilon >= m_time.fixedDeltaTime &&
         steps < kMaxFixedStepsPerFrame) {
    // The tolerance can leave this a hair below zero, which the next frame's time makes up for.
    m_fixedAccumulator -= m_time.fixedDeltaTime;
    m_time.fixedTime += m_time.fixedDeltaTime;
    m_time.inFixedStep = true;
    RunSteps(kStepFixedUpdate);
    RunHooks(Phase::FixedStep);
    m_time.inFixedStep = false;
    ++steps;
  }
  // Drops the backlog so that one slow frame does not burden the next ones. A 3 s frame at 0.02
  // would need 150 steps; 50 run and the other 2 s are forgotten, so fixedTime falls behind time
  // for good.
  if (steps == kMaxFixedStepsPerFrame) m_fixedAccumulator = 0;
}

void Engine::RunSteps(int list) {
  auto& v = m_lists[list];
  // Components added during the pass are not started yet, so a snapshot of the size
  // suffices; none leaves a list during a frame. One boundary for the whole pass, as
  // Guard's for each call, with nothing but the calls inside it; each runner calls
  // its type's components that follow one another.
  InCallback scope(*this);
  // Each runner has to move past at least one entry or this would not end. The entry is read from
  // the vector anew each round, because a step may add components, which can move the storage, or
  // switch the runner of a later entry.
  for (std::size_t i = 0, n = v.size(); i < n;) i = v[i].run(*this, v, i, n);
}

// Passes a whole stretch of idle entries in one call. Holes carry this runner too, so their null
// component is never followed.
std::size_t SkipSteps(Engine&, std::vector<StepEntry>& v, std::size_t i, std::size_t n) {
  while (i < n && v[i].run == &SkipSteps) ++i;
  return i;
}

void detail::ReportStepException(Engine& e, Component& c, int list, const std::exception& ex) {
  e.ReportException(c, kStepNames[list], ex);
}

// The exception's type changes only the wording. A failure in Update of a Door component on the
// object Gate reads: Exception in Door on "Gate" (Update): and then the message.
void Engine::ReportException(Component& c, const char* step, const std::exception& e) {
  const char* kind = dynamic_cast<const MissingReference*>(&e) ? "MissingReference" : "Exception";
  m_log.Error(std::string(kind) + " in " + c.typeName() + " on \"" + c.name() + "\" (" + step + "): " + e.what());
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAttached(Component& c) {
  GameObject& o = *c.m_gameObject;
  // Components on templates get no creation index, no list entry and no lifecycle steps; they
  // exist to be copied.
  if (o.m_isTemplate) return;
  c.m_creationIndex = ++m_nextCreation;
  // A component joins only the lists whose steps it overrides. Its slot is the list size before
  // the push, which is the index of the new entry, and the entry is skipped until the component
  // runs.
  for (int i = 0; i < kStepListCount; ++i)
    if (c.m_callbacks & kListBits[i]) {
      c.m_listSlots[i] = static_cast<std::uint32_t>(m_lists[i].size());
      m_lists[i].push_back({&c, c.m_runs ? c.m_stepRunners[i] : &SkipSteps});
    }
  if (m_building) {
    m_buildingComponents.push_back(&c);
    return;
  }
  // On an inactive object nothing is called yet; Awake comes when the object is activated.
  if (o.m_activeInHierarchy) ActivateComponents({&c});
}

// Two passes, so that each component in the batch that can wake has had Awake before the first
// OnEnable, which may then use its siblings. Awake runs once in a component's life and also for a
// disabled one, since the first pass does not test m_enabled.
void Engine::ActivateComponents(const std::vector<Component*>& comps) {
  for (Component* c : comps) {
    if (!c->IsAlive() || c->m_awoken || !c->m_gameObject->m_activeInHierarchy) continue;
    c->m_awoken = true;
    Guard(*c, "Awake", [c] { c->Awake(); });
  }
  // Tested again because an Awake in the first pass may have destroyed, disabled or deactivated
  // components of the batch.
  for (Component* c : comps)
    if (c->IsAlive() && c->m_awoken && c->m_enabled && c->m_gameObject->m_activeInHierarchy) EnableComponent(*c);
}

// m_enabledCalled pairs OnEnable with OnDisable. It is set before the call so that enabling again
// from inside OnEnable does not repeat it.
void Engine::EnableComponent(Component& c) {
  if (c.m_enabledCalled) return;
  c.m_enabledCalled = true;
  Guard(c, "OnEnable", [&c] { c.OnEnable(); });
  QueueStart(c);
}

// A component that never had OnEnable gets no OnDisable, whoever asks for it.
void Engine::DisableComponent(Component& c) {
  if (!c.m_enabledCalled) return;
  c.m_enabledCalled = false;
  Guard(c, "OnDisable", [&c] { c.OnDisable(); });
}

// The slot lets Unlist blank this entry without a search. A started component is not queued again,
// however often it is re-enabled.
void Engine::QueueStart(Component& c) {
  if (c.m_started || c.m_startQueued) return;
  c.m_startQueued = true;
  c.m_pendingSlot = static_cast<std::uint32_t>(m_pendingStart.size());
  m_pendingStart.push_back(&c);
}

void Engine::OnObjectActiveChanged(const std::vector<GameObject*>& changed, bool nowActive) {
  if (m_building) return;  // resolved when the build ends
  // The components are gathered before any step is called, since a step may add components to
  // these very objects.
  std::vector<Component*> comps;
  for (GameObject* o : changed)
    for (auto& c : o->m_components)
      if (c->IsAlive()) comps.push_back(c.get());
  if (nowActive) {
    ActivateComponents(comps);
    return;
  }
  // Deactivating ends the component's coroutines but leaves its tasks running.
  for (Component* c : comps) {
    DisableComponent(*c);
    StopRoutines(*c);
  }
}

// Reaches awake, enabled components on active objects; one that still waits for its Start is told
// as well.
void Engine::SetApplicationPaused(bool paused) {
  for (auto& o : m_objects) {
    if (!o || !o->IsAlive() || o->m_isTemplate || !o->m_activeInHierarchy) continue;
    for (std::size_t i = 0; i < o->m_components.size(); ++i) {
      Component& c = *o->m_components[i];
      if ((c.m_callbacks & kCbPause) && c.IsAlive() && c.m_enabled && c.m_awoken)
        Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    }
  }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  auto o = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *o;
  ref.m_sceneId = m_sceneId;
  ref.m_slot = m_objects.size();
  m_objects.push_back(std::move(o));
  if (parent) {
    // Taken from the parent before the link is made, so whatever is built under a template is a
    // template too and its components stay inert.
    ref.m_isTemplate = parent->gameObject().m_isTemplate;
    ref.m_transform.SetParent(parent, false);
  }
  return ref;
}

// Scene id -1 ties it to no scene. DestroyAll(false) passes templates over, so they outlive scene
// changes.
GameObject& Engine::CreateTemplate(std::string name) {
  auto o = std::make_unique<GameObject>(*this, std::move(name));
  o->m_isTemplate = true;
  o->m_sceneId = -1;
  GameObject& ref = *o;
  ref.m_slot = m_objects.size();
  m_objects.push_back(std::move(o));
  return ref;
}

// Copies a parent before its children, and Instantiate relies on this: the first entry of `made`
// is the root, and a parent's state is settled before its children read it. The copies are live
// objects even when the source is a template, as the flag comes from the new parent.
void Engine::CloneTree(const GameObject& src, Transform* parent, CloneMap& map, std::vector<GameObject*>& made) {
  GameObject& o = CreateObject(src.m_name, parent);
  o.m_tag = src.m_tag;
  o.m_layer = src.m_layer;
  o.m_activeSelf = src.m_activeSelf;
  // The local values are read straight from the fields below, so Settle has to come first.
  src.m_transform.Settle();
  o.m_transform.m_localPosition = src.m_transform.m_localPosition;
  o.m_transform.m_localRotation = src.m_transform.m_localRotation;
  o.m_transform.m_localScale = src.m_transform.m_localScale;
  map.Add(&src, &o);
  made.push_back(&o);
  for (auto& c : src.m_components) {
    if (!c->IsAlive()) continue;
    // A component without a cloner is reported and left out. It gets no map entry, so references
    // to it in the copies go on pointing at the source.
    if (!c->m_cloner) {
      m_log.Error("Instantiate: " + c->typeName() + " on \"" + src.m_name + "\" cannot be copied");
      continue;
    }
    std::unique_ptr<Component> copy = c->m_cloner(*c);
    // Component's copy constructor takes over only the Object part and m_enabled. The links to
    // object and type are filled in here, while awake, started and slot state begin afresh.
    copy->m_gameObject = &o;
    copy->m_typeName = c->m_typeName;
    copy->m_callbacks = c->m_callbacks;
    copy->m_cloner = c->m_cloner;
    copy->m_stepRunners = c->m_stepRunners;
    Component& ref = *copy;
    o.m_components.push_back(std::move(copy));
    map.Add(c.get(), &ref);
    OnComponentAttached(ref);
  }
  for (Transform* ch : src.m_transform.children())
    if (ch->gameObject().IsAlive()) CloneTree(ch->gameObject(), &o.m_transform, map, made);
}

// Runs `build` with the lifecycle steps of the components it adds held back, then gives
// them their creation and enable steps, all creations first; inside an enclosing build
// they wait for that one to end.
template <class F>
void Engine::Build(F&& build) {
  // Builds nest through the saved list. If the outer build holds A and an inner one adds B, the
  // inner end restores A, appends B and leaves both to the outer end, which wakes them in that
  // order.
  const bool wasBuilding = std::exchange(m_building, true);
  auto saved = std::exchange(m_buildingComponents, {});
  build();
  auto comps = std::exchange(m_buildingComponents, std::move(saved));
  m_building = wasBuilding;
  if (wasBuilding)
    m_buildingComponents.insert(m_buildingComponents.end(), comps.begin(), comps.end());
  else
    ActivateComponents(comps);
}

// The copy is complete, parented and remapped before the first Awake in it, because Build holds
// the steps back until the function it runs has returned.
GameObject& Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  GameObject* root = nullptr;
  Build([&] {
    CloneMap map;
    std::vector<GameObject*> made;
    CloneTree(original, nullptr, map, made);
    root = made.front();
    root->m_name += "(Clone)";
    // The clone was made without a parent, so its local pose stands for a world pose. An original
    // at local x 1 under an unrotated, unscaled parent at x 10 would yield a clone at 1; this
    // moves it to 11. A template's pose is kept as it is.
    if (worldPositionStays && !original.m_isTemplate) {
      root->m_transform.SetPosition(original.m_transform.position());
      root->m_transform.SetRotation(original.m_transform.rotation());
    }
    if (parent) root->m_transform.SetParent(parent, worldPositionStays);
    // Remapping waits until the whole tree exists, so that a reference to an object copied later
    // is found too. References to targets outside the tree stay unchanged.
    for (GameObject* o : made)
      for (auto& c : o->m_components) Guard(*c, "RemapReferences", [&] { c->RemapReferences(map); });
    // Active flags were copied before the tree existed; settle them now.
    for (GameObject* o : made) {
      Transform* p = o->m_transform.parent();
      // Parents precede children in `made`, so the parent's flag is final here: under an inactive
      // parent, a child that is itself active comes out inactive.
      o->m_activeInHierarchy = o->m_activeSelf && (p ? p->gameObject().m_activeInHierarchy : true);
      for (auto& c : o->m_components) c->RefreshRuns();
    }
  });
  return *root;
}

GameObject& Engine::Instantiate(const GameObject& original, Vec3 position, const Quat& rotation, Transform* parent) {
  GameObject* root = nullptr;
  // The inner Instantiate is a nested build, so Awake and OnEnable already see the object at the
  // position and rotation given here.
  Build([&] {
    root = &Instantiate(original, parent, false);
    root->m_transform.SetPosition(position);
    root->m_transform.SetRotation(rotation);
  });
  return *root;
}

void Engine::Destroy(GameObject& obj, float delay) {
  if (delay > 0) {
    // Kept as a Ref, since the object may be gone by the time it is due. A delay of zero or less
    // destroys without waiting.
    m_delayedDestroys.push_back({Ref<GameObject>(obj), timing::Due(m_time.time, delay)});
    return;
  }
  if (obj.m_destroyQueued) return;
  // With no frame or callback running, the tree is freed before this returns, and the caller's
  // reference to the object dangles.
  if (!m_inFrame && m_callbackDepth == 0) {
    DestroyNow(obj);
    return;
  }
  // Marks the whole tree at once, so its per-frame steps end now although the memory stays until
  // the queue is worked off.
  auto mark = [](auto& self, GameObject& o) -> void {
    o.m_destroyQueued = true;
    o.MarkDestroyed();
    for (auto& c : o.m_components) {
      c->MarkDestroyed();
      c->SetRuns(false);
    }
    for (Transform* ch : o.m_transform.children()) self(self, ch->gameObject());
  };
  mark(mark, obj);
  // Only the top object is queued; its descendants go with it. If a child was queued before its
  // parent, both have entries, and whichever goes first blanks the entries of all it takes along.
  obj.m_queueSlot = static_cast<std::uint32_t>(m_destroyQueue.size());
  m_destroyQueue.push_back(&obj);
}

void Engine::Destroy(Component& c) {
  if (!c.IsAlive()) return;
  c.MarkDestroyed();
  c.SetRuns(false);
  c.m_queueSlot = static_cast<std::uint32_t>(m_componentDestroyQueue.size());
  m_componentDestroyQueue.push_back(&c);
  // Outside frames and callbacks the queue is worked off at once. The depth test keeps a destroy
  // step from starting that walk again inside itself.
  if (!m_inFrame && m_callbackDepth == 0) DestroyQueued();
}

// Works in phases over the tree as collected at the start: mark all, run the destroy steps,
// unlist, free. Nothing is freed until the last step has run, so OnDisable and OnDestroy can still
// reach the tree's other objects and components.
void Engine::DestroyNow(GameObject& root) {
  std::vector<GameObject*> tree;
  auto collect = [&](auto& self, GameObject& o) -> void {
    tree.push_back(&o);
    for (Transform* ch : o.m_transform.children()) self(self, ch->gameObject());
  };
  collect(collect, root);
  for (GameObject* o : tree) {
    o->m_destroyQueued = true;
    o->MarkDestroyed();
    for (auto& c : o->m_components) {
      c->MarkDestroyed();
      c->SetRuns(false);
    }
  }
  for (GameObject* o : tree)
    for (std::size_t i = 0; i < o->m_components.size(); ++i) {
      Component& c = *o->m_components[i];
      DisableComponent(c);
      // OnDestroy mirrors Awake: a component that never woke, such as one on an object that was
      // never active, does not get it.
      if (c.m_awoken) Guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
      StopRoutines(c, true);
    }
  root.m_transform.DetachFromParent();
  // Done after the destroy steps, because those can still queue things or start routines.
  for (GameObject* o : tree) {
    UnlistObject(*o);
    for (auto& c : o->m_components) Unlist(*c);
  }
  // Children first so that no transform outlives its parent's bookkeeping.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    // The links are cut before the object goes, so that its destructor meets no pointer to a child
    // already freed.
    o->m_transform.m_children.clear();
    o->m_transform.m_parent = nullptr;
    // Leaves a hole instead of shifting the vector, so the slots of the other objects stay right.
    m_objects[o->m_slot].reset();
    ++m_objectHoles;
  }
  CompactLists();
}

// Takes the component out of every engine list through its stored indexes, so no pointer to it is
// left there when it is freed. Step entries also get SkipSteps, which lets a pass go over the
// hole.
void Engine::Unlist(Component& c) {
  for (int i = 0; i < kStepListCount; ++i)
    if (c.m_listSlots[i] != kNoSlot) {
      m_lists[i][c.m_listSlots[i]] = {nullptr, &SkipSteps};
      c.m_listSlots[i] = kNoSlot;
      ++m_listHoles[i];
    }
  if (c.m_startQueued && c.m_pendingSlot != kNoSlot) m_pendingStart[c.m_pendingSlot] = nullptr;
  c.m_pendingSlot = kNoSlot;
  if (c.m_queueSlot != kNoSlot) m_componentDestroyQueue[c.m_queueSlot] = nullptr;
  c.m_queueSlot = kNoSlot;
  if (!m_buildingComponents.empty()) std::erase(m_buildingComponents, &c);
  // Its routines that have not ended know it no more.
  for (std::uint64_t id : c.m_routineIds)
    if (RoutineRecord* r = FindRecord(id); r && r->owner == &c) r->owner = nullptr;
}

void Engine::UnlistObject(GameObject& o) {
  if (o.m_queueSlot != kNoSlot) m_destroyQueue[o.m_queueSlot] = nullptr;
  o.m_queueSlot = kNoSlot;
}

void Engine::CompactLists() {
  // A list is compacted once half of it is holes, so each destroy costs what it
  // destroys, give or take a constant.
  if (m_holdSlots) return;
  for (int i = 0; i < kStepListCount; ++i) {
    auto& l = m_lists[i];
    // Of 10 entries, 5 holes are left alone and 6 trigger the compaction. The order of the rest is
    // kept, so components go on being called in the order they were added.
    if (m_listHoles[i] * 2 <= l.size()) continue;
    std::erase_if(l, [](const StepEntry& e) { return !e.component; });
    for (std::size_t k = 0; k < l.size(); ++k) l[k].component->m_listSlots[i] = static_cast<std::uint32_t>(k);
    m_listHoles[i] = 0;
  }
  if (m_objectHoles * 2 > m_objects.size()) {
    std::erase_if(m_objects, [](auto& p) { return !p; });
    for (std::size_t k = 0; k < m_objects.size(); ++k) m_objects[k]->m_slot = k;
    m_objectHoles = 0;
  }
}

void Engine::DestroyQueued() {
  // Queued components first, each time round, then the next queued object; what their
  // destroy steps queue joins the end.
  std::size_t nextComponent = 0, nextObject = 0;
  // Indexes, not iterators, because destroy steps can append to both queues. A component queued by
  // an object's destroy steps goes before the next queued object.
  for (;;) {
    if (nextComponent < m_componentDestroyQueue.size()) {
      Component* c = m_componentDestroyQueue[nextComponent++];
      if (!c) continue;  // went with its object
      c->m_queueSlot = kNoSlot;
      DisableComponent(*c);
      if (c->m_awoken) Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
      StopRoutines(*c, true);
      // Comes before the erase below, which frees the component.
      Unlist(*c);
      auto& comps = c->m_gameObject->m_components;
      std::erase_if(comps, [c](auto& p) { return p.get() == c; });
      continue;
    }
    if (nextObject < m_destroyQueue.size()) {
      GameObject* o = m_destroyQueue[nextObject++];
      if (!o) continue;  // went with an ancestor
      o->m_queueSlot = kNoSlot;
      DestroyNow(*o);
      continue;
    }
    break;
  }
  // Cleared only at the end: until then the stored queue slots are indexes into these vectors, and
  // erasing entries one by one would shift them.
  m_componentDestroyQueue.clear();
  m_destroyQueue.clear();
  CompactLists();  // components destroyed alone leave holes too
}

// Takes the first match in list order and skips inactive objects, templates and those destroyed
// but not yet freed.
GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (auto& o : m_objects)
    if (o && o->IsAlive() && !o->m_isTemplate && o->m_activeInHierarchy && o->m_tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : m_objects)
    if (o && o->IsAlive() && !o->m_isTemplate && o->m_activeInHierarchy && o->m_tag == tag) out.push_back(o.get());
  return out;
}

// A plain name matches an active object at any depth, while a path has to begin at a root:
// "Room/Desk/Lamp" looks for "Desk/Lamp" below each root named Room. If that is not there or is
// inactive, the next root of the same name is tried.
GameObject* Engine::Find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& o : m_objects)
      if (o && o->IsAlive() && !o->m_isTemplate && o->m_activeInHierarchy && o->m_name == nameOrPath) return o.get();
    return nullptr;
  }
  std::string_view rootName = nameOrPath.substr(0, slash);
  for (GameObject* r : RootObjects()) {
    if (r->m_name != rootName) continue;
    if (Transform* t = r->m_transform.Find(nameOrPath.substr(slash + 1)))
      if (t->gameObject().m_activeInHierarchy) return &t->gameObject();
  }
  return nullptr;
}

void Engine::DestroyAll(bool templatesToo) {
  // Each root in list order. A destroy step may destroy, create or reparent objects:
  // those made meanwhile come last, and the walk, which goes on from the root it
  // destroyed last, starts over when anything was reparented.
  const bool held = std::exchange(m_holdSlots, true);
  std::size_t i = 0;
  std::uint64_t version = m_hierarchyVersion;
  for (;;) {
    if (version != m_hierarchyVersion) {
      version = m_hierarchyVersion;
      i = 0;
    }
    // Asked anew for each slot, since a destroy step may have given a later object a parent or
    // taken one away.
    auto isRoot = [&](const std::unique_ptr<GameObject>& o) {
      return o && (templatesToo || !o->m_isTemplate) && !o->m_transform.parent();
    };
    while (i < m_objects.size() && !isRoot(m_objects[i])) ++i;
    if (i == m_objects.size()) break;
    DestroyNow(*m_objects[i]);
  }
  // Restores the former value instead of false, so an enclosing holder keeps its slots fixed.
  m_holdSlots = held;
  CompactLists();
}

// Inactive roots are included, unlike in the tag searches.
std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : m_objects)
    if (o && o->IsAlive() && !o->m_isTemplate && !o->m_transform.parent()) out.push_back(o.get());
  return out;
}

std::size_t Engine::objectCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_objects.begin(), m_objects.end(), [](auto& o) { return o && o->IsAlive() && !o->m_isTemplate; }));
}

// ---------------------------------------------------------------- scenes

int Engine::RegisterScene(std::string name, std::function<void(Engine&)> build) {
  // The returned index is the place in registration order, from 0. Of two scenes with the same
  // name, loading by name finds the first.
  m_sceneDefs.push_back({std::move(name), std::move(build)});
  return static_cast<int>(m_sceneDefs.size()) - 1;
}

void Engine::LoadScene(std::string_view name) {
  for (std::size_t i = 0; i < m_sceneDefs.size(); ++i)
    if (m_sceneDefs[i].name == name) {
      LoadScene(static_cast<int>(i));
      return;
    }
  m_log.Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    m_log.Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return;
  }
  // Inside a frame the switch waits until the frame's steps are done; of several requests the last
  // one counts.
  if (m_inFrame)
    m_pendingScene = buildIndex;
  else
    DoLoadScene(buildIndex);
}

// The old scene's objects are gone before sceneUnloaded is raised, and its delayed destroys are
// dropped with them. On the first load there is nothing to unload.
void Engine::DoLoadScene(int index) {
  if (m_activeScene.IsValid()) {
    SceneInfo old = m_activeScene;
    DestroyAll(false);
    m_delayedDestroys.clear();
    sceneUnloaded.Invoke(old);
  }
  m_activeScene = {m_sceneDefs[static_cast<std::size_t>(index)].name, index};
  // Raised before the build, so that new objects carry the new id; reloading the same scene also
  // gives a new one.
  ++m_sceneId;
  Build([&] { m_sceneDefs[static_cast<std::size_t>(index)].build(*this); });
  // The new objects have had Awake and OnEnable by now, but not Start, which waits for the next
  // RunStarts.
  sceneLoaded.Invoke(m_activeScene);
}

// ---------------------------------------------------------------- routines

namespace {
// Heap order of sleepers: the earliest due first, then the first started.
bool LaterDue(const auto& a, const auto& b) { return a.until > b.until || (a.until == b.until && a.id > b.id); }
// Of a routine that has not ended.
bool IsAsleep(const Routine::promise_type& p) { return p.wait == WaitKind::Seconds || p.wait == WaitKind::RealSeconds; }
bool IsAsleep(const RoutineRecord& r) { return IsAsleep(r.Wait()); }
bool StartedBefore(const auto& a, const auto& b) { return a.id < b.id; }
}  // namespace

RoutineHandle Engine::StartRoutine(Component& owner, Routine r) { return Launch(owner, std::move(r), false); }
RoutineHandle Engine::StartTask(Component& owner, Routine r) { return Launch(owner, std::move(r), true); }

RoutineHandle Engine::Launch(Component& owner, Routine r, bool task) {
  // From here on the engine owns the coroutine frame, so the refusal below has to destroy it.
  Routine::Handle h = r.Release();
  if (!h) return {};
  // A coroutine needs an active object, a task only a component that is still alive.
  if (!owner.IsAlive() || (!task && !owner.m_gameObject->m_activeInHierarchy)) {
    h.destroy();
    if (task)
      m_log.Warning("Task couldn't be started because its component on '" + owner.name() + "' is destroyed");
    else
      m_log.Warning("Coroutine couldn't be started because the game object '" + owner.name() + "' is inactive!");
    return {};
  }
  auto rec = std::make_unique<RoutineRecord>();
  // Ids only rise and records are appended, which keeps m_routines sorted for FindRecord.
  rec->id = ++m_nextRoutine;
  rec->h = h;
  rec->owner = &owner;
  rec->engine = this;
  rec->task = task;
  // The record is allocated on its own, so this pointer holds while m_routines grows.
  h.promise().record = rec.get();
  h.promise().clock = &m_routineClock;
  RoutineRecord& ref = *rec;
  m_routines.push_back(std::move(rec));
  // Awake until its first segment says otherwise; listed before that segment, which
  // may start routines of its own, so that the list stays in start order.
  m_awake.push_back({h, ref.id});
  auto& ids = owner.m_routineIds;
  // Ended ids are pruned only at a threshold that follows the number left, which keeps the cost
  // per start roughly constant. With 3 left the next pruning is at 8 again, with 7 left at 14.
  if (ids.size() >= owner.m_routineIdsPruneAt) {
    std::erase_if(ids, [this](std::uint64_t id) {
      const RoutineRecord* x = FindRecord(id);
      return !x || x->done;
    });
    owner.m_routineIdsPruneAt = std::max<std::size_t>(8, 2 * ids.size());
  }
  ids.push_back(ref.id);
  // The first segment runs before the caller gets the handle, so the routine may already have
  // ended by then.
  Resume(ref);
  return {ref.id};
}

void Engine::Resume(RoutineRecord& r) {
  // Counts as a callback, so a Destroy made by the routine is queued and does not free its owner
  // while it runs.
  InCallback scope(*this);
  ResumeInFrame(r.h);
}

inline void Engine::ResumeInFrame(Routine::Handle h) {
  Routine::promise_type& p = h.promise();
  // None is how StopRoutine recognises a routine in the middle of a segment, whose frame must not
  // be destroyed yet.
  p.wait = WaitKind::None;  // it runs
  h.resume();
  if (p.ends) Ended(*p.record);
}

void Engine::Ended(RoutineRecord& r) {
  if (r.h.done()) {
    // Copied out first, because MarkDone destroys the promise that holds it.
    std::exception_ptr err = r.h.promise().error;
    MarkDone(r);
    if (err) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        if (r.owner)
          ReportException(*r.owner, "routine", e);
        else
          m_log.Error(std::string("Exception in a routine: ") + e.what());
      } catch (...) {
        m_log.Error("Exception in a routine");
      }
    }
  } else if (r.stopped) {
    // Stopped during its own segment and now suspended at a wait: it is dropped there.
    MarkDone(r);
  }
}

void Engine::MarkDone(RoutineRecord& r) {
  const bool asleep = IsAsleep(r);  // its waiting state ends with its frame
  auto it = std::lower_bound(m_awake.begin(), m_awake.end(), Awake{{}, r.id}, StartedBefore<Awake, Awake>);
  // Blanked, not erased, since ResumeRoutines may be walking this list by index.
  if (it != m_awake.end() && it->id == r.id) it->h = {};
  r.h.destroy();
  r.h = {};
  r.done = true;
  ++m_endedRoutines;
  m_awakeChanged = true;
  if (asleep) ++m_staleSleepers;  // its heap entry stays until it is due
}

void Engine::Sleep(RoutineRecord& r) {
  // Heap 0 runs on scaled time and heap 1 on real time; CollectDue pairs its clocks in the same
  // order. LaterDue puts the earliest due at the front.
  auto& heap = m_sleepers[r.Wait().wait == WaitKind::RealSeconds ? 1 : 0];
  heap.push_back({r.until, r.id});
  std::push_heap(heap.begin(), heap.end(), LaterDue<Sleeper, Sleeper>);
  m_awakeChanged = true;
}

// A binary search by id. It gives null for an id that was never used or was already swept; until
// the sweep, an ended routine is still found, so callers test `done`.
RoutineRecord* Engine::FindRecord(std::uint64_t id) const {
  auto it = std::lower_bound(m_routines.begin(), m_routines.end(), id,
                             [](const auto& r, std::uint64_t v) { return r->id < v; });
  return it != m_routines.end() && (*it)->id == id ? it->get() : nullptr;
}

bool Engine::IsRunning(RoutineHandle h) const {
  RoutineRecord* r = h ? FindRecord(h.id) : nullptr;
  return r && !r->done && !r->stopped;
}

std::size_t Engine::routineCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_routines.begin(), m_routines.end(), [](auto& r) { return !r->done && !r->stopped; }));
}

void Engine::StopRoutine(RoutineHandle h) {
  RoutineRecord* r = h ? FindRecord(h.id) : nullptr;
  if (!r || r->done) return;
  r->stopped = true;
  // A routine that stops itself still runs on to its next wait, and ResumeInFrame then ends it. A
  // suspended one is destroyed right here.
  if (r->Wait().wait == WaitKind::None)
    r->Wait().ends = true;  // it runs: it ends as its segment returns
  else
    MarkDone(*r);
}

void Engine::StopRoutines(const Component& owner, bool tasksToo) {
  // In the order they started; one that a destroyed frame starts on the way is
  // stopped too.
  auto& ids = owner.m_routineIds;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    RoutineRecord* r = FindRecord(ids[i]);
    if (r && r->owner == &owner && !r->done && (tasksToo || !r->task)) StopRoutine({r->id});
  }
  // Those still running end with their segment; tasks left alone stay listed.
  std::erase_if(ids, [this](std::uint64_t id) {
    const RoutineRecord* r = FindRecord(id);
    return !r || r->done;
  });
}

bool Engine::ReadyAtItsTurn(RoutineRecord& r) {
  const std::int64_t frame = m_time.frameCount;
  const Routine::promise_type& p = r.Wait();
  switch (p.wait) {
    case WaitKind::NextFrame:
      // A wait begun in this frame is not over before the next one, and the timed waits below keep
      // the same rule.
      return frame > p.frame;
    case WaitKind::Seconds:
      return frame > p.frame && m_time.time >= r.until;
    case WaitKind::RealSeconds:
      return frame > p.frame && m_time.unscaledTime >= r.until;
    case WaitKind::Until:
      if (frame <= p.frame) return false;
      try {
        // Asked at most once a frame, at the routine's turn; an empty predicate never lets it go
        // on.
        if (!r.predicate || !r.predicate()) return false;
        if (r.done) return false;  // the predicate stopped it, and its frame is gone
        r.predicate = nullptr;     // it resumes now
        return true;
      } catch (const std::exception& e) {
        if (r.owner) ReportException(*r.owner, "routine", e);
        StopRoutine({r.id});
        return false;
      }
    case WaitKind::Routine: {
      // A missing record means the child ended and was swept. There is no frame test: a parent
      // with id 9 has its turn before its child with id 12, so it goes on a frame after the child
      // ends, while a child with a lower id frees it in the same walk.
      RoutineRecord* child = FindRecord(r.waitFor);
      return !child || child->done;
    }
    default:
      return false;
  }
}

bool Engine::CollectDue(std::int64_t frame) {
  // The sleepers whose time is up join the walk, in start order among the awake.
  m_due.clear();
  const double clocks[2] = {m_time.time, m_time.unscaledTime};
  const WaitKind kinds[2] = {WaitKind::Seconds, WaitKind::RealSeconds};
  for (int k = 0; k < 2; ++k) {
    auto& heap = m_sleepers[k];
    m_notYet.clear();
    while (!heap.empty() && heap.front().until <= clocks[k]) {
      std::pop_heap(heap.begin(), heap.end(), LaterDue<Sleeper, Sleeper>);
      const Sleeper s = heap.back();
      heap.pop_back();
      RoutineRecord* r = FindRecord(s.id);
      // The entry is stale unless its routine still sleeps on this clock until this very time; a
      // routine that ended, or woke and slept anew, fails this.
      if (!r || r->done || r->Wait().wait != kinds[k] || r->until != s.until) {
        if (m_staleSleepers > 0) --m_staleSleepers;
        continue;
      }
      // Set aside and pushed back after the loop: a zero-second wait put straight back would be at
      // the front again, and the loop would not end.
      if (r->Wait().frame >= frame)
        m_notYet.push_back(s);  // fell asleep in this frame: from the next one on
      else
        m_due.push_back({r->h, r->id});
    }
    for (const Sleeper& s : m_notYet) {
      heap.push_back(s);
      std::push_heap(heap.begin(), heap.end(), LaterDue<Sleeper, Sleeper>);
    }
  }
  if (m_due.empty()) return false;
  std::sort(m_due.begin(), m_due.end(), StartedBefore<Awake, Awake>);
  // Merges by id: awake 2, 5, 9 and due 3, 7 become 2, 3, 5, 7, 9, so routines resume in start
  // order whatever their due times were.
  const auto mid = m_awake.insert(m_awake.end(), m_due.begin(), m_due.end());
  std::inplace_merge(m_awake.begin(), mid, m_awake.end(), StartedBefore<Awake, Awake>);
  // One that started and fell asleep at once since the last walk is listed twice.
  m_awake.erase(
      std::unique(m_awake.begin(), m_awake.end(), [](const Awake& a, const Awake& b) { return a.id == b.id; }),
      m_awake.end());
  return true;
}

void Engine::ResumeRoutines(bool endOfFrame) {
  const std::int64_t frame = m_time.frameCount;
  if (endOfFrame) {
    // Spares the walk over all records when nobody waits for the end of the frame.
    if (m_routineClock.endOfFrameWaits == 0) return;
    for (std::size_t i = 0, n = m_routines.size(); i < n; ++i) {
      RoutineRecord& r = *m_routines[i];
      if (r.done) continue;
      // One that runs or was stopped as it ran waits for nothing.
      const Routine::promise_type& p = r.Wait();
      // A wait that began in this same end phase is left for the next frame; otherwise a routine
      // looping on it would depend on where it stands in the walk.
      if (p.wait == WaitKind::EndOfFrame && !(p.atEndPhase && p.frame == frame)) ResumeInFrame(r.h);
    }
    m_routineClock.endOfFrameWaits =
        static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(), [](auto& r) {
          return !r->done && r->Wait().wait == WaitKind::EndOfFrame;
        }));
    return;
  }
  if (CollectDue(frame)) m_awakeChanged = true;
  // Routines started during the walk wait for the next frame's.
  for (std::size_t i = 0, n = m_awake.size(); i < n; ++i) {
    // Copied out, because a resumed routine may start others and so move the storage of m_awake.
    const Routine::Handle h = m_awake[i].h;
    if (!h) continue;
    // The usual wait, here; the others there. One that runs (or was stopped as it ran)
    // waits for nothing.
    const Routine::promise_type& p = h.promise();
    if (p.wait == WaitKind::NextFrame ? frame > p.frame : ReadyAtItsTurn(*p.record)) ResumeInFrame(h);
  }
  if (m_awakeChanged) {
    // Sleepers leave the list here, as their heap entry brings them back when due. Skipped when
    // nothing ended or fell asleep.
    std::erase_if(m_awake, [](const Awake& a) { return !a.h || IsAsleep(a.h.promise()); });
    m_awakeChanged = false;
  }
}

void Engine::SweepRoutines() {
  if (m_endedRoutines == 0) return;
  std::erase_if(m_awake, [](const Awake& a) { return !a.h; });
  // Ended records are freed only here, so pointers to them hold during the frame's walks.
  std::erase_if(m_routines, [](auto& r) { return r->done; });
  m_endedRoutines = 0;
  // Entries of sleepers that ended are dropped when due; many of them go at once.
  for (auto& heap : m_sleepers) {
    // With 100 stale entries counted over both heaps, a heap of 150 is cleaned and one of 300 is
    // left alone.
    if (m_staleSleepers <= 64 || m_staleSleepers * 2 < heap.size()) continue;
    std::erase_if(heap, [this](const Sleeper& s) {
      const RoutineRecord* r = FindRecord(s.id);
      return !r || r->done || !IsAsleep(*r) || r->until != s.until;
    });
    // Erasing from the middle breaks the heap order, so it is built anew.
    std::make_heap(heap.begin(), heap.end(), LaterDue<Sleeper, Sleeper>);
  }
  if (m_staleSleepers > 64 && m_staleSleepers * 2 >= m_sleepers[0].size() + m_sleepers[1].size()) m_staleSleepers = 0;
}

}  // namespace arhome
