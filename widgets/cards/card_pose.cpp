#include "widgets/cards/card_pose.h"

#include "widgets/hover_support.h"

namespace arhome::widgets {

namespace {
constexpr float kHover = 0.7f, kPress = 0.3f, kRest = 1;
}  // namespace

Vec2 ReticleOffset(const Transform& reticle, const Transform& card) {
  const Vec3 r = reticle.position(), c = card.position();
  return {r.x - c.x, r.y - c.y};
}

void StopBoth(TweenEngine& tweens, Transform& card, Transform& mask) {
  tweens.Kill(&card);
  tweens.Kill(&mask);
}

void StartHoverPose(TweenEngine& tweens, Transform& card, Transform& mask, const CardPose& p, Vec2 d,
                    const CardTilt* tilt) {
  const float shift1 = p.ratio_1 * p.Move_ratio1, shift2 = p.ratio_2 * p.Move_ratio2;
  OutExpo(tweens.LocalScale(card, p.startScale * p.ratio_1, kHover));
  OutExpo(tweens.LocalScale(mask, p.startMaskScale * p.ratio_2, kHover));
  OutExpo(tweens.LocalPosition(card, p.startPos + Vec3(d.x * shift1, d.y * shift1, p.Zforward), kHover));
  OutExpo(tweens.LocalPosition(mask, p.startMaskPos + Vec3(d.x * shift2, d.y * shift2, 0.5f * p.Zforward2), kHover));
  if (!tilt) return;
  // Up tips the card back about its x axis, right turns it about its y axis toward the reticle.
  OutExpo(tweens.LocalRotation(card, tilt->startRoa + Vec3(d.y, -d.x, 0) * (p.ratio_1 * 50), kHover));
  OutExpo(tweens.LocalRotation(mask, tilt->startMaskRoa + Vec3(d.y, -d.x, 0) * (p.ratio_2 * 50), kHover));
}

void StartPressedPose(TweenEngine& tweens, Transform& card, Transform& mask, const CardPose& p) {
  const Vec3 back(0, 0, -0.5f * p.Zforward);
  OutExpo(tweens.LocalScale(card, p.startScale * p.ratio_1 * 0.95f, kPress));
  OutExpo(tweens.LocalScale(mask, p.startMaskScale * p.ratio_2 * 0.95f, kPress));
  OutExpo(tweens.LocalPosition(card, p.startPos + back, kHover));
  OutExpo(tweens.LocalPosition(mask, p.startMaskPos + back, kHover));
}

void StartRestPose(TweenEngine& tweens, Transform& card, Transform& mask, const CardPose& p, const CardTilt* tilt) {
  OutExpo(tweens.LocalScale(card, p.startScale, kRest));
  OutExpo(tweens.LocalPosition(card, p.startPos, kRest));
  if (tilt) OutExpo(tweens.LocalRotation(card, tilt->startRoa, kRest));
  OutExpo(tweens.LocalScale(mask, p.startMaskScale, kRest));
  OutExpo(tweens.LocalPosition(mask, p.startMaskPos, kRest));
  if (tilt) OutExpo(tweens.LocalRotation(mask, tilt->startMaskRoa, kRest));
}

}  // namespace arhome::widgets
