// The panel and search-bar scripts of sim/scripts, played as the README says.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/sim/script_timeline.h"

namespace arhome {
namespace {

// The frame a timeline line is stamped with.
int FrameOf(const std::string& line) { return std::stoi(line.substr(1)); }

TEST(PanelScripts, PanelsShowTheTilesOnHoverAndTheTableIconsSendingTheLightsInHomeMode) {
  const std::string t = Play("panels.json");
  EXPECT_TRUE(Has(t, "in scene \"Panels\""));
  ExpectAll(
      t, {
             "watch    contact tile: scale 0.068, card turned -30.00, sounds: hover 1, click 0\n",
             "[  120   2.000s] watch    contact panel: shown [++], alpha 0.11\n",
             "watch    contact tile: scale 0.060, card turned 0.00, sounds: hover 1, click 1\n",
             "watch    home model tile: scale 0.120, model (2400.000, -2400.000, -2400.000)\n",
             "watch    home model tile: scale 0.100, model (0.000, 0.000, 0.000)\n",
             "watch    light tile: glow shown, card alpha 1.00, hover sounds 1\n",
             "watch    light tile: glow hidden, card alpha 0.00, hover sounds 1\n",
             "[  420   7.000s] watch    marker: scene 1 shown, title \"Bedroom\"\n",
             "[  450   7.500s] watch    marker: scene 2 shown, title \"Kitchen\"\n",
             "[  480   8.000s] watch    marker: scene 0 shown, title \"Living room\"\n",
             "screen (2400.000, -2400.000, -2400.000), frame RGBA(0.600, 0.600, 0.600, 1.000), video playing\n",
             "screen (0.000, 0.000, 0.000), frame RGBA(1.000, 1.000, 1.000, 1.000), video paused\n",
             "[  660  11.000s] watch    work pop-up: hidden, scale 0.000\n",
             // Shown again within the hide's 0.3 s, and hidden by it at its full size.
             "[  750  12.500s] watch    work pop-up: hidden, scale 1.000\n",
             "watch    light fields: content 3, hue 37000, saturation 254, brightness 254, launcher item \"Weather\", "
             "social item none\n",
             "watch    light fields: content 4, hue 48000, saturation 254, brightness 254, launcher item \"Weather\", "
             "social item \"Photos\"\n",
         });
  // The wiggle swings out and back to upright.
  const auto wiggle = Lines(t, "watch    wiggle tile: ");
  ASSERT_FALSE(wiggle.empty());
  EXPECT_TRUE(Has(t, "wiggle tile: scale 0.110, tilt 0.62\n"));
  EXPECT_NE(wiggle.back().find("tilt 0.00"), std::string::npos) << wiggle.back();
  // One request per light for each icon with a row; the launcher icon pressed while the
  // social content is current opens its panel and sends nothing.
  for (const char* hue : {"37000", "48000"})
    for (const char* light : {"2", "4"})
      EXPECT_EQ(Count(t, std::string("PUT /api/***/lights/") + light + R"(/state {"on":true, "bri":254, "hue":)" + hue +
                             R"(, "sat":254})"),
                1u)
          << hue << " to light " << light;
  EXPECT_TRUE(Has(t, "watch    ContactICON icon: scale 1.200, height 0.35, panel shown\n"));
  EXPECT_TRUE(Has(t, "requests received by the bridge: 6, error lines: 0"));
}

TEST(PanelScripts, SearchDocksTheBarWithHeadFollowingOffAndFliesTheTenCardsInWholeSeconds) {
  const std::string t = Play("search.json");
  EXPECT_TRUE(Has(t, "in scene \"Search\""));
  ExpectAll(t, {
                   "watch    search bar: at (0.00, 1.30, 1.40), collider on, head following on\n",
                   "[  120   2.000s] watch    search bar: at (0.00, 1.37, 1.51), collider off, head following off\n",
                   "[  120   2.000s] watch    background: scale (2.000, 1.200, 1.000), collider on\n",
                   "[  165   2.750s] watch    search bar: at (0.00, 1.90, 2.40), collider off, head following off\n",
                   "watch    background: scale (2.100, 1.260, 1.050), collider on\n",
                   "watch    background: scale (1.600, 0.960, 0.800), collider on\n",
                   "[  432   7.200s] watch    search bar: at (0.01, 1.83, 2.29), collider on, head following on\n",
                   "watch    background: scale (2.000, 1.200, 1.000), collider off\n",
               });
  // The content's centre stays put while the bar is docked, though the wearer turns;
  // after the release it turns toward the head's 25 degrees.
  const auto centre = Lines(t, "watch    SearchRig: ");
  ASSERT_FALSE(centre.empty());
  for (const std::string& line : centre)
    if (FrameOf(line) < 432) {
      EXPECT_NE(line.find("turned (0.00, 0.00, 0.00)"), std::string::npos) << line;
    }
  EXPECT_NE(centre.back().find("turned (0.00, 24."), std::string::npos) << centre.back();
  // Each card reaches its slot and its full size a whole number of seconds after the
  // release in frame 432 (its 1st frame): in frame 491, 551, 611 or 671.
  const std::set<int> wholeSeconds{491, 551, 611, 671};
  for (int i = 0; i < 10; ++i) {
    const std::string card = "watch    Card" + std::to_string(i) + ": ";
    const auto lines = Lines(t, card);
    ASSERT_GE(lines.size(), 3u) << card;
    EXPECT_NE(lines.front().find("waiting, small"), std::string::npos) << lines.front();
    EXPECT_EQ(FrameOf(lines[1]), 432) << lines[1];
    EXPECT_NE(lines.back().find("at P" + std::to_string(i) + ", full size"), std::string::npos) << lines.back();
    for (std::size_t k = 2; k < lines.size(); ++k) EXPECT_TRUE(wholeSeconds.count(FrameOf(lines[k]))) << lines[k];
  }
  EXPECT_TRUE(Has(t, "requests received by the bridge: 0, error lines: 0"));
}

}  // namespace
}  // namespace arhome
