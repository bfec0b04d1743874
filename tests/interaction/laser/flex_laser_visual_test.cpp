/*
 * Checks the line drawn from the right controller by stepping frames, then comparing the laser's
 * aim and end points, and the joints, normal and alpha in its renderer's property block, with the
 * expected geometry. MakeLaser poses the controller, builds the line under the right anchor and
 * keeps the renderer in m_renderer, which the reading helpers dereference, so they need a laser
 * made with a renderer. The end point takes half a second to glide to a new goal, so tests of a
 * settled line step past that first. The last two tests leave out the raycaster or the renderer
 * and compare the logged errors.
 */
#include "interaction/laser/flex_laser_visual.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/interaction/laser_fixture.h"
#include "tests/support/row_name.h"

namespace arhome::interaction {
namespace {

// The quadratic curve from S through the control point halfway to C, ending at T.
Vec3 Curve(Vec3 s, Vec3 c, Vec3 t, float u) {
  // With c and t at the same point the sum reduces to (1 - u) * s + u * t, so an unbent line has
  // evenly spaced joints, as the straight cases expect. At u = 0.5 the weights of s, m and t are
  // 1/4, 1/2 and 1/4.
  const Vec3 m = (s + c) * 0.5f;
  return (1 - u) * (1 - u) * s + 2 * u * (1 - u) * m + u * u * t;
}

class LaserTest : public LaserFixture {
 protected:
  // The laser's line on the right laser's anchor, pointing from kController along `rotation`.
  FlexLaserVisual& MakeLaser(const Quat& rotation = math::Identity(), bool withRaycaster = true,
                             bool withRenderer = true) {
    driver().SetControllerPose(xr::ControllerHand::Right, kController, rotation);
    FlexLaserVisual* made = nullptr;
    Build("FlexLaser", &RightAnchor(), [&](GameObject& o) {
      // Without a renderer m_renderer stays null, and the helpers that read the property block
      // must not be called.
      if (withRenderer) m_renderer = &o.AddComponent<MeshRenderer>();
      auto& laser = o.AddComponent<FlexLaserVisual>();
      if (withRaycaster) laser.m_Raycaster = RightLaser();
      made = &laser;
    });
    return *made;
  }
  GameObject& Held(Vec3 at) {
    GameObject& o = engine.CreateObject("Held");
    o.transform().SetPosition(at);
    return o;
  }

  // What the line's shader reads.
  Vec3 Joint(int i) const {
    return Vec3(
        m_renderer->propertyBlock().GetVectorArray(Shader::PropertyToID("_LineJoint"))[static_cast<std::size_t>(i)]);
  }
  std::size_t JointCount() const {
    return m_renderer->propertyBlock().GetVectorArray(Shader::PropertyToID("_LineJoint")).size();
  }
  Vec4 Normal() const { return m_renderer->propertyBlock().GetVector(Shader::PropertyToID("_LineNormalAxis")); }
  float Alpha() const { return m_renderer->propertyBlock().GetFloat(Shader::PropertyToID("_Alpha")); }

