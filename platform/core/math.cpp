/*
 * Implements the engine's rotation, interpolation and colour arithmetic on top of glm. Most
 * functions first deal with the inputs for which the general formula breaks down, such as zero
 * vectors, parallel or opposite directions and gimbal lock, and then apply that formula.
 * Normalized and Clamp01 carry much of this: a vector too short to have a direction becomes
 * exactly zero, which callers test for, and blend factors are held to 0..1.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace arhome {
namespace math {

Quat AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = Normalized(axis);
  if (n == Vec3(0)) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

// The rightmost factor acts first, which gives the order z, x, y. EulerAngles relies on the same
// order.
Quat Euler(Vec3 d) { return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward); }

float WrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;  // fmod of tiny negatives can land on 360 after the add
  return a;
}

float DeltaAngle(float a, float b) {
  // From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it wraps to 340, which becomes
  // -20.
  float d = WrapAngle(b - a);
  return d > 180.0f ? d - 360.0f : d;
}

Vec3 EulerAngles(const Quat& qIn) {
  Quat q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
  // For R = Ry * Rx * Rz: R(1,2) = -sin x, R(0,2) = sin y cos x, R(2,2) = cos y cos x,
  // R(1,0) = cos x sin z, R(1,1) = cos x cos z.
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  // Without the clamp, rounding could push the sine just past 1 and asin would return NaN.
  float x = std::asin(sx);
  float y, z;
  // Near x = ±90 degrees cos x goes to zero, and both arguments of each atan2 below go with it,
  // leaving only noise.
  if (std::abs(sx) < 0.9999995f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole yaw/roll into y.
    z = 0;
    // With z taken as 0 the matrix is Ry * Rx, whose first column holds cos y and -sin y, so y can
    // still be read from it.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapAngle(x * kRad2Deg), WrapAngle(y * kRad2Deg), WrapAngle(z * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = Normalized(forward);
  if (f == Vec3(0)) return Identity();
  Vec3 u = Normalized(up);
  Vec3 r = glm::cross(u, f);
  if (glm::dot(r, r) < 1e-12f) {
    // Up parallel to forward (or zero): any perpendicular up will do; prefer world up, then +z.
    u = std::abs(f.y) < 0.999f ? kUp : kForward;
    r = glm::cross(u, f);
  }
  r = glm::normalize(r);
  // The given up need not be perpendicular to forward. Rebuilding it from the other two axes makes
  // the matrix a pure rotation, which quat_cast needs.
  u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = Normalized(from), b = Normalized(to);
  if (a == Vec3(0) || b == Vec3(0)) return Identity();
  float d = glm::dot(a, b);
  if (d >= 1.0f - 1e-7f) return Identity();
  // For opposite directions the cross product vanishes and the axis is undefined, so any
  // perpendicular one serves for the half turn.
  if (d <= -1.0f + 1e-7f) {
    Vec3 axis = glm::cross(kRight, a);
    if (glm::dot(axis, axis) < 1e-12f) axis = glm::cross(kUp, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  Vec3 axis = glm::cross(a, b);
  // This is the half-angle quaternion before scaling, so no trigonometry is needed. For a 90
  // degree turn d is 0 and the axis has length 1, and normalizing gives w = 0.707, the cosine of
  // 45 degrees.
  return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

float Angle(Vec3 a, Vec3 b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-15f || lb < 1e-15f) return 0;
  float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped to measure the
  // shorter way.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // acos is very steep near 1 and would turn rounding into a visible angle, so differences below
  // about 0.16 degrees count as 0.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }
Quat Inverse(const Quat& q) { return glm::inverse(q); }

Vec3 Normalized(Vec3 v) {
  float l = glm::length(v);
  return l > 1e-15f ? v / l : Vec3(0);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself within reach prevents overshoot and lets callers compare for
  // equality on arrival.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float l = glm::length(d);
  if (l <= maxDelta || l == 0.0f) return target;
  return current + d / l * maxDelta;
}

bool Approximately(float a, float b) {
  // The tolerance grows with the values: around 1000 it is about 0.001. The tiny floor makes two
  // zeros pass the strict comparison.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-45f * 8);
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-15f || lb < 1e-15f) return a + (b - a) * t;
  const Vec3 ua = a / la, ub = b / lb;
  const float length = la + (lb - la) * t;
  const float c = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
  const float omega = std::acos(c);
  // For nearly equal directions the sine used as divisor below approaches zero, and a straight
  // blend is accurate enough.
  if (omega < 1e-6f) return Normalized(ua + (ub - ua) * t) * length;
  if (kPi - omega < 1e-6f) {
    // Opposite: any axis perpendicular to a gives the same half-turn path length.
    Vec3 axis = glm::cross(ua, kUp);
    if (glm::dot(axis, axis) < 1e-12f) axis = glm::cross(ua, kRight);
    return glm::angleAxis(omega * t, glm::normalize(axis)) * ua * length;
  }
  const float s = std::sin(omega);
  const Vec3 dir = ua * (std::sin((1 - t) * omega) / s) + ub * (std::sin(t * omega) / s);
  return Normalized(dir) * length;
}

// For length 3, t = 4 gives 3 - |4 - 3| = 2. A negative t = -1 is first moved to 5 and gives 1.
float PingPong(float t, float length) {
  // Written as a negation so that a NaN length also gives 0.
  if (!(length > 0)) return 0;
  const float period = 2 * length;
  float r = std::fmod(t, period);
  if (r < 0) r += period;
  return length - std::abs(r - length);
}

}  // namespace math

Color Color::Lerp(Color x, Color y, float t) {
  t = math::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0) return {v, v, v, 1};
  // Hue is cyclic, so 1.25 becomes 0.25 and -0.25 becomes 0.75.
  h = h - std::floor(h);
  float hh = h * 6.0f;
  // A tiny negative hue can round up to exactly 1 above, which makes hh 6. The remainder brings
  // that back to sector 0, red.
  int i = static_cast<int>(std::floor(hh)) % 6;
  float f = hh - std::floor(hh);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  float mx = std::max({c.r, c.g, c.b});
  float mn = std::min({c.r, c.g, c.b});
  float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  // A grey has no hue; returning 0 also avoids dividing by zero below.
  if (d <= 0) {
    h = 0;
    return;
  }
  // The largest channel picks the third of the colour circle and the other two give the offset.
  // For (1, 0, 0.5) that is -0.5, then -0.083 after the division by 6, and it wraps to 0.917.
  if (mx == c.r)
    h = (c.g - c.b) / d;
  else if (mx == c.g)
    h = 2 + (c.b - c.r) / d;
  else
    h = 4 + (c.r - c.g) / d;
  h /= 6;
  if (h < 0) h += 1;
}

Color Color32::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace arhome
