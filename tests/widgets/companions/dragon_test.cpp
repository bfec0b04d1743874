/*
 * Runs the dragon components frame by frame against a simulated hand, head and laser, and compares
 * positions, facing, sounds and log lines with worked-out numbers. Each test places its objects,
 * sets the driver and then calls Step, because the components act as frames run. The Roar fixture
 * already runs one frame in its constructor, so its tests begin with the laser resting on the
 * item.
 */
#include "widgets/companions/dragon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "interaction/ar_interactive_item.h"
#include "platform/media/media.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome::widgets {
namespace {

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// the case structs. A failing row then prints as At72Hz, for example, instead of as raw bytes.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using xr::ControllerHand;

// Progress t goes from 0 to 1 and the curve is steepest at the start: at t = 0.1 it has already
// covered half the way, 1 - 2^-1.
float OutExpo(double t) { return static_cast<float>(1 - std::pow(2.0, -10 * t)); }

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what = "") {
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(actual[a], expected[a], tolerance) << what << " axis " << a;
}

// ---------------------------------------------------------------- the dragon at the open hand

struct RateCase {
  const char* name;
  int fps;
};

class HandDragonTest : public XrFixture {
 protected:
  HandDragonTest() { dragon = Ref<HandDragon>(engine.CreateObject("HandDragon").AddComponent<HandDragon>()); }
  Vec3 at() { return dragon->transform().position(); }
  Ref<HandDragon> dragon;
};

