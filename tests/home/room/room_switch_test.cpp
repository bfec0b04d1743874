/*
 * Drives four room switches with simulated hands, gaze and clicks and checks their state, the
 * animations they start and when the delayed steps happen. The hand tests load a scene with the
 * home's light controller and a test bridge, since that switch writes into the controller; the
 * pointer tests put their objects straight into the engine. Input set on the driver is seen in the
 * next Step(), so the tests of delays count from the time of that frame. Expected values part way
 * through an animation come from the easing curves OutExpo and OutQuad, taken at elapsed time over
 * duration.
 */
#include "home/room/room_switch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "tests/home/home_fixture.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome {
namespace {

using home::RoomBasicGaze;
using home::RoomSwitch;
using home::RoomSwitchGaze;
using home::RoomSwitchV1;
using xr::ControllerHand;
using xr::HandGesture;

// The atmosphere's parts as a scene would hold them: the creature's animator, the
// room video (silent until switched on), rocks and mist hidden, the frame faded out.
struct Atmosphere {
  Ref<Animator> creature;
  Ref<VideoPlayer> video;
  Ref<GameObject> atmsphere, videoObject, rock1, rock2, mist, frame;
  Ref<CanvasGroup> frameGroup;

  // Only creates the parts; the fixtures must hand them to the switch's fields. The animator sits
  // on the Atmsphere object itself, so a switch that is given that object can reach the creature
  // too.
  static Atmosphere Build(Engine& e) {
    Atmosphere a;
    a.atmsphere = Ref<GameObject>(e.CreateObject("Atmsphere"));
    a.creature = Ref<Animator>(a.atmsphere->AddComponent<Animator>());
    a.videoObject = Ref<GameObject>(e.CreateObject("RoomVideo"));
    a.video = Ref<VideoPlayer>(a.videoObject->AddComponent<VideoPlayer>());
    a.video->SetDirectAudioVolume(0, 0);
    for (auto [ref, name] : {std::pair{&a.rock1, "Rock1"}, {&a.rock2, "Rock2"}, {&a.mist, "Mist"}}) {
      *ref = Ref<GameObject>(e.CreateObject(name));
      (*ref)->SetActive(false);
    }
    a.frame = Ref<GameObject>(e.CreateObject("Frame"));
    a.frameGroup = Ref<CanvasGroup>(a.frame->AddComponent<CanvasGroup>());
    a.frameGroup->alpha = 0;
    return a;
  }
  float volume() const { return video->GetDirectAudioVolume(0); }
  // Counts every start of the state so far, so a later count of 1 also shows that the creature was
  // not started twice.
  int flights() const {
    return static_cast<int>(std::count(creature->playedStates.begin(), creature->playedStates.end(), "BansheeFly"));
  }
};

// ---------------------------------------------------------------- RoomSwitch

class RoomSwitchByHand : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    WriteBridgeConfig();
    engine.RegisterScene("Room", [this](Engine& e) {
      xr::Driver(e).BuildRig();
      home = sim::BuildHomeScene(e);
      atmosphere = Atmosphere::Build(e);
      GameObject& o = e.CreateObject("RoomSwitch");
      switchAnimator = Ref<Animator>(o.AddComponent<Animator>());
      room = Ref<RoomSwitch>(o.AddComponent<RoomSwitch>());
      room->Atmsphere = atmosphere.atmsphere;
      room->Video = atmosphere.videoObject;
      room->Rock1 = atmosphere.rock1;
      room->Rock2 = atmosphere.rock2;
      room->mist = atmosphere.mist;
      room->frame = atmosphere.frame;
      // The same controller that Light() reads, so the tests see the switch's writes directly.
      room->hueController = home.controller;
    });
    engine.LoadScene("Room");
    // Two requests go out for the start state; they must be finished and cleared, or the later
    // checks for 0 requests would count them.
    ASSERT_TRUE(WaitFinished(2));  // the start state
    bridge().ClearRequests();
  }

  // The state stays set until the next call, so one call followed by many steps is a held gesture.
  void Hand(HandGesture gesture, ControllerHand hand = ControllerHand::Right, bool tracked = true) {
    xr::HandState s;
    s.isTracked = tracked;
    s.currentGesture = gesture;
    driver().SetHandState(hand, s);
  }
  // Frames until `seconds` of game time have passed since `since`, stepped at `dt`.
  void StepTo(double since, double seconds, double dt) {
    while (engine.time().time - since < seconds - 1e-9) Step(1, dt);
  }
  // Gives any request sent meanwhile the time to reach the bridge.
  std::size_t RequestsAfterAWhile() {
    // The condition is never true, so this steps the whole 10 frames.
    StepUntil([] { return false; }, 10);
    return bridge().Requests().size();
  }
  std::tuple<int, int, int> Light() { return {controller().hue, controller().saturation, controller().brightness}; }

  Atmosphere atmosphere;
  Ref<Animator> switchAnimator;
  Ref<RoomSwitch> room;
};

