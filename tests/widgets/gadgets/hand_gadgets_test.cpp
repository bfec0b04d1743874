// The hand gadgets: the water gun that a point gesture fires, and the soft mesh a
// fingertip dents.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/render.h"
#include "platform/physics/physics.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"
#include "widgets/gadgets/pinchcreathit.h"
#include "widgets/gadgets/skinned_mesh_deformation.h"

namespace arhome {
namespace {

using widgets::pinchcreathit;
using widgets::SkinnedMeshDeformation;
using xr::ControllerHand;
using xr::HandGesture;

void ExpectVec(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = 1e-5f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", axis " << i;
}

// ---------------------------------------------------------------- pinchcreathit

class WaterGun : public XrFixture {
 protected:
  // The left palm at (0.1, 1.2, 0.4) facing up and forward; the projectile template,
  // inactive, has a body of mass 2 without gravity; the muzzle is a child of the gun.
  void Build() {
    GameObject& shot = engine.CreateTemplate("Drop");
    shot.SetTag("Drop");
    shot.SetActive(false);
    auto& body = shot.AddComponent<Rigidbody>();
    body.mass = 2;
    body.useGravity = false;
    GameObject& gun = engine.CreateObject("WaterGun");
    GameObject& muzzle = engine.CreateObject("Muzzle", &gun.transform());
    muzzle.transform().SetLocalPosition({0, 0, 0.2f});
    auto& g = engine.CreateObject("Gun").AddComponent<pinchcreathit>();
    g.hitobject = body;
    g.shuiqiang = gun;
    g.zidangcreatpos = muzzle;
    gunObject = gun;
    component = g;
    for (ControllerHand h : {ControllerHand::Left, ControllerHand::Right}) driver().SetHandTracked(h, true);
    driver().SetJointPose(ControllerHand::Left, xr::HandJointID::Palm, {kPalm, kPalmTurn});
  }
  void Gestures(HandGesture left, HandGesture right) {
    driver().SetHandGesture(ControllerHand::Left, left);
    driver().SetHandGesture(ControllerHand::Right, right);
    Step();
  }
  std::vector<GameObject*> Shots() const { return engine.FindGameObjectsWithTag("Drop"); }

