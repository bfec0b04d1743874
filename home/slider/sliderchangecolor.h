#pragma once
// The highlight of a light slider: it grows a little and turns opaque white while
// the wearer's gaze dwells on its light-sensing area, and goes back to its rest
// scale and half-transparent white when the gaze leaves.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace arhome {
class Image;
}

namespace arhome::home {

class Sliderchangecolor : public Component {
 public:
  Ref<Image> background;
  Ref<Image> handle;

  // Scale to 1.2 times the rest scale over 1 s; both images opaque white over 0.9 s; out-expo.
  void changetofullcolor();
  // Back to the rest scale over 1 s; both images white at alpha 0.5 over 0.9 s; out-expo.
  void resetcolor();

 private:
  void Animate(Vec3 scale, float alpha);
  Vec3 startscale{0.0265f, 0.0265f, 0.0265f};  // the slider's rest scale
};

}  // namespace arhome::home