  MeshRenderer* m_renderer = nullptr;
};

// ---------------------------------------------------------------- straight

struct StraightCase {
  const char* name;
  float nearDistance, farDistance;
  // The default 1.2 m clamped between the two distances: a far distance of 1 gives 1, a near
  // distance of 2 gives 2.
  float length;
  double dt;
};

class StraightLaser : public LaserTest, public ::testing::WithParamInterface<StraightCase> {};

TEST_P(StraightLaser, WithoutAHitRunsItsDefaultLengthClampedIntoTheReach) {
  const StraightCase& c = GetParam();
  RightLaser().nearDistance = c.nearDistance;
  RightLaser().SetFarDistance(c.farDistance);
  const Quat rotation = math::Euler(-10, 30, 0);
  FlexLaserVisual& laser = MakeLaser(rotation);
  // Half a second for the glide and two frames over, about 32 frames at 1/60 s, so the end point
  // has settled.
  Step(static_cast<int>(0.5 / c.dt) + 2, c.dt);
  const Vec3 dir = rotation * math::kForward;
  const Vec3 end = kController + dir * c.length;
  ExpectVec(laser.aimPoint(), end);
  ExpectVec(laser.endPoint(), end);
  ASSERT_EQ(JointCount(), 101u);
  // Dividing by 101, the number of joints, leaves the last one just short of the end: joint 100 of
  // a 1.2 m line lies at 1.2 × 100 / 101, about 1.188 m.
  for (int i : {0, 1, 50, 100}) ExpectVec(Joint(i), kController + dir * (c.length * static_cast<float>(i) / 101));
  // A straight line falls back to the line object's own up.
  ExpectVec(Vec3(Normal()), rotation * math::kUp);
  EXPECT_EQ(Normal().w, 0);
  EXPECT_EQ(Alpha(), 1);
  EXPECT_TRUE(m_renderer->enabled());
}

INSTANTIATE_TEST_SUITE_P(Reach, StraightLaser,
                         ::testing::Values(StraightCase{"DefaultLength", 0.1f, 100, 1.2f, k60},
                                           StraightCase{"ClampedToTheFarDistance", 0.1f, 1, 1, k72},
                                           StraightCase{"ClampedToTheNearDistance", 2, 100, 2, k90}),
                         RowName());

struct HitCase {
  const char* name;
  float hit;  // metres ahead
  // The rows give 0.07 m short of a wall at 1 m, 7.5 m for walls at 10 and 37.5 m, and a fifth of
  // the distance at 40 m. A fifth of 37.5 is 7.5 as well, so that row is where the two meet.
  float aim;  // where the straight part ends
};

class ShortOfTheHit : public LaserTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ShortOfTheHit, StopsShortOfWhatItHits) {
  const HitCase& c = GetParam();
  FlexLaserVisual& laser = MakeLaser();
  Wall("Wall", kController + Vec3(0, 0, c.hit));
  Step(40, k72);
  ExpectVec(laser.aimPoint(), kController + Vec3(0, 0, c.aim), 1e-4f);
  ExpectVec(laser.endPoint(), kController + Vec3(0, 0, c.aim), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Distances, ShortOfTheHit,
                         ::testing::Values(HitCase{"OneMetre", 1, 0.93f}, HitCase{"TenMetres", 10, 7.5f},
                                           HitCase{"ThirtySevenAndAHalfMetres", 37.5f, 7.5f},
                                           HitCase{"FortyMetres", 40, 8}),
                         RowName());

// ---------------------------------------------------------------- bent

TEST_F(LaserTest, HoldingBendsTheLineOntoTheHeldObject) {
  FlexLaserVisual& laser = MakeLaser();
  const Vec3 p{0.8f, 0.9f, 2.25f};
  laser.SelectedObject = &Held(p).transform();
  Step(40, k60);
  // The bend is controlled by the point straight ahead at the held object's distance. The object
  // is (0.6, -0.35, 2) from the controller, so this lies about 2.117 m along z.
  const Vec3 c = kController + Vec3(0, 0, glm::distance(kController, p));
  ExpectVec(laser.aimPoint(), c);
  ExpectVec(laser.endPoint(), p);
  for (int i : {0, 1, 33, 50, 100}) {
    SCOPED_TRACE("joint " + std::to_string(i));
    ExpectVec(Joint(i), Curve(kController, c, p, static_cast<float>(i) / 101));
  }
  // The object is off the pointing axis, so the cross product has a length to normalise. On a
  // straight line it would be zero, which is why that case uses the object's up instead.
  ExpectVec(Vec3(Normal()), glm::normalize(glm::cross(c - kController, p - kController)));
}

struct GlideCase {
  const char* name;
  double dt;
};

class LaserGlide : public LaserTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(LaserGlide, GlidesOntoAndOffTheHeldObjectInHalfASecond) {
  const double dt = GetParam().dt;
  // Rounded, not truncated, so that a quotient a hair under 45 at 1/90 s still counts 45 frames.
  const int half = static_cast<int>(std::lround(0.5 / dt));
  FlexLaserVisual& laser = MakeLaser();
  Step(half + 1, dt);
  const Vec3 straight = laser.endPoint();
  ExpectVec(straight, kController + Vec3(0, 0, 1.2f));

