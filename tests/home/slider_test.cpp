#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "home/slider/gazecontroller.h"
#include "home/slider/sliderchangecolor.h"
#include "platform/core/format.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "tests/home/home_fixture.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

using xr::ControllerHand;

constexpr float kRestScale = 0.0265f;

std::string Body(int hue) { return R"({"on":true, "bri":178, "hue":)" + std::to_string(hue) + R"(, "sat":100})"; }

// The light-sensing areas stand in the placed content, which these tests show at the
// origin without a hold: area 1 at (-1.5, 1.4, 0), area 2 at (-1.5, 1.0, 0). A wall
// stands apart as some other object to look at.
class LightSlider : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    WriteBridgeConfig();
    LoadHome();
    home.allcontent->SetActive(true);
    GameObject& wall = engine.CreateObject("Wall");
    wall.transform().SetPosition({5, 1.4f, 0});
    wall.AddComponent<BoxCollider>();
    this->wall = Ref<GameObject>(wall);
    GazeAtNothing();
    ASSERT_TRUE(WaitFinished(2));  // the start state
    bridge().ClearRequests();
  }

  // Head poses 2 m in front of an object, looking straight at it (from the next frame).
  void GazeAt(const Ref<GameObject>& o) {
    driver().SetHeadPose(o->transform().position() - Vec3(0, 0, 2), math::Identity());
  }
  void GazeAtNothing() { driver().SetHeadPose({0, 1.4f, -2}, math::Euler(0, 180, 0)); }
  // Looks at `o` for a little over 0.6 s: the dwell on an area is complete.
  void Dwell(const Ref<GameObject>& o, double dt = 1.0 / 60) {
    GazeAt(o);
    Step(static_cast<int>(0.6 / dt) + 2, dt);
  }
  void Pinch(ControllerHand hand, bool pinching, Vec3 thumb = Vec3(0, 1, 0.3f)) {
    xr::HandState state;
    state.isTracked = true;
    state.currentGesture = pinching ? xr::HandGesture::Pinch : xr::HandGesture::None;
    state.isPinching = pinching;
    state.jointPoses[static_cast<std::size_t>(xr::HandJointID::ThumbMetacarpal)].position = thumb;
    driver().SetHandState(hand, state);
  }
  // Steps a few frames and tells whether any request reached the bridge meanwhile.
  bool AnyRequestWithin(int frames) {
    return StepUntil([&] { return bridge().RequestCount() > 0; }, frames);
  }
  // Releases the pinch and returns the bodies the bridge then received, in call order
  // per light (light 2, then light 4).
  std::vector<std::string> Release(ControllerHand hand) {
    Pinch(hand, false);
    Step();
    StepUntil([&] { return bridge().RequestCount() >= 2; }, 120);
    EXPECT_FALSE(StepUntil([&] { return bridge().RequestCount() > 2; }, 20)) << "more than one request per light";
    std::vector<std::string> bodies(2);
    for (auto& r : bridge().Requests()) bodies[r.path.ends_with("/lights/2/state") ? 0 : 1] = r.body;
    bridge().ClearRequests();
    return bodies;
  }

  home::Sliderchangecolor& Highlight(const Ref<Slider>& s) { return *s->GetComponent<home::Sliderchangecolor>(); }
  Vec3 HandleScale(const Ref<Slider>& s) { return Highlight(s).handle->transform().localScale(); }

  Ref<GameObject> wall;
};

