#pragma once
// Re-centring on the APP button. On each release of the controller's APP button the
// content's centre turns to the wearer's heading and jumps to the head, with a haptic
// pulse and a sound, and the two layouts of the content swap: the one shown is
// hidden at once (and sent off, shrinking, for the next time it comes back), the
// other is shown and grows into place. `ResetallFix` and `ResetallSimple` are the two
// names scenes use for the same component.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome {
class AudioSource;
class AudioClip;
}  // namespace arhome

namespace arhome::home {

class ResetallBase : public Component {
 public:
  Ref<GameObject> HeadCenter;
  Ref<GameObject> Alldesign;   // shown while `reset` is false
  Ref<GameObject> Alldesign2;  // shown while `reset` is true
  bool reset = false;
  // Re-centre about the vertical axis only, keeping the content level.
  bool lockX = true;
  Vec3 Normalscale{0.001f, 0.001f, 0.001f};
  Vec3 HideScale{0, 0, 0};
  Vec3 Normalpos{0, 0, 0};
  Vec3 HideposFar{0, 0, 1.5f};
  Vec3 HideposNear{0, 0, 2.5f};
  Ref<AudioSource> Swap_sound;  // the one on the component's own object, taken at start
  std::shared_ptr<AudioClip> Swapsound;

  void Start() override;
  void Update() override;

 private:
  void Recenter();
  void SwapLayouts();
};

class ResetallFix : public ResetallBase {};
class ResetallSimple : public ResetallBase {};

}  // namespace arhome::home