class RoomSwitchAtRate : public RoomSwitchByHand, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(RoomSwitchAtRate, AnOpenRightHandSwitchesOnAndAGrabOffWritingTheLightStateWithoutSendingIt) {
  const double dt = GetParam().dt;
  Hand(HandGesture::OpenHand);
  Step(1, dt);
  // The animations have already run for this first frame, so at a time t after `on` they are t +
  // dt old.
  const double on = engine.time().time;
  EXPECT_TRUE(room->switched);
  EXPECT_EQ(Light(), std::make_tuple(41473, 254, 200));
  EXPECT_TRUE(switchAnimator->GetBool("switch"));
  EXPECT_TRUE(atmosphere.rock1->activeSelf());
  EXPECT_TRUE(atmosphere.rock2->activeSelf());
  EXPECT_TRUE(atmosphere.mist->activeSelf());
  // The frame fades in over 0.1 s and the sound over 2 s. At 60 frames per second one frame is a
  // sixth of the first, which gives about 0.685, and 1/120 of the second, which gives about 0.017.
  EXPECT_NEAR(atmosphere.frameGroup->alpha, OutExpo(dt / 0.1), 1e-6);
  EXPECT_NEAR(atmosphere.volume(), OutQuad(dt / 2), 1e-6);
  EXPECT_EQ(atmosphere.flights(), 0);

  StepTo(on, 0.1, dt);
  EXPECT_EQ(atmosphere.frameGroup->alpha, 1);
  // The creature flies in the first frame in which a second has passed.
  while (engine.time().time + dt - on < 1 - 1e-9) Step(1, dt);
  // The loop stops on the last frame before the full second, at 59/60 s for 60 frames per second,
  // and the step after this check reaches 60/60. The 1e-9 keeps rounding in the summed time from
  // costing one frame too many.
  EXPECT_EQ(atmosphere.flights(), 0);
  Step(1, dt);
  EXPECT_EQ(atmosphere.flights(), 1);
  StepTo(on, 2, dt);
  EXPECT_EQ(atmosphere.volume(), 1);
  EXPECT_EQ(RequestsAfterAWhile(), 0u) << "the light state is written, not sent";