  const Vec3 p{0.8f, 0.9f, 2.25f};
  laser.SelectedObject = &Held(p).transform();
  Step(1, dt);
  EXPECT_EQ(laser.endPoint(), straight) << "still in the frame of the pick-up";
  Step(1, dt);
  ExpectVec(laser.endPoint(), straight + (p - straight) * static_cast<float>(2 * dt));
  // The pick-up frame adds nothing and the next adds one dt, so half - 1 more frames bring the
  // glide to exactly half a second.
  Step(half - 1, dt);
  ExpectVec(laser.endPoint(), p);

  laser.SelectedObject = nullptr;
  Step(1, dt);
  ExpectVec(laser.endPoint(), p);
  ExpectVec(laser.aimPoint(), kController + Vec3(0, 0, 1.2f));  // the aim is straight at once
  Step(1, dt);
  // Letting go restarts the glide from the object's position, with the straight aim point as its
  // goal.
  ExpectVec(laser.endPoint(), p + (laser.aimPoint() - p) * static_cast<float>(2 * dt));
  Step(half - 1, dt);
  ExpectVec(laser.endPoint(), laser.aimPoint());
}

INSTANTIATE_TEST_SUITE_P(Rates, LaserGlide,
                         ::testing::Values(GlideCase{"At60", k60}, GlideCase{"At72", k72}, GlideCase{"At90", k90}),
                         RowName());

TEST_F(LaserTest, WithTheLaserFlagOffItIsHiddenAndItsGlideWaits) {
  FlexLaserVisual& laser = MakeLaser();
  Step(40, k72);
  const Vec3 straight = laser.endPoint();
  const Vec3 p{0.8f, 0.9f, 2.25f};
  laser.SelectedObject = &Held(p).transform();
  Step(1, k72);
  // Copied here as the baseline for the hidden frames, when the property block must keep these
  // values.
  const std::vector<Vec4> joints(laser.joints().begin(), laser.joints().end());
  runtime().laserVisualActive = false;
  // These 20 frames last about 0.28 s, over half the glide, so time counted while hidden would
  // show clearly in the end point.
  Step(20, k72);
  EXPECT_FALSE(m_renderer->enabled());
  EXPECT_EQ(laser.endPoint(), straight);
  EXPECT_EQ(Joint(100), Vec3(joints[100])) << "nothing written while hidden";
  runtime().laserVisualActive = true;
  Step(1, k72);
  EXPECT_TRUE(m_renderer->enabled());
  // The glide goes on from where it stopped: one frame after the pick-up.
  ExpectVec(laser.endPoint(), straight + (p - straight) * static_cast<float>(2 * k72));
}

// ---------------------------------------------------------------- faults

TEST_F(LaserTest, WithoutARaycasterTheLineCollapsesOntoTheOriginWithOneErrorPerFrame) {
  FlexLaserVisual& laser = MakeLaser(math::Identity(), /*withRaycaster=*/false);
  Step(3, k60);
  EXPECT_EQ(laser.aimPoint(), Vec3(0));
  laser.SelectedObject = &Held({0.8f, 0.9f, 2.25f}).transform();
  Step(2, k60);
  EXPECT_EQ(laser.aimPoint(), Vec3(0));
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>(5, "Cannot calculate ray when pointerTransform is null."));
  // Counting the lines of every level shows that the five errors, one for each of the 3 + 2
  // frames, are the whole log.
  EXPECT_EQ(log().Texts().size(), 5u);
}

TEST_F(LaserTest, WithoutARendererEachFrameIsOneErrorLine) {
  MakeLaser(math::Identity(), true, /*withRenderer=*/false);
  Step(2, k60);
  EXPECT_EQ(
      log().Texts(LogLevel::Error),
      std::vector<std::string>(
          2, "MissingReference in FlexLaserVisual on \"FlexLaser\" (LateUpdate): a reference to MeshRenderer is none"));
}

}  // namespace
}  // namespace arhome::interaction
