#pragma once
// A small deterministic physics layer: oriented box and sphere colliders, ray and
// box queries, rigid bodies integrated in the fixed step, and contact begin/end
// found by overlap between steps. There is no solver: bodies pass through each
// other, because nothing in the app depends on a collision response.
//
// Units: metres, seconds, kilograms; angular velocity in radians per second
// (world axes), as the engine's rigid bodies have it.

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace arhome {

class Physics;
class Rigidbody;

constexpr int kAllLayers = ~0;
constexpr int kLayerCount = 32;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + math::Normalized(direction) * distance; }
};

// A transform seen through its object's handle: none once the object is destroyed,
// `->` on none raises MissingReference as a Ref does. Converts to Transform*.
class TransformRef {
 public:
  TransformRef() = default;
  TransformRef(Transform* t) {  // NOLINT(google-explicit-constructor)
    if (t) m_object = Ref<GameObject>(t->gameObject());
  }
  Transform* get() const {
    GameObject* o = m_object.get();
    return o ? &o->transform() : nullptr;
  }
  operator Transform*() const { return get(); }  // NOLINT(google-explicit-constructor)
  Transform* operator->() const { return &m_object.Deref().transform(); }
  Transform& operator*() const { return m_object.Deref().transform(); }

 private:
  Ref<GameObject> m_object;
};

struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  TransformRef transform;  // the hit collider's transform
};

// What a component's contact handler learns about the other side.
struct Collision {
  Ref<Collider> collider;      // the other collider
  Ref<GameObject> gameObject;  // its object
  Ref<Rigidbody> rigidbody;    // its body, or none
  TransformRef transform;      // its transform
  Vec3 relativeVelocity{0};    // the other body's velocity minus this one's (zero for no body)
};

// A collider's shape in world space; boxes and spheres only.
struct WorldShape {
  enum class Kind { Box, Sphere } kind = Kind::Box;
  Vec3 center{0};
  Quat rotation{1, 0, 0, 0};  // boxes
  Vec3 halfExtents{0};        // boxes, non-negative
  float radius = 0;           // spheres, non-negative
};

namespace shapes {
// Separating-axis test for oriented boxes; touching counts as overlapping.
bool Overlap(const WorldShape& a, const WorldShape& b);
// Nearest entry of the ray (unit direction) into the shape within maxDistance.
// A ray whose origin lies inside the shape does not hit it.
bool Raycast(const WorldShape& s, const Ray& unitRay, float maxDistance, RaycastHit& hit);
}  // namespace shapes

// A collider takes part in queries and contacts while it is enabled and its object
// is active in the hierarchy; its layer is its object's layer. Its shape follows
// the object's world pose and world scale.
class Collider : public Component {
 public:
  bool isTrigger = false;

  Collider() = default;
  Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger) {}

  // World-space ray against this collider alone (enabled or not).
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
  // The body on this object or the nearest ancestor, or none.
  Rigidbody* attachedRigidbody() const;
  virtual WorldShape worldShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Registry<Collider>::Membership m_listed;
};

class BoxCollider final : public Collider {
 public:
  Vec3 center{0};
  Vec3 size{1};
  WorldShape worldShape() const override;
};

// The radius scales with the largest axis of the world scale.
class SphereCollider final : public Collider {
 public:
  Vec3 center{0};
  float radius = 0.5f;
  WorldShape worldShape() const override;
};

enum class ForceMode {
  Force,    // mass × acceleration, applied over the next fixed step
  Impulse,  // mass × velocity change, applied at once
};
// Stored for the scene's sake; the integration is the same for every value.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Integrated each fixed step with semi-implicit Euler while it is enabled, its
// object is active and it is not kinematic:
//   v += (gravity if useGravity + accumulated force / mass) × dt;  p += v × dt;
//   rotation := turn of |w| × dt radians about w, then the old rotation.
class Rigidbody final : public Component {
 public:
  float mass = 1;
  Vec3 velocity{0};
  Vec3 angularVelocity{0};  // radians per second, world axes
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

