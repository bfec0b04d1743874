// The trigger gadgets: launched balls and the arrangements that presses step through.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"
#include "tests/widgets/built_scene.h"
#include "widgets/gadgets/get_touch_down.h"
#include "widgets/gadgets/launch_sphere.h"

namespace arhome {
namespace {

using widgets::GetTouchDown;
using widgets::GetTouchDown1;
using widgets::LaunchSphere;

// ---------------------------------------------------------------- LaunchSphere

class Launcher : public XrFixture, public ::testing::WithParamInterface<FrameRate> {
 protected:
  // A launcher whose spawn point stands at (0, 1, 0.5) turned 90 degrees right, so
  // that it fires along +x; `withBody` false leaves the ball template without a body.
  void Build(bool withBody = true) {
    GameObject& ball = engine.CreateTemplate("Ball");
    ball.SetTag("Ball");
    // Without gravity the vertical speed stays 0, so the velocity check sees only what the launch
    // gave the ball.
    if (withBody) ball.AddComponent<Rigidbody>().useGravity = false;
    GameObject& spawn = engine.CreateObject("Spawn");
    spawn.transform().SetPosition({0, 1, 0.5f});
    // The turn takes forward from +z to +x. A launcher that ignored the spawn point's rotation
    // would fire along z and fail the velocity check.
    spawn.transform().SetRotation(math::Euler(0, 90, 0));
    auto& l = engine.CreateObject("Launcher").AddComponent<LaunchSphere>();
    l.spawnPoint = spawn;
    l.bulletPrefab = ball;
  }
  std::vector<GameObject*> Balls() const { return engine.FindGameObjectsWithTag("Ball"); }
  // `frame` is an absolute frame number and must not lie before the current one, because the
  // difference becomes the number of steps.
  void StepTo(std::int64_t frame, double dt) { Step(static_cast<int>(frame - engine.time().frameCount), dt); }
  // Takes two frames, one with the trigger down and one after its release. The launch happens in
  // the first, so on return it lies one frame back; the caller subtracts 1 to find it.
  void Trigger(double dt) {
    Press();
    Step(1, dt);
    Release();
    Step(1, dt);
  }
};

TEST_P(Launcher, EachPressFiresABallThatEndsThreeSecondsAfterItsOwnLaunch) {
  const double dt = GetParam().dt;
  Build();
  Step(1, dt);
  Press();
  Step(1, dt);
  ASSERT_EQ(Balls().size(), 1u);
  GameObject& first = *Balls().front();
  // Compared exactly: in the launch frame the ball still stands at the spawn point and has not yet
  // moved.
  EXPECT_EQ(first.transform().position(), Vec3(0, 1, 0.5f));
  EXPECT_NEAR(math::Angle(first.transform().rotation(), math::Euler(0, 90, 0)), 0, 1e-3f);
  // The launch speed is 10 along the spawn point's forward direction, here +x.
  const Vec3 v = first.GetComponent<Rigidbody>()->velocity;
  EXPECT_NEAR(v.x, 10, 1e-5f);
  EXPECT_NEAR(v.y, 0, 1e-5f);
  EXPECT_NEAR(v.z, 0, 1e-5f);
  // Kept as a `Ref` because the ball is destroyed later in the test; `first` must not be used
  // after that.
  Ref<GameObject> a(first);
  const auto firstLaunch = engine.time().frameCount;
  Step(1, dt);  // held: no second ball
  EXPECT_EQ(Balls().size(), 1u);
  Release();
  // The second launch comes Frames(1, dt) + 2 frames after the first: one held frame, the full
  // second and the press. At 60 frames a second that is 62, so the second ball has 62 frames left
  // when the first one goes.
  Step(Frames(1, dt), dt);
  Trigger(dt);  // a second ball, a second and a bit later
  ASSERT_EQ(Balls().size(), 2u);
  Ref<GameObject> b(Balls().back());
  const auto secondLaunch = engine.time().frameCount - 1;
  // Stops on the last frame of the first ball's life; the single step after it is the one that
  // must remove it. A timer shared by the balls would fail here or at the second ball.
  StepTo(firstLaunch + Frames(3, dt) - 1, dt);
  EXPECT_TRUE(a) << "the first ball lives its three seconds";
  Step(1, dt);
  EXPECT_FALSE(a) << "and goes in the frame they are up";
  EXPECT_TRUE(b);
  StepTo(secondLaunch + Frames(3, dt) - 1, dt);
  EXPECT_TRUE(b);
  Step(1, dt);
  EXPECT_FALSE(b) << "the second three seconds after its own launch";
}

INSTANTIATE_TEST_SUITE_P(Rates, Launcher, ::testing::ValuesIn(kFrameRates), RowName());

TEST_F(Launcher, ABallWithoutABodyIsReportedAndStillEnds) {
  Build(false);
  // One press gives exactly one error line. The ball has already been created by then, so it is
  // counted below and must be removed by the same three-second timer, body or no body.
  Trigger(kDt);
  EXPECT_EQ(
      log().Texts(LogLevel::Error),
      std::vector<std::string>{
          "MissingReference in LaunchSphere on \"Launcher\" (Update): the bullet \"Ball(Clone)\" has no rigid body"});
  EXPECT_EQ(Balls().size(), 1u);
  Step(Frames(3, kDt));
  EXPECT_TRUE(Balls().empty());
}

// ---------------------------------------------------------------- GetTouchDown

class Arrangements : public XrFixture {
 protected:
  // The seven objects, all hidden at first, as a string of 1 (shown) and 0.
  void Build(int mood) {
    auto& g = engine.CreateObject("Moods").AddComponent<GetTouchDown>();
    g.Mood = mood;
    // Pointers to the seven separate fields, in order, so that the loop can fill them by index.
    // This ties GO0i to objects[i] and to character i of the string from `Shown`.
    Ref<GameObject>* slots[] = {&g.GO00, &g.GO01, &g.GO02, &g.GO03, &g.GO04, &g.GO05, &g.GO06};
    for (int i = 0; i < 7; ++i) {
      GameObject& o = engine.CreateObject("GO0" + std::to_string(i));
      // Hidden at the start, so any 1 in the string must come from a press.
      o.SetActive(false);
      *slots[i] = o;
      objects.emplace_back(o);
    }
    component = g;
  }
  std::string Shown() const {
    std::string s;
    for (const Ref<GameObject>& o : objects) s += o->activeSelf() ? '1' : '0';
    return s;
  }
  std::vector<Ref<GameObject>> objects;
  Ref<GetTouchDown> component;
};

// The mood is raised first and the table is then applied to the new value, so the first press from
// 0 shows the row for 1. The mood after 3 is 0.
TEST_F(Arrangements, PressesStepTheMoodThroughZeroToThreeSwitchingByTheTable) {
  Build(0);
  struct Row {
    int mood;
    const char* shown;  // GO00 … GO06
  };
  // The rows run one after another without a reset, so hiding is tested too. Mood 1 comes twice:
  // the first time from all hidden, the last time with GO00 shown, which it must switch off.
  const Row rows[] = {{1, "0110000"}, {2, "0110100"}, {3, "0101011"}, {0, "1000000"}, {1, "0110000"}};
  for (const Row& r : rows) {
    Click();
    EXPECT_EQ(component->Mood, r.mood);
    EXPECT_EQ(Shown(), r.shown) << "mood " << r.mood;
  }
}

TEST_F(Arrangements, ANegativeMoodCountsUpWithoutSwitchingUntilZero) {
  // Starts two below zero: the first press gives −1, which has no row and changes nothing, and the
  // second gives 0, which shows GO00 alone.
  Build(-2);
  Click();
  EXPECT_EQ(component->Mood, -1);
  EXPECT_EQ(Shown(), "0000000");
  Click();
  EXPECT_EQ(component->Mood, 0);
  EXPECT_EQ(Shown(), "1000000");
}

// ---------------------------------------------------------------- GetTouchDown1

class ObjectSteps : public XrFixture {
 protected:
  void Build(int count, int mood) {
    auto& g = engine.CreateObject("Steps").AddComponent<GetTouchDown1>();
    g.Mood = mood;
    // Unlike the seven objects above, these are not hidden on creation, so a press has to hide the
    // others as well as show its own.
    for (int i = 0; i < count; ++i) g.gameObjectArray.emplace_back(engine.CreateObject("Item" + std::to_string(i)));
    component = g;
  }
  std::string Shown() const {
    std::string s;
    for (const Ref<GameObject>& o : component->gameObjectArray) s += o->activeSelf() ? '1' : '0';
    return s;
  }
  Ref<GetTouchDown1> component;
};

TEST_F(ObjectSteps, PressesShowTheNextObjectAloneAndWrapAfterTheSixth) {
  Build(6, 0);
  // Mood starts at 0 and is raised before it is used, so object 1 appears first and object 0 comes
  // last, after the wrap from 5 to 0.
  for (const char* shown : {"010000", "001000", "000100", "000010", "000001", "100000"}) {
    Click();
    EXPECT_EQ(Shown(), shown);
  }
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

// `presses` is chosen so that only the last one leaves the list. With four objects, moods 1, 2 and
// 3 are valid and the fourth press asks for object 4: the wrap comes after six and does not follow
// the length of the list.
struct ShortListCase {
  const char* name;
  int count, mood, presses;
  const char* error;
};

class ObjectStepsShortList : public ObjectSteps, public ::testing::WithParamInterface<ShortListCase> {};

// An index the list does not hold is one error line per press, with every object hidden.
TEST_P(ObjectStepsShortList, ReportAnIndexTheListLacksInsteadOfReadingIt) {
  const ShortListCase& c = GetParam();
  Build(c.count, c.mood);
  for (int i = 0; i < c.presses; ++i) Click();
  // The whole log is compared, so an extra error from an earlier, valid press would fail as well.
  // From mood −5 a single press gives −4, which is reported and not wrapped.
  EXPECT_EQ(
      log().Texts(LogLevel::Error),
      std::vector<std::string>{std::string("MissingReference in GetTouchDown1 on \"Steps\" (Update): ") + c.error});
  // Everything is hidden even though no object could be shown in its place. For the empty list the
  // expected string is empty.
  EXPECT_EQ(Shown(), std::string(static_cast<std::size_t>(c.count), '0'));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ObjectStepsShortList,
    ::testing::Values(ShortListCase{"FourObjects", 4, 0, 4, "gameObjectArray has no object 4 (it holds 4)"},
                      ShortListCase{"Empty", 0, 0, 1, "gameObjectArray has no object 1 (it holds 0)"},
                      ShortListCase{"NegativeMood", 6, -5, 1, "gameObjectArray has no object -4 (it holds 6)"}),
    RowName());

}  // namespace
}  // namespace arhome
