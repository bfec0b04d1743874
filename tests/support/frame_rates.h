#pragma once
// The headsets' frame rates, as rows of parameterised tests (named by RowName), how many
// frames make up a time, and the out-expo and out-quad eases written out, so that
// expected values do not come from the tween engine under test.

#include <cmath>
#include <ostream>

namespace arhome {

// The frame times of the headsets, for the tests that pick one.
inline constexpr double k60 = 1.0 / 60, k72 = 1.0 / 72, k90 = 1.0 / 90;

struct FrameRate {
  const char* name;
  double dt;  // seconds a frame
  int hz;     // frames a second
};

inline const FrameRate kFrameRates[] = {{"At60Hz", k60, 60}, {"At72Hz", k72, 72}, {"At90Hz", k90, 90}};

// A row prints as its name in the test framework's messages.
inline void PrintTo(const FrameRate& rate, std::ostream* os) { *os << rate.name; }

// The whole frames of `dt` nearest to `seconds`.
inline int Frames(double seconds, double dt) { return static_cast<int>(std::lround(seconds / dt)); }

// 1 − 2^(−10 t), ending exactly at 1.
inline float OutExpo(double t) { return t >= 1 ? 1.0f : static_cast<float>(1 - std::pow(2.0, -10 * t)); }
// 1 − (1 − t)².
inline float OutQuad(double t) { return t >= 1 ? 1.0f : static_cast<float>(1 - (1 - t) * (1 - t)); }

}  // namespace arhome
