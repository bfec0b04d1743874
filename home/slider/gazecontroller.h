#pragma once
// A stand-alone gaze switch for the two light sliders: a gaze that dwells more than
// 0.5 s on a light-sensing area shows its slider, and a right-hand pinch there sets
// the slider to 0.2 and hides both sliders for good. Nothing else refers to it.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"

namespace arhome {
class Slider;
}

namespace arhome::home {

class Gazecontroller : public Component {
 public:
  Ref<GameObject> gazeobject;  // origin and direction of the gaze ray
  Ref<GameObject> Lightsensingarea, Lightsensingarea2;
  Ref<Slider> lightsilider1, lightsilider2;

  RaycastHit outhit;
  float gazetime = 0;
  Ref<GameObject> currentgazeobject;
  bool ispinch = false;  // once set, nothing clears it

  void Update() override;

 private:
  void HideSliders();
};

}  // namespace arhome::home