  const Vec3 kPalm{0.1f, 1.2f, 0.4f};
  const Quat kPalmTurn = math::Euler(-30, 20, 0);
  Ref<GameObject> gunObject;
  Ref<pinchcreathit> component;
};

TEST_F(WaterGun, TheGunFollowsTheLeftPalm) {
  Build();
  Gestures(HandGesture::OpenHand, HandGesture::None);
  ExpectVec(gunObject->transform().position(), kPalm, "position");
  ExpectVec(gunObject->transform().forward(), kPalmTurn * math::kForward, "forward");
  driver().SetJointPose(ControllerHand::Left, xr::HandJointID::Palm, {{0, 1, 1}, math::Identity()});
  Step();
  ExpectVec(gunObject->transform().position(), {0, 1, 1}, "moved");
}

struct GestureCase {
  const char* name;
  // Per frame: the left and the right hand's gesture, and the projectiles after it.
  struct Frame {
    HandGesture left, right;
    std::size_t shots;
  };
  std::vector<Frame> frames;
};

class WaterGunShots : public WaterGun, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(WaterGunShots, OnePerStartOfAPointOfEitherHand) {
  Build();
  int n = 0;
  for (const GestureCase::Frame& f : GetParam().frames) {
    Gestures(f.left, f.right);
    EXPECT_EQ(Shots().size(), f.shots) << "frame " << ++n;
  }
}

constexpr HandGesture kNone = HandGesture::None, kPoint = HandGesture::Point, kGrab = HandGesture::Grab,
                      kOpen = HandGesture::OpenHand;

INSTANTIATE_TEST_SUITE_P(
    Sequences, WaterGunShots,
    ::testing::Values(
        GestureCase{"HoldingAPointFiresOnce",
                    {{kNone, kNone, 0}, {kPoint, kNone, 1}, {kPoint, kNone, 1}, {kPoint, kNone, 1}}},
        GestureCase{"APointHeldFromTheStartDoesNotFire",
                    {{kPoint, kNone, 0}, {kPoint, kNone, 0}, {kNone, kNone, 0}, {kPoint, kNone, 1}}},
        GestureCase{"BothHandsStartingTogetherFireOne", {{kOpen, kGrab, 0}, {kPoint, kPoint, 1}, {kPoint, kPoint, 1}}},
        GestureCase{"EachHandInTurnNeedsAFrameWithoutAPoint",
                    {{kNone, kNone, 0}, {kPoint, kNone, 1}, {kNone, kPoint, 1}, {kNone, kNone, 1}, {kNone, kPoint, 2}}},
        GestureCase{"OtherGesturesArm",
                    {{kGrab, kOpen, 0}, {kGrab, kPoint, 1}, {kOpen, kGrab, 1}, {kPoint, kGrab, 2}}}),
    RowName());

TEST_F(WaterGun, ARightHandPointFiresFromTheMuzzleAlongTheLeftPalmAndTheShotsStay) {
  Build();
  Gestures(kNone, kNone);
  Gestures(kNone, kPoint);
  ASSERT_EQ(Shots().size(), 1u);
  GameObject& shot = *Shots().front();
  const Vec3 forward = kPalmTurn * math::kForward;
  EXPECT_TRUE(shot.activeSelf()) << "the template is inactive, its copy is made active";
  ExpectVec(shot.transform().position(), kPalm + kPalmTurn * Vec3(0, 0, 0.2f), "at the muzzle");
  ExpectVec(shot.transform().up(), forward, "its up axis along the palm's forward");
  ExpectVec(shot.GetComponent<Rigidbody>()->velocity, forward * 5.0f, "an impulse of 10 on mass 2");
  Ref<GameObject> kept(shot);
  Step(600);
  EXPECT_TRUE(kept) << "projectiles live as long as the scene";
}

// ---------------------------------------------------------------- SkinnedMeshDeformation

class SoftMesh : public XrFixture {
 protected:
  // The soft object at (0, 1, 2) scaled by 2, its mesh shared with a second renderer;
  // the fingertip 1 in front of the object's origin. Vertices are given as world
  // offsets from the object and stored in local space (halved).
  SkinnedMeshDeformation& Build(const std::vector<Vec3>& worldOffsets, float damping, float spring) {
    shared = std::make_shared<Mesh>("Blob");
    for (Vec3 w : worldOffsets) shared->vertices.push_back(w / 2.0f);
    original = shared->vertices;
    GameObject& o = engine.CreateObject("Blob");
    o.transform().SetPosition(kOrigin);
    o.transform().SetLocalScale(Vec3(2));
    own = Ref<SkinnedMeshRenderer>(o.AddComponent<SkinnedMeshRenderer>());
    own->sharedMesh = shared;
    GameObject& twin = engine.CreateObject("Twin");
    other = Ref<SkinnedMeshRenderer>(twin.AddComponent<SkinnedMeshRenderer>());
    other->sharedMesh = shared;
    GameObject& tip = engine.CreateObject("FingerTip");
    tip.transform().SetPosition(kTip);
    fingerTip = tip;
    auto& d = o.AddComponent<SkinnedMeshDeformation>();
    d.fingerTip = tip;
    d.damping = damping;
    d.springForce = spring;
    return d;
  }
  // Vertex i in world space, as the renderer draws it.
  Vec3 World(std::size_t i) const { return kOrigin + own->sharedMesh->vertices[i] * 2.0f; }

