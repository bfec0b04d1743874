/*
 * Suspends coroutines that wait for a time, a condition or another routine: the kind of wait goes
 * into the promise through detail::Suspend, and what ends it into the RoutineRecord.
 */
#include "platform/core/routine.h"

#include "platform/core/engine.h"
#include "platform/core/timing.h"

namespace arhome {

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  detail::Suspend(h, WaitKind::Seconds);
  RoutineRecord& r = *h.promise().record;
  r.until = timing::Due(r.engine->time().time, seconds);
  r.engine->Sleep(r);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  detail::Suspend(h, WaitKind::RealSeconds);
  RoutineRecord& r = *h.promise().record;
  r.until = timing::Due(r.engine->time().unscaledTime, seconds);
  r.engine->Sleep(r);
}

void WaitUntil::await_suspend(Routine::Handle h) {
  detail::Suspend(h, WaitKind::Until);
  h.promise().record->predicate = std::move(predicate);
}

bool WaitForRoutine::await_suspend(Routine::Handle h) const {
  RoutineRecord& r = *h.promise().record;
  // Returning false resumes the caller at once, so waiting for a routine that has ended costs no
  // frame.
  if (!r.engine->IsRunning(routine)) return false;
  detail::Suspend(h, WaitKind::Routine);
  r.waitFor = routine.id;
  return true;
}

bool Routine::await_suspend(Handle parent) {
  RoutineRecord& r = *parent.promise().record;
  // The child is started the parent's way, so what a task awaits also outlasts its owner's
  // inactive spells.
  RoutineHandle child =
      r.task ? r.engine->StartTask(*r.owner, Routine(Release())) : r.engine->StartRoutine(*r.owner, Routine(Release()));
  return WaitForRoutine{child}.await_suspend(parent);
}

}  // namespace arhome