  Rigidbody() = default;
  Rigidbody(const Rigidbody& o);

  Vec3 position() const;
  Quat rotation() const;
  // Ignored on kinematic bodies, as they are moved by their owner only.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Moves the body to the pose at the next fixed step (kinematic or not).
  void MovePosition(Vec3 position);
  void MoveRotation(const Quat& rotation);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  float inverseMass() const;
  void Integrate(Vec3 gravity, float dt);

  Registry<Rigidbody>::Membership m_listed;
  Vec3 m_force{0};
  bool m_hasMovePosition = false, m_hasMoveRotation = false;
  Vec3 m_movePosition{0};
  Quat m_moveRotation{1, 0, 0, 0};
};

// The engine's physics: collider and body registry, queries, the fixed step and
// the per-run layer names. `engine.Service<Physics>()`.
class Physics : public EngineService {
 public:
  explicit Physics(Engine& engine);
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  Vec3 gravity{0, -9.81f, 0};

  // Enabled colliders and bodies on active objects, in the order they were enabled
  // (each joins in its OnEnable and leaves in its OnDisable).
  Registry<Collider>& colliders() { return m_colliders; }
  const Registry<Collider>& colliders() const { return m_colliders; }
  Registry<Rigidbody>& bodies() { return m_bodies; }

  // Nearest hit along the ray (the direction need not be unit; a zero one hits
  // nothing). Colliders containing the origin are ignored; triggers only with
  // `hitTriggers`.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers,
               bool hitTriggers = true) const;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers,
               bool hitTriggers = true) const {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, hitTriggers);
  }
  // Every hit, nearest first (equal distances in registration order).
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     int layerMask = kAllLayers, bool hitTriggers = true) const;
  // Colliders overlapping the oriented box, stored into `results` in registration
  // order until it is full; returns how many were stored.
  int OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, std::span<Collider*> results,
                         const Quat& orientation = math::Identity(), int layerMask = kAllLayers,
                         bool hitTriggers = true) const;

  // Delivers a contact begin (or end) between the two colliders as the fixed step
  // would, without changing the contacts it tracks.
  void InjectContact(Collider& a, Collider& b, bool begin);

  // Layers: 0 is "Default"; a new name gets the lowest free index on first use
  // (-1 for an empty name or when all 32 are taken).
  int NameToLayer(std::string_view name);
  // "" for an unused or out-of-range layer.
  std::string LayerToName(int layer) const;
  template <class... Names>
  int GetMask(const Names&... names) {
    return (0 | ... | MaskOf(std::string_view(names)));
  }

  std::size_t colliderCount() const { return m_colliders.size(); }

 private:
  struct Contact {
    Ref<Collider> a, b;
    bool trigger = false;
  };

  bool Queryable(const Collider& c, int layerMask, bool hitTriggers) const;
  int MaskOf(std::string_view name);

  void FixedStep();
  void UpdateContacts();
  void Deliver(Collider& a, Collider& b, bool trigger, bool begin);
  void DeliverTo(Collider& self, Collider& other, bool trigger, bool begin);

  Engine& m_engine;
  Registry<Collider> m_colliders;
  Registry<Rigidbody> m_bodies;
  std::vector<Contact> m_contacts;  // pairs in contact after the last step
  std::array<std::string, kLayerCount> m_layerNames;
  // Per-step scratch, kept to avoid allocating in every fixed step.
  std::vector<Collider*> m_stepColliders;
  std::vector<WorldShape> m_stepShapes;
  std::vector<Rigidbody*> m_stepBodies;
  std::vector<Contact> m_stepContacts;
};

// The layer table of an engine, for components that have their engine at hand.
namespace layers {
inline int NameToLayer(Engine& e, std::string_view name) { return e.Service<Physics>().NameToLayer(name); }
inline std::string LayerToName(Engine& e, int layer) { return e.Service<Physics>().LayerToName(layer); }
template <class... Names>
int GetMask(Engine& e, const Names&... names) {
  return e.Service<Physics>().GetMask(names...);
}
}  // namespace layers

}  // namespace arhome