  const Vec3 kOrigin{0, 1, 2};
  const Vec3 kTip{0, 1, 3};  // exactly 1 from the origin: within range
  std::shared_ptr<Mesh> shared;
  std::vector<Vec3> original;
  Ref<SkinnedMeshRenderer> own, other;
  Ref<GameObject> fingerTip;
};

struct DentCase {
  const char* name;
  Vec3 offset;  // from the fingertip, in world space
  Vec3 after;   // the same, after one frame
};

class SoftMeshDent : public SoftMesh, public ::testing::WithParamInterface<DentCase> {};

// Without relaxation (damping and spring 0) one frame shows the dent alone.
TEST_P(SoftMeshDent, PushesVerticesNearerThanTheStrengthOutToItAndNoOthers) {
  const DentCase& c = GetParam();
  auto& d = Build({kTip - kOrigin + c.offset}, 0, 0);
  Step();
  EXPECT_TRUE(d.isDeforming);
  ExpectVec(World(0) - kTip, c.after, "from the fingertip");
}

INSTANTIATE_TEST_SUITE_P(Vertices, SoftMeshDent,
                         ::testing::Values(DentCase{"HalfTheStrengthAway", {0, 0, 0.05f}, {0, 0, 0.1f}},
                                           DentCase{"NearOnAnotherSide", {0, -0.03f, 0}, {0, -0.1f, 0}},
                                           DentCase{"AtTheFingertip", {0, 0, 0}, {0, 0, 0}},
                                           DentCase{"TwiceTheStrengthAway", {0.2f, 0, 0}, {0.2f, 0, 0}}),
                         RowName());

TEST_F(SoftMesh, AFingertipBeyondTheRangeDentsNothing) {
  auto& d = Build({{0, 0, 1.05f}}, 0, 0);
  fingerTip->transform().SetPosition(kTip + Vec3(0, 0, 0.001f));
  Step();
  EXPECT_FALSE(d.isDeforming);
  ExpectVec(World(0), kOrigin + Vec3(0, 0, 1.05f), "unmoved");
}

// A vertex the fingertip does not push keeps its exact place frame after frame, on a
// turned object too, where a trip to world space and back would round it.
TEST_F(SoftMesh, VerticesOutOfTheFingertipsReachKeepTheirExactPlace) {
  Build({{0.3f, 0.1f, 0.7f}, {-0.4f, 0.2f, 0.9f}, {0.1f, -0.7f, 0.3f}, {0, 0, 1.05f}}, 0, 0);
  own->transform().SetRotation(math::Euler(17, 33, 5));
  fingerTip->transform().SetPosition(kOrigin + own->transform().rotation() * Vec3(0, 0, 1));
  Step(300);
  const std::vector<Vec3>& now = own->sharedMesh->vertices;
  ASSERT_EQ(now.size(), original.size());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(now[i], original[i]) << "vertex " << i;
  EXPECT_NE(now[3], original[3]) << "the one in reach is pushed";
}

TEST_F(SoftMesh, TheSharedMeshAndItsOtherRenderersKeepTheirShape) {
  Build({{0, 0, 1.05f}, {0, 0.04f, 1}, {0.5f, 0, 0}}, 5, 20);
  for (int i = 0; i < 30; ++i) {
    fingerTip->transform().SetPosition(kTip + Vec3(0, 0.001f * static_cast<float>(i), 0));
    Step();
  }
  EXPECT_EQ(shared->vertices, original) << "the shared mesh";
  EXPECT_TRUE(other->sharedMesh == shared) << "the other renderer still draws it";
  ASSERT_FALSE(own->sharedMesh == shared) << "the component shapes a copy";
  EXPECT_NE(own->sharedMesh->vertices, original);
  EXPECT_EQ(own->sharedMesh->normals.size(), original.size()) << "normals recomputed on the copy";
}

class SoftMeshRelax : public SoftMesh, public ::testing::WithParamInterface<FrameRate> {};

// Away from the fingertip a vertex stands where the last frame left it, so the spring
// has nothing to pull and the damping draws it toward the origin by 5 dt a frame.
TEST_P(SoftMeshRelax, AwayFromTheFingertipTheDampingDrawsEveryVertexTowardTheOrigin) {
  const double dt = GetParam().dt;
  auto& d = Build({{0.5f, 0, 0}, {0, -0.25f, 0.25f}}, 5, 20);
  fingerTip->transform().SetPosition({5, 5, 5});
  for (int n = 1; n <= 10; ++n) {
    Step(1, dt);
    const auto f = static_cast<float>(std::pow(1 - 5 * dt, n));
    ExpectVec(World(0) - kOrigin, Vec3(0.5f, 0, 0) * f, "vertex 0 after " + std::to_string(n));
    ExpectVec(World(1) - kOrigin, Vec3(0, -0.25f, 0.25f) * f, "vertex 1 after " + std::to_string(n));
  }
  EXPECT_FALSE(d.isDeforming);
}

// Without damping the mesh keeps its dent once the fingertip has gone.
TEST_P(SoftMeshRelax, WithoutDampingTheDentStays) {
  const double dt = GetParam().dt;
  Build({{0, 0, 1.05f}, {0, 0, 0.8f}}, 0, 20);
  Step(1, dt);
  const std::vector<Vec3> dented = own->sharedMesh->vertices;
  EXPECT_NEAR(World(0).z - kOrigin.z, 1.1 - 0.05 * 20 * dt, 1e-5);
  fingerTip->transform().SetPosition({5, 5, 5});
  Step(static_cast<int>(2 / dt), dt);
  EXPECT_EQ(own->sharedMesh->vertices, dented) << "the dent stays where the last push left it";
  EXPECT_NEAR(World(1).z - kOrigin.z, 0.8, 1e-6) << "an undented vertex never moved";
}

// Near the fingertip the spring holds a pushed vertex back toward the last frame's
// place: each frame pushes it out to 1.1 and the spring takes 20 dt of the way back,
// so it stands at 1.1 − 0.05 (20 dt)^n after n frames.
TEST_P(SoftMeshRelax, NearTheFingertipTheSpringHoldsThePushBackTowardTheLastFrame) {
  const double dt = GetParam().dt;
  Build({{0, 0, 1.05f}}, 0, 20);
  for (int n = 1; n <= 4; ++n) {
    Step(1, dt);
    EXPECT_NEAR(World(0).z - kOrigin.z, 1.1 - 0.05 * std::pow(20 * dt, n), 1e-5) << "after " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, SoftMeshRelax, ::testing::ValuesIn(kFrameRates), RowName());

struct StableCase {
  const char* name;
  float damping, spring;
  double dt;
  Vec3 vertex;     // world offset from the object
  Vec3 fingertip;  // world offset from the object
  Vec3 after[2];   // the vertex after one frame and after two
};

class SoftMeshLongStep : public SoftMesh, public ::testing::WithParamInterface<StableCase> {};

// (damping + spring) × dt above 1 counts as 1: a step goes at most to the balance of
// the two pulls, spring × m / (damping + spring), never past it.
TEST_P(SoftMeshLongStep, GoesAtMostToTheBalanceInsteadOfOvershooting) {
  const StableCase& c = GetParam();
  Build({c.vertex}, c.damping, c.spring);
  fingerTip->transform().SetPosition(kOrigin + c.fingertip);
  Step(1, c.dt);
  ExpectVec(World(0) - kOrigin, c.after[0], "after one frame");
  Step(1, c.dt);
  ExpectVec(World(0) - kOrigin, c.after[1], "after two frames");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SoftMeshLongStep,
    ::testing::Values(
        // 25 × 0.1 = 2.5: away from the fingertip each frame keeps 20 / 25 of the vertex (not 1 − 0.5).
        StableCase{"TenFramesASecond", 5, 20, 0.1, {0.5f, 0, 0}, {5, 5, 5}, {{0.4f, 0, 0}, {0.32f, 0, 0}}},
        // 30 × 0.1 = 3 and no spring: the vertex goes to the origin, not through it to −2 times its place.
        StableCase{"StrongDamping", 30, 0, 0.1, {0.5f, 0, 0}, {5, 5, 5}, {{0, 0, 0}, {0, 0, 0}}},
        // 1000 / 60 ≫ 1 and no damping: the pushed vertex is held fully back where it stood.
        StableCase{"StiffSpring", 0, 1000, 1.0 / 60, {0, 0, 1.05f}, {0, 0, 1}, {{0, 0, 1.05f}, {0, 0, 1.05f}}}),
    RowName());

struct StrengthCase {
  const char* name;
  float strength;
};

class SoftMeshNoStrength : public SoftMesh, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(SoftMeshNoStrength, DentsNothing) {
  auto& d = Build({{0, 0, 1}, {0, 0, 1.05f}, {0, 0, 0.9f}}, 0, 0);
  d.deformationStrength = GetParam().strength;
  Step();
  EXPECT_TRUE(d.isDeforming);
  ExpectVec(World(0), kTip, "the vertex at the fingertip");
  ExpectVec(World(1), kOrigin + Vec3(0, 0, 1.05f), "one in front of it");
  ExpectVec(World(2), kOrigin + Vec3(0, 0, 0.9f), "one behind it");
}

INSTANTIATE_TEST_SUITE_P(Strengths, SoftMeshNoStrength,
                         ::testing::Values(StrengthCase{"Zero", 0}, StrengthCase{"Negative", -0.1f}), RowName());

}  // namespace
}  // namespace arhome
