#pragma once
// The engine's one seedable random generator.

#include <cstdint>
#include <random>

#include "platform/core/math.h"

namespace arhome {

class Random {
 public:
  explicit Random(std::uint32_t seed = 12345) : m_gen(seed) {}
  void Seed(std::uint32_t seed) { m_gen.seed(seed); }
  // Integer in [min, max); min when max <= min.
  int Range(int min, int max);
  // Float in [min, max], both ends included.
  float Range(float min, float max);
  // Float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  Vec3 InsideUnitSphere();
  Vec2 InsideUnitCircle();

 private:
  std::mt19937 m_gen;
};

}  // namespace arhome
