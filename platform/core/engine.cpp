#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <unordered_set>

#include "platform/core/timing.h"

namespace arhome {

namespace {
enum ListIndex { kListUpdate, kListLate, kListFixed, kListGui };
constexpr std::uint32_t kListBits[4] = {kCbUpdate, kCbLateUpdate, kCbFixedUpdate, kCbOnGUI};
// The fixed step tolerates the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-9;
constexpr int kMaxFixedStepsPerFrame = 50;

std::uint64_t NextInstanceId() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}
}  // namespace

Engine::Engine() : m_instanceId(NextInstanceId()) { m_log.SetClock(&m_time.frameCount, &m_time.time); }

Engine::~Engine() {
  // Objects first (their disable and destroy steps may still use services), then
  // what is left of the routines, then the services.
  DestroyAll(false);
  while (!m_objects.empty()) DestroyNow(m_objects.front()->m_transform.root().gameObject());
  for (auto& r : m_routines)
    if (r->h) r->h.destroy();
  m_routines.clear();
  m_objects.clear();
  while (!m_services.empty()) m_services.pop_back();
}

LocalDateTime Engine::Now() const {
  if (m_clock) return m_clock();
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,           tm.tm_hour,
          tm.tm_min,         tm.tm_sec,     static_cast<int>(ms), tm.tm_wday};
}

// ---------------------------------------------------------------- the frame

