/*
 * Copies the image's colour and the configured speed into the particle system on every update, so
 * later changes to either carry over.
 */
#include "home/video/particle_color_from_image.h"

#include "platform/media/effects.h"
#include "platform/ui/image.h"

namespace arhome::home {

Color ParticleColorFromImage::GetColorFromImage(const Image& img) const { return img.color; }

void ParticleColorFromImage::Update() {
  particleSystem->startColor = GetColorFromImage(*image);
  particleSystem->startSpeed = startSpeed;
}

}  // namespace arhome::home
