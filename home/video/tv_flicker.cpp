#include "home/video/tv_flicker.h"

#include "platform/core/engine.h"
#include "platform/media/render.h"
#include "platform/media/texture.h"
#include "platform/media/video.h"

namespace arhome::home {

void TVFlicker::Start() {
  // The light's own intensity is what a disable gives back, whether or not the video is there.
  if (Light* light = tvLight.get()) {
    originalIntensity = light->intensity;
    m_recorded = true;
  }
  if (!tvLight || !videoPlayer) {
    log().Error("TV Light or VideoPlayer not assigned!");
    return;
  }
  videoPlayer->Play();
  tempTexture = std::make_shared<Texture2D>(1, 1);
}

void TVFlicker::Update() {
  Light* light = tvLight.get();
  VideoPlayer* video = videoPlayer.get();
  if (!light || !video || !tempTexture || !video->isPlaying()) return;
  const auto* frame = dynamic_cast<const RenderTexture*>(video->texture().get());
  if (!frame) return;
  // One pixel a frame: the one at the frame's origin.
  ReadPixels(*tempTexture, *frame);
  float sum = 0;
  for (const Color& c : tempTexture->pixels) sum += (c.r + c.g + c.b) / 3;
  const float b = tempTexture->pixels.empty() ? 0 : sum / static_cast<float>(tempTexture->pixels.size());
  light->intensity = intensityMultiplier * (minIntensity + math::Clamp01(b) * (maxIntensity - minIntensity));
}

void TVFlicker::OnDisable() {
  if (Light* light = tvLight.get(); light && m_recorded) light->intensity = originalIntensity;
}

}  // namespace arhome::home
