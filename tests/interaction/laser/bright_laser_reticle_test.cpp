/*
 * Points simulated lasers and the gaze at walls and checks the reticle that follows them: where it
 * sits, how large it is and which of its three looks shows. The fixture builds the reticle and its
 * looks under a pointer's anchor, then reads the result back from the looks' active flags and
 * scales. A test aims, steps frames and only then reads, because the reticle is placed late in the
 * frame from what the raycaster found. Hit target and hover growth carry over between frames, so
 * several cases run in two stages.
 */
#include "interaction/laser/bright_laser_reticle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/interaction/laser_fixture.h"
#include "tests/support/row_name.h"

namespace arhome::interaction {
namespace {

using xr::ControllerButton;
using xr::ControllerHand;

// The three components differ, so a growth that ignored the authored proportions would show up in
// the comparisons.
const Vec3 kHoverScale{0.5f, 0.75f, 1};  // the hover look as authored

// Reads the reticle's position in its own per-frame step, as the tilting widgets do.
class ReticleReader : public Component {
 public:
  Ref<BrightLaserReticle> reticle;
  std::vector<Vec3> seen;
  // Update runs before the LateUpdate in which the reticle moves, so each entry is the place that
  // the frame before left behind.
  void Update() override { seen.push_back(reticle->transform().position()); }
};

class ReticleTest : public LaserFixture {
 protected:
  // The reticle's size follows its distance from the head, so the head needs a known pose before
  // any step.
  ReticleTest() { driver().SetHeadPose(kHead, math::Identity()); }

  // The reticle under a pointer's anchor (the right laser's unless said) with its three
  // looks; `missing` names a look the scene left out.
  BrightLaserReticle& MakeReticle(float nearDistance = 0.1f, float farDistance = 100, const std::string& missing = "",
                                  xr::ControllerAnchor anchor = xr::ControllerAnchor::RightLaserAnchor) {
    xr::PointerRaycaster& raycaster = Raycaster(anchor);
    raycaster.nearDistance = nearDistance;
    raycaster.SetFarDistance(farDistance);
    BrightLaserReticle* made = nullptr;
    Build("BrightReticle", runtime().GetAnchor(anchor), [&](GameObject& o) {
      // One metre differs from each resting distance in the tests, so a reticle still found here
      // has not been placed yet.
      o.transform().SetLocalPosition({0, 0, 1});
      m_default = &engine.CreateObject("Default", &o.transform());
      m_hover = &engine.CreateObject("Hover", &o.transform());
      // Set before the component is added: this is the full size the hover look grows back to
      // after being shrunk to zero.
      m_hover->transform().SetLocalScale(kHoverScale);
      m_ibeam = &engine.CreateObject("IBeam", &o.transform());
      auto& r = o.AddComponent<BrightLaserReticle>();
      // The references are filled inside the builder because Awake and OnEnable already use the
      // looks; the test with a missing look expects an error line from both.
      r.m_Raycaster = raycaster;
      // The look's object is created even when its reference is left out, so Look() can still read
      // all three.
      if (missing != "Default") r.m_DefaultVisual = m_default;
      if (missing != "Hover") r.m_HoverVisual = m_hover;
      if (missing != "IBeam") r.m_IBeamVisual = m_ibeam;
      made = &r;
    });
    return *made;
  }

  // Which looks show: "default", "hover", "ibeam", joined by '+', or "none".
  std::string Look() const {
    std::string s;
    auto add = [&s](const GameObject* o, const char* name) {
      // Joining the names makes two looks shown at once, such as "default+hover", fail against any
      // single expected name.
      if (o->activeSelf()) s += (s.empty() ? "" : "+") + std::string(name);
    };
    add(m_default, "default");
    add(m_hover, "hover");
    add(m_ibeam, "ibeam");
    return s.empty() ? "none" : s;
  }
  Vec3 HoverScale() const { return m_hover->transform().localScale(); }
  void Trigger(bool down) { driver().SetButton(ControllerHand::Right, ControllerButton::TRIGGER, down); }

