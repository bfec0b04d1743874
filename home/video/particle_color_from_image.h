#pragma once
// Keeps a particle system's start colour equal to the colour of a UI image, and its
// start speed at `startSpeed`.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome {
class Image;
class ParticleSystem;
}  // namespace arhome

namespace arhome::home {

class ParticleColorFromImage : public Component {
 public:
  Ref<Image> image;
  Ref<ParticleSystem> particleSystem;
  float startSpeed = 5;

  Color GetColorFromImage(const Image& img) const;

  void Update() override;
};

}  // namespace arhome::home
