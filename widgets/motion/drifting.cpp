/*
 * Both components record a starting pose in Start and compute each frame's pose from it and the
 * game time, never from the previous frame, so no error builds up.
 */
#include "widgets/motion/drifting.h"

#include <cmath>

#include "platform/core/engine.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- ObjectRotate

void ObjectRotate::Start() { startAngles = transform().eulerAngles(); }

void ObjectRotate::Update() {
  // With speed 0.5, p is 0.5 at 1 s, 1 at 2 s and 0.5 again at 3 s.
  const float p = math::Clamp01(math::PingPong(static_cast<float>(time().time) * speed, 1));
  // Flattens both ends so the turn slows before reversing: p = 0.25 gives 0.156.
  const float s = 3 * p * p - 2 * p * p * p;
  transform().SetEulerAngles(math::Slerp(startAngles, endAngles, s));
}

// ---------------------------------------------------------------- FloatingObject

void FloatingObject::Start() { startPos = transform().position(); }

void FloatingObject::Update() {
  Random& random = engine().random();
  const float jv = random.Range(-speedVariation, speedVariation);
  const float jx = random.Range(-randomness, randomness);
  const float jz = random.Range(-randomness, randomness);
  const float t = static_cast<float>(time().time);
  transform().SetPosition(
      {startPos.x + jx, startPos.y + amplitude * std::sin(t * (baseFloatSpeed + jv)), startPos.z + jz});
}

}  // namespace arhome::widgets
