#pragma once
// Vectors, quaternions and colours as the engine uses them.
// Space is left-handed: +x right, +y up, +z forward. Euler angles are degrees,
// applied z, then x, then y, so a positive x angle pitches the forward axis down.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace arhome {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

inline Quat Identity() { return Quat(1, 0, 0, 0); }

// Rotation from Euler angles in degrees (z, then x, then y).
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler angles of a rotation, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
// Wraps an angle in degrees into [0, 360).
float WrapAngle(float degrees);
// Signed shortest difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

Quat AngleAxis(float degrees, Vec3 axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity; an up parallel to forward picks another up.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// Shortest rotation taking direction `from` onto `to`; zero inputs give the identity.
Quat FromToRotation(Vec3 from, Vec3 to);
// Angle between two directions in degrees; 0 when either is zero.
float Angle(Vec3 a, Vec3 b);
// Angle between two rotations in degrees.
float Angle(const Quat& a, const Quat& b);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Inverse(const Quat& q);

Vec3 Normalized(Vec3 v);  // zero stays zero
float Clamp01(float v);
float Lerp(float a, float b, float t);         // t clamped to 0..1
float InverseLerp(float a, float b, float v);  // clamped to 0..1; 0 when a == b
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
bool Approximately(float a, float b);

// Spherical interpolation of two vectors, t clamped to 0..1: the direction turns by the
// angle between them, the length goes linearly; with a zero vector it is the straight
// blend, and opposite directions turn about an axis perpendicular to `a`.
Vec3 Slerp(Vec3 a, Vec3 b, float t);
// Rises from 0 to `length` and falls back to 0 as t runs over each 2 × `length`
// (0 for a length of 0 or less).
float PingPong(float t, float length);

}  // namespace math

// Engine colour: four floats 0..1 (red, green, blue, alpha).
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }

  static Color Lerp(Color x, Color y, float t);  // t clamped to 0..1
  // Hue, saturation and value in 0..1.
  static Color HSVToRGB(float h, float s, float v);
  static void RGBToHSV(Color c, float& h, float& s, float& v);
};

// 8-bit colour; conversions from Color round to nearest.
struct Color32 {
  // Rounds half away from zero, as lround does, without its library call (so that
  // loops of it vectorise): the fraction x - trunc(x) of a float is exact. NaN fails
  // the comparisons and gives 0.
  static unsigned char Channel(float v) {
    const float x = (v > 0 ? (v < 1 ? v : 1.0f) : 0.0f) * 255.0f;
    const int whole = static_cast<int>(x);
    return static_cast<unsigned char>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
  }

  unsigned char r = 0, g = 0, b = 0, a = 255;
  friend constexpr bool operator==(const Color32&, const Color32&) = default;
  static Color32 From(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
  Color ToColor() const;
};

}  // namespace arhome
