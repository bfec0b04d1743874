#include "platform/core/routine.h"

#include "platform/core/engine.h"
#include "platform/core/timing.h"

namespace arhome {

namespace detail {
void Suspend(Routine::Handle h, WaitKind kind) {
  RoutineRecord& r = *h.promise().record;
  r.wait = kind;
  r.frame = r.engine->time().frameCount;
  r.atEndPhase = r.engine->m_inEndPhase;
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  detail::Suspend(h, WaitKind::Seconds);
  RoutineRecord& r = *h.promise().record;
  r.until = timing::Due(r.engine->time().time, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  detail::Suspend(h, WaitKind::RealSeconds);
  RoutineRecord& r = *h.promise().record;
  r.until = timing::Due(r.engine->time().unscaledTime, seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) {
  detail::Suspend(h, WaitKind::Until);
  h.promise().record->predicate = std::move(predicate);
}

bool WaitForRoutine::await_suspend(Routine::Handle h) const {
  RoutineRecord& r = *h.promise().record;
  if (!r.engine->IsRunning(routine)) return false;
  detail::Suspend(h, WaitKind::Routine);
  r.waitFor = routine.id;
  return true;
}

bool Routine::await_suspend(Handle parent) {
  RoutineRecord& r = *parent.promise().record;
  RoutineHandle child =
      r.task ? r.engine->StartTask(*r.owner, Routine(Release())) : r.engine->StartRoutine(*r.owner, Routine(Release()));
  return WaitForRoutine{child}.await_suspend(parent);
}

}  // namespace arhome