  // Both animations have ended by now, so the fades of the switch-off start from exactly 1.
  Hand(HandGesture::Grab);
  Step(1, dt);
  const double off = engine.time().time;
  EXPECT_FALSE(room->switched);
  EXPECT_EQ(Light(), std::make_tuple(33397, 254, 254));
  EXPECT_FALSE(switchAnimator->GetBool("switch"));
  EXPECT_FALSE(atmosphere.rock1->activeSelf());
  EXPECT_FALSE(atmosphere.rock2->activeSelf());
  EXPECT_FALSE(atmosphere.mist->activeSelf());
  EXPECT_NEAR(atmosphere.frameGroup->alpha, 1 - OutExpo(dt / 0.1), 1e-6);
  EXPECT_NEAR(atmosphere.volume(), 1 - OutQuad(dt / 2), 1e-6);
  StepTo(off, 2, dt);
  EXPECT_EQ(atmosphere.frameGroup->alpha, 0);
  EXPECT_EQ(atmosphere.volume(), 0);
  EXPECT_EQ(RequestsAfterAWhile(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rates, RoomSwitchAtRate, ::testing::ValuesIn(kFrameRates), RowName());

TEST_F(RoomSwitchByHand, AHeldOpenHandSwitchesOnOnce) {
  Hand(HandGesture::OpenHand);
  Step();
  controller().hue = 1;  // a later write of the switch would show here
  Step(180);
  EXPECT_EQ(controller().hue, 1);
  EXPECT_EQ(atmosphere.flights(), 1);
  EXPECT_TRUE(room->switched);
}

TEST_F(RoomSwitchByHand, AGrabWithinTheFirstSecondSwitchesOffAndTheCreatureStillFlies) {
  Hand(HandGesture::OpenHand);
  Step(30);
  Hand(HandGesture::Grab);
  Step();
  EXPECT_FALSE(room->switched);
  EXPECT_EQ(atmosphere.flights(), 0);
  // At 60 frames per second the flight is due 60 frames after the switch-on. The grab came 30
  // frames after it, and these 40 reach frame 70.
  Step(40);
  EXPECT_EQ(atmosphere.flights(), 1) << "the switch-on's wait is not stopped by the switch-off";
  EXPECT_FALSE(room->switched);
}

// The written saturation reaches the lights where the controller sends on its own.
TEST_F(RoomSwitchByHand, TheControllersNextOwnSendCarriesTheWrittenSaturation) {
  Hand(HandGesture::OpenHand);
  Step();
  home.setcolor->Click();
  ASSERT_TRUE(WaitFinished(4));
  // The switch wrote hue 41473, saturation 254 and brightness 200, yet the bodies, one for each
  // light, carry only its saturation; their hue and brightness are not the switch's.
  EXPECT_EQ(Bodies(), (std::vector<std::string>{R"({"on":true, "bri":178, "hue":35000, "sat":254})",
                                                R"({"on":true, "bri":178, "hue":35000, "sat":254})"}));
}

struct NoSwitchCase {
  const char* name;
  // The state the test reaches before the gesture, and the one it expects to find unchanged
  // afterwards.
  bool startOn;
  HandGesture gesture;
  ControllerHand hand;
  bool tracked;
};

class RoomSwitchIgnores : public RoomSwitchByHand, public ::testing::WithParamInterface<NoSwitchCase> {};

TEST_P(RoomSwitchIgnores, GesturesThatDoNotChangeTheState) {
  const NoSwitchCase c = GetParam();
  if (c.startOn) {
    Hand(HandGesture::OpenHand);
    Step();
    // The frame without a gesture makes the case's open hand a new one; otherwise the row would
    // merely go on holding the first.
    Hand(HandGesture::None);
    Step();
  }
  // The light controller itself sets `hue` on a right-hand gesture (its gesture hues);
  // a write of the switch would show in the saturation, which here only the switch writes.
  controller().saturation = 1;
  Hand(c.gesture, c.hand, c.tracked);
  Step(10);
  EXPECT_EQ(room->switched, c.startOn);
  EXPECT_EQ(controller().saturation, 1);
  EXPECT_EQ(switchAnimator->GetBool("switch"), c.startOn);
}

// Each row differs from a gesture that would switch in just one respect: the state already
// reached, the hand, the tracking or the gesture itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomSwitchIgnores,
    ::testing::Values(NoSwitchCase{"GrabWhileOff", false, HandGesture::Grab, ControllerHand::Right, true},
                      NoSwitchCase{"OpenHandWhileOn", true, HandGesture::OpenHand, ControllerHand::Right, true},
                      NoSwitchCase{"LeftHandOpen", false, HandGesture::OpenHand, ControllerHand::Left, true},
                      NoSwitchCase{"LeftHandGrabWhileOn", true, HandGesture::Grab, ControllerHand::Left, true},
                      NoSwitchCase{"LostRightHandLastSeenOpen", false, HandGesture::OpenHand, ControllerHand::Right,
                                   false},
                      NoSwitchCase{"PinchWhileOn", true, HandGesture::Pinch, ControllerHand::Right, true}),
    RowName());

// ---------------------------------------------------------------- the pointer switches

constexpr Vec3 kSwitchAt{10, 0, 10};
const Vec3 kPictureScale{0.2f, 0.2f, 0.2f};
// Both colours are opaque, so a fade to alpha 0.9 shows in either, and their red parts, 0.2 and 1,
// tell them apart.
const Color kSmart{0.2f, 0.4f, 0.6f, 1};
const Color kStart{1, 0.5f, 0, 1};

class PointerSwitches : public XrFixture {
 protected:
  PointerSwitches() {
    driver().SetRaycastMode(xr::RaycastMode::Gaze);
    atmosphere = Atmosphere::Build(engine);
  }

