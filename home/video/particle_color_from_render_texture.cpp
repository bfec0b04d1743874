/*
 * Each update reads the whole render texture back into a texture held in memory, picks one pixel
 * for the start colour, then maps the player's volume setting to emission rate and start speed.
 * The read-back texture is kept between frames and released on destroy.
 */
#include "home/video/particle_color_from_render_texture.h"

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/media/effects.h"
#include "platform/media/texture.h"
#include "platform/media/video.h"

namespace arhome::home {

void ParticleColorFromRenderTexture::Update() {
  particleSystem->startColor = GetRandomColorFromRenderTexture(Required(renderTexture));
  // The player's volume setting, not the loudness of its sound.
  const float volume = videoPlayer->GetDirectAudioVolume(0);
  log().Info(fmt::Float(volume));
  SetParticlePropertiesBasedOnVolume(volume);
}

Color ParticleColorFromRenderTexture::GetRandomColorFromRenderTexture(const RenderTexture& rt) {
  if (!m_readBack || m_readBack->width != rt.width || m_readBack->height != rt.height)
    m_readBack = std::make_shared<Texture2D>(rt.width, rt.height);
  ReadPixels(*m_readBack, rt);
  const int count = static_cast<int>(m_readBack->pixels.size());
  // An empty read-back has no index to draw, so this must come before the random pick.
  if (count == 0) return Color::Black();
  return m_readBack->pixels[static_cast<std::size_t>(engine().random().Range(0, count))];
}

void ParticleColorFromRenderTexture::SetParticlePropertiesBasedOnVolume(float volume) {
  // Clamping keeps both results between their low and high settings; with the defaults, volume 0.5
  // gives a rate of 5 + 0.5 × 15 = 12.5 and a speed of 1 + 0.5 × 4 = 3.
  const float c = math::Clamp01(volume);
  particleSystem->emissionRate = lowVolumeEmissionRate + c * (highVolumeEmissionRate - lowVolumeEmissionRate);
  particleSystem->startSpeed = lowVolumeStartSpeed + c * (highVolumeStartSpeed - lowVolumeStartSpeed);
}

void ParticleColorFromRenderTexture::OnDestroy() { m_readBack.reset(); }

}  // namespace arhome::home