class DwellAtRate : public LightSlider, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(DwellAtRate, FourTenthsOfASecondShowTheSliderAndSixTenthsHighlightIt) {
  const int rate = GetParam().hz;
  const double dt = GetParam().dt;
  GazeAt(home.Lightsensingarea);
  Step(1, dt);  // the gaze arrives: the dwell starts from 0
  log().Clear();
  const int dwell = rate * 2 / 5;  // 0.4 s, 0.39 s at 72 Hz
  Step(dwell, dt);
  EXPECT_NEAR(controller().gazetime, dwell * dt, 1e-5);
  EXPECT_TRUE(home.lightsilider2->gameObject().activeSelf());
  EXPECT_FALSE(home.lightsilider1->gameObject().activeSelf());
  EXPECT_FALSE(controller().isgaze);
  EXPECT_TRUE(log().Texts().empty());
  Step(rate / 5 + 1, dt);
  EXPECT_TRUE(controller().isgaze);
  const std::vector<std::string> frame{"LightsensingareaLightsensingarea", "Lightsensingarea", "222222"};
  const std::vector<std::string> lines = log().Texts();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), frame);

  // Looking at nothing hides the sliders and leaves the highlight to finish.
  GazeAtNothing();
  Step(rate + 1, dt);
  EXPECT_FALSE(home.lightsilider2->gameObject().activeSelf());
  EXPECT_EQ(home.lightsilider2->transform().localScale(), Vec3(1.2f * kRestScale));
  EXPECT_EQ(Highlight(home.lightsilider2).background->color, Color(1, 1, 1, 1));
  EXPECT_EQ(Highlight(home.lightsilider2).handle->color, Color(1, 1, 1, 1));
  EXPECT_EQ(home.lightsilider1->transform().localScale(), Vec3(kRestScale));
  EXPECT_EQ(controller().gazetime, 0);
  EXPECT_TRUE(controller().isgaze);
}

INSTANTIATE_TEST_SUITE_P(Rates, DwellAtRate, ::testing::ValuesIn(kFrameRates), RowName());

class HighlightAtRate : public LightSlider, public ::testing::WithParamInterface<FrameRate> {};

// The highlight grows the slider to 1.2 times its rest scale over 1 s and turns its
// images opaque over 0.9 s; taking it back runs the same ways to the rest scale and
// alpha 0.5. Both out-expo, each from where the slider stands.
TEST_P(HighlightAtRate, GrowsOverOneSecondTurnsOpaqueOverPointNineAndGoesBackTheSameWays) {
  const double dt = GetParam().dt;
  const Ref<Slider>& slider = home.lightsilider2;
  auto alpha = [&] { return Highlight(slider).background->color.a; };
  GazeAt(home.Lightsensingarea2);
  Step(1, dt);
  ASSERT_TRUE(StepUntil([&] { return controller().isgaze; }, 100, dt));
  // The dwell's first frame over 0.5 s: its highlight has run one frame from the rest look.
  EXPECT_NEAR(slider->transform().localScale().x, kRestScale * (1 + 0.2f * OutExpo(dt)), 5e-8);
  EXPECT_NEAR(alpha(), 0.5f + 0.5f * OutExpo(dt / 0.9), 1e-6);
  EXPECT_EQ(Highlight(slider).handle->color, Highlight(slider).background->color);

  // The dwell goes on (the highlight restarted every frame) until the slider stands highlighted.
  Step(static_cast<int>(std::ceil(3 / dt)), dt);
  ASSERT_NEAR(slider->transform().localScale().x, 1.2f * kRestScale, 5e-8);
  ASSERT_NEAR(alpha(), 1, 1e-6);
  GazeAt(wall);
  for (int k = 1; k * dt < 1.2; ++k) {
    Step(1, dt);
    const double t = k * dt;
    const float scale = slider->transform().localScale().x;
    if (t >= 1)
      EXPECT_EQ(scale, kRestScale) << "frame " << k;
    else
      EXPECT_NEAR(scale, 1.2f * kRestScale - 0.2f * kRestScale * OutExpo(t), 5e-8) << "frame " << k;
    if (t >= 0.9)
      EXPECT_EQ(alpha(), 0.5f) << "frame " << k;
    else
      EXPECT_NEAR(alpha(), 1 - 0.5f * OutExpo(t / 0.9), 1e-6) << "frame " << k;
    EXPECT_EQ(Highlight(slider).handle->color, Highlight(slider).background->color) << "frame " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, HighlightAtRate, ::testing::ValuesIn(kFrameRates), RowName());

struct MoveCase {
  const char* name;
  float start;              // the slider's value before the pinch
  std::vector<Vec3> thumb;  // the thumb's metacarpal joint, one position per frame of the pinch
  float value;              // the slider's value at the end
  int hue;                  // floor(value x 65535)
  const char* distance;     // the last frame's signed thumb move as TEXT8 shows it
};

class PinchMove : public LightSlider, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PinchMove, MovesTheSliderAgainstTheHandAndTheReleaseSendsItsHueToEveryLightOnce) {
  const MoveCase& c = GetParam();
  Dwell(home.Lightsensingarea2);
  home.lightsilider2->SetValue(c.start);
  for (Vec3 p : c.thumb) {
    Pinch(ControllerHand::Right, true, p);
    Step();
  }
  EXPECT_FLOAT_EQ(home.lightsilider2->value(), c.value);
  EXPECT_EQ(controller().startlightstrenth, c.hue);
  EXPECT_EQ(home.TEXT9->text, fmt::Float(c.value));
  EXPECT_EQ(controller().TEXT8->text, c.distance);
  EXPECT_EQ(controller().cHANGELIGHTCOLOR, home::HueController::CHANGELIGHTCOLOR::ischangelightcolor);
  EXPECT_FALSE(AnyRequestWithin(20)) << "a request went out while the pinch lasted";
  EXPECT_EQ(HandleScale(home.lightsilider2), Vec3(1.3f));  // highlighted by the pinch's first frame