  // The switch object, hit by the gaze, and its picture beside it.
  GameObject& SwitchObject(const std::string& name) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(kSwitchAt);
    o.AddComponent<BoxCollider>();
    picture = Ref<GameObject>(engine.CreateObject(name + "Picture"));
    // The picture hangs 3 units above the collider and takes no raycasts, so its changing size
    // does not alter what the gaze hits.
    picture->transform().SetPosition(kSwitchAt + Vec3(0, 3, 0));
    picture->transform().SetLocalScale(kPictureScale);
    graphic = Ref<Image>(picture->AddComponent<Image>());
    graphic->raycastTarget = false;
    return o;
  }
  void LookAtSwitch() { LookAt(kSwitchAt - Vec3(0, 0, 3), kSwitchAt); }
  void LookAway() { LookAt(kSwitchAt - Vec3(0, 0, 3), kSwitchAt + Vec3(0, 20, 0)); }
  void Seconds(double s) { Step(static_cast<int>(std::ceil(s / kDt))); }
  Vec3 PictureScale() const { return picture->transform().localScale(); }

  Atmosphere atmosphere;
  Ref<GameObject> picture;
  Ref<Image> graphic;
};

void ExpectScale(Vec3 actual, Vec3 expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << what;
}

class GazeSwitch : public PointerSwitches {
 protected:
  GazeSwitch() {
    GameObject& o = SwitchObject("RoomSwitchGaze");
    switchAnimator = Ref<Animator>(o.AddComponent<Animator>());
    gaze = Ref<RoomSwitchGaze>(o.AddComponent<RoomSwitchGaze>());
    gaze->image = picture;
    gaze->smartcolor = kSmart;
    gaze->startcolor = kStart;
    gaze->Atmsphere = atmosphere.atmsphere;
    gaze->Video = atmosphere.videoObject;
    // One frame of looking elsewhere makes the first LookAtSwitch() of a test an entering.
    LookAway();
    Step();
  }
  Ref<Animator> switchAnimator;
  Ref<RoomSwitchGaze> gaze;
};

TEST_F(GazeSwitch, EnteringGrowsThePictureAndLeavingFadesItAndShrinksItBack) {
  // Each over 0.5 s, out-expo: one frame in, then at the end.
  const float e = OutExpo(kDt / 0.5);
  LookAtSwitch();
  Step();
  // At 60 frames per second one frame is 1/30 of the 0.5 s, where out-expo stands at about 0.206,
  // so a scale of 0.2 has grown to about 0.212.
  ExpectScale(PictureScale(), kPictureScale * (1 + 0.3f * e), "entering");
  Seconds(0.5);
  ExpectScale(PictureScale(), kPictureScale * 1.3f, "entered");
  EXPECT_EQ(graphic->alpha(), 1);
  LookAway();
  Step();
  ExpectScale(PictureScale(), kPictureScale * (1.3f - 0.3f * e), "leaving");
  EXPECT_NEAR(graphic->alpha(), 1 - 0.1f * e, 1e-6);
  Seconds(0.5);
  ExpectScale(PictureScale(), kPictureScale, "left");
  EXPECT_FLOAT_EQ(graphic->alpha(), 0.9f);
}

