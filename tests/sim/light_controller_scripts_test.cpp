#include <gtest/gtest.h>

#include <string>

#include "tests/sim/script_timeline.h"

namespace arhome {
namespace {

// Frames and times are the engine's own: a line from a component is stamped the same on every run.
TEST(LightControllerScripts, PlacementShowsTheBlinkACancelledHoldAndTheContentPlacedAtTheHeading) {
  const std::string t = Play("placement.json");
  ExpectAll(t, {
                   "[  121   2.017s] watch    HandImage color: RGBA(1.000, 1.000, 1.000, 0.017)\n",
                   "[  241   4.017s] watch    HandImage color: RGBA(1.000, 1.000, 1.000, 0.017)\n",
                   "[  300   5.000s] watch    HandImage fill: 0.02\n",
                   "[  360   6.000s] info     jiancedaoshou2\n",
                   "[  360   6.000s] watch    HandImage color: RGBA(1.000, 1.000, 1.000, 1.000)\n",
                   "[  539   8.983s] watch    AllContent active: shown\n",
                   "[  539   8.983s] watch    AllContent pose: (2.00, 0.00, 2.10) turned (0.0, 30.0, 0.0)\n",
                   "[  539   8.983s] watch    TrackedHandImage active: hidden\n",
                   "[  539   8.983s] watch    DirectionHint active: hidden\n",
               });
  // The raised hand starts nothing; the second hold is the left hand's, and after it nothing moves the content.
  EXPECT_EQ(Count(t, "RGBA(0.349, 1.000, 0.192, 1.000)"), 2u) << t;
  EXPECT_EQ(Count(t, "watch    AllContent pose:"), 2u) << t;
  EXPECT_EQ(Count(t, "jiancedaoshou"), 1u) << t;
}

TEST(LightControllerScripts, SliderShowsTheDwellThePinchAndOneRequestPerLightOnRelease) {
  const std::string t = Play("slider.json");
  ExpectAll(t, {
                   "[  181   3.017s] watch    LightSlider2 active: shown\n",
                   "[  210   3.500s] info     222222\n",
                   "[  240   4.000s] watch    LightSlider2 scale: (0.0318, 0.0318, 0.0318)\n",
                   "[  315   5.250s] watch    LightSlider2 value: 0.784\n",
                   "[  432   7.200s] watch    LightSlider2 value: 0.659\n",
                   "[  720  12.000s] watch    GazeSlider2 value: 0.200\n",
                   "[  721  12.017s] watch    GazeSlider2 active: hidden\n",
               });
  // The right hand's gesture hues are set without a send and shown by the next request's
  // result: the open hand's with the start state, the grab's with the kept dwell's send.
  const auto open = t.find("watch    huevalue3 text: \"8000\"\n");
  const auto grab = t.find("watch    huevalue3 text: \"22000\"\n");
  EXPECT_NE(open, std::string::npos) << t;
  EXPECT_NE(grab, std::string::npos) << t;
  EXPECT_LT(open, t.find("script   right hand grab"));
  EXPECT_LT(t.find("hue\":43191"), grab);
  // floor(0.784... x 65535) after the right pinch, then the stray send of the kept dwell after the left one.
  const std::string released = R"(PUT /api/***/lights/2/state {"on":true, "bri":178, "hue":51383, "sat":100})";
  const std::string stray = R"(PUT /api/***/lights/4/state {"on":true, "bri":178, "hue":43191, "sat":100})";
  EXPECT_EQ(Count(t, released), 1u) << t;
  EXPECT_EQ(Count(t, stray), 1u) << t;
  EXPECT_LT(t.find("script   right hand none at (0.20, 1.00, 0.40)"), t.find(released));
  EXPECT_NE(t.find("requests received by the bridge: 6, error lines: 0"), std::string::npos) << t;
}

TEST(LightControllerScripts, ResumeShowsEachRestartTheFailingApplyAndTheWarningAfterFiveSeconds) {
  const std::string t = Play("resume.json");
  ExpectAll(t,
            {
                "[   59   0.983s] runtime  [TrackingImageExampleController] DisableImageTracking\n",
                "[   60   1.000s] runtime  [TrackingImageExampleController] EnableImageTracking\n",
                "[   60   1.000s] watch    picture tracking: off\n",
                "[   61   1.017s] watch    picture tracking: on\n",
                // Resumed at 2.5 s, the session runs from 3.7 s: the third wait ends at 4.0 s.
                "[  239   3.983s] runtime  [TrackingImageExampleController] DisableImageTracking\n",
                "[  330   5.500s] runtime! [TrackingImageExampleController] EnableImageTrackingAsync stopped at "
                "DisableImageTracking: the session refused the configuration\n",
                "[  419   6.983s] runtime  [TrackingImageExampleController] EnableImageTracking\n",
                "[  809  13.483s] runtime! [TrackingImageExampleController] Session is not running after 5 seconds\n",
                "[  840  14.000s] runtime  Create new TrackingImageVisualizer!\n",
            });
  EXPECT_EQ(Count(t, "EnableImageTrackingAsync\n"), 5u) << t;
  EXPECT_EQ(Count(t, "] DisableImageTracking\n"), 3u) << t;
  EXPECT_NE(t.find("requests received by the bridge: 4, error lines: 1"), std::string::npos) << t;
}

}  // namespace
}  // namespace arhome
