/*
 * Draws uniform values from the one generator m_gen; the sphere and circle draws build on the
 * float Range and its integer lattice.
 */
#include "platform/core/random.h"

#include <cmath>

namespace arhome {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Both ends of this distribution are included, hence max - 1: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(m_gen);
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // Both ends included: draw an integer lattice over [0, 2^24] and scale.
  constexpr std::uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
  float t = static_cast<float>(d(m_gen)) / static_cast<float>(kSteps);
  return min + (max - min) * t;
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace arhome
