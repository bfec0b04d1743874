/*
 * Each fixed step moves the bodies, takes one snapshot of the world shapes of the active
 * colliders, tests the snapshot pair by pair and reports the difference from the last step's pairs
 * as begin and end calls. Ray and box queries stand apart from that cycle: they compute shapes
 * from the transforms at the moment of the call and change no state. Both paths walk the same
 * collider registry, whose order settles ties between hits, the order of stored results and the
 * order of contact calls. Contact handlers may destroy or disable objects, so the delivery code
 * holds Refs and tests them again between calls.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

namespace arhome {

// ---------------------------------------------------------------- colliders

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  float len = glm::length(ray.direction);
  // Written as a negation so that a NaN length is turned away together with a zero one.
  if (!(len > 0)) return false;
  // With a unit direction, distances along the ray are world distances: (0, 0, 2) becomes (0, 0,
  // 1), and maxDistance keeps its meaning.
  Ray unit{ray.origin, ray.direction / len};
  RaycastHit h;
  if (!shapes::Raycast(worldShape(), unit, maxDistance, h)) return false;
  h.collider = Ref<Collider>(const_cast<Collider*>(this));
  h.transform = &transform();
  // Written last, so a miss leaves the caller's hit as it was.
  hit = h;
  return true;
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { engine().Service<Physics>().colliders().Join(*this, m_listed); }
void Collider::OnDisable() { m_listed.Leave(); }

WorldShape BoxCollider::worldShape() const {
  const Transform& t = transform();
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.center = t.TransformPoint(center);
  s.rotation = t.rotation();
  // abs keeps the extents non-negative under a mirrored scale: size 2 with scale -3 gives a half
  // extent of 3.
  s.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
  return s;
}

WorldShape SphereCollider::worldShape() const {
  const Transform& t = transform();
  Vec3 ls = glm::abs(t.lossyScale());
  WorldShape s;
  s.kind = WorldShape::Kind::Sphere;
  s.center = t.TransformPoint(center);
  s.rotation = t.rotation();
  // A sphere stays a sphere under uneven scale: radius 0.5 with scale (1, -4, 2) gives 0.5 * 4 =
  // 2.
  s.radius = std::abs(radius) * std::max({ls.x, ls.y, ls.z});
  return s;
}

// ---------------------------------------------------------------- rigid bodies

Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass(o.mass),
      velocity(o.velocity),
      angularVelocity(o.angularVelocity),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      interpolation(o.interpolation),
      collisionDetectionMode(o.collisionDetectionMode) {}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

float Rigidbody::inverseMass() const {
  // A zero or negative mass from the scene would turn every force into inf/NaN.
  constexpr float kMinMass = 1e-7f;
  return 1.0f / std::max(mass, kMinMass);
}

// An impulse changes the velocity here, so 4 on a mass of 2 adds 2 m/s whatever the step length. A
// force is only summed, and Integrate turns the sum into velocity over one step and clears it.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  if (mode == ForceMode::Impulse)
    velocity += force * inverseMass();
  else
    m_force += force;
}

// Only stores the target; a second call before the next step replaces the first.
void Rigidbody::MovePosition(Vec3 p) {
  m_movePosition = p;
  m_hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
  m_moveRotation = glm::normalize(q);
  m_hasMoveRotation = true;
}

void Rigidbody::OnEnable() { engine().Service<Physics>().bodies().Join(*this, m_listed); }
void Rigidbody::OnDisable() { m_listed.Leave(); }

// Requested poses are applied first, so a dynamic body goes on from its new place in the same
// step. Velocity is updated before position: from rest with g = -9.81 and dt = 0.02 the velocity
// becomes -0.1962 and the body already moves by -0.003924.
void Rigidbody::Integrate(Vec3 g, float dt) {
  Transform& t = transform();
  if (m_hasMovePosition) t.SetPosition(m_movePosition);
  if (m_hasMoveRotation) t.SetRotation(m_moveRotation);
  m_hasMovePosition = m_hasMoveRotation = false;
  Vec3 force = m_force;
  // Cleared before the kinematic return, so a force gathered while the body was dynamic can't act
  // when it becomes dynamic again.
  m_force = Vec3(0);
  if (isKinematic) return;
  Vec3 accel = useGravity ? g : Vec3(0);
  if (force != Vec3(0)) accel += force * inverseMass();
  velocity += accel * dt;
  t.SetPosition(t.position() + velocity * dt);
  float w = glm::length(angularVelocity);
  // The turn is multiplied on the left because the axis is in world space. The guard avoids
  // dividing by zero for a body that does not spin. At pi radians per second and dt = 0.02 the
  // turn is 3.6 degrees.
  if (w > 0) t.SetRotation(math::AngleAxis(w * dt * math::kRad2Deg, angularVelocity / w) * t.rotation());
}

// ---------------------------------------------------------------- service

Physics::Physics(Engine& engine) : m_engine(engine) {
  // Slot 0 is taken from the start; NameToLayer hands out free slots from 1 upward.
  m_layerNames[0] = "Default";
  engine.SetHook(FrameHook::Physics, [this] { FixedStep(); });
}

bool Physics::Queryable(const Collider& c, int layerMask, bool hitTriggers) const {
  if (!c.isActiveAndEnabled()) return false;
  if (c.isTrigger && !hitTriggers) return false;
  int layer = c.gameObject().layer();
  // Must come before the shift below, which is undefined for a negative count or one of 32 and
  // more.
  if (layer < 0 || layer >= kLayerCount) return false;
  // Mask 5 has bits 0 and 2 set: layer 2 passes (5 >> 2 = 1), layer 1 does not (5 >> 1 = 2, lowest
  // bit 0).
  return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) const {
  float len = glm::length(direction);
  if (!(len > 0) || maxDistance < 0) return false;
  Ray ray{origin, direction / len};
  bool found = false;
  RaycastHit best;
  m_colliders.ForEach([&](Collider& c) {
    if (!Queryable(c, layerMask, hitTriggers)) return;
    RaycastHit h;
    // Strictly nearer, so that equal distances keep the earlier collider.
    if (shapes::Raycast(c.worldShape(), ray, maxDistance, h) && (!found || h.distance < best.distance)) {
      h.collider = Ref<Collider>(c);
      h.transform = &c.transform();
      best = h;
      found = true;
    }
  });
  // On a miss the caller's hit keeps its old content.
  if (found) hit = best;
  return found;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            bool hitTriggers) const {
  std::vector<RaycastHit> out;
  float len = glm::length(direction);
  if (!(len > 0) || maxDistance < 0) return out;
  Ray ray{origin, direction / len};
  m_colliders.ForEach([&](Collider& c) {
    if (!Queryable(c, layerMask, hitTriggers)) return;
    RaycastHit h;
    if (!shapes::Raycast(c.worldShape(), ray, maxDistance, h)) return;
    h.collider = Ref<Collider>(c);
    h.transform = &c.transform();
    out.push_back(h);
  });
  // Stable, so that hits at equal distance stay in registration order.
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

int Physics::OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, std::span<Collider*> results, const Quat& orientation,
                                int layerMask, bool hitTriggers) const {
  WorldShape query;
  query.kind = WorldShape::Kind::Box;
  query.center = center;
  query.rotation = glm::normalize(orientation);
  query.halfExtents = glm::abs(halfExtents);
  std::size_t count = 0;
  m_colliders.ForEach([&](Collider& c) {
    // Once the span is full the remaining colliders are skipped, so a result equal to its size may
    // mean that more overlap. An empty span yields 0.
    if (count == results.size() || !Queryable(c, layerMask, hitTriggers)) return;
    if (shapes::Overlap(query, c.worldShape())) results[count++] = &c;
  });
  return static_cast<int>(count);
}

// ---------------------------------------------------------------- layers

int Physics::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  // All slots are searched before one is claimed, so a name never gets two layers.
  for (int i = 0; i < kLayerCount; ++i)
    if (m_layerNames[static_cast<std::size_t>(i)] == name) return i;
  for (int i = 1; i < kLayerCount; ++i)
    if (m_layerNames[static_cast<std::size_t>(i)].empty()) {
      m_layerNames[static_cast<std::size_t>(i)] = std::string(name);
      return i;
    }
  m_engine.log().Warning("No free physics layer for \"" + std::string(name) + "\"");
  return -1;
}

std::string Physics::LayerToName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return m_layerNames[static_cast<std::size_t>(layer)];
}

int Physics::MaskOf(std::string_view name) {
  int layer = NameToLayer(name);
  // A name without a layer adds no bits to a mask. The shift is unsigned because layer 31 needs
  // the top bit; layer 3 gives 8.
  return layer < 0 ? 0 : static_cast<int>(1u << layer);
}

// ---------------------------------------------------------------- fixed step and contacts

void Physics::FixedStep() {
  // Bodies move before contacts are found, so the contacts belong to the poses this step ends
  // with.
  float dt = m_engine.time().fixedDeltaTime;
  m_bodies.ForEach([&](Rigidbody& b) {
    if (b.isActiveAndEnabled()) b.Integrate(gravity, dt);
  });
  UpdateContacts();
}

void Physics::UpdateContacts() {
  // The three lists are filled together and share one index. Shape and body are looked up once per
  // collider, not once per pair: 4 colliders make 6 pairs.
  m_stepColliders.clear();
  m_stepShapes.clear();
  m_stepBodies.clear();
  m_colliders.ForEach([&](Collider& c) {
    if (!c.isActiveAndEnabled()) return;
    m_stepColliders.push_back(&c);
    m_stepShapes.push_back(c.worldShape());
    m_stepBodies.push_back(c.attachedRigidbody());
  });
  // Pairs that touch now: at least one side has a body, and not the same body
  // (the parts of one compound body never touch each other).
  m_stepContacts.clear();
  std::size_t n = m_stepColliders.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      if (m_stepBodies[i] == m_stepBodies[j]) continue;  // also both without a body
      if (!shapes::Overlap(m_stepShapes[i], m_stepShapes[j])) continue;
      Collider* a = m_stepColliders[i];
      Collider* b = m_stepColliders[j];
      m_stepContacts.push_back({Ref<Collider>(a), Ref<Collider>(b), a->isTrigger || b->isTrigger});
    }

  // A pair matches in either order, as re-enabling a collider moves it in the registry. The
  // trigger flag counts too: if it flips while the two touch, the old kind of contact ends and the
  // new kind begins.
  auto same = [](const Contact& x, const Contact& y) {
    return x.trigger == y.trigger && ((x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a));
  };
  auto contains = [&](const std::vector<Contact>& list, const Contact& c) {
    return std::any_of(list.begin(), list.end(), [&](const Contact& x) { return same(x, c); });
  };
  // A pair whose collider was destroyed or switched off leaves without an end call:
  // the other side is told only of separations it can observe.
  std::vector<Contact> previous = std::move(m_contacts);
  std::vector<Contact> current = m_stepContacts;
  m_contacts = current;
  // Ends go out before begins, each with the trigger flag the pair had when it was recorded.
  for (const Contact& c : previous) {
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    if (!contains(current, c)) Deliver(*a, *b, c.trigger, false);
  }
  for (const Contact& c : current) {
    if (contains(previous, c)) continue;
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    // A handler called earlier in this pass may have destroyed either collider.
    if (a && b) Deliver(*a, *b, c.trigger, true);
  }
}

void Physics::InjectContact(Collider& a, Collider& b, bool begin) { Deliver(a, b, a.isTrigger || b.isTrigger, begin); }

void Physics::Deliver(Collider& a, Collider& b, bool trigger, bool begin) {
  Ref<Collider> ra(a), rb(b);
  DeliverTo(a, b, trigger, begin);
  // A handler on the first side may have destroyed the second.
  if (ra && rb) DeliverTo(b, a, trigger, begin);
}

void Physics::DeliverTo(Collider& self, Collider& other, bool trigger, bool begin) {
  GameObject& obj = self.gameObject();
  Collision collision;
  if (!trigger) {
    Rigidbody* mine = self.attachedRigidbody();
    Rigidbody* theirs = other.attachedRigidbody();
    collision.collider = Ref<Collider>(other);
    collision.gameObject = Ref<GameObject>(other.gameObject());
    collision.rigidbody = Ref<Rigidbody>(theirs);
    collision.transform = &other.transform();
    // A side without a body counts as at rest: theirs (1, 0, 0) and mine (-2, 0, 0) give (3, 0,
    // 0).
    collision.relativeVelocity = (theirs ? theirs->velocity : Vec3(0)) - (mine ? mine->velocity : Vec3(0));
  }
  Ref<GameObject> life(obj);
  Ref<Collider> otherLife(other);
  // Indexed, as a handler may add components to the object.
  const auto& comps = obj.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    // Tested again for each component: a handler that switches the object off ends the delivery
    // for the components after it.
    if (!life || !otherLife || !obj.activeInHierarchy()) return;
    Component& c = *comps[i];
    if (!(c.callbacks() & kCbContact) || !c.isActiveAndEnabled()) continue;
    if (trigger) {
      if (begin)
        m_engine.Guard(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
      else
        m_engine.Guard(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
    } else {
      if (begin)
        m_engine.Guard(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
      else
        m_engine.Guard(c, "OnCollisionExit", [&] { c.OnCollisionExit(collision); });
    }
  }
}

}  // namespace arhome
