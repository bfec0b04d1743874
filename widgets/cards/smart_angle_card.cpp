/*
 * Eases a card's scale according to its angle from the wearer's line of sight. Start stores the
 * scale that each later factor multiplies, so factors do not build on one another from frame to
 * frame.
 */
#include "widgets/cards/smart_angle_card.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/tween.h"
#include "widgets/cards/hovertemplate_button_v2.h"

namespace arhome::widgets {

namespace {
// Closer than this to the head's centre (a micrometre) a point gives no direction.
constexpr float kCoincident = 1e-6f;
}  // namespace

// At 30 degrees this gives 180 / 30 / 15 = 0.4; at 0.5 degrees the angle counts as 1 and the
// result is 12.
float SmartAngleCard::ScaleFactor(float degrees) { return 180 / std::max(degrees, kMinAngle) / 15; }

float SmartAngleCard::AngleAt(Vec3 center, Vec3 card, Vec3 forward) {
  const float a = glm::length(card - center);
  const float b = glm::length(forward - center);
  const float c = glm::length(card - forward);
  if (a < kCoincident || b < kCoincident) return -1;
  // With all three sides 1 the cosine is 0.5 and the angle 60 degrees.
  const float cosine = std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0f, 1.0f);
  return std::acos(cosine) * 57.29578f;
}

void SmartAngleCard::Start() { startScale = transform().localScale(); }

void SmartAngleCard::Update() {
  const float B = AngleAt(HeadCenter->position(), transform().position(), HeadForward->position());
  // angleB keeps its last valid value.
  if (B < 0) return;
  angleB = B;
  if (H2->Hovered) return;
  engine().Service<TweenEngine>().LocalScale(transform(), startScale * ScaleFactor(B), 1).SetEase(Ease::OutExpo);
}

}  // namespace arhome::widgets