TEST_F(GazeSwitch, APressSwitchesOnWithTheCreatureAtOnceAndTheAtmosphereTwoSecondsLater) {
  LookAtSwitch();
  Step();
  Press();
  Step();
  const double pressed = engine.time().time;
  // The press's shrink toward 0.9 x starts from where the entering growth, a frame older, put the picture.
  const float entered = 1 + 0.3f * OutExpo(2 * kDt / 0.5);
  // At 60 frames per second the growth has reached about 1.111 times the rest scale, and the press
  // takes about a fifth of the way from there to 0.9, which gives about 1.068.
  ExpectScale(PictureScale(), kPictureScale * (entered + (0.9f - entered) * OutExpo(kDt / 0.5)), "pressing");
  EXPECT_TRUE(gaze->Clicked);
  EXPECT_EQ(graphic->color, kStart);
  // The press itself starts the flight; the animator's bool and the sound wait 2 s.
  EXPECT_EQ(atmosphere.flights(), 1);
  EXPECT_FALSE(switchAnimator->GetBool("switch"));
  Release();
  Seconds(0.5);
  ExpectScale(PictureScale(), kPictureScale * 0.9f, "pressed; releasing while on does nothing");
  while (engine.time().time + kDt - pressed < 2 - 1e-9) Step();
  EXPECT_FALSE(switchAnimator->GetBool("switch"));
  EXPECT_EQ(atmosphere.volume(), 0);
  Step();
  EXPECT_TRUE(switchAnimator->GetBool("switch"));
  // The sound's own 2 s fade starts when the wait ends, so full volume comes about 4 s after the
  // press.
  EXPECT_NEAR(atmosphere.volume(), OutQuad(kDt / 2), 1e-6);
  Seconds(2);
  EXPECT_EQ(atmosphere.volume(), 1);
}

// Kept as designed: the switch-on's wait runs on after a quick switch-off.
TEST_F(GazeSwitch, ASecondPressWithinTwoSecondsSwitchesOffButTheWaitStillSwitchesTheAtmosphereOn) {
  LookAtSwitch();
  Step();
  Click();
  // Click() ends with the release's frame, so the press was seen one frame earlier.
  const double first = engine.time().time - kDt;
  Step(30);
  Press();
  Step();
  EXPECT_FALSE(gaze->Clicked);
  EXPECT_EQ(graphic->color, kSmart);
  EXPECT_FALSE(switchAnimator->GetBool("switch"));
  Release();
  while (engine.time().time - first < 2 + kDt) Step();
  // From here the component and its animator disagree: Clicked stays false while the switch bool
  // and the video's sound are on.
  EXPECT_TRUE(switchAnimator->GetBool("switch"));
  EXPECT_FALSE(gaze->Clicked);
  Seconds(2);
  EXPECT_EQ(atmosphere.volume(), 1);
  EXPECT_EQ(atmosphere.flights(), 1);
}

TEST_F(GazeSwitch, ReleasingWhileOffShrinksAndFadesThePictureUnderTheGazeAndEnteringKeepsTheFade) {
  LookAtSwitch();
  Step();
  Click();  // on
  Click();  // off; the release rests the picture although the gaze is still on it
  Seconds(0.5);
  ExpectScale(PictureScale(), kPictureScale, "rested");
  EXPECT_FLOAT_EQ(graphic->alpha(), 0.9f);
  LookAway();
  Step();
  LookAtSwitch();
  Seconds(0.5);
  ExpectScale(PictureScale(), kPictureScale * 1.3f, "entered again");
  // Entering animates the scale alone, so the alpha left by the release stays.
  EXPECT_FLOAT_EQ(graphic->alpha(), 0.9f);
}

class BasicGaze : public PointerSwitches {
 protected:
  BasicGaze() {
    // This switch is handed no atmosphere, and the test expects neither a flight nor a logged
    // error from it.
    basic = Ref<RoomBasicGaze>(SwitchObject("RoomBasicGaze").AddComponent<RoomBasicGaze>());
    basic->image = picture;
    basic->startcolor = kStart;
    graphic->color = kSmart;
    LookAway();
    Step();
  }
  Ref<RoomBasicGaze> basic;
};

