#pragma once
// The headsets' frame times, as rows of parameterised tests (named by RowName),
// and the out-expo and out-quad eases written out, so that expected values do not
// come from the tween engine under test.

#include <cmath>

namespace arhome {

struct FrameRate {
  const char* name;
  double dt;
};

inline const FrameRate kFrameRates[] = {{"At60Hz", 1.0 / 60}, {"At72Hz", 1.0 / 72}, {"At90Hz", 1.0 / 90}};

// 1 − 2^(−10 t), ending exactly at 1.
inline float OutExpo(double t) { return t >= 1 ? 1.0f : static_cast<float>(1 - std::pow(2.0, -10 * t)); }
// 1 − (1 − t)².
inline float OutQuad(double t) { return t >= 1 ? 1.0f : static_cast<float>(1 - (1 - t) * (1 - t)); }

}  // namespace arhome
