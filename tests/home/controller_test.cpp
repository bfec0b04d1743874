/*
 * Drives the controller through the loaded home scene: the start-up send, the slider, the panel's
 * buttons and text fields, the work state log and the process-wide hue hook. The tests write the
 * bridge configuration before LoadHome, then step frames or click, and read back the controller's
 * fields, the log or the requests the emulated bridge recorded. Those that are not about sending
 * use an empty light list, so they have no requests to wait for.
 */
#include <gtest/gtest.h>

#include "home/color_getter.h"
#include "tests/home/home_fixture.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

class Controller : public HomeFixture {};

TEST_F(Controller, StartUpSendsTheStartStateToEveryLightInOrderAndSetsTheSlider) {
  WriteBridgeConfig();
  LoadHome();
  Step();
  EXPECT_TRUE(log().Contains("LIFE_OF_PI-clip21111111"));
  EXPECT_EQ(SentIds(), (std::vector<int>{2, 4}));
  EXPECT_FLOAT_EQ(home.lightsilider2->value(), 35000.0f / 65535.0f);
  EXPECT_EQ(controller().hueApiBaseUrl, BridgeBaseUrl());
  ASSERT_TRUE(WaitFinished(2));
  // The start state carries its own hue, 33000; the configured 35000 only reaches the slider and
  // huevalue3 here. Both bodies are equal, so their order of arrival does not matter.
  EXPECT_EQ(Bodies(), (std::vector<std::string>(2, R"({"on":true, "bri":178, "hue":33000, "sat":100})")));
  auto lights = bridge().Lights();
  EXPECT_EQ(lights.at(2), (sim::BridgeEmulator::LightState{true, 178, 33000, 100}));
  EXPECT_EQ(lights.at(4), (sim::BridgeEmulator::LightState{true, 178, 33000, 100}));
  EXPECT_EQ(home.huevalue->text, "33000");
  EXPECT_EQ(home.huevalue3->text, "35000");
  EXPECT_EQ(controller().currentworkoffdeskshowbig, home.workofffirst);
}

struct SliderCase {
  const char* name;
  int hue;
  float value;
};

class SliderStart : public Controller, public ::testing::WithParamInterface<SliderCase> {};

// The slider holds hue / 65535, so 65535 gives 1.0 and 0 gives 0.0; the hue itself must stay
// unchanged in the controller.
TEST_P(SliderStart, StartsAtTheConfiguredHueAsAFraction) {
  WriteBridgeConfig("[]", GetParam().hue);
  LoadHome();
  Step();
  EXPECT_FLOAT_EQ(home.lightsilider2->value(), GetParam().value);
  EXPECT_EQ(controller().startlightstrenth, GetParam().hue);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderStart,
                         ::testing::Values(SliderCase{"HighestHue", 65535, 1.0f}, SliderCase{"HueZero", 0, 0.0f},
                                           SliderCase{"Hue35000", 35000, 35000.0f / 65535.0f}),
                         RowName());

TEST_F(Controller, SetColourSendsTheStartHueWithTheCurrentSaturation) {
  WriteBridgeConfig("[2,4]", 35000, 150);
  LoadHome();
  ASSERT_TRUE(WaitFinished(2));
  // This empties only the bridge's record of bodies. SentIds and the finished count go on, which
  // is why the next wait is for 4 and the ids still begin with the start-up pair.
  bridge().ClearRequests();
  home.setcolor->Click();
  ASSERT_TRUE(WaitFinished(4));
  EXPECT_EQ(SentIds(), (std::vector<int>{2, 4, 2, 4}));
  EXPECT_EQ(Bodies(), (std::vector<std::string>(2, R"({"on":true, "bri":150, "hue":35000, "sat":100})")));
  // A poster click writes saturation 254; the controller's own sends use it from then on.
  controller().saturation = 254;
  bridge().ClearRequests();
  home.setcolor->Click();
  ASSERT_TRUE(WaitFinished(6));
  EXPECT_EQ(Bodies(), (std::vector<std::string>(2, R"({"on":true, "bri":150, "hue":35000, "sat":254})")));
}

TEST_F(Controller, PanelButtonsFieldsAndModes) {
  WriteBridgeConfig("[]");
  LoadHome();
  Step();
  home.closeedege->Click();
  EXPECT_FALSE(home.romeedge->activeSelf());
  home.closeedege->Click();
  EXPECT_TRUE(home.romeedge->activeSelf());

  home.TEXT9->SetText("0.5");
  home.tohandmodebtn->Click();
  EXPECT_EQ(home.TEXT9->text, "Hands");
  EXPECT_EQ(runtime().inputSource(), xr::InputSourceEnum::Hands);
  EXPECT_FALSE(home.custompanel->activeSelf());
  // A fresh text shows that switching back to controllers leaves TEXT9 alone, whereas the switch
  // to hands overwrote it.
  home.TEXT9->SetText("0.7");
  home.tocontrollermodebtn->Click();
  EXPECT_EQ(runtime().inputSource(), xr::InputSourceEnum::Controller);
  EXPECT_TRUE(home.custompanel->activeSelf());
  EXPECT_EQ(home.TEXT9->text, "0.7");

  home.brigeipinput->SetText("192.168.0.9");
  home.developerKeyinput->SetText("k");
  home.lightidinput->SetText("5");
  // No frame is stepped in between, so SetText must hand the new text to the controller within the
  // call.
  EXPECT_EQ(controller().bridgeIP, "192.168.0.9");
  EXPECT_EQ(controller().developerKey, "k");
  EXPECT_EQ(controller().lightID, "5");

  log().Clear();
  home.reset->Click();
  home.workoffchoseplay1->Click();
  home.workoffchoseplay3->Click();
  EXPECT_EQ(log().Texts(), (std::vector<std::string>{"resetroom", "workstate1", "workstate3"}));
  EXPECT_EQ(controller().workoffplaystate, 5);
}

TEST_F(Controller, WithTheWorkModeToggleOffEachFrameLogsTheWorkState) {
  WriteBridgeConfig("[]");
  LoadHome();
  home.workmodechange->SetIsOn(false);
  Step();
  // The first frame's start-up lines are dropped here, so the two frames that follow must give
  // exactly two work state lines.
  log().Clear();
  Step(2);
  EXPECT_EQ(log().Count("workoffplaystate0"), 2u);
  home.workoffchoseplay2->Click();
  Step();
  EXPECT_EQ(log().Texts().back(), "workoffplaystate4");
}

TEST_F(Controller, TheProcessWideHueHookSetsTheHueUntilTheControllerIsGone) {
  WriteBridgeConfig("[]");
  LoadHome();
  Step();
  EXPECT_EQ(home::ColorGetter::ongetnuwhue.Invoke(12345), std::optional<bool>(true));
  EXPECT_EQ(controller().hue, 12345);
  engine.Destroy(controller().gameObject());
  // The hook outlives the scene, so a subscriber left behind would point at a destroyed controller
  // and carry over into later tests.
  EXPECT_FALSE(home::ColorGetter::ongetnuwhue.HasSubscribers());
}

}  // namespace
}  // namespace arhome
