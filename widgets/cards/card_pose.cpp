/*
 * Turns a card's recorded start values, its gains and the reticle offset into tweens for two
 * layers. The free functions only start or stop tweens on the transforms they are given;
 * LeaningCard supplies its own transform and that of `Second_move`, and calls StopBoth before each
 * pose so that old and new tweens do not compete. RecordStart must run before any pose, since the
 * targets are built on what it stores.
 */
#include "widgets/cards/card_pose.h"

#include "platform/core/engine.h"
#include "platform/ui/ui.h"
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
  // The scale ratio also multiplies the slide: the defaults give 1.3 * 10 = 13 for the card and
  // 1.4 * 10 = 14 for the mask, so an offset of 0.02 moves them 0.26 and 0.28.
  const float shift1 = p.ratio_1 * p.Move_ratio1, shift2 = p.ratio_2 * p.Move_ratio2;
  OutExpo(tweens.LocalScale(card, p.startScale * p.ratio_1, kHover));
  OutExpo(tweens.LocalScale(mask, p.startMaskScale * p.ratio_2, kHover));
  OutExpo(tweens.LocalPosition(card, p.startPos + Vec3(d.x * shift1, d.y * shift1, p.Zforward), kHover));
  OutExpo(tweens.LocalPosition(mask, p.startMaskPos + Vec3(d.x * shift2, d.y * shift2, 0.5f * p.Zforward2), kHover));
  // Without a tilt the rotations are left alone. With one, a `d.y` of 0.1 at ratio 1.3 adds 0.1 *
  // 65 = 6.5 to the card's x angle.
  if (!tilt) return;
  // Up tips the card back about its x axis, right turns it about its y axis toward the reticle.
  OutExpo(tweens.LocalRotation(card, tilt->startRoa + Vec3(d.y, -d.x, 0) * (p.ratio_1 * 50), kHover));
  OutExpo(tweens.LocalRotation(mask, tilt->startMaskRoa + Vec3(d.y, -d.x, 0) * (p.ratio_2 * 50), kHover));
}

void StartPressedPose(TweenEngine& tweens, Transform& card, Transform& mask, const CardPose& p) {
  // The sign is opposite to the hover shift: a `Zforward` of -0.3 gives +0.15. Both layers use
  // this value, and x and y return to their start because no reticle offset is added.
  const Vec3 back(0, 0, -0.5f * p.Zforward);
  // A pressed card is still larger than at rest: 1.3 * 0.95 = 1.235 times its start scale.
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

void StartHighlight(TweenEngine& tweens, const std::vector<Ref<GameObject>>& objects, Color color, Vec3 scale) {
  for (const auto& o : objects) {
    OutExpo(tween::Color(GraphicBelow(*o), color, kRest));
    OutExpo(tweens.LocalScale(o->transform(), scale, kRest));
  }
}

// ---------------------------------------------------------------- LeaningCard

void LeaningCard::RecordStart() {
  Transform& mask = Second_move->transform();
  startScale = transform().localScale();
  startMaskScale = mask.localScale();
  startPos = transform().localPosition();
  startMaskPos = mask.localPosition();
}

CardPose LeaningCard::Pose() const {
  // The values are matched to CardPose's fields by position, so reordering that struct's floats or
  // vectors would still compile but mix up the gains or start values.
  return {startScale, startMaskScale, startPos,  startMaskPos, ratio_1,
          ratio_2,    Zforward,       Zforward2, Move_ratio1,  Move_ratio2};
}

void LeaningCard::LeanToward(Transform& reticle, const CardTilt* tilt) {
  reticle_trans = &reticle;
  auto& tweens = engine().Service<TweenEngine>();
  Transform& card = transform();
  Transform& mask = Second_move->transform();
  // The offset is measured from where the card is now, so it changes as the card slides, although
  // the target is still built on `startPos`.
  const Vec2 d = ReticleOffset(reticle, card);
  StopBoth(tweens, card, mask);
  StartHoverPose(tweens, card, mask, Pose(), d, tilt);
}

void LeaningCard::Press() {
  auto& tweens = engine().Service<TweenEngine>();
  Transform& card = transform();
  Transform& mask = Second_move->transform();
  StopBoth(tweens, card, mask);
  StartPressedPose(tweens, card, mask, Pose());
}

void LeaningCard::Rest(const CardTilt* tilt) {
  auto& tweens = engine().Service<TweenEngine>();
  Transform& card = transform();
  Transform& mask = Second_move->transform();
  StopBoth(tweens, card, mask);
  StartRestPose(tweens, card, mask, Pose(), tilt);
}

}  // namespace arhome::widgets
