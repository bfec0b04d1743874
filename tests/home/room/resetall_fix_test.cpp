/*
 * Checks, for two component types with one shared set of tests, what a release of APP does: a
 * haptic pulse, a sound, a centre object moved to the head and a swap between the two layouts
 * below it. The fixture wires the component before a frame is stepped; a test then poses the head
 * where that matters, calls App() and compares transforms one frame into the animations and again
 * after their end. The layouts are children of the centre, so their local positions are measured
 * from it.
 */
#include "home/room/resetall_fix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "home/room/head_follow.h"
#include "platform/media/audio.h"
#include "tests/support/frame_rates.h"
#include "tests/support/xr_fixture.h"

namespace arhome {
namespace {

using home::ResetallFix;
using home::ResetallSimple;
using xr::ControllerButton;

// The tests run at 72 frames per second.
constexpr double kFrame = 1.0 / 72;
// The scale of a layout on show; a hidden one stands at 0. The end of an animation is compared
// with it exactly.
const Vec3 kShown{0.001f, 0.001f, 0.001f};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", axis " << i;
}

// The same tests for both names of the component.
template <class T>
class Recentre : public XrFixture {
 protected:
  Recentre() {
    center = Ref<GameObject>(engine.CreateObject("HeadCenter"));
    first = Ref<GameObject>(engine.CreateObject("Alldesign", &center->transform()));
    second = Ref<GameObject>(engine.CreateObject("Alldesign2", &center->transform()));
    // The first layout starts shown; the second starts inactive, at scale 0 and 2.5 in front. Both
    // are tilted so that a test can see the swap reset their rotations to identity.
    first->transform().SetLocalScale(kShown);
    first->transform().SetLocalRotation(math::Euler(0, 30, 0));
    second->transform().SetLocalPosition({0, 0, 2.5f});
    second->transform().SetLocalScale(Vec3(0));
    second->transform().SetLocalRotation(math::Euler(10, 0, 0));
    second->SetActive(false);
    GameObject& o = engine.CreateObject("Recentre");
    sound = Ref<AudioSource>(o.AddComponent<AudioSource>());
    reset = Ref<T>(o.AddComponent<T>());
    reset->HeadCenter = center;
    reset->Alldesign = first;
    reset->Alldesign2 = second;
    reset->Swapsound = AudioClip::Sine("swap", 440, 0.2f);
  }

  // Press and release APP; the release's frame is stepped.
  void App(int heldFrames = 1) {
    this->Press(ControllerButton::APP);
    Step(heldFrames, kFrame);
    this->Release(ControllerButton::APP);
    // Callers find the animations one frame old after this step, which is why they compare with
    // OutExpo(kFrame) and not with the start values.
    Step(1, kFrame);
  }
  // Rounds up, so the wait is not cut short: 0.1 s is 7.2 frames and becomes 8.
  void Seconds(double s) { Step(static_cast<int>(std::ceil(s / kFrame)), kFrame); }

  Ref<GameObject> center, first, second;
  Ref<AudioSource> sound;
  Ref<T> reset;
};

class Names {
 public:
  // Names the runs after the type in place of googletest's index. Whatever is not ResetallFix is
  // reported as ResetallSimple, so a third type needs its own branch.
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, ResetallFix> ? "ResetallFix" : "ResetallSimple";
  }
};
using Both = ::testing::Types<ResetallFix, ResetallSimple>;
TYPED_TEST_SUITE(Recentre, Both, Names);

TYPED_TEST(Recentre, ActsOnTheReleaseOfAppWithOnePulseAndTheSwapSound) {
  this->Press(ControllerButton::APP);
  this->Step(30, kFrame);
  this->Click(ControllerButton::TRIGGER);
  EXPECT_TRUE(this->driver().hapticPulses().empty()) << "pressing and holding do nothing";
  EXPECT_TRUE(this->sound->plays().empty());
  EXPECT_FALSE(this->reset->reset);
  EXPECT_TRUE(this->first->activeSelf());

  this->Release(ControllerButton::APP);
  this->Step(1, kFrame);
  ASSERT_EQ(this->driver().hapticPulses().size(), 1u);
  const xr::HapticPulse pulse = this->driver().hapticPulses()[0];
  EXPECT_EQ(pulse.duration, 0.1f);
  EXPECT_EQ(pulse.frequency, 200);
  EXPECT_EQ(pulse.amplitude, 0.8f);
  ASSERT_EQ(this->sound->plays().size(), 1u);
  EXPECT_EQ(this->sound->plays()[0].clip, "swap");
  EXPECT_EQ(this->sound->plays()[0].volume, 0.9f);
  EXPECT_TRUE(this->sound->plays()[0].oneShot);
  EXPECT_TRUE(this->reset->reset);

  this->Step(30, kFrame);
  EXPECT_EQ(this->driver().hapticPulses().size(), 1u);
  EXPECT_EQ(this->sound->plays().size(), 1u);
}