  // Filled by MakeReticle, so a test has to call it before Look or HoverScale, which dereference
  // these pointers.
  GameObject* m_default = nullptr;
  GameObject* m_hover = nullptr;
  GameObject* m_ibeam = nullptr;
};

// ---------------------------------------------------------------- place and size

struct SizeCase {
  const char* name;
  float wallDistance;  // straight ahead of the head
  float scale;
  double dt;
};

class ReticleSize : public ReticleTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ReticleSize, SitsOnTheHitFacingAlongTheNormalAtAConstantApparentSize) {
  const SizeCase& c = GetParam();
  BrightLaserReticle& reticle = MakeReticle();
  GameObject& wall = Wall("Wall", {0, 1.6f, c.wallDistance});
  const Vec3 hit{0, 1.6f, c.wallDistance};
  Aim(kController, hit);
  Step(3, c.dt);
  ExpectVec(reticle.transform().position(), hit, 1e-4f);
  // The laser travels towards +z and the wall's normal points back, so the reticle's forward is
  // -z.
  ExpectVec(reticle.transform().forward(), {0, 0, -1});
  const Vec3 scale = reticle.transform().localScale();
  EXPECT_NEAR(scale.x, c.scale, 1e-6f);
  EXPECT_EQ(scale.x, scale.y);
  EXPECT_EQ(scale.x, scale.z);
  EXPECT_EQ(reticle.HitTarget(), &wall);
}

// The scale is 0.02 times the distance from the head: 2 m gives 0.04, 5 m gives 0.1 and 0.5 m
// gives 0.01, which keeps the apparent size constant.
INSTANTIATE_TEST_SUITE_P(Distances, ReticleSize,
                         ::testing::Values(SizeCase{"TwoMetres", 2, 0.04f, k60}, SizeCase{"FiveMetres", 5, 0.1f, k72},
                                           SizeCase{"HalfAMetre", 0.5f, 0.01f, k90}),
                         RowName());

struct RestCase {
  const char* name;
  float nearDistance, farDistance;
  float rest;
};

class ReticleRest : public ReticleTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ReticleRest, WithoutAHitRestsAheadOfItsParentHidden) {
  const RestCase& c = GetParam();
  BrightLaserReticle& reticle = MakeReticle(c.nearDistance, c.farDistance);
  const Quat pose = math::Euler(-10, 30, 0);
  driver().SetControllerPose(ControllerHand::Right, kController, pose);
  Step(2, k72);
  ExpectVec(reticle.transform().localPosition(), {0, 0, c.rest});
  // The rest place is local to the anchor, so in the world it swings with the controller's pose.
  ExpectVec(reticle.transform().position(), kController + pose * Vec3(0, 0, c.rest));
  EXPECT_EQ(reticle.transform().localRotation(), math::Identity());
  EXPECT_EQ(Look(), "none");
  EXPECT_EQ(HoverScale(), Vec3(0));
  EXPECT_EQ(reticle.HitTarget(), nullptr);
  // Still sized for the head, for the widgets that read where it is.
  EXPECT_NEAR(reticle.transform().localScale().x, 0.02f * glm::distance(kHead, kController + pose * Vec3(0, 0, c.rest)),
              1e-6f);
}

// The rest distance is 2.5 clamped to the raycaster's range: 0.1 to 100 leaves it alone, a far
// limit of 2 pulls it in to 2, and a near limit of 3 pushes it out to 3.
INSTANTIATE_TEST_SUITE_P(Distances, ReticleRest,
                         ::testing::Values(RestCase{"DefaultDistance", 0.1f, 100, 2.5f},
                                           RestCase{"ClampedToTheFarDistance", 0.1f, 2, 2},
                                           RestCase{"ClampedToTheNearDistance", 3, 100, 3}),
                         RowName());

TEST_F(ReticleTest, BeforeItsRaycasterEverCastItStaysWhereTheScenePutIt) {
  BrightLaserReticle& reticle = MakeReticle();
  // The right laser is off while the head gazes: it never casts.
  driver().SetRaycastMode(xr::RaycastMode::Gaze);
  Step(3, k60);
  EXPECT_EQ(reticle.transform().localPosition(), Vec3(0, 0, 1));
  EXPECT_EQ(Look(), "none");
}

