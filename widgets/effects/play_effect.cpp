/*
 * Both components count from Awake: PlayEffect compares the game clock each frame, while Cleanup
 * waits in a coroutine.
 */
#include "widgets/effects/play_effect.h"

#include "platform/core/engine.h"
#include "platform/core/timing.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- PlayEffect

void PlayEffect::Awake() { m_Time = time().time; }

void PlayEffect::Update() {
  if (!Effect) return;
  const float interval = OverrideTime > 0 ? OverrideTime : kDefaultInterval;
  const double now = time().time;
  if (!timing::Reached(now - m_Time, interval)) return;
  const Transform& node = Node->transform();
  engine().Instantiate(*Effect, node.position(), node.rotation());
  // Counts from the frame that made the copy, not from the time it was due, so a long stall yields
  // one copy instead of a burst.
  m_Time = now;
}

// ---------------------------------------------------------------- Cleanup

void Cleanup::Awake() { StartCoroutine(CleanupObject()); }

Routine Cleanup::CleanupObject() {
  co_await WaitForSeconds(TimeBeforeCleanup);
  engine().Destroy(gameObject());
}

}  // namespace arhome::widgets
