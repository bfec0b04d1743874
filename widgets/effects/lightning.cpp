/*
 * Runs the flashes as one coroutine started in Awake, which changes the light by one step per
 * frame.
 */
#include "widgets/effects/lightning.h"

#include "platform/core/engine.h"
#include "platform/media/audio.h"
#include "platform/media/render.h"

namespace arhome::widgets {

namespace {

// One step per frame toward `goal`, at `rate` per second of frame time.
float Approach(float intensity, float goal, float rate, float dt) {
  // The clamp keeps a long frame from overshooting the goal. At rate 15, a frame of 0.02 s covers
  // 0.3 of the gap, so 0 moves to 0.12 toward 0.4.
  return intensity + (goal - intensity) * math::Clamp01(dt * rate);
}

}  // namespace

void Lightning::Awake() {
  if (TargetLight && Enabled) StartCoroutine(PlayLightning());
}

Routine Lightning::PlayLightning() {
  while (Enabled) {
    co_await WaitForSeconds(engine().random().Range(MinWaitTime, MaxWaitTime));
    TargetLight->intensity = 0;
    if (AudioSource* sound = Sound.get()) sound->Play();
    // The steps shrink near the goal, so the goal lies beyond the bound that ends the loop.
    while (TargetLight->intensity < 0.3f) {
      TargetLight->intensity = Approach(TargetLight->intensity, 0.4f, 15, time().deltaTime);
      co_await NextFrame();
    }
    while (TargetLight->intensity > 0) {
      TargetLight->intensity = Approach(TargetLight->intensity, -0.1f, 3, time().deltaTime);
      co_await NextFrame();
    }
    TargetLight->intensity = 0;
  }
}

}  // namespace arhome::widgets
