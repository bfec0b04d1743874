#pragma once
// A scene light that follows the brightness of the playing video, like the glow of
// a television: each frame the pixel at the origin of the video's frame is read
// back and the light's intensity goes from `minIntensity` (black) to `maxIntensity`
// (white), times `intensityMultiplier`. Disabling the component gives the light back
// the intensity it had before the component first changed it.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome {
class Light;
class Texture2D;
class VideoPlayer;
}  // namespace arhome

namespace arhome::home {

class TVFlicker : public Component {
 public:
  Ref<Light> tvLight;
  Ref<VideoPlayer> videoPlayer;
  float minIntensity = 0.5f;
  float maxIntensity = 1;
  float intensityMultiplier = 1;
  float originalIntensity = 0;             // taken at start
  std::shared_ptr<Texture2D> tempTexture;  // 1 × 1 read-back target, made at start

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  // Only a recorded intensity is given back: one never read would turn the light off.
  bool m_recorded = false;
};

}  // namespace arhome::home