  EXPECT_EQ(Release(ControllerHand::Right), (std::vector<std::string>(2, Body(c.hue))));
  EXPECT_EQ(controller().cHANGELIGHTCOLOR, home::HueController::CHANGELIGHTCOLOR::notchangelightcolor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinchMove,
    ::testing::Values(
        MoveCase{"HeldStill", 0.5f, {{0, 1, 0.3f}, {0, 1, 0.3f}, {0, 1, 0.3f}}, 0.5f, 32767, "0"},
        MoveCase{"AnEighthDownRaisesIt", 0.5f, {{0, 1, 0.3f}, {0, 0.875f, 0.3f}}, 0.625f, 40959, "-0.125"},
        MoveCase{"AQuarterUpLowersIt", 0.5f, {{0, 1, 0.3f}, {0, 1.25f, 0.3f}}, 0.25f, 16383, "0.25"},
        MoveCase{"TwoStepsDown", 0.5f, {{0, 1, 0.3f}, {0, 0.875f, 0.3f}, {0, 0.75f, 0.3f}}, 0.75f, 49151, "-0.125"},
        MoveCase{"SidewaysCountsAsDown", 0.25f, {{0, 1, 0}, {0.375f, 1, 0.5f}}, 0.875f, 57343, "-0.625"},
        MoveCase{"StopsAtTheTop", 0.9f, {{0, 1, 0.3f}, {0, 0.7f, 0.3f}}, 1, 65535, "-0.3"},
        MoveCase{"StopsAtTheBottom", 0.125f, {{0, 1, 0.3f}, {0, 1.25f, 0.3f}}, 0, 0, "0.25"}),
    RowName());

TEST_F(LightSlider, ALeftPinchMovesTheSliderButSendsNothingUntilTheNextSend) {
  Dwell(home.Lightsensingarea2);
  home.lightsilider2->SetValue(0.5f);
  Pinch(ControllerHand::Left, true, {0, 1, 0.3f});
  Step();
  Pinch(ControllerHand::Left, true, {0, 0.875f, 0.3f});
  Step();
  EXPECT_FLOAT_EQ(home.lightsilider2->value(), 0.625f);
  EXPECT_EQ(controller().startlightstrenth, 40959);
  EXPECT_EQ(home.TEXT9->text, "");
  EXPECT_EQ(controller().TEXT8->text, "");
  Pinch(ControllerHand::Left, false);
  EXPECT_FALSE(AnyRequestWithin(30));
  home.setcolor->Click();
  ASSERT_TRUE(StepUntil([&] { return bridge().RequestCount() == 2; }));
  EXPECT_EQ(bridge().Requests()[0].body, Body(40959));
}

TEST_F(LightSlider, WhenBothHandsPinchTheRightOneMovesTheSlider) {
  Dwell(home.Lightsensingarea);
  home.lightsilider2->SetValue(0.5f);
  Pinch(ControllerHand::Right, true, {0, 1, 0.3f});
  Pinch(ControllerHand::Left, true, {0, 2, 0.3f});
  Step();
  Pinch(ControllerHand::Right, true, {0, 0.875f, 0.3f});
  Pinch(ControllerHand::Left, true, {0, 2.5f, 0.3f});
  Step();
  EXPECT_FLOAT_EQ(home.lightsilider2->value(), 0.625f);
  Step(12);
  EXPECT_EQ(HandleScale(home.lightsilider1), Vec3(1.3f));  // the gazed area's slider
  Pinch(ControllerHand::Left, false);
  EXPECT_EQ(Release(ControllerHand::Right), (std::vector<std::string>(2, Body(40959))));
}

TEST_F(LightSlider, LookingAtAnotherObjectHidesBothSlidersAndTakesTheHighlightBack) {
  Dwell(home.Lightsensingarea);
  GazeAt(wall);
  Step();
  EXPECT_FALSE(home.lightsilider1->gameObject().activeSelf());
  EXPECT_FALSE(home.lightsilider2->gameObject().activeSelf());
  EXPECT_EQ(controller().gazetime, 0);
  EXPECT_EQ(controller().currentgazeobject, wall);
  Step(60);
  for (const Ref<Slider>& s : {home.lightsilider1, home.lightsilider2}) {
    EXPECT_EQ(s->transform().localScale(), Vec3(kRestScale)) << s->name();
    EXPECT_EQ(Highlight(s).background->color, Color(1, 1, 1, 0.5f)) << s->name();
    EXPECT_EQ(Highlight(s).handle->color, Color(1, 1, 1, 0.5f)) << s->name();
  }
  // A dwell on something that is no light-sensing area ends the slider's turn.
  EXPECT_TRUE(log().Contains("WallLightsensingarea"));
  EXPECT_FALSE(controller().isgaze);
}

TEST_F(LightSlider, TheRightHandsGesturesSetTheHueOnceEachAndSendNothing) {
  xr::HandState right;
  right.isTracked = true;
  right.currentGesture = xr::HandGesture::OpenHand;
  driver().SetHandState(ControllerHand::Right, right);
  Step();
  EXPECT_EQ(controller().hue, 8000);
  controller().hue = 1;
  Step(5);
  EXPECT_EQ(controller().hue, 1);  // once per gesture, not per frame
  right.currentGesture = xr::HandGesture::Grab;
  driver().SetHandState(ControllerHand::Right, right);
  Step();
  EXPECT_EQ(controller().hue, 22000);
  right.currentGesture = xr::HandGesture::OpenHand;
  driver().SetHandState(ControllerHand::Right, right);
  Step();
  EXPECT_EQ(controller().hue, 8000);
  // Any other gesture in between ends the one before, so the same gesture counts again.
  for (xr::HandGesture g : {xr::HandGesture::OpenHand, xr::HandGesture::Grab}) {
    for (xr::HandGesture now : {g, xr::HandGesture::None, g}) {
      controller().hue = 1;
      right.currentGesture = now;
      driver().SetHandState(ControllerHand::Right, right);
      Step();
    }
    EXPECT_EQ(controller().hue, g == xr::HandGesture::OpenHand ? 8000 : 22000);
  }
  EXPECT_FALSE(AnyRequestWithin(20));
}

// Kept as designed: the finished dwell outlives the gaze until the gaze dwells on
// something else, so later pinches still move the slider and send, even with the
// wearer looking at nothing or, briefly, at another object.
TEST_F(LightSlider, AFinishedDwellOutlivesTheGazeAndLaterPinchesStillSend) {
  Dwell(home.Lightsensingarea2);
  home.lightsilider2->SetValue(0.5f);
  GazeAtNothing();
  Step(60);
  ASSERT_TRUE(controller().isgaze);
  Pinch(ControllerHand::Right, true, {0, 1, 0.3f});
  Step();
  Pinch(ControllerHand::Right, true, {0, 0.875f, 0.3f});
  Step();
  EXPECT_FLOAT_EQ(home.lightsilider2->value(), 0.625f);
  EXPECT_EQ(Release(ControllerHand::Right), (std::vector<std::string>(2, Body(40959))));

  GazeAt(wall);
  Step(15);  // a quarter of a second: no dwell yet
  ASSERT_TRUE(controller().isgaze);
  Pinch(ControllerHand::Right, true, {0, 1, 0.3f});
  Step();
  Pinch(ControllerHand::Right, true, {0, 0.875f, 0.3f});
  Step();
  EXPECT_FLOAT_EQ(home.lightsilider2->value(), 0.625f);  // not on an area: the slider stays
  EXPECT_EQ(Release(ControllerHand::Right), (std::vector<std::string>(2, Body(40959))));

  Step(40);
  ASSERT_FALSE(controller().isgaze);
  Pinch(ControllerHand::Right, true);
  Step(3);
  Pinch(ControllerHand::Right, false);
  EXPECT_FALSE(AnyRequestWithin(30));
}

class StandAloneGaze : public LightSlider {
 protected:
  void SetUp() override {
    LightSlider::SetUp();
    GameObject& o = engine.CreateObject("GazeSwitch");
    auto& g = o.AddComponent<home::Gazecontroller>();
    g.gazeobject = controller().gazeobject;
    g.Lightsensingarea = home.Lightsensingarea;
    g.Lightsensingarea2 = home.Lightsensingarea2;
    for (Ref<Slider>* s : {&slider1, &slider2}) {
      GameObject& so = engine.CreateObject(s == &slider1 ? "Slider1" : "Slider2");
      so.SetActive(false);
      *s = Ref<Slider>(so.AddComponent<Slider>());
      (*s)->SetValue(0.7f);
    }
    g.lightsilider1 = slider1;
    g.lightsilider2 = slider2;
    gaze = Ref<home::Gazecontroller>(g);
  }
  Ref<Slider> slider1, slider2;
  Ref<home::Gazecontroller> gaze;
};

TEST_F(StandAloneGaze, ARightPinchDuringTheDwellOnTheSecondAreaSetsItsSliderAndHidesBothForGood) {
  Pinch(ControllerHand::Right, true);
  GazeAt(home.Lightsensingarea2);
  Step(30);  // 29 frames of dwell: not yet over 0.5 s
  EXPECT_FALSE(gaze->ispinch);
  EXPECT_FLOAT_EQ(slider2->value(), 0.7f);
  ASSERT_TRUE(StepUntil([&] { return gaze->ispinch; }, 3));
  EXPECT_FLOAT_EQ(slider2->value(), 0.2f);
  EXPECT_TRUE(slider2->gameObject().activeSelf());
  Step();
  EXPECT_FALSE(slider2->gameObject().activeSelf());
  Pinch(ControllerHand::Right, false);
  GazeAt(wall);
  slider2->SetValue(0.9f);
  Step(60);
  EXPECT_FALSE(slider1->gameObject().activeSelf());
  EXPECT_FALSE(slider2->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(slider2->value(), 0.2f);
}

TEST_F(StandAloneGaze, OnTheFirstAreaTheSliderIsShownUntilAPinchSetsItAndHidesIt) {
  GazeAt(home.Lightsensingarea);
  Step(40);
  EXPECT_TRUE(slider1->gameObject().activeSelf());
  EXPECT_FALSE(gaze->ispinch);
  Pinch(ControllerHand::Right, true);
  Step();
  EXPECT_TRUE(gaze->ispinch);
  EXPECT_FLOAT_EQ(slider1->value(), 0.7f);
  Step();
  EXPECT_FALSE(slider1->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(slider1->value(), 0.2f);
  EXPECT_FLOAT_EQ(slider2->value(), 0.7f);
}

}  // namespace
}  // namespace arhome