// ---------------------------------------------------------------- looks

struct LookCase {
  const char* name;
  bool editable;  // the wall carries the editable marker
  bool trigger;   // the right trigger is held
  bool onWall;    // the laser stays on the wall
  bool flagOn;    // the runtime's reticle flag
  bool visible;   // SetVisible
  const char* look;
  bool hitKept;  // HitTarget still names the wall
};

class ReticleLooks : public ReticleTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ReticleLooks, ShowOneLookByWhatThePointerMeets) {
  const LookCase& c = GetParam();
  BrightLaserReticle& reticle = MakeReticle();
  GameObject& wall = Wall("Wall", {0, 1.6f, 2});
  Aim(kController, {0, 1.6f, 2});
  Step(3, k60);
  // Each case starts from a settled hover look, so what is read later is a change caused by the
  // case's own settings.
  ASSERT_EQ(Look(), "hover");
  if (c.editable) wall.AddComponent<LaserRaycastTarget>();
  Trigger(c.trigger);
  // The target lies behind the controller, away from the wall, so the ray meets nothing.
  if (!c.onWall) Aim(kController, {0, 1.6f, -2});
  runtime().reticleVisualActive = c.flagOn;
  reticle.SetVisible(c.visible);
  Step(3, k60);
  EXPECT_EQ(Look(), c.look);
  EXPECT_EQ(reticle.HitTarget(), c.hitKept ? &wall : nullptr);
  if (c.onWall) {
    ExpectVec(reticle.transform().forward(), {0, 0, -1});  // along the wall's normal
    // The text cursor stands upright; the other looks keep the laser's own up.
    const Vec3 ray = glm::normalize(Vec3(0, 1.6f, 2) - kController);
    // The expected up for the other looks is the ray without its z, that is, its part within the
    // wall's plane, at unit length. With the runtime flag off the reticle no longer moves, so the
    // check then reads the pose from the first three steps.
    ExpectVec(reticle.transform().up(),
              std::string(c.look) == "ibeam" ? math::kUp : glm::normalize(Vec3(ray.x, ray.y, 0)));
  }
}

// The editable marker wins over the trigger, and the trigger over plain hover. Hiding the reticle
// by either flag leaves the hit target in place; only a ray that meets nothing clears it.
INSTANTIATE_TEST_SUITE_P(Pointer, ReticleLooks,
                         ::testing::Values(LookCase{"OrdinaryObject", false, false, true, true, true, "hover", true},
                                           LookCase{"TriggerHeld", false, true, true, true, true, "default", true},
                                           LookCase{"EditableTarget", true, false, true, true, true, "ibeam", true},
                                           LookCase{"EditableWithTriggerHeld", true, true, true, true, true, "ibeam",
                                                    true},
                                           LookCase{"NothingHit", false, false, false, true, true, "none", false},
                                           LookCase{"RuntimeFlagOff", false, false, true, false, true, "none", true},
                                           LookCase{"SetInvisible", false, false, true, true, false, "none", true}),
                         RowName());

struct GrowCase {
  const char* name;
  double dt;
  int partFrames;  // the last frame before 0.125 s
};

class ReticleGrow : public ReticleTest, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(ReticleGrow, HoverLookGrowsToItsAuthoredSizeInAnEighthOfASecond) {
  const GrowCase& c = GetParam();
  MakeReticle();
  Wall("Wall", {0, 1.6f, 2});
  Aim(kController, {0, 1.6f, 2});
  Step(c.partFrames, c.dt);
  // At 60 fps 7 frames are 0.1167 s, or 0.933 of the full size, and the 8th passes 0.125 s. At 72
  // fps 8 frames give 0.889 and the 9th lands on 0.125 s. At 90 fps 11 frames give 0.978 and the
  // 12th passes it. The growth stops at 1, hence the exact comparison after one more step.
  const float part = static_cast<float>(c.partFrames * c.dt / 0.125);
  ASSERT_LT(part, 1);
  ExpectVec(HoverScale(), kHoverScale * part);
  Step(1, c.dt);
  EXPECT_EQ(HoverScale(), kHoverScale);
}

