// Overlap and ray tests for oriented boxes and spheres.

#include <algorithm>
#include <cmath>

#include "platform/physics/physics.h"

namespace arhome::shapes {

namespace {

using Kind = WorldShape::Kind;

// Keeps the cross-product axes of nearly parallel edges from reporting a false
// separation through rounding.
constexpr float kParallelEpsilon = 1e-6f;

// Separating-axis test: two convex boxes are apart exactly when their projections on one of 15
// axes don't meet, namely three face normals of each box and nine edge cross products. Work is
// done in a's frame, so r holds b's axes as a sees them.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  Vec3 aAxis[3] = {a.rotation * math::kRight, a.rotation * math::kUp, a.rotation * math::kForward};
  Vec3 bAxis[3] = {b.rotation * math::kRight, b.rotation * math::kUp, b.rotation * math::kForward};
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(aAxis[i], bAxis[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallelEpsilon;
    }
  Vec3 d = b.center - a.center;
  float t[3] = {glm::dot(d, aAxis[0]), glm::dot(d, aAxis[1]), glm::dot(d, aAxis[2])};
  const Vec3& ea = a.halfExtents;
  const Vec3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {  // a's face axes
    float ra = ea[i];
    float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // Strict comparison, so touching counts as overlap: unrotated boxes with half extents 1 and
    // centres 2 apart give 2 against just over 2.
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {  // b's face axes
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    float rb = eb[j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {  // edge-edge axes a_i × b_j
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is perpendicular to a's edge i and b's edge j, so those two extents add nothing
      // to the radii. It is left unnormalized, which scales both sides equally.
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

bool BoxSphere(const WorldShape& box, const WorldShape& sphere) {
  Vec3 p = glm::inverse(box.rotation) * (sphere.center - box.center);
  // A centre inside the box is its own closest point, giving distance zero and an overlap.
  Vec3 closest = glm::clamp(p, -box.halfExtents, box.halfExtents);
  Vec3 d = p - closest;
  return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
  Vec3 d = b.center - a.center;
  float r = a.radius + b.radius;
  return glm::dot(d, d) <= r * r;
}

bool RayBox(const WorldShape& box, const Ray& ray, float maxDistance, RaycastHit& hit) {
  Quat inv = glm::inverse(box.rotation);
  Vec3 o = inv * (ray.origin - box.center);
  Vec3 d = inv * ray.direction;
  const Vec3& h = box.halfExtents;
  // Strict, so an origin on a face goes on and can hit at distance 0.
  if (std::abs(o.x) < h.x && std::abs(o.y) < h.y && std::abs(o.z) < h.z) return false;  // starts inside
  float tMin = -kInfinity, tMax = kInfinity;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them; dividing would give infinity or
    // NaN.
    if (d[i] == 0.0f) {
      if (std::abs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside only once it has entered all the slabs, so the latest entry gives the
    // distance and the face hit.
    if (t1 > tMin) {
      tMin = t1;
      axis = i;
    }
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  // A negative entry puts the box behind the origin.
  if (axis < 0 || tMin < 0 || tMin > maxDistance) return false;
  Vec3 n(0);
  n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  hit.distance = tMin;
  hit.point = ray.origin + ray.direction * tMin;
  hit.normal = box.rotation * n;
  return true;
}

// Solves t² + 2bt + c = 0, which holds only for a unit direction. From 5 away, aimed at the centre
// of a radius 1 sphere: b = -5, c = 24, disc = 1, t = 4.
bool RaySphere(const WorldShape& s, const Ray& ray, float maxDistance, RaycastHit& hit) {
  Vec3 oc = ray.origin - s.center;
  float c = glm::dot(oc, oc) - s.radius * s.radius;
  if (c < 0) return false;  // starts inside
  float b = glm::dot(oc, ray.direction);
  float disc = b * b - c;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.origin + ray.direction * t;
  // A zero radius would divide by zero, so the normal faces back along the ray.
  hit.normal = s.radius > 0 ? (hit.point - s.center) / s.radius : -ray.direction;
  return true;
}

}  // namespace

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBox(a, b);
  if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) return SphereSphere(a, b);
  return a.kind == Kind::Box ? BoxSphere(a, b) : BoxSphere(b, a);
}

// Writes hit only when it returns true.
bool Raycast(const WorldShape& s, const Ray& unitRay, float maxDistance, RaycastHit& hit) {
  return s.kind == Kind::Box ? RayBox(s, unitRay, maxDistance, hit) : RaySphere(s, unitRay, maxDistance, hit);
}

}  // namespace arhome::shapes
