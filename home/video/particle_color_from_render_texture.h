#pragma once
// Particles that follow the room video: each frame the particle system takes the
// colour of one random pixel of the video's render texture, and emits more and
// faster particles as the video's audio volume setting rises from 0 to 1 (the room
// atmospheres animate that volume).

#include <memory>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome {
class ParticleSystem;
class RenderTexture;
class Texture2D;
class VideoPlayer;
}  // namespace arhome

namespace arhome::home {

class ParticleColorFromRenderTexture : public Component {
 public:
  std::shared_ptr<RenderTexture> renderTexture;
  Ref<ParticleSystem> particleSystem;
  Ref<VideoPlayer> videoPlayer;
  float lowVolumeEmissionRate = 5;
  float highVolumeEmissionRate = 20;
  float lowVolumeStartSpeed = 1;
  float highVolumeStartSpeed = 5;

  // A uniformly random pixel of `rt`'s current content; opaque black when it has none.
  Color GetRandomColorFromRenderTexture(const RenderTexture& rt);
  void SetParticlePropertiesBasedOnVolume(float volume);

  void Update() override;
  void OnDestroy() override;

 private:
  // The one read-back texture, made for the render texture's size and used again
  // every frame until that size changes.
  std::shared_ptr<Texture2D> m_readBack;
};

}  // namespace arhome::home
