/*
 * Checks rotation, transform and blending arithmetic against results worked out by hand. The first
 * cases fix the conventions, such as the axis directions and the order of Euler turns, on which
 * the later ones build. The transform cases make small parent and child trees in an engine and
 * read poses back in world and local space. No frame is stepped, so every write has to show at
 * once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/engine.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

constexpr float kEps = 1e-4f;

void ExpectVec(Vec3 a, Vec3 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Pins down the sign of each turn: forward is +z, and 90 degrees about x tips it to -y, about y
// swings it to +x, while about z right goes to +y.
TEST(Euler, PositiveXPitchesForwardDownAndPositiveYTurnsRight) {
  ExpectVec(math::Euler(90, 0, 0) * math::kForward, {0, -1, 0});
  ExpectVec(math::Euler(0, 90, 0) * math::kForward, {1, 0, 0});
  ExpectVec(math::Euler(0, 0, 90) * math::kRight, {0, 1, 0});
}

TEST(Euler, AppliesZThenXThenY) {
  Quat q = math::Euler(30, 40, 50);
  Quat manual =
      math::AngleAxis(40, math::kUp) * math::AngleAxis(30, math::kRight) * math::AngleAxis(50, math::kForward);
  ExpectVec(q * Vec3(1, 2, 3), manual * Vec3(1, 2, 3));
}

struct EulerCase {
  const char* name;
  Vec3 in;
  Vec3 out;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

// The range is half open: a full turn has to read as 0, not 360. The tolerance is in degrees and
// wider than elsewhere, as the angles pass through a quaternion and back.
TEST_P(EulerRoundTrip, ReadsBackInZeroTo360) {
  Vec3 e = math::EulerAngles(math::Euler(GetParam().in));
  ExpectVec(e, GetParam().out, 2e-3f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(e[i], 0.0f);
    EXPECT_LT(e[i], 360.0f);
  }
}

// The pitches stay within 90 degrees of level. Beyond that one rotation has two plausible
// readings, as (100, 0, 0) and (80, 180, 180) are the same turn, and the input need not come back.
INSTANTIATE_TEST_SUITE_P(Cases, EulerRoundTrip,
                         ::testing::Values(EulerCase{"Zero", {0, 0, 0}, {0, 0, 0}},
                                           EulerCase{"SmallPositive", {10, 20, 30}, {10, 20, 30}},
                                           EulerCase{"NegativeWrapsUp", {-10, -20, -30}, {350, 340, 330}},
                                           EulerCase{"RollOnly", {0, 0, 120}, {0, 0, 120}},
                                           EulerCase{"YawPast180", {0, 300, 0}, {0, 300, 0}},
                                           EulerCase{"AllAxesPast180", {45, 190, 270}, {45, 190, 270}},
                                           EulerCase{"YawPast360WrapsDown", {0, 420, 0}, {0, 60, 0}}),
                         RowName());

TEST(TransformTest, WorldAndLocalPoseThroughAParent) {
  Engine engine;
  auto& parent = engine.CreateObject("p");
  parent.transform().SetPosition({1, 0, 0});
  parent.transform().SetRotation(math::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = engine.CreateObject("c", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  // Scale applies first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to
  // (2, 0, 0) and moves to (3, 0, 0).
  ExpectVec(child.transform().position(), {3, 0, 0});
  ExpectVec(child.transform().forward(), {1, 0, 0});
  ExpectVec(child.transform().lossyScale(), {2, 2, 2});
  ExpectVec(parent.transform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
  ExpectVec(parent.transform().TransformPoint({0, 0, 1}), {3, 0, 0});

  // Setting a world position runs the same steps backwards: (1, 5, 0) less the parent's (1, 0, 0)
  // is (0, 5, 0), which a turn about y leaves alone and the scale halves to 2.5.
  child.transform().SetPosition({1, 5, 0});
  ExpectVec(child.transform().localPosition(), {0, 2.5f, 0});
}

TEST(TransformTest, SetParentKeepsOrDropsTheWorldPose) {
  Engine engine;
  auto& a = engine.CreateObject("a");
  a.transform().SetPosition({5, 0, 0});
  auto& b = engine.CreateObject("b");
  b.transform().SetPosition({1, 1, 1});
  // With true the world position stays and the local one is recomputed: 1 - 5 = -4 in x.
  b.transform().SetParent(&a.transform(), true);
  ExpectVec(b.transform().position(), {1, 1, 1});
  ExpectVec(b.transform().localPosition(), {-4, 1, 1});
  auto& c = engine.CreateObject("c");
  c.transform().SetPosition({1, 1, 1});
  // With false the local values stay, so the object moves along with its new parent: 5 + 1 = 6 in
  // x.
  c.transform().SetParent(&a.transform(), false);
  ExpectVec(c.transform().position(), {6, 1, 1});
  // c already hangs under a, so the call has to refuse and report false.
  EXPECT_FALSE(a.transform().SetParent(&c.transform()));  // no cycles
}

TEST(TransformTest, RotateTranslateAndLookAt) {
  Engine engine;
  auto& o = engine.CreateObject("o");
  o.transform().Rotate({0, 90, 0});
  o.transform().Translate({0, 0, 2});  // own forward is now +x
  ExpectVec(o.transform().position(), {2, 0, 0});
  // In world space the turn made above plays no part, and z grows by 1.
  o.transform().Translate({0, 0, 1}, Space::World);
  ExpectVec(o.transform().position(), {2, 0, 1});
  o.transform().LookAt(Vec3(2, 0, 5));
  ExpectVec(o.transform().forward(), {0, 0, 1});
  Quat before = o.transform().rotation();
  o.transform().LookAt(o.transform().position());  // zero direction keeps the rotation
  EXPECT_NEAR(math::Angle(before, o.transform().rotation()), 0.0f, 1e-3f);
  ExpectVec(math::LookRotation(Vec3(0, 1, 0)) * math::kForward, {0, 1, 0});  // forward parallel to up
}

// What a change flag's reader sees: set by every pose write and reparenting, here or
// above, and cleared only by the reader.
TEST(TransformTest, ChangeFlagRisesOnEveryWriteHereOrAboveUntilCleared) {
  Engine engine;
  auto& parent = engine.CreateObject("p");
  auto& child = engine.CreateObject("c", &parent.transform());
  auto& other = engine.CreateObject("o");
  Transform& t = child.transform();
  EXPECT_TRUE(t.hasChanged()) << "a new transform";
  struct Write {
    const char* what;
    std::function<void()> write;
  };
  // The order matters: the old parent's writes stand before the entry that moves the child to a
  // new parent, because afterwards they no longer concern it. Writing an unchanged value counts as
  // a write as well.
  const Write writes[] = {
      {"local position",
       [&] {
         t.SetLocalPosition({1, 0, 0});
       }},
      {"the same local position",
       [&] {
         t.SetLocalPosition({1, 0, 0});
       }},
      {"world position",
       [&] {
         t.SetPosition({0, 2, 0});
       }},
      {"rotation", [&] { t.SetRotation(math::Euler(0, 10, 0)); }},
      {"local Euler angles",
       [&] {
         t.SetLocalEulerAngles({5, 0, 0});
       }},
      {"a turn in its own space",
       [&] {
         t.Rotate({0, 0, 3});
       }},
      {"a turn in world space", [&] { t.Rotate(math::kUp, 3, Space::World); }},
      {"scale", [&] { t.SetLocalScale(Vec3(2)); }},
      {"look-at", [&] { t.LookAt(Vec3(5, 5, 5)); }},
      {"the parent's position",
       [&] {
         parent.transform().SetPosition({0, 0, 4});
       }},
      {"the parent's scale", [&] { parent.transform().SetLocalScale(Vec3(3)); }},
      {"a new parent", [&] { t.SetParent(&other.transform()); }},
  };
  for (const Write& w : writes) {
    // Cleared before each entry, so that a raised flag can only come from that one write.
    t.SetHasChanged(false);
    w.write();
    EXPECT_TRUE(t.hasChanged()) << w.what;
  }
  t.SetHasChanged(false);
  child.transform().position();
  parent.transform().SetPosition({9, 9, 9});  // no longer its parent
  EXPECT_FALSE(t.hasChanged()) << "reads and a former parent's moves";
}

TEST(VectorSlerp, TurnsTheDirectionByAngleAndBlendsTheLength) {
  // A quarter turn from (0, 90, 0) to (0, 0, 90): half way is 45 degrees round at length 90.
  const float h = 90 * std::sqrt(0.5f);
  // h is about 63.64, which gives (0, h, h) the full length of 90. A straight blend would give (0,
  // 45, 45) and cut the corner.
  ExpectVec(math::Slerp({0, 90, 0}, {0, 0, 90}, 0.5f), {0, h, h});
  ExpectVec(math::Slerp({0, 90, 0}, {0, 0, 90}, 0), {0, 90, 0});
  ExpectVec(math::Slerp({0, 90, 0}, {0, 0, 90}, 2), {0, 0, 90});  // t is clamped
  // Lengths 1 and 3 in one direction: the length goes linearly.
  ExpectVec(math::Slerp({1, 0, 0}, {3, 0, 0}, 0.25f), {1.5f, 0, 0});
  // A zero vector: the straight blend.
  ExpectVec(math::Slerp({0, 0, 0}, {0, 0, 8}, 0.25f), {0, 0, 2});
  // Opposite directions: a half turn, a quarter of it at 0.5, perpendicular to both.
  const Vec3 mid = math::Slerp({0, 0, 2}, {0, 0, -2}, 0.5f);
  // Only the length and z are checked, since opposite directions leave the axis of the half turn
  // open and x and y may share the length in any way.
  EXPECT_NEAR(glm::length(mid), 2, kEps);
  EXPECT_NEAR(mid.z, 0, kEps);
}

// The wave repeats after twice the length: 2.75 over 1 is 0.75 into the second round, and 3 over 2
// is one past the peak, so 1. A negative t continues the same wave backwards, and a length of 0
// has to give 0 where a remainder by zero would not be a number.
TEST(PingPong, RisesAndFallsOverTwiceTheLength) {
  struct Row {
    float t, length, expected;
  };
  for (const Row& r : {Row{0, 1, 0}, Row{0.25f, 1, 0.25f}, Row{1, 1, 1}, Row{1.5f, 1, 0.5f}, Row{2, 1, 0},
                       Row{2.75f, 1, 0.75f}, Row{3, 2, 1}, Row{-0.5f, 1, 0.5f}, Row{5, 0, 0}})
    EXPECT_NEAR(math::PingPong(r.t, r.length), r.expected, 1e-6f) << r.t << " over " << r.length;
}

}  // namespace
}  // namespace arhome
