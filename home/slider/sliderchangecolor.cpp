/*
 * Both public calls go through one routine that starts three tweens together, one on the
 * component's own transform and one on each image. The scale is worked out from the fixed rest
 * scale, not the current one, so repeated highlights don't add up: 1.2 × 0.0265 gives 0.0318 each
 * time.
 */
#include "home/slider/sliderchangecolor.h"

#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace arhome::home {

namespace {
constexpr float kScaleSeconds = 1;
constexpr float kColorSeconds = 0.9f;
}  // namespace

void Sliderchangecolor::changetofullcolor() { Animate(1.2f * startscale, 1); }

void Sliderchangecolor::resetcolor() { Animate(startscale, 0.5f); }

void Sliderchangecolor::Animate(Vec3 scale, float alpha) {
  Image& back = *background;
  Image& knob = *handle;
  engine().Service<TweenEngine>().LocalScale(transform(), scale, kScaleSeconds).SetEase(Ease::OutExpo);
  tween::Color(back, Color(1, 1, 1, alpha), kColorSeconds).SetEase(Ease::OutExpo);
  tween::Color(knob, Color(1, 1, 1, alpha), kColorSeconds).SetEase(Ease::OutExpo);
}

}  // namespace arhome::home
