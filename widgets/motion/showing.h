#pragma once
// Objects that show, hide, pulse or remove things over time, and the audio switch.
//
//   MarkerMove               on each enable: bobs its local z between `endY` and where
//                            it stands (`duration` s each way, in-out-quad) and pulses
//                            child 0 between scale 1 and 1.15 (1 s each way), for ever;
//                            the tweens of an earlier enable keep running
//   ObjectVisibilityControl  from start, hides its first child at 0.9 s, shows it at
//                            1.9 s, and so on: one change per second
//   ShowCase                 shows child k alone, k = ⌊time × `speed`⌋; none once k
//                            passes the last child (the count is taken at start)
//   Autodetroy               destroys its object 3 s after start
//   AudioSwitcher            the mixer's "Volume": 0 for Bluetooth, 1 for the default
//
// A needed child that is missing is one error line: ObjectVisibilityControl then does
// nothing, MarkerMove still bobs.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"

namespace arhome {
class AudioMixer;
}

namespace arhome::widgets {

class MarkerMove : public Component {
 public:
  float startY = 0;  // read by nothing
  float endY = 0;
  float duration = 1;

  static constexpr float kPulseScale = 1.15f;
  static constexpr float kPulseSeconds = 1;

  void OnEnable() override;
};

class ObjectVisibilityControl : public Component {
 public:
  Ref<GameObject> firstChild;
  bool isVisible = true;

  static constexpr float kShownSeconds = 0.9f;
  static constexpr float kAfterSeconds = 0.1f;

  void Start() override;

 private:
  Routine Blink();
};

class ShowCase : public Component {
 public:
  float speed = 0;
  int childc = 0;
  Ref<GameObject> grandChild;  // read by nothing

  void Start() override;
  void Update() override;
};

class Autodetroy : public Component {
 public:
  static constexpr float kSeconds = 3;
  void Start() override;

 private:
  Routine DestroyLater();
};

class AudioSwitcher : public Component {
 public:
  std::shared_ptr<AudioMixer> mixer;

  static constexpr const char* kVolume = "Volume";

  void SwitchToBluetooth();
  void SwitchToDefault();
};

}  // namespace arhome::widgets