TYPED_TEST(Recentre, JumpsToTheHeadAtOnceAndTurnsLevelToItsHeadingInOneSecond) {
  const Vec3 head{1, 1.6f, 2};
  this->driver().SetHeadPose(head, math::Euler(30, 120, 0));
  this->App();
  EXPECT_EQ(this->center->transform().position(), head);
  // One frame into a 1 s turn, out-expo has covered 1 - 2^(-10/72), about 0.092, so the heading
  // stands near 11 degrees while the position is already final.
  EXPECT_NEAR(this->center->transform().eulerAngles().y, 120 * OutExpo(kFrame), 1e-3);
  this->Seconds(1);
  ExpectNear(this->center->transform().eulerAngles(), {0, 120, 0}, 1e-4f, "level, whatever the head's pitch");
}

TYPED_TEST(Recentre, WithoutLockXTheContentTakesTheHeadsPitchToo) {
  this->reset->lockX = false;
  this->driver().SetHeadPose({0, 1.6f, 0}, math::Euler(30, 120, 0));
  this->App();
  this->Seconds(2);
  ExpectNear(this->center->transform().eulerAngles(), {30, 120, 0}, 1e-4f, "pitched");
  // Both layouts were first sent toward Normalpos; the swap's animations, started
  // after them in the same frame, write last and win.
  ExpectNear(this->first->transform().localPosition(), {0, 0, 1.5f}, 1e-6f, "leaving layout");
  ExpectNear(this->second->transform().localPosition(), {0, 0, 0}, 1e-6f, "arriving layout");
}

TYPED_TEST(Recentre, TheSwapCycleShowsTheSecondLayoutFirstAndTwoReleasesReturn) {
  this->App();
  // Only the arriving layout is seen moving, from where it was left when hidden.
  EXPECT_FALSE(this->first->activeSelf());
  EXPECT_TRUE(this->second->activeSelf());
  // The swap lasts 2 s, so one frame is kFrame / 2 of it: the layout has come from 2.5 to about
  // 2.38.
  ExpectNear(this->second->transform().localPosition(), {0, 0, 2.5f * (1 - OutExpo(kFrame / 2))}, 1e-6f, "arriving");
  ExpectNear(this->second->transform().localScale(), kShown * OutExpo(kFrame / 2), 1e-9f, "growing");
  EXPECT_EQ(this->first->transform().localRotation(), math::Identity());
  EXPECT_EQ(this->second->transform().localRotation(), math::Identity());
  this->Seconds(2);
  EXPECT_EQ(this->first->transform().localPosition(), Vec3(0, 0, 1.5f));
  EXPECT_EQ(this->first->transform().localScale(), Vec3(0));
  EXPECT_EQ(this->second->transform().localPosition(), Vec3(0));
  EXPECT_EQ(this->second->transform().localScale(), kShown);

  this->App();
  EXPECT_FALSE(this->reset->reset);
  EXPECT_TRUE(this->first->activeSelf());
  EXPECT_FALSE(this->second->activeSelf());
  this->Seconds(2);
  EXPECT_EQ(this->first->transform().localPosition(), Vec3(0));
  EXPECT_EQ(this->first->transform().localScale(), kShown);
  // The layouts are parked at different depths when hidden, the first at 1.5 and the second at
  // 2.5, so each arrives the next time from its own place.
  EXPECT_EQ(this->second->transform().localPosition(), Vec3(0, 0, 2.5f));
  EXPECT_EQ(this->second->transform().localScale(), Vec3(0));

  this->App();
  EXPECT_TRUE(this->reset->reset);
  EXPECT_TRUE(this->second->activeSelf());
}

// Kept as designed: head following on the same centre starts a newer, 15 s turn in
// every frame, which writes after the re-centre's 1 s turn.
TYPED_TEST(Recentre, HeadFollowingOnTheSameCentreOverridesTheRecentringTurn) {
  GameObject& follower = this->engine.CreateObject("HeadFollow");
  follower.AddComponent<home::head_follow>().HeadCenter = this->center;
  this->driver().SetHeadPose({0, 1.6f, 0}, math::Euler(0, 90, 0));
  this->App();
  this->Seconds(1);
  // The wide bounds tell a turn under way from one that never began (0) and from one that reached
  // the head's 90 degrees.
  EXPECT_LT(this->center->transform().eulerAngles().y, 80) << "far from the heading the re-centre aimed at";
  EXPECT_GT(this->center->transform().eulerAngles().y, 1);
}

}  // namespace
}  // namespace arhome
