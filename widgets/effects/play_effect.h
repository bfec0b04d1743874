#pragma once
// Timed effects: `PlayEffect` puts a copy of an effect at a node at a fixed interval
// and never removes it; `Cleanup` destroys its own object a set time after it was
// created, so an effect whose template carries it removes its copies itself.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"

namespace arhome::widgets {

class PlayEffect : public Component {
 public:
  // A template object, copied without a parent.
  Ref<GameObject> Effect;
  // Where the copies appear, and turned as it is.
  Ref<GameObject> Node;
  // Seconds between copies; 0 or less: 1.5 s.
  float OverrideTime = 0;

  static constexpr float kDefaultInterval = 1.5f;

  void Awake() override;
  void Update() override;

 private:
  double m_Time = 0;  // game time of the last copy (or of creation)
};

class Cleanup : public Component {
 public:
  float TimeBeforeCleanup = 0;

  void Awake() override;
  // Waits `TimeBeforeCleanup` seconds of game time, then destroys the own object.
  Routine CleanupObject();
};

}  // namespace arhome::widgets
