#pragma once
// A light that flashes at random intervals, with a thunder sound: after a wait drawn
// uniformly between `MinWaitTime` and `MaxWaitTime`, the intensity jumps to 0, rises
// quickly toward 0.4 until it passes 0.3, falls slowly toward −0.1 until it passes 0,
// and rests at 0 until the next flash. The light is left alone until the first flash.
//
// The flashes start at creation when `TargetLight` is set and `Enabled`; turning
// `Enabled` off ends them at the start of the next cycle, and turning it on again
// does not restart them.

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace arhome {
class Light;
class AudioSource;
}  // namespace arhome

namespace arhome::widgets {

class Lightning : public Component {
 public:
  Ref<Light> TargetLight;
  bool Enabled = false;
  float MinWaitTime = 0;
  float MaxWaitTime = 0;
  Ref<AudioSource> Sound;  // may be none

  void Awake() override;

 private:
  Routine PlayLightning();
};

}  // namespace arhome::widgets
