/*
 * Connects a component to its game object and engine: lookups and routines are forwarded, and
 * changes of the enabled flag decide whether its per-frame steps run. SetEnabled updates the step
 * lists through RefreshRuns and SetRuns before it tells the engine.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"

namespace arhome {

Transform& Component::transform() const { return m_gameObject->transform(); }
Engine& Component::engine() const { return m_gameObject->engine(); }
Log& Component::log() const { return engine().log(); }
const TimeState& Component::time() const { return engine().time(); }
const std::string& Component::name() const { return m_gameObject->name(); }

bool Component::isActiveAndEnabled() const { return IsAlive() && m_enabled && m_gameObject->activeInHierarchy(); }

// Stricter than isActiveAndEnabled: the component must have started too.
void Component::RefreshRuns() { SetRuns(m_started && m_enabled && IsAlive() && m_gameObject->activeInHierarchy()); }

void Component::SetRuns(bool runs) {
  m_runs = runs;
  if (!m_gameObject) return;
  auto& lists = m_gameObject->engine().m_lists;
  // The entry keeps its slot and only its function is swapped, so no other component's slot index
  // changes; kNoSlot marks a list this component is not in.
  for (int i = 0; i < kStepListCount; ++i)
    if (m_listSlots[i] != kNoSlot) lists[i][m_listSlots[i]].run = runs ? m_stepRunners[i] : &SkipSteps;
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  RefreshRuns();
  Engine& e = engine();
  // Before Awake, on a template or under an inactive object only the flag is kept, and the engine
  // is not told.
  if (!IsAlive() || m_gameObject->isTemplate() || !m_gameObject->activeInHierarchy() || !m_awoken) return;
  if (enabled)
    e.EnableComponent(*this);
  else
    e.DisableComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine r) { return engine().StartRoutine(*this, std::move(r)); }
RoutineHandle Component::StartTask(Routine r) { return engine().StartTask(*this, std::move(r)); }
void Component::StopCoroutine(RoutineHandle h) { engine().StopRoutine(h); }
void Component::StopAllCoroutines() { engine().StopRoutines(*this); }
bool Component::IsRunning(RoutineHandle h) const { return engine().IsRunning(h); }

namespace {
// Taken by value, so that the callable lives in the coroutine's frame through the wait.
Routine DelayedCall(std::function<void()> fn, float seconds) {
  co_await WaitForSeconds(seconds);
  fn();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> fn, float seconds) {
  return StartCoroutine(DelayedCall(std::move(fn), seconds));
}

}  // namespace arhome
