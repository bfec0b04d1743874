/*
 * Feeds a headset runtime through its driver and checks what components and listeners then see of
 * buttons, touch, hands, session settings, pictures, rig anchors and world anchors. The usual path
 * is that the driver sets a state, engine.Step carries it into the runtime, and the test reads the
 * runtime's answer. Some calls act at once instead, among them pausing, choosing the dominant hand
 * or the raycast mode, and stopping the session, and the tests show this by checking without a
 * step. Tests that use raycasters or the head camera build the rig first.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/media/audio.h"
#include "platform/xr/driver/driver.h"
#include "platform/xr/xr.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

using xr::ControllerAnchor;
using xr::ControllerButton;
using xr::ControllerHand;

// A binary fraction, so frame times add up without rounding and 16 frames are exactly 0.25 s.
constexpr double kDt = 1.0 / 64;

class Runtime : public ::testing::Test {
 protected:
  void Step(int n = 1, double dt = kDt) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Needs the rig: the anchor is dereferenced before its raycaster is looked up.
  xr::PointerRaycaster* Raycaster(ControllerAnchor a) {
    return rt.GetAnchor(a)->gameObject().GetComponentInChildren<xr::PointerRaycaster>(true);
  }

  Engine engine;
  // Takes the engine by reference, and rt below takes its runtime from it, so the order of these
  // members matters.
  xr::Driver driver{engine};
  xr::Runtime& rt = driver.runtime();
};

struct EdgeCase {
  const char* name;
  ControllerHand hand;
  ControllerButton button;
};

class ButtonEdges : public Runtime, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ButtonEdges, AreVisibleForExactlyOneFrame) {
  const ControllerHand hand = GetParam().hand;
  const ControllerButton button = GetParam().button;
  const ControllerHand other = hand == ControllerHand::Right ? ControllerHand::Left : ControllerHand::Right;
  using Seen = std::array<bool, 3>;  // down, held, up
  // Reads the three queries together, so each comparison covers the whole state of the button in
  // one frame.
  auto seen = [&] {
    return Seen{rt.GetButtonDown(button, hand), rt.GetButton(button, hand), rt.GetButtonUp(button, hand)};
  };

  driver.PressButton(hand, button);
  EXPECT_EQ(seen(), (Seen{false, false, false})) << "before the next frame";
  Step();
  EXPECT_EQ(seen(), (Seen{true, true, false}));
  // The press must stay with the hand that made it.
  EXPECT_FALSE(rt.GetButton(button, other));
  Step();
  // One frame later the button is still held, but the down edge is gone.
  EXPECT_EQ(seen(), (Seen{false, true, false}));
  driver.ReleaseButton(hand, button);
  Step();
  // In the release frame the button already counts as not held.
  EXPECT_EQ(seen(), (Seen{false, false, true}));
  Step();
  EXPECT_EQ(seen(), (Seen{false, false, false}));
}

INSTANTIATE_TEST_SUITE_P(Runtime, ButtonEdges,
                         ::testing::Values(EdgeCase{"RightTrigger", ControllerHand::Right, ControllerButton::TRIGGER},
                                           EdgeCase{"LeftTrigger", ControllerHand::Left, ControllerButton::TRIGGER},
                                           EdgeCase{"RightApp", ControllerHand::Right, ControllerButton::APP},
                                           EdgeCase{"LeftHome", ControllerHand::Left, ControllerButton::HOME}),
                         RowName());

TEST_F(Runtime, ButtonsWithoutAHandAreTheDominantHands) {
  driver.PressButton(ControllerHand::Left, ControllerButton::APP);
  Step();
  // The right hand is dominant at first, so a press on the left does not show.
  EXPECT_FALSE(rt.GetButtonDown(ControllerButton::APP));
  // Takes effect at once: the left hand's down edge from the same frame becomes visible without
  // another step.
  driver.SetDomainHand(ControllerHand::Left);
  EXPECT_TRUE(rt.GetButtonDown(ControllerButton::APP));
}

TEST_F(Runtime, TouchpadMovementCountsOnlyBetweenTouchedFrames) {
  const auto R = ControllerHand::Right;
  driver.SetTouch(R, {0.1f, 0.25f});
  Step();
  EXPECT_TRUE(rt.IsTouching(R));
  EXPECT_EQ(rt.GetTouch(R), Vec2(0.1f, 0.25f));
  // The first touched frame has nothing to compare with, so it reports no movement instead of a
  // jump from the origin.
  EXPECT_EQ(rt.GetDeltaTouch(R), Vec2(0));
  driver.SetTouch(R, {0.375f, 0.125f});
  Step();
  // Written as the same float subtraction, so that the comparison can be exact.
  EXPECT_EQ(rt.GetDeltaTouch(R), Vec2(0.375f - 0.1f, 0.125f - 0.25f));
  driver.ReleaseTouch(R);
  Step();
  EXPECT_FALSE(rt.IsTouching(R));
  // Lifting the finger must not count as a movement either.
  EXPECT_EQ(rt.GetDeltaTouch(R), Vec2(0));
}

TEST_F(Runtime, ASlideMovesTheTouchInAStraightLineOverItsRealTime) {
  const auto R = ControllerHand::Right;
  const double dt = 1.0 / 72;
  driver.SlideTouch(R, {0.2f, -0.5f}, {0.2f, 0.5f}, 0.25f);
  // The first frame is the slide's time 0, so the touch is exactly at its start.
  Step(1, dt);
  EXPECT_TRUE(rt.IsTouching(R));
  EXPECT_EQ(rt.GetTouch(R), Vec2(0.2f, -0.5f));
  Step(9, dt);  // 9 / 72 s: half way
  EXPECT_NEAR(rt.GetTouch(R).y, 0, 1e-5f);
  // The path is 1 long and takes 0.25 s, which is 18 frames of 1/72 s, so each frame moves 1/18.
  EXPECT_NEAR(rt.GetDeltaTouch(R).y, 1.0f / 18, 1e-5f);
  Step(9, dt);
  // After 18 frames the end is reached exactly, without a rounding remainder.
  EXPECT_EQ(rt.GetTouch(R), Vec2(0.2f, 0.5f));
  Step(5, dt);
  EXPECT_TRUE(rt.IsTouching(R));  // resting at its end
  EXPECT_EQ(rt.GetDeltaTouch(R), Vec2(0));
  driver.SlideTouch(R, {0, 0}, {1, 0}, 1);
  Step(2, dt);
  driver.ReleaseTouch(R);  // lifts the finger mid-slide
  // If the slide went on after the release, these frames would touch the pad again.
  Step(2, dt);
  EXPECT_FALSE(rt.IsTouching(R));
}

TEST_F(Runtime, ClickListenersHearPressesShorterThanTheClickInterval) {
  // Set explicitly, so the frame counts below do not depend on the default interval.
  driver.SetClickInterval(0.25f);
  int clicks = 0;
  auto token = rt.AddClickListener(ControllerHand::Left, ControllerButton::TRIGGER, [&] { ++clicks; });
  // Holds the button for the given number of frames; the step after the release is the one in
  // which a click is reported.
  auto press = [&](int frames, ControllerHand hand) {
    driver.PressButton(hand, ControllerButton::TRIGGER);
    Step(frames);
    driver.ReleaseButton(hand, ControllerButton::TRIGGER);
    Step();
  };
  press(15, ControllerHand::Left);  // released 15/64 s after the press
  EXPECT_EQ(clicks, 1);
  press(16, ControllerHand::Left);  // exactly the interval: too long
  // Short enough for a click, but on the other hand, so the left listener must not hear it.
  press(1, ControllerHand::Right);
  EXPECT_EQ(clicks, 1);
  // The token returned on adding identifies the listener to remove.
  rt.RemoveClickListener(ControllerHand::Left, ControllerButton::TRIGGER, token);
  press(1, ControllerHand::Left);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Runtime, AClickListenerRemovedDuringTheDispatchIsNotCalledAfterItsRemoval) {
  const auto R = ControllerHand::Right;
  const auto T = ControllerButton::TRIGGER;
  std::vector<std::string> calls;
  // The second listener lives in a box the first one frees: a call after the removal
  // would read freed memory.
  auto second = std::make_unique<std::string>("second");
  // Declared ahead of the listeners, which capture them by reference and read the values only when
  // a click calls them.
  EventToken secondToken = 0, selfToken = 0;
  rt.AddClickListener(R, T, [&] {
    calls.push_back("first");
    // The second listener has not had its turn yet in this click and must now be skipped.
    rt.RemoveClickListener(R, T, secondToken);
    second.reset();
    // A listener added during a dispatch waits for the next click.
    rt.AddClickListener(R, T, [&] { calls.push_back("added"); });
  });
  secondToken = rt.AddClickListener(R, T, [&] { calls.push_back(*second); });
  selfToken = rt.AddClickListener(R, T, [&] {
    calls.push_back("self");
    // Removes itself while it is running; the dispatch has to cope with its list changing under
    // it.
    rt.RemoveClickListener(R, T, selfToken);
  });
  auto click = [&] {
    driver.PressButton(R, T);
    Step();
    driver.ReleaseButton(R, T);
    Step();
  };
  click();
  // "second" was removed in time, and "added" joined too late for this click.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
  calls.clear();
  click();
  // Only the "added" from the first click is heard; the one added in this click waits again.
  // "self" is gone, and removing "second" once more changes nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(Runtime, AHandThatIsNotTrackedReportsTheGestureNone) {
  const auto L = ControllerHand::Left, R = ControllerHand::Right;
  driver.SetHandTracked(L, true);
  driver.SetHandGesture(L, xr::HandGesture::Grab);
  driver.SetHandPinching(L, true);
  // The gesture is set on the driver, but without tracking it must not reach the runtime.
  driver.SetHandGesture(R, xr::HandGesture::Point);  // never tracked
  Step();
  EXPECT_EQ(rt.GetHandState(L).currentGesture, xr::HandGesture::Grab);
  EXPECT_TRUE(rt.GetHandState(L).isPinching);
  EXPECT_EQ(rt.GetHandState(R).currentGesture, xr::HandGesture::None);

  driver.SetHandTracked(L, false);
  // The runtime shows the hand as of the last step, so a change on the driver is not visible yet.
  EXPECT_EQ(rt.GetHandState(L).currentGesture, xr::HandGesture::Grab) << "until the next frame";
  Step();
  EXPECT_FALSE(rt.GetHandState(L).isTracked);
  EXPECT_EQ(rt.GetHandState(L).currentGesture, xr::HandGesture::None);
  // Pinching is cleared along with the gesture, although the driver never took it back.
  EXPECT_FALSE(rt.GetHandState(L).isPinching);
  EXPECT_EQ(driver.hand(L).currentGesture, xr::HandGesture::Grab) << "the driver keeps what it set";

  // The gesture comes back without being set again, from what the driver kept.
  driver.SetHandTracked(L, true);
  Step();
  EXPECT_EQ(rt.GetHandState(L).currentGesture, xr::HandGesture::Grab);
}

struct PauseWatcher : Component {
  // One entry per call, true for a pause and false for a resume.
  std::vector<bool> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

TEST_F(Runtime, DriverPausesTheAppAndReadsWhatComponentsAsked) {
  auto& watcher = engine.CreateObject("app").AddComponent<PauseWatcher>();
  driver.PauseApp();
  // Components hear the pause inside the call; no frame is stepped in between.
  EXPECT_EQ(watcher.seen, (std::vector<bool>{true}));
  driver.ResumeApp();
  EXPECT_EQ(watcher.seen, (std::vector<bool>{true, false}));

  // Two frames, so that the pulse below has to carry frame number 2.
  Step(2);
  rt.TriggerHapticVibration(0.1f, 200, 0.8f);
  rt.SetControllerDisplayMode(xr::ControllerDisplayMode::Native);
  // Checked before the first pulse is read, since indexing an empty list would be undefined.
  ASSERT_EQ(driver.hapticPulses().size(), 1u);
  const xr::HapticPulse& pulse = driver.hapticPulses()[0];
  EXPECT_EQ(pulse.hand, ControllerHand::Right) << "the dominant hand";
  EXPECT_EQ(pulse.duration, 0.1f);
  EXPECT_EQ(pulse.frequency, 200);
  EXPECT_EQ(pulse.amplitude, 0.8f);
  EXPECT_EQ(pulse.frame, 2);
  EXPECT_EQ(driver.controllerDisplayModes(), (std::vector{xr::ControllerDisplayMode::Native}));
}

// Waits for one apply of the session configuration and records how it ended.
struct Applier : Component {
  xr::SessionConfig want;
  // Empty while the apply is pending; afterwards the frame in which it ended, whether it succeeded
  // or failed.
  std::optional<std::int64_t> doneAt;
  std::string error;
  Routine Apply() {
    auto& rt = engine().Service<xr::Runtime>();
    // Writing the settings does not apply them yet; that is up to the call awaited below.
    rt.sessionConfig() = want;
    try {
      // A refusal arrives here as an exception, so one await covers both outcomes.
      co_await rt.ApplyConfiguration();
    } catch (const xr::ConfigurationError& e) {
      error = e.what();
    }
    // Reached after a success and after a caught failure alike.
    doneAt = time().frameCount;
  }
};

struct ApplyCase {
  const char* name;
  int delayFrames;
  bool fails;
};

class ConfigurationApply : public Runtime, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ConfigurationApply, CompletesAfterItsDelayOrFailsAsTold) {
  const auto [name, delay, fails] = GetParam();
  driver.AnswerApplies(delay, fails, "refused");
  // Puts a picture in view, so the last check can tell from GetTrackables whether tracking is on.
  driver.SetPictureInView(3, xr::TrackingState::Tracking, {});
  Step();
  auto& applier = engine.CreateObject("applier").AddComponent<Applier>();
  applier.want.imageTrackingMode = xr::ImageTrackingMode::DISABLE;
  applier.StartCoroutine(applier.Apply());  // during no frame: frame 1 has passed
  // The frame in which the apply was started; the delay is counted from here.
  const std::int64_t start = engine.time().frameCount;
  // Checks each frame before the due one: with a delay of 3 it runs twice and the step below is
  // the third. With a delay of 0 neither runs, so the coroutine must have finished inside
  // StartCoroutine.
  for (int i = 0; i < delay - 1; ++i) {
    Step();
    EXPECT_FALSE(applier.doneAt) << "frame " << engine.time().frameCount;
    EXPECT_TRUE(rt.imageTrackingActive());
  }
  if (delay > 0) Step();
  ASSERT_TRUE(applier.doneAt);
  EXPECT_EQ(*applier.doneAt, start + delay);
  EXPECT_EQ(applier.error, fails ? "refused" : "");
  // A refused apply leaves the old setting in force, so image tracking stays on.
  EXPECT_EQ(rt.imageTrackingActive(), fails);
  // Starts with a stale entry to show that GetTrackables replaces the list: picture 7 must be gone
  // in either case, leaving picture 3 or nothing.
  std::vector<xr::TrackableImage> pictures{{7, xr::TrackingState::Paused, {}}};
  rt.GetTrackables(pictures);
  EXPECT_EQ(pictures.size(), fails ? 1u : 0u) << "pictures are reported only while tracking is applied on";
}

// Delays of 0, 1 and several frames, with failures both immediate and delayed, because each of
// these completes at a different point.
INSTANTIATE_TEST_SUITE_P(Runtime, ConfigurationApply,
                         ::testing::Values(ApplyCase{"AtOnce", 0, false}, ApplyCase{"NextFrame", 1, false},
                                           ApplyCase{"ThreeFrames", 3, false}, ApplyCase{"Fails", 2, true},
                                           ApplyCase{"FailsAtOnce", 0, true}),
                         RowName());

TEST_F(Runtime, PicturesInViewAreReportedInOrderWhileTheSessionRuns) {
  const xr::Pose at{{1, 2, 3}, math::Euler(0, 90, 0)};
  driver.SetPictureInView(4, xr::TrackingState::Tracking, at);
  driver.SetPictureInView(0, xr::TrackingState::Paused, {});
  driver.SetPictureInView(11, xr::TrackingState::Tracking, {});  // not in the database
  // Brings the pictures into view for the runtime; the one that is not in the database leaves a
  // log line and no entry.
  Step();
  std::vector<xr::TrackableImage> out;
  rt.GetTrackables(out);
  ASSERT_EQ(out.size(), 2u);
  // Picture 4 comes before picture 0: the order is that in which they were put in view, not that
  // of their numbers.
  EXPECT_EQ(out[0].databaseIndex, 4);
  EXPECT_EQ(out[0].centerPose.position, Vec3(1, 2, 3));
  EXPECT_EQ(out[1].databaseIndex, 0);
  EXPECT_EQ(out[1].trackingState, xr::TrackingState::Paused);
  EXPECT_EQ(engine.log().Texts(LogChannel::Runtime),
            (std::vector<std::string>{"Reference picture 11 is not in the database"}));
  // Works without a step, and the list from the call above is emptied instead of kept.
  driver.SetSessionRunning(false);
  rt.GetTrackables(out);
  EXPECT_TRUE(out.empty());
}

TEST_F(Runtime, RigAnchorsFollowTheHeadAndTheControllers) {
  driver.BuildRig();
  driver.SetHeadPose({0, 1.5f, 0}, math::Euler(10, 20, 0));
  driver.SetControllerPose(ControllerHand::Left, {-0.25f, 1, 0.5f}, math::Euler(0, -30, 0));
  Step();
  Transform* gaze = rt.GetAnchor(ControllerAnchor::GazePoseTrackerAnchor);
  EXPECT_EQ(rt.headCamera()->position(), Vec3(0, 1.5f, 0));
  // The gaze anchor takes the same pose as the head camera.
  EXPECT_EQ(gaze->position(), Vec3(0, 1.5f, 0));
  // Compared by the angle between them, because two quaternions with opposite signs stand for the
  // same rotation.
  EXPECT_LT(math::Angle(gaze->rotation(), math::Euler(10, 20, 0)), 1e-3f);
  EXPECT_EQ(rt.GetAnchor(ControllerAnchor::LeftLaserAnchor)->position(), Vec3(-0.25f, 1, 0.5f));
  EXPECT_EQ(rt.headCamera()->gameObject().tag(), "MainCamera");
  // Each laser has to know its own hand.
  EXPECT_EQ(Raycaster(ControllerAnchor::LeftLaserAnchor)->hand, ControllerHand::Left);
}

TEST_F(Runtime, RaycastModeAndDominantHandSwitchTheRaycastersOnlyWhenTheyChange) {
  driver.BuildRig();
  // Lists the gaze, right and left raycasters in this order.
  auto on = [&] {
    return std::vector<bool>{Raycaster(ControllerAnchor::GazePoseTrackerAnchor)->enabled(),
                             Raycaster(ControllerAnchor::RightLaserAnchor)->enabled(),
                             Raycaster(ControllerAnchor::LeftLaserAnchor)->enabled()};
  };
  // The rig starts in laser mode with the right hand dominant, so only that laser is on.
  EXPECT_EQ(on(), (std::vector<bool>{false, true, false}));
  driver.SetDomainHand(ControllerHand::Left);
  // The lasers swap within the call, without a step.
  EXPECT_EQ(on(), (std::vector<bool>{false, false, true}));
  driver.SetRaycastMode(xr::RaycastMode::Gaze);
  EXPECT_EQ(on(), (std::vector<bool>{true, false, false}));
  // Going back to lasers switches the left one on again, as left is still the dominant hand.
  driver.SetRaycastMode(xr::RaycastMode::Laser);
  // A holder switches its raycaster off; neither frames nor an unchanged mode switch it on.
  Raycaster(ControllerAnchor::LeftLaserAnchor)->SetEnabled(false);
  Step(2);
  // Both calls repeat the values already set. If they switched raycasters regardless, the left
  // laser would come on again.
  driver.SetRaycastMode(xr::RaycastMode::Laser);
  driver.SetDomainHand(ControllerHand::Left);
  EXPECT_EQ(on(), (std::vector<bool>{false, false, false}));
}

struct AnchorWatcher : Component {
  std::vector<std::string> seen;
  // Subscribes only when Start runs, so a test has to step once before it changes the anchor. The
  // anchor must already be on the object, since the result of GetComponent is dereferenced.
  void Start() override {
    auto& a = *GetComponent<xr::WorldAnchor>();
    a.OnTrackingChanged.Subscribe(
        [this](xr::WorldAnchor&, xr::TrackingState s) { seen.push_back("tracking " + std::to_string(int(s))); });
    a.OnMappingStateChanged.Subscribe(
        [this](xr::WorldAnchor&, xr::MappingState s) { seen.push_back("mapping " + xr::ToString(s)); });
  }
};

TEST_F(Runtime, AnchorsAskTheRuntimeAndHearItsEventsAtTheNextFrame) {
  GameObject& room = engine.CreateObject("room");
  auto& anchor = room.AddComponent<xr::WorldAnchor>();
  auto& watcher = room.AddComponent<AnchorWatcher>();
  // The anchor has its identifier as soon as it is added, before any frame.
  EXPECT_FALSE(anchor.uuid().empty());
  Step();
  driver.SetAnchorMappingState(anchor, xr::MappingState::SUFFICIENT);
  driver.SetAnchorTracking(anchor, xr::TrackingState::Stopped);
  // Both changes wait for the next frame; nothing is delivered inside the driver's calls.
  EXPECT_TRUE(watcher.seen.empty());
  Step();
  // Delivered in the order in which they were set; 2 is the number behind Stopped.
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"mapping SUFFICIENT", "tracking 2"}));
  EXPECT_EQ(anchor.mappingState(), xr::MappingState::SUFFICIENT);

  // With no answer set on the driver, the request succeeds.
  EXPECT_TRUE(anchor.Save());
  EXPECT_TRUE(anchor.isSaved());
  // Changes the answer for this kind of request only.
  driver.AnswerAnchors(xr::AnchorRequest::Kind::Remap, false);
  EXPECT_FALSE(anchor.Remap());
  // The save and the remap are both on record, so a refused request is listed too.
  ASSERT_EQ(driver.anchorRequests().size(), 2u);
  EXPECT_EQ(driver.anchorRequests()[1].kind, xr::AnchorRequest::Kind::Remap);
  EXPECT_EQ(driver.anchorRequests()[1].uuid, anchor.uuid());
  EXPECT_TRUE(anchor.DestroyAnchor());
  // The component is gone from its object at once, without a step.
  EXPECT_EQ(room.GetComponent<xr::WorldAnchor>(), nullptr);
}

// Starts its sound when its anchor stops being tracked, and notes the sound's
// position in each frame's per-frame step.
struct SoundOnLostAnchor : Component {
  std::vector<float> positions;
  void Start() override {
    GetComponent<xr::WorldAnchor>()->OnTrackingChanged.Subscribe(
        [this](xr::WorldAnchor&, xr::TrackingState) { GetComponent<AudioSource>()->Play(); });
  }
  // Notes a position only while the sound plays, so the first entry belongs to the frame that
  // started it.
  void Update() override {
    if (GetComponent<AudioSource>()->isPlaying()) positions.push_back(GetComponent<AudioSource>()->time());
  }
};

struct FirstUse {
  const char* name;
  bool mediaFirst;
};
// GoogleTest calls this to print the parameter, which gives its name instead of its raw bytes.
void PrintTo(const FirstUse& c, std::ostream* os) { *os << c.name; }

// Does not use the Runtime fixture, because that creates the driver before the test body runs and
// would fix the order of the services.
class HookOrder : public ::testing::TestWithParam<FirstUse> {};

// The media clock runs before the runtime's start-of-frame hook, so a sound that
// component code starts from a runtime event is at 0 in that frame, like any other.
TEST_P(HookOrder, ASoundStartedByARuntimeEventStartsAtZeroWhicheverServiceCameFirst) {
  Engine engine;
  // Asking for the service first puts it ahead of the runtime, which comes with the driver on the
  // next line.
  if (GetParam().mediaFirst) engine.Service<MediaService>();
  xr::Driver driver(engine);
  GameObject& room = engine.CreateObject("room");
  auto& anchor = room.AddComponent<xr::WorldAnchor>();
  // Lasts a full second, so it is still playing in both frames that are checked.
  room.AddComponent<AudioSource>().clip = AudioClip::Sine("beep", 440, 1);
  auto& sound = room.AddComponent<SoundOnLostAnchor>();
  // Lets Start subscribe before the anchor's state changes.
  engine.Step(1.0 / 60);
  driver.SetAnchorTracking(anchor, xr::TrackingState::Stopped);
  // The event starts the sound in this frame, and Update then reads position 0.
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  // The next frame is one step further. If the media clock ran after the event, the first entry
  // would already be 1/60.
  EXPECT_EQ(sound.positions, (std::vector<float>{0, static_cast<float>(1.0 / 60)}));
}

INSTANTIATE_TEST_SUITE_P(Runtime, HookOrder,
                         ::testing::Values(FirstUse{"MediaFirst", true}, FirstUse{"RuntimeFirst", false}), RowName());

TEST_F(Runtime, HomeMenuIsOneTaggedObjectWithAChild) {
  rt.ShowHomeMenu();
  // The second call is counted, but it must not create a second menu object.
  rt.ShowHomeMenu();
  EXPECT_EQ(driver.homeMenuCalls(), 2);
  auto menus = engine.FindGameObjectsWithTag("arhomemenu");
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0]->transform().childCount(), 1);
}

}  // namespace
}  // namespace arhome