TEST_F(BasicGaze, APressTogglesTheLookOnlyAndTheColourStaysWhenItTurnsOff) {
  LookAtSwitch();
  Step();
  Click();
  EXPECT_TRUE(basic->Clicked);
  EXPECT_EQ(graphic->color, kStart);
  Seconds(0.5);
  ExpectScale(PictureScale(), kPictureScale * 0.9f, "pressed");
  Click();
  EXPECT_FALSE(basic->Clicked);
  // Red alone is compared because the release has begun to fade the alpha from 1, so the whole
  // colours already differ. A red of 1 is kStart's; kSmart would give 0.2.
  EXPECT_EQ(graphic->color.r, kStart.r);
  Seconds(0.5);
  ExpectScale(PictureScale(), kPictureScale, "released while off");
  EXPECT_FLOAT_EQ(graphic->alpha(), 0.9f);
  EXPECT_EQ(atmosphere.flights(), 0);
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

class ModelSwitch : public PointerSwitches {
 protected:
  // Builds its object without SwitchObject(), as this switch scales a model and has no picture.
  // `picture` and `graphic` are left unset, so PictureScale() cannot be used in these tests.
  ModelSwitch() {
    GameObject& o = engine.CreateObject("RoomSwitchV1");
    o.transform().SetPosition(kSwitchAt);
    o.AddComponent<BoxCollider>();
    sound = Ref<AudioSource>(o.AddComponent<AudioSource>());
    model = Ref<GameObject>(engine.CreateObject("Model"));
    model->transform().SetLocalScale(kModelScale);
    GameObject& animated = engine.CreateObject("AnimatedModel");
    modelAnimator = Ref<Animator>(animated.AddComponent<Animator>());
    v1 = Ref<RoomSwitchV1>(o.AddComponent<RoomSwitchV1>());
    v1->mainmodel = model;
    v1->Ani_model = Ref<GameObject>(animated);
    v1->hoversound = AudioClip::Sine("hover", 660, 0.1f);
    LookAway();
    Step();
  }
  static constexpr Vec3 kModelScale{2, 2, 2};
  Ref<AudioSource> sound;
  Ref<GameObject> model;
  Ref<Animator> modelAnimator;
  Ref<RoomSwitchV1> v1;
};

TEST_F(ModelSwitch, HoveringGrowsTheModelWithASoundAndReleasesToggleSwitch2) {
  LookAtSwitch();
  Step();
  EXPECT_TRUE(v1->Hovered);
  ASSERT_EQ(sound->plays().size(), 1u);
  EXPECT_EQ(sound->plays()[0].clip, "hover");
  EXPECT_EQ(sound->plays()[0].volume, 0.9f);
  EXPECT_TRUE(sound->plays()[0].oneShot);
  Seconds(3);
  ExpectScale(model->transform().localScale(), kModelScale * 1.3f, "hovered");

  Press();
  Step();
  // The press's 1 s shrink toward 0.9 x moves first; the hover animation started in the
  // same frame's step, beside it, then pulls toward 1.3 x from there.
  const float e = OutExpo(kDt);
  // For a rest scale of 2, 1.3 x is 2.6 and 0.9 x is 1.8. At 60 frames per second e is about
  // 0.109: the press brings 2.6 down to about 2.513 and the hover lifts that to about 2.522.
  const float shrunk = 2.6f + (1.8f - 2.6f) * e;
  EXPECT_NEAR(model->transform().localScale().x, shrunk + (2.6f - shrunk) * e, 1e-5);
  EXPECT_FALSE(modelAnimator->GetBool("switch2")) << "the press alone toggles nothing";
  Release();
  Step();
  EXPECT_TRUE(v1->Clicked);
  EXPECT_TRUE(modelAnimator->GetBool("switch2"));
  Seconds(3);
  ExpectScale(model->transform().localScale(), kModelScale * 1.3f, "the hover animations win again");
  Click();
  EXPECT_FALSE(modelAnimator->GetBool("switch2"));

  LookAway();
  Step();
  EXPECT_FALSE(v1->Hovered);
  Seconds(3);
  ExpectScale(model->transform().localScale(), kModelScale, "rest");
}

}  // namespace
}  // namespace arhome
