/*
 * Checks the questions that can be put to the physics world without stepping it: the nearest hit
 * of a ray, all hits, a ray against one collider, and box overlaps written to a caller's buffer.
 * Most tests place colliders through the fixture helpers and compare names, distances and normals
 * worked out by hand. Tables of cases cover hits on scaled and turned shapes, the bare shape
 * overlap test, and the ways a collider can be taken out of the world. As no step runs between a
 * change and the next query, the tests also show that queries see changes at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "platform/physics/physics.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tol = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

class Queries : public ::testing::Test {
 protected:
  // Position is in world space even under a parent. The size is the full edge length, so a box of
  // size 1 at z = 5 has its near face at 4.5. The collider is returned so that a test can go on to
  // set its trigger flag or layer.
  BoxCollider& Box(const std::string& name, Vec3 pos, Vec3 size = Vec3(1), Transform* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().SetPosition(pos);
    BoxCollider& b = o.AddComponent<BoxCollider>();
    b.size = size;
    return b;
  }
  SphereCollider& Sphere(const std::string& name, Vec3 pos, float radius) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(pos);
    SphereCollider& s = o.AddComponent<SphereCollider>();
    s.radius = radius;
    return s;
  }
  // Turns a query into a name that can be compared in one line. A miss gives "none", so no
  // collider in these tests may carry that name.
  std::string HitName(Vec3 origin, Vec3 dir, float maxDistance = kInfinity, int mask = kAllLayers,
                      bool triggers = true) {
    RaycastHit hit;
    if (!physics.Raycast(origin, dir, hit, maxDistance, mask, triggers)) return "none";
    return hit.collider->name();
  }

  // Declared before physics, which is initialised from it.
  Engine engine;
  Physics& physics = engine.Service<Physics>();
};

// The ray starts at the centre of the surrounding shape, whose surface lies 2 away. That exit
// point must not be reported; the hit is the near face of the next box, at 5 - 2 / 2 = 4.
TEST_F(Queries, RayStartingInsideAColliderIgnoresItAndHitsTheNext) {
  for (bool sphereAround : {false, true}) {
    SCOPED_TRACE(sphereAround ? "inside a sphere" : "inside a box");
    Engine e;
    Physics& p = e.Service<Physics>();
    GameObject& around = e.CreateObject("around");
    if (sphereAround)
      around.AddComponent<SphereCollider>().radius = 2;
    else
      around.AddComponent<BoxCollider>().size = Vec3(4);
    GameObject& next = e.CreateObject("next");
    next.transform().SetPosition({0, 0, 5});
    next.AddComponent<BoxCollider>().size = Vec3(2);

    RaycastHit hit;
    ASSERT_TRUE(p.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "next");
    EXPECT_EQ(hit.distance, 4.0f);
    EXPECT_EQ(hit.point, Vec3(0, 0, 4));
    EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
    EXPECT_EQ(hit.transform.get(), &next.transform());
  }
}

// The farther box is created first, so returning the first collider found would fail. From z = 20
// looking back, the far box comes first, with its face at 10.5.
TEST_F(Queries, NearestOfTwoWinsWhateverTheirOrder) {
  Box("far", {0, 0, 10});
  Box("near", {0, 0, 5});
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "near");
  EXPECT_EQ(HitName({0, 0, 20}, {0, 0, -1}), "far");

  // Results are sorted by distance. Distances are in world units, not multiples of the direction's
  // length: the near face gives 4.5, not 2.25.
  auto all = physics.RaycastAll({0, 0, 0}, {0, 0, 2});  // a direction of any length
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->name(), "near");
  EXPECT_EQ(all[0].distance, 4.5f);
  EXPECT_EQ(all[1].collider->name(), "far");
  EXPECT_EQ(all[1].distance, 9.5f);
}

// The limit is inclusive: the face at 4.5 is hit with a maximum of 4.5 and missed with 4.4. A zero
// direction is a plain miss, not an error.
TEST_F(Queries, MaxDistanceAndZeroDirectionLimitTheRay) {
  Box("box", {0, 0, 5});
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 4.4f), "none");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 4.5f), "box");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, -1}), "none");  // behind the origin
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 0}), "none");
}

// A collider off the mask does not block the ray either, so the far box is reached through the
// near one. New objects are on Default, which is why the near box needs no layer set.
TEST_F(Queries, LayerMaskFilters) {
  int gazable = physics.NameToLayer("GazableLayer");
  Box("near", {0, 0, 2});
  Box("far", {0, 0, 6}).gameObject().SetLayer(gazable);
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 10, physics.GetMask("GazableLayer")), "far");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 10, physics.GetMask("Default")), "near");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 10, 0), "none");
  // The complement has many bits set, but not those of the two layers in use, so nothing is left
  // to hit.
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 10, ~physics.GetMask("Default", "GazableLayer")), "none");
}

// With triggers left out, the ray passes through the nearer box and hits the solid one behind it.
// Both kinds of ray query obey the flag.
TEST_F(Queries, TriggersAreSkippedWhenAsked) {
  Box("trigger", {0, 0, 2}).isTrigger = true;
  Box("solid", {0, 0, 6});
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, kInfinity, kAllLayers, true), "trigger");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, kInfinity, kAllLayers, false), "solid");
  EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, kInfinity, kAllLayers, false).size(), 1u);
}

// One row of the hit table. The build function has to name its collider's object "target", as the
// test checks that name. Point, normal and distance are in world space.
struct ShapeHitCase {
  const char* name;
  std::function<void(Engine&)> build;  // makes the one collider "target"
  Vec3 origin, direction;
  Vec3 point, normal;
  float distance;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failures
// instead of raw bytes.
void PrintTo(const ShapeHitCase& c, std::ostream* os) { *os << c.name; }

class ShapeHits : public ::testing::TestWithParam<ShapeHitCase> {};

// Building each case in a fresh engine keeps colliders of other rows out of the ray's way.
TEST_P(ShapeHits, HitPointNormalAndDistance) {
  const ShapeHitCase& c = GetParam();
  Engine engine;
  c.build(engine);
  RaycastHit hit;
  ASSERT_TRUE(engine.Service<Physics>().Raycast(c.origin, c.direction, hit));
  EXPECT_EQ(hit.collider->name(), "target");
  ExpectNear(hit.point, c.point);
  ExpectNear(hit.normal, c.normal);
  EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
}

// Used for the box turned by 30 degrees: its normal has these as components, and its face, 1 from
// the centre, is met 1 / cos 30 = 1.1547 before the centre along x.
const float kCos30 = std::cos(30 * math::kDeg2Rad);
const float kSin30 = 0.5f;

INSTANTIATE_TEST_SUITE_P(Physics, ShapeHits,
                         ::testing::Values(
                             // Long along local x, turned so that local x runs along world z.
                             ShapeHitCase{"ScaledAndTurnedBox",
                                          [](Engine& e) {
                                            GameObject& o = e.CreateObject("target");
                                            o.transform().SetPosition({0, 0, 10});
                                            // Scale applies along the box's own axes, before the
                                            // turn. The half length becomes 4 / 2 = 2, the turn
                                            // lays it along z, and the hit is at 10 - 2 = 8.
                                            // Scaling along world x instead would give 9.5.
                                            o.transform().SetLocalScale({4, 1, 1});
                                            o.transform().SetEulerAngles({0, 90, 0});
                                            o.AddComponent<BoxCollider>();
                                          },
                                          {0, 0, 0},
                                          {0, 0, 1},
                                          {0, 0, 8},
                                          {0, 0, -1},
                                          8},
                             // The parent's scale counts (world scale), and so does the collider's centre.
                             ShapeHitCase{"ParentScaleAndCentre",
                                          [](Engine& e) {
                                            GameObject& parent = e.CreateObject("parent");
                                            // The factor 2 reaches both the box and its centre
                                            // offset. The half size becomes 1 and the offset 2, so
                                            // the near face is at 10 + 2 - 1 = 11. The object's
                                            // own position stays at 10, since it is set in world
                                            // space.
                                            parent.transform().SetLocalScale(Vec3(2));
                                            GameObject& o = e.CreateObject("target", &parent.transform());
                                            o.transform().SetPosition({0, 0, 10});
                                            o.AddComponent<BoxCollider>().center = {0, 0, 1};
                                          },
                                          {0, 0, 0},
                                          {0, 0, 1},
                                          {0, 0, 11},
                                          {0, 0, -1},
                                          11},
                             // A face turned 30 degrees about y, hit from the side.
                             ShapeHitCase{"TurnedFace",
                                          [](Engine& e) {
                                            GameObject& o = e.CreateObject("target");
                                            o.transform().SetPosition({10, 0, 0});
                                            o.transform().SetEulerAngles({0, 30, 0});
                                            // Half the size is 1, and the turned face still covers
                                            // the ray: it is met tan 30 = 0.577 from the face's
                                            // middle, inside the half width of 1.
                                            o.AddComponent<BoxCollider>().size = Vec3(2);
                                          },
                                          {0, 0, 0},
                                          {1, 0, 0},
                                          {10 - 1 / kCos30, 0, 0},
                                          {-kCos30, 0, kSin30},
                                          10 - 1 / kCos30},
                             // Sphere radius scales with the largest world-scale axis.
                             ShapeHitCase{"ScaledSphere",
                                          [](Engine& e) {
                                            GameObject& o = e.CreateObject("target");
                                            o.transform().SetPosition({0, 0, 10});
                                            // The largest factor, 3, is on y, across the ray, and
                                            // still sets the radius: 0.5 * 3 = 1.5, so the hit is
                                            // at 8.5. The sphere stays round and does not become
                                            // an ellipsoid.
                                            o.transform().SetLocalScale({1, 3, 2});
                                            o.AddComponent<SphereCollider>();
                                          },
                                          {0, 0, 0},
                                          {0, 0, 1},
                                          {0, 0, 8.5f},
                                          {0, 0, -1},
                                          8.5f},
                             ShapeHitCase{"SphereOffCentre",
                                          [](Engine& e) {
                                            GameObject& o = e.CreateObject("target");
                                            o.transform().SetPosition({0, 3, 10});
                                            // The centre is 3 above the ray, so the half chord is
                                            // sqrt(25 - 9) = 4 and the ray enters at 10 - 4 = 6.
                                            // The normal is the offset from the centre, (0, -3,
                                            // -4), divided by 5.
                                            o.AddComponent<SphereCollider>().radius = 5;
                                          },
                                          {0, 0, 0},
                                          {0, 0, 1},
                                          {0, 0, 6},
                                          {0, -0.6f, -0.8f},
                                          6}),
                         RowName());

TEST_F(Queries, OverlapBufferNeverOverflows) {
  for (int i = 0; i < 10; ++i) Box("b" + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0});
  Box("away", {50, 0, 0});
  // Fills every slot before the query, two of them just outside the buffer. Being a real, non-null
  // pointer far from the query box, it makes a stray write visible, even one of null.
  Collider* sentinel = &Box("sentinel", {-100, 0, 0});
  std::array<Collider*, 6> storage;
  storage.fill(sentinel);
  std::span<Collider*> buffer(storage.data() + 1, 4);

  // Ten boxes overlap but the buffer holds four. The return value is the number written, not the
  // number found, so a full buffer may mean that more were left out. The first four come in
  // creation order.
  EXPECT_EQ(physics.OverlapBoxNonAlloc({0, 0, 0}, Vec3(1), buffer), 4);
  EXPECT_EQ(storage[0], sentinel);
  EXPECT_EQ(storage[5], sentinel);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(buffer[static_cast<std::size_t>(i)]->name(), "b" + std::to_string(i));

  std::array<Collider*, 32> big{};
  EXPECT_EQ(physics.OverlapBoxNonAlloc({0, 0, 0}, Vec3(1), big), 10);
  // An empty buffer is allowed and gives 0.
  EXPECT_EQ(physics.OverlapBoxNonAlloc({0, 0, 0}, Vec3(1), std::span<Collider*>()), 0);
}

// The second argument holds half extents, so the query box reaches 3 each way along its length.
// Unturned it meets the trigger at x = -3; turned 90 degrees about y it lies along z, meets the
// box at z = 3 and leaves the trigger.
TEST_F(Queries, OverlapBoxIsOrientedAndFiltered) {
  // A thin box along x misses a collider beside it unless turned toward it.
  Box("beside", {0, 0, 3});
  Box("trigger", {-3, 0, 0}).isTrigger = true;
  std::array<Collider*, 4> out{};
  EXPECT_EQ(physics.OverlapBoxNonAlloc({0, 0, 0}, {3, 0.1f, 0.1f}, out), 1);
  EXPECT_EQ(out[0]->name(), "trigger");
  EXPECT_EQ(physics.OverlapBoxNonAlloc({0, 0, 0}, {3, 0.1f, 0.1f}, out, math::Identity(), kAllLayers, false), 0);
  EXPECT_EQ(physics.OverlapBoxNonAlloc({0, 0, 0}, {3, 0.1f, 0.1f}, out, math::Euler(0, 90, 0)), 1);
  EXPECT_EQ(out[0]->name(), "beside");
  EXPECT_EQ(physics.OverlapBoxNonAlloc({0, 0, 0}, {3, 0.1f, 0.1f}, out, math::Euler(0, 90, 0), 0), 0);
}

struct OverlapCase {
  const char* name;
  WorldShape a, b;
  bool overlap;
};

// Takes half extents, unlike the colliders' full size, and Euler angles in degrees. The kind is
// not set here, so the box cases rely on a box being the default for WorldShape.
WorldShape BoxShape(Vec3 center, Vec3 half, Vec3 euler = Vec3(0)) {
  WorldShape s;
  s.center = center;
  s.halfExtents = half;
  s.rotation = math::Euler(euler);
  return s;
}
WorldShape SphereShape(Vec3 center, float r) {
  WorldShape s;
  s.kind = WorldShape::Kind::Sphere;
  s.center = center;
  s.radius = r;
  return s;
}

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class Overlaps : public ::testing::TestWithParam<OverlapCase> {};

// Overlap has to be symmetric. Trying both orders matters most for the mixed rows, where a box and
// a sphere swap places.
TEST_P(Overlaps, AgreeBothWays) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(shapes::Overlap(c.a, c.b), c.overlap);
  EXPECT_EQ(shapes::Overlap(c.b, c.a), c.overlap);
}

// Reach of a box with half extents 1 along x once it is turned by 45 degrees. The two crossed
// edges meet at a centre distance of 2 * 1.4142 = 2.8284, and the cases lie 0.1 on either side.
const float kRoot2 = std::sqrt(2.0f);

// Most rows lie close to a limit, and touching counts as overlap. The turned box reaches its
// neighbour's corner at a diagonal distance of 1.4142 + 1 = 2.4142: an offset of 2.3 on both axes
// is 3.2527 away, 1.6 is 2.2627. A sphere at (1.5, 1.5) is 0.7071 from the corner (1, 1), between
// the radii 0.6 and 0.75. From the turned face it is 2.1213 - 1 = 1.1213, within 1.2. For the two
// spheres the limit is 1 + 1.4 = 2.4.
INSTANTIATE_TEST_SUITE_P(
    Physics, Overlaps,
    ::testing::Values(
        OverlapCase{"BoxesApart", BoxShape({0, 0, 0}, Vec3(1)), BoxShape({2.1f, 0, 0}, Vec3(1)), false},
        OverlapCase{"BoxesTouching", BoxShape({0, 0, 0}, Vec3(1)), BoxShape({2, 0, 0}, Vec3(1)), true},
        // The turned box's bounding box overlaps, the box itself does not.
        OverlapCase{"TurnedBoxClearOfCorner", BoxShape({0, 0, 0}, Vec3(1)),
                    BoxShape({2.3f, 2.3f, 0}, Vec3(1), {0, 0, 45}), false},
        OverlapCase{"TurnedBoxOnCorner", BoxShape({0, 0, 0}, Vec3(1)), BoxShape({1.6f, 1.6f, 0}, Vec3(1), {0, 0, 45}),
                    true},
        // Two crossed edges: only an edge-edge axis separates them.
        OverlapCase{"CrossedEdgesApart", BoxShape({0, 0, 0}, Vec3(1), {0, 0, 45}),
                    BoxShape({2 * kRoot2 + 0.1f, 0, 0}, Vec3(1), {0, 45, 0}), false},
        OverlapCase{"CrossedEdgesCrossing", BoxShape({0, 0, 0}, Vec3(1), {0, 0, 45}),
                    BoxShape({2 * kRoot2 - 0.1f, 0, 0}, Vec3(1), {0, 45, 0}), true},
        OverlapCase{"SphereNearBoxCorner", BoxShape({0, 0, 0}, Vec3(1)), SphereShape({1.5f, 1.5f, 0}, 0.6f), false},
        OverlapCase{"SphereOnBoxCorner", BoxShape({0, 0, 0}, Vec3(1)), SphereShape({1.5f, 1.5f, 0}, 0.75f), true},
        OverlapCase{"SphereOnTurnedBoxFace", BoxShape({0, 0, 0}, Vec3(1), {0, 0, 45}),
                    SphereShape({1.5f, 1.5f, 0}, 1.2f), true},
        OverlapCase{"SpheresApart", SphereShape({0, 0, 0}, 1), SphereShape({0, 2.5f, 0}, 1.4f), false},
        OverlapCase{"SpheresOverlapping", SphereShape({0, 0, 0}, 1), SphereShape({0, 2.3f, 0}, 1.4f), true}),
    RowName());

// A way to take a collider out of the world and, where it can be undone, to bring it back. Plain
// function pointers suffice because the lambdas capture nothing.
struct SwitchOff {
  const char* name;
  void (*off)(Engine&, BoxCollider&);
  void (*on)(Engine&, BoxCollider&);
};

void PrintTo(const SwitchOff& c, std::ostream* os) { *os << c.name; }

class SwitchedOff : public ::testing::TestWithParam<SwitchOff> {};

// The near box hangs under a parent so that one row can switch it off from above. With it gone,
// the ray must go on to the far box, which proves that the query ran and that just one collider
// went missing.
TEST_P(SwitchedOff, ColliderIsNotHitNorOverlapped) {
  Engine engine;
  Physics& physics = engine.Service<Physics>();
  GameObject& parent = engine.CreateObject("parent");
  GameObject& o = engine.CreateObject("near", &parent.transform());
  o.transform().SetPosition({0, 0, 2});
  BoxCollider& nearBox = o.AddComponent<BoxCollider>();
  engine.CreateObject("far").transform().SetPosition({0, 0, 6});
  engine.Find("far")->AddComponent<BoxCollider>();

  GetParam().off(engine, nearBox);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->name(), "far");
  std::array<Collider*, 4> out{};
  // The query box sits right on the switched-off collider and ends well short of the far one, so
  // the count must be 0.
  EXPECT_EQ(physics.OverlapBoxNonAlloc({0, 0, 2}, Vec3(0.5f), out), 0);

  // Null when the object was destroyed. The reference to its collider is not used again in that
  // case.
  if (GetParam().on) {
    GetParam().on(engine, nearBox);
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "near");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SwitchedOff,
    ::testing::Values(SwitchOff{"ComponentDisabled", [](Engine&, BoxCollider& b) { b.SetEnabled(false); },
                                [](Engine&, BoxCollider& b) { b.SetEnabled(true); }},
                      SwitchOff{"ObjectInactive", [](Engine&, BoxCollider& b) { b.gameObject().SetActive(false); },
                                [](Engine&, BoxCollider& b) { b.gameObject().SetActive(true); }},
                      SwitchOff{"ParentInactive",
                                [](Engine&, BoxCollider& b) { b.transform().parent()->gameObject().SetActive(false); },
                                [](Engine&, BoxCollider& b) { b.transform().parent()->gameObject().SetActive(true); }},
                      SwitchOff{"ObjectDestroyed", [](Engine& e, BoxCollider& b) { e.Destroy(b.gameObject()); },
                                nullptr}),
    RowName());

// The copy is placed at the origin, on the same ray that missed before it was made, so the second
// hit comes from the copy. Its name gains the suffix "(Clone)".
TEST_F(Queries, TemplatesAreNotHitButTheirCopiesAre) {
  GameObject& tmpl = engine.CreateTemplate("ball");
  tmpl.AddComponent<SphereCollider>();
  EXPECT_EQ(HitName({0, 0, -5}, {0, 0, 1}), "none");
  engine.Instantiate(tmpl, Vec3(0), math::Identity());
  EXPECT_EQ(HitName({0, 0, -5}, {0, 0, 1}), "ball(Clone)");
}

// A stored hit may outlive what it hit. Its references turn to none as soon as the object is
// destroyed, with no step in between: get gives null, the bool test is false, and access through
// the arrow throws instead of touching a dead object.
TEST_F(Queries, HitTransformReadsNoneOnceItsObjectIsDestroyed) {
  Box("box", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  ASSERT_NE(hit.transform.get(), nullptr);
  engine.Destroy(hit.collider->gameObject());
  EXPECT_EQ(hit.transform.get(), nullptr);
  EXPECT_FALSE(hit.collider);
  EXPECT_THROW((void)hit.transform->position(), MissingReference);
}

// The other box stands in front at z = 2 and would win a query on the whole world, but here it
// does not count. The distance limit still holds: the face at 4.5 is missed with a maximum of 4.
TEST_F(Queries, ColliderRaycastTestsThatColliderAlone) {
  BoxCollider& a = Box("a", {0, 0, 5});
  Box("b", {0, 0, 2});
  RaycastHit hit;
  ASSERT_TRUE(a.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, hit));
  EXPECT_EQ(hit.collider->name(), "a");
  EXPECT_EQ(hit.distance, 4.5f);
  EXPECT_FALSE(a.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 4, hit));
}

}  // namespace
}  // namespace arhome