INSTANTIATE_TEST_SUITE_P(Rates, ReticleGrow,
                         ::testing::Values(GrowCase{"At60", k60, 7}, GrowCase{"At72", k72, 8},
                                           GrowCase{"At90", k90, 11}),
                         RowName());

struct GazeTriggerCase {
  const char* name;
  ControllerHand held;
  const char* look;
};

class ReticleGazeTrigger : public ReticleTest, public ::testing::WithParamInterface<GazeTriggerCase> {};

TEST_P(ReticleGazeTrigger, OnTheGazePointerTheDominantHandsTriggerShowsTheDefaultLook) {
  const GazeTriggerCase& c = GetParam();
  driver().SetRaycastMode(xr::RaycastMode::Gaze);
  // With the left hand dominant, a reticle that always read the right trigger would fail both
  // rows.
  driver().SetDomainHand(ControllerHand::Left);
  MakeReticle(0.1f, 100, "", xr::ControllerAnchor::GazePoseTrackerAnchor);
  Wall("Wall", {0, 1.6f, 2});  // straight ahead of the head
  driver().SetButton(c.held, ControllerButton::TRIGGER, true);
  Step(3, k90);
  EXPECT_EQ(Look(), c.look);
}

INSTANTIATE_TEST_SUITE_P(Hands, ReticleGazeTrigger,
                         ::testing::Values(GazeTriggerCase{"DominantLeftHeld", ControllerHand::Left, "default"},
                                           GazeTriggerCase{"OtherHandHeld", ControllerHand::Right, "hover"}),
                         RowName());

TEST_F(ReticleTest, EditableTargetLeavesTheHoverFactorWhereItWas) {
  MakeReticle();
  Wall("Wall", {0, 1.6f, 2});
  GameObject& field = Wall("Field", {3, 1.6f, 2});
  field.AddComponent<LaserRaycastTarget>();
  Aim(kController, {0, 1.6f, 2});
  Step(3, k72);  // 3 × 8/72 of the way
  ASSERT_EQ(Look(), "hover");
  Aim(kController, {3, 1.6f, 2});
  Step(4, k72);
  EXPECT_EQ(Look(), "ibeam");
  // Four frames on the editable field add nothing to the 3/9 reached before.
  ExpectVec(HoverScale(), kHoverScale * (3.0f / 9));
  Aim(kController, {0, 1.6f, 2});
  Step(1, k72);
  EXPECT_EQ(Look(), "hover");
  // One more hover frame adds 1/9 to the kept 3/9. A factor reset by the field would give 1/9
  // here, and one that had kept growing there would give 8/9.
  ExpectVec(HoverScale(), kHoverScale * (4.0f / 9));
}

TEST_F(ReticleTest, HiddenByTheRuntimeFlagItStaysWhereItWas) {
  BrightLaserReticle& reticle = MakeReticle();
  GameObject& near = Wall("Near", {0, 1.6f, 2});
  Wall("Far", {3, 1.6f, 5});
  Aim(kController, {0, 1.6f, 2});
  Step(2, k90);
  const Vec3 position = reticle.transform().position();
  const Vec3 scale = reticle.transform().localScale();
  runtime().reticleVisualActive = false;
  // A reticle still following its ray would now lose this wall, so the unchanged position, scale
  // and target below show that a hidden reticle does not update.
  near.transform().SetPosition({3, 1.6f, 5});  // what it pointed at is gone from under it
  Step(5, k90);
  EXPECT_EQ(reticle.transform().position(), position);
  EXPECT_EQ(reticle.transform().localScale(), scale);
  EXPECT_EQ(reticle.HitTarget(), &near);
  EXPECT_EQ(Look(), "none");
}

// ---------------------------------------------------------------- readers and faults