class Overshoot : public HandDragonTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(Overshoot, TheDragonFliesAtFiveMetresASecondStepsPastTheThumbAndComesBack) {
  const double dt = 1.0 / GetParam().fps;
  const float step = 5 * static_cast<float>(dt);  // more than the 0.05 to the thumb at every rate
  driver().OpenHand(ControllerHand::Right, {0, 0, 0.05f});
  Step(1, dt);
  ExpectNear(at(), {0, 0, step}, 1e-6f, "past the thumb");
  ExpectNear(dragon->transform().forward(), {0, 0, 1}, 1e-6f, "faced the thumb before the move");
  // At 60 Hz the dragon now stands at 0.083, past the thumb at 0.05, so it turns round and again
  // moves a full step, which ends at zero and not at the thumb.
  Step(1, dt);
  ExpectNear(at(), {0, 0, 0}, 1e-6f, "back by a whole step");
  ExpectNear(dragon->transform().forward(), {0, 0, -1}, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Rates, Overshoot,
                         ::testing::Values(RateCase{"At60Hz", 60}, RateCase{"At72Hz", 72}, RateCase{"At90Hz", 90}),
                         RowName());

// The thumb is 5 away, which makes the unit direction (0.6, 0, 0.8). Three frames cover 3 x 5 / 72
// = 0.208 along it, so no overshoot enters the sum.
TEST_F(HandDragonTest, MovesStraightAtAFarThumbByItsSpeedTimesTheFrameTime) {
  driver().OpenHand(ControllerHand::Right, {3, 0, 4});
  Step(3, 1.0 / 72);
  ExpectNear(at(), Vec3(0.6f, 0, 0.8f) * (3 * 5.0f / 72), 1e-5f);
}

struct StillCase {
  const char* name;
  bool tracked;
  xr::HandGesture gesture;
  Vec3 thumb;
};

class StaysPut : public HandDragonTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StaysPut, UnlessTheTrackedRightHandIsOpenAwayFromIt) {
  dragon->transform().SetPosition({1, 1, 1});
  driver().OpenHand(ControllerHand::Right, GetParam().thumb);
  driver().SetHandTracked(ControllerHand::Right, GetParam().tracked);
  driver().SetHandGesture(ControllerHand::Right, GetParam().gesture);
  Step(10);
  EXPECT_EQ(at(), Vec3(1, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Hands, StaysPut,
                         ::testing::Values(StillCase{"ThumbWithinATenThousandthOfAMillimetre", true,
                                                     xr::HandGesture::OpenHand, Vec3(1, 1, 1.000005f)},
                                           StillCase{"Grabbing", true, xr::HandGesture::Grab, Vec3(1, 1, 3)},
                                           // The driver still says open: an untracked hand reports no gesture.
                                           StillCase{"LostWhileOpen", false, xr::HandGesture::OpenHand, Vec3(1, 1, 3)}),
                         RowName());

// ---------------------------------------------------------------- the following dragon

class Dragons : public XrFixture {};

TEST_F(Dragons, AFollowingDragonEasesTowardItsTargetOverTwentySecondsWhileItLooksAtAnother) {
  GameObject& dragon = engine.CreateObject("Dragon");
  GameObject& target = engine.CreateObject("MoveTarget");
  target.transform().SetPosition({10, 0, 0});
  GameObject& look = engine.CreateObject("LookTarget");
  look.transform().SetPosition({0, 0, 5});
  auto& follow = engine.CreateObject("Follow").AddComponent<DragonFollow>();
  follow.MainObj = dragon;
  follow.movetarget = &target.transform();
  follow.LookTarget = &look.transform();
  const double dt = 1.0 / 72;
  Step(1, dt);
  const Vec3 first = Vec3(10, 0, 0) * OutExpo(dt / 20);
  ExpectNear(dragon.transform().position(), first, 1e-6f);
  ExpectNear(dragon.transform().forward(), {0, 0, 1}, 1e-6f, "looked from where it stood");
  Step(1, dt);
  // Within a frame the look comes before the move, so this direction starts from where the first
  // frame left the dragon.
  ExpectNear(dragon.transform().forward(), math::Normalized(Vec3(0, 0, 5) - first), 1e-6f);
}

// ---------------------------------------------------------------- the roar

class Roar : public XrFixture {
 protected:
  Roar() {
    GameObject& d = engine.CreateObject("Dragon");
    animator = Ref<Animator>(d.AddComponent<Animator>());
    sound = Ref<AudioSource>(d.AddComponent<AudioSource>());
    // The item sits on an object of its own, so the dragon can be destroyed while the item stays
    // there to be hovered and clicked.
    GameObject& hit = engine.CreateObject("DragonBody");
    hit.transform().SetPosition({0, 0, 3});
    hit.AddComponent<BoxCollider>();
    item = Ref<interaction::ARInteractiveItem>(hit.AddComponent<interaction::ARInteractiveItem>());
    DragonSound& s = d.AddComponent<DragonSound>();
    s.Dragon = d;
    s.m_Interactive = item;
    s.DragonSoundeClip = AudioClip::Sine("roar", 110, 2);
    dragon = d;
    // All the fields are filled before the first frame, and that frame turns the aim at the box
    // into the one hover the tests count.
    PointLaser({0, 0, 0}, {0, 0, 3});
    Step();
  }
  Ref<GameObject> dragon;
  Ref<Animator> animator;
  Ref<AudioSource> sound;
  Ref<interaction::ARInteractiveItem> item;
};

TEST_F(Roar, AHoverIsLoggedAndEachClickRoarsOnTopOfARoarStillPlaying) {
  EXPECT_EQ(log().Count("hovered"), 1u);
  Click();
  // Three frames are a small part of the two-second clip, so the second click arrives while the
  // first roar is still playing.
  Step(3);
  Click();
  EXPECT_EQ(animator->playedStates, (std::vector<std::string>{"Anim_Dra_Roar", "Anim_Dra_Roar"}));
  ASSERT_EQ(sound->plays().size(), 2u) << "two roars, the first one still sounding";
  for (const auto& p : sound->plays()) {
    EXPECT_EQ(p.clip, "roar");
    EXPECT_TRUE(p.oneShot);
    EXPECT_FLOAT_EQ(p.volume, 0.9f);
  }
}

TEST_F(Roar, ADragonDestroyedBeforeItsItemIsNeverCalledAgain) {
  engine.Destroy(*dragon);
  Step();
  Click();
  // Aiming above the box and back gives the item a fresh hover, which a listener left behind by
  // the dragon would log as a second line.
  PointLaser({0, 0, 0}, {0, 5, 3});
  Step();
  PointLaser({0, 0, 0}, {0, 0, 3});
  Step();
  EXPECT_EQ(log().Count("hovered"), 1u) << "only the hover before the dragon went";
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

TEST_F(Dragons, TheDragonControllerLogsTheHeadsAnglesEveryFrame) {
  driver().SetHeadPose({0, 1.6f, 0}, math::Euler(-10, 30, 0));
  auto& c = engine.CreateObject("Dragon").AddComponent<Dragon_controller>();
  c.gameObject().AddComponent<Animator>();
  Step(3);
  // The pitch of -10 is expected as 350, its equivalent between 0 and 360, and three frames give
  // three lines.
  EXPECT_EQ(log().Count("(350.00, 30.00, 0.00)"), 3u);
  EXPECT_TRUE(c.Dragon);
}

}  // namespace
}  // namespace arhome::widgets