void Engine::Step(double dt) {
  if (m_inFrame) return;
  m_inFrame = true;
  m_time.frameCount += 1;
  const double scaled = dt * static_cast<double>(m_time.timeScale);
  m_time.unscaledDeltaTime = static_cast<float>(dt);
  m_time.unscaledDeltaTimeAsDouble = dt;
  m_time.unscaledTime += dt;
  m_time.deltaTime = static_cast<float>(scaled);
  m_time.deltaTimeAsDouble = scaled;
  m_time.time += scaled;

  RunHooks(Phase::FrameBegin);
  RunStarts();
  RunFixed();
  RunHooks(Phase::Input);
  ForEachRunnable(kListUpdate, "Update", [](Component& c) { c.Update(); });
  RunHooks(Phase::BeforeRoutines);
  ResumeRoutines(false);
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
  ForEachRunnable(kListLate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  RunHooks(Phase::BeforeGui);
  ForEachRunnable(kListGui, "OnGUI", [](Component& c) { c.OnGUI(); });
  m_inEndPhase = true;
  ResumeRoutines(true);
  m_inEndPhase = false;
  DestroyQueued();
  SweepRoutines();
  if (m_pendingScene) {
    int idx = *m_pendingScene;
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

void Engine::RunStarts() {
  auto pending = std::exchange(m_pendingStart, {});
  std::sort(pending.begin(), pending.end(),
            [](Component* a, Component* b) { return a->m_creationIndex < b->m_creationIndex; });
  for (Component* c : pending) {
    c->m_startQueued = false;
    if (!c->IsAlive() || c->m_started) continue;
    if (!c->m_enabled || !c->m_gameObject->m_activeInHierarchy) continue;  // queued again when enabled
    c->m_started = true;
    Guard(*c, "Start", [c] { c->Start(); });
  }
}

void Engine::RunFixed() {
  m_fixedAccumulator += m_time.time - m_lastFixedBase;
  m_lastFixedBase = m_time.time;
  int steps = 0;
  while (m_time.fixedDeltaTime > 0 && m_fixedAccumulator + kTimeEpsilon >= m_time.fixedDeltaTime &&
         steps < kMaxFixedStepsPerFrame) {
    m_fixedAccumulator -= m_time.fixedDeltaTime;
    m_time.fixedTime += m_time.fixedDeltaTime;
    m_time.inFixedStep = true;
    ForEachRunnable(kListFixed, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    RunHooks(Phase::FixedStep);
    m_time.inFixedStep = false;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame) m_fixedAccumulator = 0;
}

template <class F>
void Engine::ForEachRunnable(std::uint32_t list, const char* step, F&& f) {
  auto& v = m_lists[list];
  // Components added during the pass are not started yet, so a snapshot of the size suffices.
  for (std::size_t i = 0, n = v.size(); i < n; ++i) {
    Component* c = v[i];
    if (c->m_started && c->m_enabled && c->m_gameObject->m_activeInHierarchy && c->IsAlive())
      Guard(*c, step, [&] { f(*c); });
  }
}

void Engine::ReportException(Component& c, const char* step, const std::exception& e) {
  const char* kind = dynamic_cast<const MissingReference*>(&e) ? "MissingReference" : "Exception";
  m_log.Error(std::string(kind) + " in " + c.typeName() + " on \"" + c.name() + "\" (" + step + "): " + e.what());
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAttached(Component& c) {
  GameObject& o = *c.m_gameObject;
  if (o.m_isTemplate) return;
  c.m_creationIndex = ++m_nextCreation;
  for (int i = 0; i < 4; ++i)
    if (c.m_callbacks & kListBits[i]) m_lists[i].push_back(&c);
  if (m_building) {
    m_buildingComponents.push_back(&c);
    return;
  }
  if (o.m_activeInHierarchy) ActivateComponents({&c});
}

void Engine::ActivateComponents(const std::vector<Component*>& comps) {
  for (Component* c : comps) {
    if (!c->IsAlive() || c->m_awoken || !c->m_gameObject->m_activeInHierarchy) continue;
    c->m_awoken = true;
    Guard(*c, "Awake", [c] { c->Awake(); });
  }
  for (Component* c : comps)
    if (c->IsAlive() && c->m_awoken && c->m_enabled && c->m_gameObject->m_activeInHierarchy) EnableComponent(*c);
}

void Engine::EnableComponent(Component& c) {
  if (c.m_enabledCalled) return;
  c.m_enabledCalled = true;
  Guard(c, "OnEnable", [&c] { c.OnEnable(); });
  QueueStart(c);
}

void Engine::DisableComponent(Component& c) {
  if (!c.m_enabledCalled) return;
  c.m_enabledCalled = false;
  Guard(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::QueueStart(Component& c) {
  if (c.m_started || c.m_startQueued) return;
  c.m_startQueued = true;
  m_pendingStart.push_back(&c);
}

void Engine::OnObjectActiveChanged(const std::vector<GameObject*>& changed, bool nowActive) {
  if (m_building) return;  // resolved when the build ends
  std::vector<Component*> comps;
  for (GameObject* o : changed)
    for (auto& c : o->m_components)
      if (c->IsAlive()) comps.push_back(c.get());
  if (nowActive) {
    ActivateComponents(comps);
    return;
  }
  for (Component* c : comps) {
    DisableComponent(*c);
    StopRoutines(*c);
  }
}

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
  m_objects.push_back(std::move(o));
  if (parent) {
    ref.m_isTemplate = parent->gameObject().m_isTemplate;
    ref.m_transform.SetParent(parent, false);
  }
  return ref;
}

GameObject& Engine::CreateTemplate(std::string name) {
  auto o = std::make_unique<GameObject>(*this, std::move(name));
  o->m_isTemplate = true;
  o->m_sceneId = -1;
  GameObject& ref = *o;
  m_objects.push_back(std::move(o));
  return ref;
}

void Engine::CloneTree(const GameObject& src, Transform* parent, CloneMap& map, std::vector<GameObject*>& made) {
  GameObject& o = CreateObject(src.m_name, parent);
  o.m_tag = src.m_tag;
  o.m_layer = src.m_layer;
  o.m_activeSelf = src.m_activeSelf;
  o.m_transform.m_localPosition = src.m_transform.m_localPosition;
  o.m_transform.m_localRotation = src.m_transform.m_localRotation;
  o.m_transform.m_localScale = src.m_transform.m_localScale;
  map.Add(&src, &o);
  made.push_back(&o);
  for (auto& c : src.m_components) {
    if (!c->IsAlive()) continue;
    if (!c->m_cloner) {
      m_log.Error("Instantiate: " + c->typeName() + " on \"" + src.m_name + "\" cannot be copied");
      continue;
    }
    std::unique_ptr<Component> copy = c->m_cloner(*c);
    copy->m_gameObject = &o;
    copy->m_typeName = c->m_typeName;
    copy->m_callbacks = c->m_callbacks;
    copy->m_cloner = c->m_cloner;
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

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  GameObject* root = nullptr;
  Build([&] {
    CloneMap map;
    std::vector<GameObject*> made;
    CloneTree(original, nullptr, map, made);
    root = made.front();
    root->m_name += "(Clone)";
    if (worldPositionStays && !original.m_isTemplate) {
      root->m_transform.SetPosition(original.m_transform.position());
      root->m_transform.SetRotation(original.m_transform.rotation());
    }
    if (parent) root->m_transform.SetParent(parent, worldPositionStays);
    for (GameObject* o : made)
      for (auto& c : o->m_components) Guard(*c, "RemapReferences", [&] { c->RemapReferences(map); });
    // Active flags were copied before the tree existed; settle them now.
    for (GameObject* o : made) {
      Transform* p = o->m_transform.parent();
      o->m_activeInHierarchy = o->m_activeSelf && (p ? p->gameObject().m_activeInHierarchy : true);
    }
  });
  return *root;
}

GameObject& Engine::Instantiate(const GameObject& original, Vec3 position, const Quat& rotation, Transform* parent) {
  GameObject* root = nullptr;
  Build([&] {
    root = &Instantiate(original, parent, false);
    root->m_transform.SetPosition(position);
    root->m_transform.SetRotation(rotation);
  });
  return *root;
}

void Engine::Destroy(GameObject& obj, float delay) {
  if (delay > 0) {
    m_delayedDestroys.push_back({Ref<GameObject>(obj), timing::Due(m_time.time, delay)});
    return;
  }
  if (obj.m_destroyQueued) return;
  if (!m_inFrame && m_callbackDepth == 0) {
    DestroyNow(obj);
    return;
  }
  auto mark = [](auto& self, GameObject& o) -> void {
    o.m_destroyQueued = true;
    o.MarkDestroyed();
    for (auto& c : o.m_components) c->MarkDestroyed();
    for (Transform* ch : o.m_transform.children()) self(self, ch->gameObject());
  };
  mark(mark, obj);
  m_destroyQueue.push_back(&obj);
}

void Engine::Destroy(Component& c) {
  if (!c.IsAlive()) return;
  c.MarkDestroyed();
  m_componentDestroyQueue.push_back(&c);
  if (!m_inFrame && m_callbackDepth == 0) DestroyQueued();
}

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
    for (auto& c : o->m_components) c->MarkDestroyed();
  }
  for (GameObject* o : tree)
    for (std::size_t i = 0; i < o->m_components.size(); ++i) {
      Component& c = *o->m_components[i];
      DisableComponent(c);
      if (c.m_awoken) Guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
      StopRoutines(c, true);
    }
  root.m_transform.DetachFromParent();
  std::unordered_set<const Component*> dead;
  std::unordered_set<const GameObject*> deadObjects(tree.begin(), tree.end());
  for (GameObject* o : tree)
    for (auto& c : o->m_components) dead.insert(c.get());
  for (auto& l : m_lists) std::erase_if(l, [&](Component* c) { return dead.count(c) > 0; });
  std::erase_if(m_pendingStart, [&](Component* c) { return dead.count(c) > 0; });
  std::erase_if(m_buildingComponents, [&](Component* c) { return dead.count(c) > 0; });
  std::erase_if(m_destroyQueue, [&](GameObject* o) { return deadObjects.count(o) > 0; });
  std::erase_if(m_componentDestroyQueue, [&](Component* c) { return dead.count(c) > 0; });
  for (auto& r : m_routines)
    if (r->owner && dead.count(r->owner)) r->owner = nullptr;
  // Children first so that no transform outlives its parent's bookkeeping.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    o->m_transform.m_children.clear();
    o->m_transform.m_parent = nullptr;
    auto slot = std::find_if(m_objects.begin(), m_objects.end(), [o](auto& p) { return p.get() == o; });
    if (slot != m_objects.end()) slot->reset();
  }
  std::erase_if(m_objects, [](auto& p) { return !p; });
}

void Engine::DestroyQueued() {
  while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
    if (!m_componentDestroyQueue.empty()) {
      Component* c = m_componentDestroyQueue.front();
      m_componentDestroyQueue.erase(m_componentDestroyQueue.begin());
      DisableComponent(*c);
      if (c->m_awoken) Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
      StopRoutines(*c, true);
      for (auto& l : m_lists) std::erase(l, c);
      std::erase(m_pendingStart, c);
      for (auto& r : m_routines)
        if (r->owner == c) r->owner = nullptr;
      auto& comps = c->m_gameObject->m_components;
      std::erase_if(comps, [c](auto& p) { return p.get() == c; });
      continue;
    }
    GameObject* o = m_destroyQueue.front();
    m_destroyQueue.erase(m_destroyQueue.begin());
    DestroyNow(*o);
  }
}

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
  // A destroy step may destroy other roots, so each root is looked up afresh.
  for (;;) {
    auto it = std::find_if(m_objects.begin(), m_objects.end(), [&](auto& o) {
      return o && (templatesToo || !o->m_isTemplate) && !o->m_transform.parent();
    });
    if (it == m_objects.end()) return;
    DestroyNow(**it);
  }
}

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
  if (m_inFrame)
    m_pendingScene = buildIndex;
  else
    DoLoadScene(buildIndex);
}

void Engine::DoLoadScene(int index) {
  if (m_activeScene.IsValid()) {
    SceneInfo old = m_activeScene;
    DestroyAll(false);
    m_delayedDestroys.clear();
    sceneUnloaded.Invoke(old);
  }
  m_activeScene = {m_sceneDefs[static_cast<std::size_t>(index)].name, index};
  ++m_sceneId;
  Build([&] { m_sceneDefs[static_cast<std::size_t>(index)].build(*this); });
  sceneLoaded.Invoke(m_activeScene);
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine r) { return Launch(owner, std::move(r), false); }
RoutineHandle Engine::StartTask(Component& owner, Routine r) { return Launch(owner, std::move(r), true); }

RoutineHandle Engine::Launch(Component& owner, Routine r, bool task) {
  Routine::Handle h = r.Release();
  if (!h) return {};
  if (!owner.IsAlive() || (!task && !owner.m_gameObject->m_activeInHierarchy)) {
    h.destroy();
    if (task)
      m_log.Warning("Task couldn't be started because its component on '" + owner.name() + "' is destroyed");
    else
      m_log.Warning("Coroutine couldn't be started because the game object '" + owner.name() + "' is inactive!");
    return {};
  }
  auto rec = std::make_unique<RoutineRecord>();
  rec->id = ++m_nextRoutine;
  rec->h = h;
  rec->owner = &owner;
  rec->engine = this;
  rec->task = task;
  h.promise().record = rec.get();
  RoutineRecord& ref = *rec;
  m_routines.push_back(std::move(rec));
  Resume(ref);
  return {ref.id};
}

void Engine::Resume(RoutineRecord& r) {
  InCallback scope(*this);
  RoutineRecord* prev = std::exchange(m_runningRoutine, &r);
  r.running = true;
  r.wait = WaitKind::None;
  r.predicate = nullptr;
  r.h.resume();
  r.running = false;
  m_runningRoutine = prev;
  if (r.h.done()) {
    std::exception_ptr err = r.h.promise().error;
    r.h.destroy();
    r.h = {};
    r.done = true;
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
    r.h.destroy();
    r.h = {};
    r.done = true;
  }
}

RoutineRecord* Engine::FindRecord(std::uint64_t id) const {
  for (auto& r : m_routines)
    if (r->id == id) return r.get();
  return nullptr;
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
  if (!r->running) {
    r->h.destroy();
    r->h = {};
    r->done = true;
  }
}

void Engine::StopRoutines(const Component& owner, bool tasksToo) {
  for (std::size_t i = 0; i < m_routines.size(); ++i)
    if (m_routines[i]->owner == &owner && !m_routines[i]->done && (tasksToo || !m_routines[i]->task))
      StopRoutine({m_routines[i]->id});
}

void Engine::ResumeRoutines(bool endOfFrame) {
  const std::int64_t frame = m_time.frameCount;
  for (std::size_t i = 0, n = m_routines.size(); i < n; ++i) {
    RoutineRecord& r = *m_routines[i];
    if (r.done || r.running || r.stopped) continue;
    bool ready = false;
    if (endOfFrame) {
      ready = r.wait == WaitKind::EndOfFrame && !(r.atEndPhase && r.frame == frame);
    } else {
      switch (r.wait) {
        case WaitKind::NextFrame:
          ready = frame > r.frame;
          break;
        case WaitKind::Seconds:
          ready = frame > r.frame && m_time.time >= r.until;
          break;
        case WaitKind::RealSeconds:
          ready = frame > r.frame && m_time.unscaledTime >= r.until;
          break;
        case WaitKind::Until:
          if (frame > r.frame) {
            try {
              ready = r.predicate && r.predicate();
            } catch (const std::exception& e) {
              if (r.owner) ReportException(*r.owner, "routine", e);
              StopRoutine({r.id});
              continue;
            }
          }
          break;
        case WaitKind::Routine: {
          RoutineRecord* child = FindRecord(r.waitFor);
          ready = !child || child->done;
          break;
        }
        default:
          break;
      }
    }
    if (ready) Resume(r);
  }
}

void Engine::SweepRoutines() {
  std::erase_if(m_routines, [](auto& r) { return r->done; });
}

}  // namespace arhome