TEST_F(ReticleTest, WidgetsReadingItInTheirStepSeeThePreviousFramesPlace) {
  BrightLaserReticle& reticle = MakeReticle();
  GameObject& wall = Wall("Wall", {0, 1.6f, 2});
  Aim(kController, {0, 1.6f, 2});
  auto& reader = engine.CreateObject("Reader").AddComponent<ReticleReader>();
  reader.reticle = reticle;
  std::vector<Vec3> placed;
  for (int i = 0; i < 4; ++i) {
    // The wall's own position lies 0.05 behind the face the laser meets, so 2.05 puts the face at
    // 2, and it recedes by 0.5 a frame.
    wall.transform().SetPosition({0, 1.6f, 2.05f + 0.5f * static_cast<float>(i)});
    Step(1, k60);
    placed.push_back(reticle.transform().position());
  }
  ASSERT_EQ(reader.seen.size(), 4u);
  // Starts at 1 because the first reading has no earlier placement to compare with.
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_NEAR(placed[i].z, 2 + 0.5f * static_cast<float>(i), 1e-4f) << "frame " << i;
    EXPECT_EQ(reader.seen[i], placed[i - 1]) << "frame " << i;
  }
}

TEST_F(ReticleTest, WithoutAHeadItKeepsItsLastScaleAndLogsNothing) {
  BrightLaserReticle& reticle = MakeReticle();
  Wall("Near", {0, 1.6f, 2});
  Wall("Far", {3, 1.6f, 5});
  Aim(kController, {0, 1.6f, 2});
  Step(2, k60);
  const Vec3 scale = reticle.transform().localScale();
  // With the head gone there is no distance to size by. The reticle must still follow the laser to
  // the far wall, keeping the scale it had for the near one.
  engine.Destroy(runtime().headCamera()->gameObject());
  Aim(kController, {3, 1.6f, 5});
  Step(3, k60);
  ExpectVec(reticle.transform().position(), {3, 1.6f, 5}, 1e-4f);
  EXPECT_EQ(reticle.transform().localScale(), scale);
  EXPECT_EQ(log().Texts(), std::vector<std::string>{});
}

TEST_F(ReticleTest, EnablingShowsTheHoverLookDisablingHidesItAndGoingWithItsLooksLogsNothing) {
  BrightLaserReticle& reticle = MakeReticle();
  EXPECT_EQ(Look(), "hover");  // created hidden, then enabled
  Wall("Wall", {0, 1.6f, 2});
  Aim(kController, {0, 1.6f, 2});
  Step(2, k60);
  reticle.SetEnabled(false);
  EXPECT_EQ(Look(), "none");
  // Disabling also takes the hover factor back to zero, so the look does not reappear at the size
  // it had reached.
  EXPECT_EQ(HoverScale(), Vec3(0));
  reticle.SetEnabled(true);
  EXPECT_EQ(Look(), "hover");
  // The looks are children and go together with the reticle. Its shutdown must not report them as
  // missing, which the empty log confirms.
  engine.Destroy(reticle.gameObject());
  Step(1, k60);
  EXPECT_EQ(log().Texts(), std::vector<std::string>{});
}

TEST_F(ReticleTest, AMissingLookIsOneErrorLinePerStepAndNothingElse) {
  MakeReticle(0.1f, 100, "IBeam");
  Wall("Wall", {0, 1.6f, 2});
  Aim(kController, {0, 1.6f, 2});
  Step(3, k60);
  const std::string line =
      "MissingReference in BrightLaserReticle on \"BrightReticle\" (%s): a reference to GameObject is none";
  auto at = [&line](const char* step) {
    std::string s = line;
    s.replace(s.find("%s"), 2, step);
    return s;
  };
  // Awake and OnEnable report once each and the three steps add one LateUpdate line each.
  // Comparing the whole list also rules out a second error in the same step.
  EXPECT_EQ(log().Texts(LogLevel::Error), (std::vector<std::string>{at("Awake"), at("OnEnable"), at("LateUpdate"),
                                                                    at("LateUpdate"), at("LateUpdate")}));
}

}  // namespace
}  // namespace arhome::interaction
