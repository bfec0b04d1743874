#pragma once
// Scales a card by how far it lies from the wearer's line of sight: B is the angle at
// the head's centre between the card and a point ahead on the line of sight (law of
// cosines), and each frame the card's scale eases toward startScale * 12 / B (1 at 12
// degrees, 2 at 6, 1/2 at 24) over 1 s, out-expo, with the earlier tweens left running.
// While its linked morphing card is hovered, B is still taken but the scale is left to
// that card.
//
// Near the line of sight 12 / B would grow without bound (and divide by zero on it):
// the angle counts as at least 1 degree, so the card grows at most twelvefold. The
// cosine is clamped into [-1, 1] against rounding; a card or forward point at the head's
// centre gives no angle at all, and the scale is left alone in that frame.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/physics/physics.h"

namespace arhome::widgets {

class HovertemplateButtonV2;

class SmartAngleCard : public Component {
 public:
  // The smallest angle the factor is taken at, and so the largest factor, 12.
  static constexpr float kMinAngle = 1;

  TransformRef HeadCenter;
  TransformRef HeadForward;
  Ref<HovertemplateButtonV2> H2;

  // The scale factor for an angle of `degrees`: 12 / max(degrees, kMinAngle).
  static float ScaleFactor(float degrees);
  // The angle at `center` between `card` and `forward` in degrees, or none (a negative
  // value) when either point coincides with the centre.
  static float AngleAt(Vec3 center, Vec3 card, Vec3 forward);

  void Start() override;
  void Update() override;

  float angle() const { return angleB; }

 private:
  Vec3 startScale{1};
  float angleB = 0.001f;
};

}  // namespace arhome::widgets
