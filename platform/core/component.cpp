#include "platform/core/component.h"

#include "platform/core/engine.h"

namespace arhome {

Transform& Component::transform() const { return m_gameObject->transform(); }
Engine& Component::engine() const { return m_gameObject->engine(); }
Log& Component::log() const { return engine().log(); }
const TimeState& Component::time() const { return engine().time(); }
const std::string& Component::name() const { return m_gameObject->name(); }

bool Component::isActiveAndEnabled() const { return IsAlive() && m_enabled && m_gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  Engine& e = engine();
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
Routine DelayedCall(std::function<void()> fn, float seconds) {
  co_await WaitForSeconds(seconds);
  fn();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> fn, float seconds) {
  return StartCoroutine(DelayedCall(std::move(fn), seconds));
}

}  // namespace arhome
