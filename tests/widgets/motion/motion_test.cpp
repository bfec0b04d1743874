// The small motion behaviours, as tables of cases stepped at the headsets' frame
// rates: spinning, rocking, facing, easing every frame, blinking and showing,
// bobbing, floating, removal after a while and the audio switch.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/audio.h"
#include "platform/media/camera.h"
#include "platform/tween/tween.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/widgets/built_scene.h"
#include "widgets/motion/drifting.h"
#include "widgets/motion/facing.h"
#include "widgets/motion/showing.h"
#include "widgets/motion/spinning.h"

namespace arhome {
namespace {

using widgets::AirRotate;
using widgets::AudioSwitcher;
using widgets::Autodetroy;
using widgets::Autorotate;
using widgets::CDRotate;
using widgets::ContactControl;
using widgets::CursorRotationLock;
using widgets::FloatingObject;
using widgets::FollowReticle;
using widgets::LockX;
using widgets::LockYZ;
using widgets::LookAtSimple;
using widgets::LookAtUpdate;
using widgets::LookAtUpdate2;
using widgets::MarkerMove;
using widgets::ObjectRotate;
using widgets::ObjectVisibilityControl;
using widgets::ProfileLook;
using widgets::randomrotate;
using widgets::SelfRotate;
using widgets::ShowCase;
using widgets::SNSControl;

// Checks each axis with a non-fatal expectation, so one failure still reports the other axes.
void ExpectVec(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = 1e-4f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", axis " << i;
}

// Every case starts on an object pitched 30 degrees and yawed 40, so that turns in
// world and in own space differ.
const Quat kStart = math::Euler(30, 40, 0);

// ---------------------------------------------------------------- spinning

struct SpinCase {
  const char* name;
  // Called after the start rotation is set, so the component finds the object already turned.
  std::function<void(GameObject&)> add;
  // The rotation after one second of `frames` frames.
  std::function<Quat(int frames)> expected;
};

class Spinning : public EngineFixture, public ::testing::WithParamInterface<SpinCase> {};

// A new engine is made for each rate, so no rotation or time carries over from one rate to the
// next. The expected rotation is given the frame count because some components turn by a fixed
// angle per frame and others by elapsed time; the latter must reach the same rotation at each
// rate.
TEST_P(Spinning, TurnsAsItsTableRowSays) {
  for (const FrameRate& rate : kFrameRates) {
    Engine e;
    GameObject& o = e.CreateObject("Spinner");
    o.transform().SetRotation(kStart);
    GetParam().add(o);
    const int frames = Frames(1, rate.dt);
    for (int i = 0; i < frames; ++i) e.Step(rate.dt);
    EXPECT_LT(math::Angle(o.transform().rotation(), GetParam().expected(frames)), 0.01f) << rate.name;
  }
}

// Multiplying on the right turns about the object's own axis. A turn about a world axis goes on
// the left of kStart, as in the AirRotate row; since kStart is tilted, swapping the two gives a
// different result.
Quat Own(Vec3 axis, float degrees) { return kStart * math::AngleAxis(degrees, axis); }

INSTANTIATE_TEST_SUITE_P(
    Components, Spinning,
    ::testing::Values(
        SpinCase{"AirRotateAboutWorldUpPerSecond", [](GameObject& o) { o.AddComponent<AirRotate>().Speed = 45; },
                 [](int) { return math::AngleAxis(45, math::kUp) * kStart; }},
        SpinCase{"CDRotateAboutOwnForwardThirtyPerSecond", [](GameObject& o) { o.AddComponent<CDRotate>(); },
                 [](int) {
                   return Own({0, 0, 1}, 30);
                 }},
        SpinCase{"SelfRotateAboutOwnDownTenPerSecond", [](GameObject& o) { o.AddComponent<SelfRotate>(); },
                 [](int) {
                   return Own({0, -1, 0}, 10);
                 }},
        SpinCase{"AutorotateUpOneDegreePerFrame",
                 [](GameObject& o) { o.AddComponent<Autorotate>().orientation = Autorotate::Orientation::up; },
                 [](int frames) {
                   return Own({0, 1, 0}, static_cast<float>(frames));
                 }},
        SpinCase{"AutorotateBackTwoDegreesPerFrame",
                 [](GameObject& o) {
                   auto& a = o.AddComponent<Autorotate>();
                   a.orientation = Autorotate::Orientation::back;
                   a.speed = 2;
                 },
                 [](int frames) {
                   return Own({0, 0, -1}, 2.0f * static_cast<float>(frames));
                 }},
        SpinCase{"AutorotateLeft",
                 [](GameObject& o) { o.AddComponent<Autorotate>().orientation = Autorotate::Orientation::left; },
                 [](int frames) {
                   return Own({-1, 0, 0}, static_cast<float>(frames));
                 }},
        SpinCase{"AutorotateOutsideTheEnumerationKeepsItsAxis",
                 [](GameObject& o) {
                   auto& a = o.AddComponent<Autorotate>();
                   // The value 9 matches none of the directions the rows use, so the component
                   // must leave the axis given in Roa alone instead of replacing it or stopping.
                   a.orientation = static_cast<Autorotate::Orientation>(9);
                   a.Roa = {1, 0, 0};
                 },
                 [](int frames) {
                   return Own({1, 0, 0}, static_cast<float>(frames));
                 }},
        SpinCase{"RandomrotateAboutItsAxisPerFrame",
                 [](GameObject& o) {
                   auto& r = o.AddComponent<randomrotate>();
                   // The axis set here is still the one turned about after a full second, so
                   // nothing replaces it at start. At 60 frames, 0.5 degrees a frame adds up to 30
                   // degrees.
                   r.Roa = {0, 0, 1};
                   r.speed = 0.5f;
                 },
                 [](int frames) {
                   return Own({0, 0, 1}, 0.5f * static_cast<float>(frames));
                 }}),
    RowName());

// Pins down that the turn depends on the frame rate: the same second gives half the angle at half
// the rate. Scaling the speed by the frame time would break this test.
TEST(AutorotateRate, UpAtOneDegreeIsSixtyPerSecondAtSixtyAndThirtyAtThirty) {
  for (const auto& [dt, degrees] : {std::pair{1.0 / 60, 60.0f}, std::pair{1.0 / 30, 30.0f}}) {
    Engine e;
    GameObject& o = e.CreateObject("Spinner");
    o.AddComponent<Autorotate>().orientation = Autorotate::Orientation::up;
    for (int i = 0; i < Frames(1, dt); ++i) e.Step(dt);
    EXPECT_NEAR(o.transform().eulerAngles().y, degrees, 1e-3f);
  }
}

// ---------------------------------------------------------------- rocking

struct RockCase {
  const char* name;
  bool contact;  // ContactControl (−70 .. 0), else SNSControl (−40 .. 40)
  float step;    // rotateVal.y
  // After `frames` frames: the total and the phase.
  struct At {
    // Counted from the start of the test and not from the previous entry, so the entries must be
    // in ascending order.
    int frames;
    float total;
    bool forward;
  };
  std::vector<At> at;
};

class Rockers : public EngineFixture, public ::testing::WithParamInterface<RockCase> {};

TEST_P(Rockers, SwingsBetweenItsBoundsOnlyWithANegativeStep) {
  const RockCase& c = GetParam();
  GameObject& o = engine.CreateObject("Rocker");
  // The two components have different types, so both branches are cast to their common base to
  // give the conditional one type. The rest of the test needs only the base's fields.
  widgets::Rocking& r = c.contact ? static_cast<widgets::Rocking&>(o.AddComponent<ContactControl>())
                                  : static_cast<widgets::Rocking&>(o.AddComponent<SNSControl>());
  r.rotateVal = {0, c.step, 0};
  int done = 0;
  for (const RockCase::At& at : c.at) {
    // Steps just the frames still missing, so each entry is checked on one continuous swing.
    Step(at.frames - done, 1.0 / 72);
    done = at.frames;
    EXPECT_NEAR(r.totalRotate, at.total, 1e-3f) << "after " << at.frames;
    EXPECT_EQ(r.rotateDri, at.forward) << "after " << at.frames;
    // Compared as an angle difference because Euler angles may be read back in another turn: a
    // total of −42 and a reading of 318 are the same rotation.
    EXPECT_NEAR(math::DeltaAngle(o.transform().eulerAngles().y, at.total), 0, 1e-2f) << "turned by the total";
  }
}

// The direction flips only once the total has gone past a bound, not on reaching it. For the first
// row, 20 steps of −2 give −40 and the flag is still true; step 21 gives −42 and clears it; 41
// steps back up give 40 at frame 62, and frame 63 gives 42 and sets it again. With a positive step
// the total moves away from the lower bound, the only one that can clear the flag, so it grows
// without end.
INSTANTIATE_TEST_SUITE_P(
    Steps, Rockers,
    ::testing::Values(
        // 0, −2, … −42 (below −40), back up to 42 (above 40), down again.
        RockCase{"SnsControlSwingsAbout84Degrees",
                 false,
                 -2,
                 {{20, -40, true}, {21, -42, false}, {62, 40, false}, {63, 42, true}, {64, 40, true}}},
        // 0 … −72 (below −70), back to 2 (above 0).
        RockCase{"ContactControlSwingsBelowZero", true, -2, {{36, -72, false}, {73, 2, true}, {74, 0, true}}},
        RockCase{"ContactControlWithAPositiveStepTurnsOneWayForEver", true, 2, {{100, 200, true}, {200, 400, true}}}),
    RowName());

// ---------------------------------------------------------------- facing

struct FaceCase {
  const char* name;
  Vec3 at;      // the object's position
  Vec3 target;  // the other object's (or the main camera's) position
  // Receives both objects already placed, so a row can attach its component, wire its reference or
  // change the parent before the only step.
  std::function<void(GameObject& self, GameObject& other)> add;
  Vec3 forward;  // expected, unit length
};

class Facing : public EngineFixture, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(Facing, TurnsItsForwardAsItsTableRowSays) {
  const FaceCase& c = GetParam();
  GameObject& other = engine.CreateObject("Other");
  other.transform().SetPosition(c.target);
  GameObject& self = engine.CreateObject("Self");
  self.transform().SetPosition(c.at);
  c.add(self, other);
  Step();
  ExpectVec(self.transform().forward(), c.forward, "forward");
  // The product keeps only the y of the right vector. Zero there means that the right vector is
  // level, which a matching forward vector alone would not prove.
  ExpectVec(self.transform().right() * Vec3(0, 1, 0), Vec3(0), "no roll");
}

// The vector must not be zero, as normalising divides by its length.
Vec3 Unit(Vec3 v) { return glm::normalize(v); }

INSTANTIATE_TEST_SUITE_P(
    Components, Facing,
    ::testing::Values(FaceCase{"LookAtSimpleLooksAtTheHead",
                               {0, 1, 2},
                               {3, 1.6f, 0},
                               [](GameObject& s, GameObject& o) { s.AddComponent<LookAtSimple>().Head = o; },
                               Unit({3, 0.6f, -2})},
                      FaceCase{"ProfileLookLooksAtThePoint",
                               {0, 1, 2},
                               {-1, 1, 3},
                               [](GameObject& s, GameObject& o) { s.AddComponent<ProfileLook>().Point = o; },
                               Unit({-1, 0, 1})},
                      // Looks at (0, 2 − 1.6, 4 − 0): away from the head, the sideways 3 ignored.
                      FaceCase{"LookAtUpdateLooksAwayFromTheHeadIgnoringX",
                               {0, 1, 2},
                               {3, 1.6f, 0},
                               [](GameObject& s, GameObject& o) { s.AddComponent<LookAtUpdate>().Head = o; },
                               Unit({0, -0.6f, 2})},
                      FaceCase{"LookAtUpdate2PointsStraightAwayFromTheMainCamera",
                               {1, 1.6f, 3},
                               {0, 1.6f, 0},
                               [](GameObject& s, GameObject& o) {
                                 // The tag and the Camera component go on together so that this
                                 // object serves as the main camera. It stands at the same height
                                 // as the looker, 1.6, so the expected direction has no vertical
                                 // part.
                                 o.SetTag("MainCamera");
                                 o.AddComponent<Camera>();
                                 s.AddComponent<LookAtUpdate2>();
                               },
                               Unit({1, 0, 3})},
                      FaceCase{"CursorRotationLockHoldsNoRotationUnderATurnedParent",
                               {0, 0, 0},
                               {0, 0, 0},
                               [](GameObject& s, GameObject& o) {
                                 // The parent is turned about all three axes and the child has a
                                 // yaw of its own. Forward can only come out as (0, 0, 1) if the
                                 // component clears the world rotation; clearing the local one
                                 // would leave the parent's turn.
                                 o.transform().SetRotation(math::Euler(10, 50, 20));
                                 s.transform().SetParent(&o.transform());
                                 s.transform().SetLocalRotation(math::Euler(0, 30, 0));
                                 s.AddComponent<CursorRotationLock>();
                               },
                               {0, 0, 1}}),
    RowName());

// A missing camera must end in a logged error and not in a crash. The text is matched in full, so
// the component, object and callback names in it are part of what is tested.
TEST_F(Facing, LookAtUpdate2WithoutAMainCameraIsReported) {
  engine.CreateObject("Self").AddComponent<LookAtUpdate2>();
  Step();
  EXPECT_EQ(
      log().Texts(LogLevel::Error),
      std::vector<std::string>{"MissingReference in LookAtUpdate2 on \"Self\" (Update): there is no main camera"});
}

// ---------------------------------------------------------------- easing every frame

// A property eased toward a fixed target by a new out-expo tween every frame, none
// stopped: each frame's tween starts where the previous frame's tween writes in this
// frame (its second step), then moves one step of its own. Per angle for rotations,
// the shorter way round.
struct Chase {
  Vec3 start, to;
  double seconds, dt;
  bool angles;
  Vec3 Toward(Vec3 from, float w) const {
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
      // For angles this is the signed shorter way: from 80 to 30 it is −50, and from 350 to 0 it
      // is +10 and not −350.
      const float d = angles ? math::DeltaAngle(from[i], to[i]) : to[i] - from[i];
      out[i] = from[i] + d * w;
    }
    return out;
  }
  // The value after `frame` frames (1 and up).
  Vec3 At(int frame) const {
    // Here s is the start of the newest tween. With a one-second tween from 0 to 1 at 60 frames a
    // second, frame 1 gives 0.109. In frame 2 the first tween writes 0.206, the second starts
    // there and covers 0.109 of the remaining 0.794, which gives about 0.293. For frame 1 the loop
    // does not run, as there is no earlier tween.
    Vec3 s = start;
    for (int n = 2; n <= frame; ++n) s = Toward(s, OutExpo(2 * dt / seconds));
    return Toward(s, OutExpo(dt / seconds));
  }
};

struct EaseCase {
  const char* name;
  Vec3 startEuler;  // or position
  std::function<void(GameObject& self, GameObject& target)> add;
  Vec3 to;
  // The length of a single tween, not the time until the object settles, since a new tween starts
  // every frame.
  double seconds;
  bool angles;
};

class EasingEveryFrame : public EngineFixture, public ::testing::WithParamInterface<std::tuple<EaseCase, FrameRate>> {};

TEST_P(EasingEveryFrame, EachFrameStartsAnotherTweenAndTheEarlierOnesKeepRunning) {
  const EaseCase& c = std::get<0>(GetParam());
  const FrameRate& rate = std::get<1>(GetParam());
  GameObject& target = engine.CreateObject("Reticle");
  // Only the row that moves to a target uses this position; the two rotation rows ignore the
  // second object, and their target angles are merely stored in the same field.
  target.transform().SetPosition(c.to);
  GameObject& self = engine.CreateObject("Self");
  if (c.angles)
    self.transform().SetEulerAngles(c.startEuler);
  else
    self.transform().SetPosition(c.startEuler);
  c.add(self, target);
  const Chase chase{c.startEuler, c.to, c.seconds, rate.dt, c.angles};
  auto value = [&] { return c.angles ? self.transform().eulerAngles() : self.transform().position(); };
  // Takes differences through DeltaAngle for rotations, so that a reading just under 360 counts as
  // close to 0.
  auto expect = [&](Vec3 v, Vec3 expected, const std::string& what) {
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(c.angles ? math::DeltaAngle(expected[i], v[i]) : v[i] - expected[i], 0, 1e-3f) << what << " " << i;
  };
  // The first three frames are compared one by one because the overlap of tweens shows there: a
  // single tween, or one restarted after stopping the last, would already differ in frame 2.
  for (int frame = 1; frame <= 3; ++frame) {
    Step(1, rate.dt);
    expect(value(), chase.At(frame), "frame " + std::to_string(frame));
  }
  EXPECT_GT(engine.Service<TweenEngine>().ActiveCount(), 2u) << "none is stopped";
  // Two more seconds outlast the longest tween, one second. New tweens still start in this time,
  // but from ever closer to the target, so they no longer move the value noticeably.
  Step(Frames(2, rate.dt), rate.dt);
  expect(value(), c.to, "settled");
}

// Crosses each component with each frame rate, so the expected values must be computed from the
// rate's dt and cannot be fixed numbers.
INSTANTIATE_TEST_SUITE_P(
    Components, EasingEveryFrame,
    ::testing::Combine(::testing::Values(EaseCase{"FollowReticleMovesToTheTarget",
                                                  {0, 0, 0},
                                                  [](GameObject& s, GameObject& t) {
                                                    s.AddComponent<FollowReticle>().movetarget = t;
                                                  },
                                                  {1, 2, 3},
                                                  1,
                                                  false},
                                         // Default StartRo (0, 30, 0): yaw 30, pitch and roll 0.
                                         EaseCase{"LockXEasesToYaw30",
                                                  {10, 80, 5},
                                                  [](GameObject& s, GameObject&) { s.AddComponent<LockX>(); },
                                                  {0, 30, 0},
                                                  0.7,
                                                  true},
                                         // Tilted 20 degrees forward with some yaw: the tilt stays, the yaw eases to 0.
                                         EaseCase{"LockYZKeepsThePitch",
                                                  {20, 50, 0},
                                                  [](GameObject& s, GameObject&) { s.AddComponent<LockYZ>(); },
                                                  {20, 0, 0},
                                                  0.7,
                                                  true}),
                       ::testing::ValuesIn(kFrameRates)),
    RowName());

// ---------------------------------------------------------------- MarkerMove

// In-out-quad written out: 2t² up to the middle, 1 − (2 − 2t)² / 2 after it.
float InOutQuad(double t) { return static_cast<float>(t < 0.5 ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2); }

class Marker : public EngineFixture, public ::testing::WithParamInterface<FrameRate> {
 protected:
  MarkerMove& Build(bool withChild) {
    GameObject& o = engine.CreateObject("Marker");
    o.transform().SetLocalPosition({0, 0, 1});
    if (withChild) child = engine.CreateObject("Ring", &o.transform());
    // Deactivated before the component is added, so that its enable step waits until a test
    // activates the marker. By then endY and duration are set; otherwise the tweens would start
    // from the defaults.
    o.SetActive(false);
    auto& m = o.AddComponent<MarkerMove>();
    m.endY = 3;
    m.duration = 2;
    marker = o;
    return m;
  }
  Ref<GameObject> marker, child;
};

TEST_P(Marker, OnEnableItBobsBetweenEndYAndWhereItStoodAndPulsesItsChild) {
  const double dt = GetParam().dt;
  Build(true);
  marker->SetActive(true);
  // Checked before any step, so the jump must happen during activation itself and not in the first
  // frame.
  EXPECT_EQ(marker->transform().localPosition().z, 3) << "jumps to endY at once";
  EXPECT_EQ(child->transform().localScale(), Vec3(1)) << "the child jumps to 1";
  for (double seconds : {0.3, 1.0, 1.7, 2.0, 2.5, 4.0}) {
    // The listed times count from the start, so only the frames still missing are stepped. The
    // frame count must therefore be zero when the loop begins.
    Step(Frames(seconds, dt) - static_cast<int>(engine.time().frameCount), dt);
    // Taken from the frames actually run, because a listed time need not be a whole number of
    // frames at each rate.
    const double t = static_cast<double>(engine.time().frameCount) * dt;
    // The bob: 2 s each way, from 3 back to 1; the pulse: 1 s each way, 1 to 1.15.
    const double bob = std::fmod(t, 4) / 2, pulse = std::fmod(t, 2);
    // Past the end of a leg the phase is folded back, so the return retraces the way out. At 2.5 s
    // the bob phase is 1.25, folded to 0.75, eased to 0.875, so z = 3 − 2 × 0.875 = 1.25. The
    // pulse is then at 0.5, eased to 0.5, for a scale of 1.075.
    const float z = 3 + (1 - 3) * InOutQuad(bob <= 1 ? bob : 2 - bob);
    const float s = 1 + 0.15f * InOutQuad(pulse <= 1 ? pulse : 2 - pulse);
    EXPECT_NEAR(marker->transform().localPosition().z, z, 1e-4f) << t << " s";
    EXPECT_NEAR(child->transform().localScale().x, s, 1e-4f) << t << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, Marker, ::testing::ValuesIn(kFrameRates), RowName());

// Runs once, without a parameter, so neither it nor Build may call GetParam. The two tweens are
// the bob and the pulse; disabling stops neither, so the second activation brings the count to
// four.
TEST_F(Marker, EnablingAgainLeavesTheEarlierTweensRunning) {
  Build(true);
  marker->SetActive(true);
  Step(10);
  EXPECT_EQ(engine.Service<TweenEngine>().ActiveCount(), 2u);
  marker->SetActive(false);
  marker->SetActive(true);
  EXPECT_EQ(engine.Service<TweenEngine>().ActiveCount(), 4u);
}

TEST_F(Marker, WithoutAChildItSaysSoOnceAndStillBobs) {
  Build(false);
  marker->SetActive(true);
  Step(30);
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>{"MarkerMove: \"Marker\" has no child to pulse; it only moves"});
  // Thirty frames at the default 60 a second are 0.5 s, a quarter of the 2 s leg. The easing gives
  // 0.125 there, so z is 2.75.
  EXPECT_NEAR(marker->transform().localPosition().z, 3 - 2 * InOutQuad(0.25), 1e-4f);
}

// ---------------------------------------------------------------- ObjectVisibilityControl

class Blink : public EngineFixture, public ::testing::WithParamInterface<FrameRate> {};

// From the start frame (time dt): hidden 0.9 s later, shown 1 s after that, and so on,
// each wait ending in the first frame whose time reaches it.
TEST_P(Blink, TheFirstChildChangesAt09SecondsAndEverySecondAfter) {
  const double dt = GetParam().dt;
  GameObject& o = engine.CreateObject("Hint");
  GameObject& first = engine.CreateObject("First", &o.transform());
  engine.CreateObject("Second", &o.transform());
  first.SetActive(false);  // whatever its state before
  o.AddComponent<ObjectVisibilityControl>();
  // Gives the first frame whose time has reached t. The small subtraction keeps a quotient that
  // should be whole, but came out a hair above, from being rounded up to the next frame.
  auto frameAt = [dt](double t) { return static_cast<std::int64_t>(std::ceil(t / dt - 1e-6)); };
  std::vector<std::pair<std::int64_t, bool>> expected;
  double t = dt;
  bool shown = false;
  for (int i = 0; i < 4; ++i) {
    const std::int64_t change = frameAt(t + 0.9);
    expected.emplace_back(change, shown);  // 0.9 s: hidden, 1.9 s: shown, ...
    shown = !shown;
    // The remaining 0.1 s is a second wait, rounded up to a frame by itself. At 72 frames a
    // second, 0.9 s ends in frame 66 and 0.1 s more in frame 74, so the next change comes in frame
    // 139, 73 frames after the first and not 72. Adding a plain second would miss this drift.
    t = static_cast<double>(frameAt(static_cast<double>(change) * dt + 0.1)) * dt;
  }
  std::vector<std::pair<std::int64_t, bool>> seen;
  bool was = first.activeSelf();
  for (int f = 0; f < Frames(4.5, dt); ++f) {
    Step(1, dt);
    // The first frame is recorded even without a change. It takes index 0, where the expected list
    // has the hide that changes nothing, so the two lists line up from index 1 on.
    if (f == 0 || first.activeSelf() != was) seen.emplace_back(engine.time().frameCount, first.activeSelf());
    was = first.activeSelf();
  }
  // The hide at 0.9 s leaves the already hidden child as it is; the show at 1.9 s is its first change.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[1], expected[1]);
  EXPECT_EQ(seen[2], expected[2]);
  EXPECT_EQ(seen[3], expected[3]);
}

INSTANTIATE_TEST_SUITE_P(Rates, Blink, ::testing::ValuesIn(kFrameRates), RowName());

// Here the child starts out visible, so the first hide is a real change and is counted. The start
// frame's time is 1/60 s and 0.9 s is 54 frames, hence frame 55; 0.9 s and 0.1 s are both whole
// frames at this rate, so the spacing stays at 60.
TEST_F(Blink, AtSixtyFramesASecondTheChangesComeEvery60FramesFrom0_9SecondsAfterStart) {
  GameObject& o = engine.CreateObject("Hint");
  GameObject& first = engine.CreateObject("First", &o.transform());
  o.AddComponent<ObjectVisibilityControl>();
  std::vector<std::int64_t> changes;
  for (int f = 0; f < 250; ++f) {
    const bool was = first.activeSelf();
    Step();
    if (first.activeSelf() != was) changes.push_back(engine.time().frameCount);
  }
  // Started in frame 1: 0.9 s is frame 55.
  EXPECT_EQ(changes, (std::vector<std::int64_t>{55, 115, 175, 235}));
}

TEST_F(Blink, WithoutAChildItSaysSoOnceAndDoesNothing) {
  engine.CreateObject("Hint").AddComponent<ObjectVisibilityControl>();
  Step(200);
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>{"ObjectVisibilityControl: \"Hint\" has no child to blink"});
  // No routine may stay behind waiting for a child; reporting the error ends the work.
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Blink, AFirstChildSetByTheSceneBlinksWithoutChildren) {
  GameObject& other = engine.CreateObject("Elsewhere");
  // The reference is set before the first step, so the component finds it at start and has no need
  // to look for a child. The object blinked is not below Hint in the hierarchy.
  engine.CreateObject("Hint").AddComponent<ObjectVisibilityControl>().firstChild = other;
  Step(55);  // 0.9 s after the start frame
  EXPECT_FALSE(other.activeSelf());
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

// ---------------------------------------------------------------- ShowCase

struct ShowCaseCase {
  // The name becomes part of the test's name through RowName, so it has to be unique within the
  // table.
  const char* name;
  float speed;
  // At these seconds, the child shown (−1: none).
  std::vector<std::pair<double, int>> shown;
};

class Showcase : public EngineFixture, public ::testing::WithParamInterface<std::tuple<ShowCaseCase, FrameRate>> {};

// The child shown follows from speed times elapsed time, rounded down. At speed 0.5, 1.9 s gives
// 0.95 and so child 0, 2 s gives child 1, and 6 s gives 3, which is past the last of three
// children and shows none. At speed 0 the product stays 0, so the first child remains.
TEST_P(Showcase, ShowsOneChildAfterAnotherByTheClockWithoutWrapping) {
  const auto& [c, rate] = GetParam();
  GameObject& o = engine.CreateObject("Case");
  std::vector<Ref<GameObject>> children;
  children.reserve(3);
  for (int i = 0; i < 3; ++i) children.emplace_back(engine.CreateObject("Item" + std::to_string(i), &o.transform()));
  o.AddComponent<ShowCase>().speed = c.speed;
  for (const auto& [seconds, index] : c.shown) {
    Step(Frames(seconds, rate.dt) - static_cast<int>(engine.time().frameCount), rate.dt);
    // One character per child, so that a failure prints the state of all three together: "010"
    // means that only the middle one is active.
    std::string expected, actual;
    for (int i = 0; i < 3; ++i) {
      expected += i == index ? '1' : '0';
      actual += children[static_cast<std::size_t>(i)]->activeSelf() ? '1' : '0';
    }
    EXPECT_EQ(actual, expected) << seconds << " s";
  }
  // The component counts the children itself; the test sets only the speed.
  EXPECT_EQ(o.GetComponent<ShowCase>()->childc, 3);
}

// Each frame's time is a whole number of frames: "2 s" is the frame whose time is 2.
INSTANTIATE_TEST_SUITE_P(
    Speeds, Showcase,
    ::testing::Combine(::testing::Values(ShowCaseCase{"HalfSpeed",
                                                      0.5f,
                                                      {{0.5, 0}, {1.9, 0}, {2, 1}, {3.9, 1}, {4, 2}, {6, -1}, {9, -1}}},
                                         ShowCaseCase{"StoppedShowsTheFirst", 0, {{0.5, 0}, {5, 0}}}),
                       ::testing::ValuesIn(kFrameRates)),
    RowName());

// ---------------------------------------------------------------- Autodetroy

class SelfDestruct : public EngineFixture, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(SelfDestruct, RemovesItsObjectThreeSecondsAfterStartWhereverItMoved) {
  const double dt = GetParam().dt;
  GameObject& o = engine.CreateObject("Spark");
  o.AddComponent<Autodetroy>();
  // The reference tests false once its object has been destroyed. After setup the object is
  // reached only through it, as the plain reference o would dangle after the removal.
  Ref<GameObject> spark(o);
  Step(1, dt);  // the start frame
  // The start frame is already done, so at 60 frames a second this loop ends at frame 180 with the
  // object still there. The next step, frame 181, lies three seconds after the start frame and
  // removes it.
  for (int f = 1; f < Frames(3, dt); ++f) {
    spark->transform().Translate({0.01f, 0, 0});
    Step(1, dt);
  }
  EXPECT_TRUE(spark);
  Step(1, dt);
  EXPECT_FALSE(spark);
}

INSTANTIATE_TEST_SUITE_P(Rates, SelfDestruct, ::testing::ValuesIn(kFrameRates), RowName());

// ---------------------------------------------------------------- ObjectRotate and FloatingObject

class Drifting : public EngineFixture, public ::testing::WithParamInterface<FrameRate> {};

// From yaw 90, that is angles (0, 90, 0), to (0, 0, 90) at speed 0.5: the angles move
// along the quarter circle of radius 90, s = 3p² − 2p³ of the way, p the ping-pong of
// t / 2; so at 1 s they are 90 (0, cos 45°, sin 45°), not the per-angle blend (0, 45, 45).
TEST_P(Drifting, ObjectRotateSwingsAlongTheArcBetweenTheTwoAngleTriples) {
  const double dt = GetParam().dt;
  GameObject& o = engine.CreateObject("Swing");
  o.transform().SetEulerAngles({0, 90, 0});
  o.AddComponent<ObjectRotate>().endAngles = {0, 0, 90};
  for (double seconds : {0.5, 1.0, 2.0, 3.0, 4.0}) {
    Step(Frames(seconds, dt) - static_cast<int>(engine.time().frameCount), dt);
    // Folds the time into 0..1 and back, so 1 s and 3 s give the same p of 0.5, and 4 s is back at
    // the start.
    const double p = std::fmod(seconds / 2, 2) <= 1 ? std::fmod(seconds / 2, 2) : 2 - std::fmod(seconds / 2, 2);
    const double s = 3 * p * p - 2 * p * p * p;
    const double a = s * math::kPi / 2;
    // At 0.5 s, p is 0.25 and s is 0.156, which is about 14 degrees along the arc: the angles are
    // (0, 87.3, 21.9). The triple is moved along the arc as a plain vector and only then turned
    // into a rotation.
    const Vec3 angles(0, static_cast<float>(90 * std::cos(a)), static_cast<float>(90 * std::sin(a)));
    EXPECT_LT(math::Angle(o.transform().rotation(), math::Euler(angles)), 0.01f) << seconds << " s";
  }
}

TEST_P(Drifting, FloatingObjectBobsBySineOfTimeAndShiversWithinItsBounds) {
  const double dt = GetParam().dt;
  GameObject& exact = engine.CreateObject("Exact");
  exact.transform().SetPosition({1, 2, 3});
  auto& e = exact.AddComponent<FloatingObject>();
  e.amplitude = 0.5f;
  e.baseFloatSpeed = 2;
  // Without speed variation and shiver the path is a plain sine, so the first object can be
  // checked exactly. The second keeps its defaults and can only be checked against bounds.
  e.speedVariation = 0;
  e.randomness = 0;
  GameObject& shiver = engine.CreateObject("Shiver");
  shiver.transform().SetPosition({-1, 1, 0});
  shiver.AddComponent<FloatingObject>();
  for (int f = 0; f < Frames(5, dt); ++f) {
    Step(1, dt);
    const double t = engine.time().time;
    ExpectVec(exact.transform().position(), {1, static_cast<float>(2 + 0.5 * std::sin(t * 2)), 3}, "without jitter");
    const Vec3 p = shiver.transform().position();
    // The small addition allows for float rounding when a draw lands close to the limit.
    EXPECT_LE(std::abs(p.x + 1), 0.1f + 1e-6f);
    EXPECT_LE(std::abs(p.z), 0.1f + 1e-6f);
    EXPECT_LE(std::abs(p.y - 1), 1.0f + 1e-6f);
  }
}

// Every frame draws jv, jx and jz anew, in that order, from the engine's generator: the
// same draws from a generator seeded alike give each frame's place.
TEST_P(Drifting, FloatingObjectDrawsItsSpeedJitterAndShiversAfreshEachFrame) {
  const double dt = GetParam().dt;
  // Must come before the first step, and this scene must hold nothing else that draws from the
  // engine's generator: one extra draw would shift all later values against the replay.
  engine.random().Seed(77);
  Random replay(77);
  GameObject& o = engine.CreateObject("Floater");
  o.transform().SetPosition({-1, 1, 0});
  o.AddComponent<FloatingObject>();
  for (int f = 0; f < 30; ++f) {
    Step(1, dt);
    // The declarators run from left to right, which fixes the order of the draws. Written as
    // arguments of one call, their order would be unspecified and the replay could mismatch.
    const float jv = replay.Range(-0.5f, 0.5f), jx = replay.Range(-0.1f, 0.1f), jz = replay.Range(-0.1f, 0.1f);
    const double t = static_cast<double>(static_cast<float>(engine.time().time));
    // The speed jitter scales the whole elapsed time, so its effect grows: at 0.5 s a draw of 0.5
    // gives 1 + sin(0.75), about 1.68. The shivers are added to the starting place and not to the
    // last frame's, so they do not accumulate.
    const Vec3 expected(-1 + jx, static_cast<float>(1 + std::sin(t * (1 + jv))), jz);
    ExpectVec(o.transform().position(), expected, "frame " + std::to_string(f + 1), 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, Drifting, ::testing::ValuesIn(kFrameRates), RowName());

// ---------------------------------------------------------------- AudioSwitcher

TEST(AudioSwitch, BluetoothSetsTheMixerVolumeTo0AndTheDefaultTo1) {
  Engine e;
  auto& s = e.CreateObject("Switch").AddComponent<AudioSwitcher>();
  s.mixer = std::make_shared<AudioMixer>("Master");
  // Starts at a value that neither switch sets, so a read that left it untouched could not pass
  // for a result.
  float v = -1;
  s.SwitchToBluetooth();
  // Asserted, since comparing the value makes sense only if the mixer has the parameter by that
  // name.
  ASSERT_TRUE(s.mixer->GetFloat("Volume", v));
  EXPECT_EQ(v, 0);
  s.SwitchToDefault();
  ASSERT_TRUE(s.mixer->GetFloat("Volume", v));
  EXPECT_EQ(v, 1);
}

}  // namespace
}  // namespace arhome
