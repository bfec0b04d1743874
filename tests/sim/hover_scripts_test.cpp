// The buttons, cards and views scripts of sim/scripts, played as the README says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim/script_timeline.h"

namespace arhome {
namespace {

// The log lines (info, warning, error), without their stamps, in order.
std::vector<std::string> LogLines(const std::string& timeline) {
  std::vector<std::string> out;
  for (const std::string& line : Lines(timeline, "s] info     "))
    out.push_back(line.substr(line.find("info     ") + 9));
  return out;
}

TEST(HoverScripts, ButtonsLeanGrowAndPulse) {
  const std::string t = Play("buttons.json");
  EXPECT_TRUE(Has(t, "in scene \"HoverButtons\""));
  ExpectAll(t, {
                   // The laser from the controller at (0.2, 1.25, 0.25) meets the simple button's face
                   // 4.24 cm right of and 2.89 cm above its centre; the background settles where its
                   // lean of 110 per metre meets what is left: 110 * 4.24 / 1.11 mm and 110 * 2.89 / 1.11.
                   "watch    haptic pulses: 1, the last 0.1 s at 200, amplitude 0.8\n",
                   "watch    simple button: BG at (4.21, 2.86), scale 110.00; Main 92.25\n",
                   "watch    simple button: BG at (0.00, 0.00), scale 100.00; Main 90.00\n",
                   "watch    gun sparks: shown\n",
                   "watch    pet button: BG at (-5.10, -3.57), scale 100.00; Main 92.25\n",
                   "[  408   6.800s] watch    pet dragon: \"Anim_Dra_Jump\" played 1 times\n",
                   "watch    profile button: Main 92.25, sparks shown, light shown\n",
                   "watch    card button: BG at (0.00, 0.00), scale 110.00; Main 92.25\n",
                   "watch    card texts: title at (0.00, 40.00) alpha 1.00, subtitle at (0.00, 25.00) alpha 1.00\n",
                   "watch    sonic button: BG at (3.19, 2.05), scale 685.00; Main 576.56\n",
                   "watch    sonic silhouette: RGBA(0.000, 0.600, 1.000, 1.000)\n",
                   "watch    web button: BG at (3.85, -3.06), scale 110.00; Main 90.00\n",
                   "watch    haptic pulses: 8, the last 0.1 s at 200, amplitude 0.8\n",
                   "watch    IconGrowAndMove: at (-0.20, 1.20, 1.40), scale 0.119\n",
                   "watch    IconGrow: at (0.00, 1.20, 1.50), scale 0.158\n",
                   "watch    IconMove: at (0.20, 1.20, 1.40), scale 0.080\n",
                   "watch    hover label: scale 2.000\n",
               });
  // The panel eases toward its point while hovered and is back 5 s after the laser left.
  EXPECT_TRUE(Has(t, "watch    follow panel: at (0.57, 1.45, 1.11)"));
  const std::string panelLast = Lines(t, "watch    follow panel: ").back();
  EXPECT_NE(panelLast.find("at (0.90, 1.35, 1.40)"), std::string::npos) << panelLast;
  EXPECT_EQ(LogLines(t), (std::vector<std::string>{"3allstartscales1", "3allstartscales2", "3allstartscales",
                                                   "3iiiiiiii", "3iiiiiiii", "3iiiiiiii"}));
  // The label never shrinks once grown.
  EXPECT_EQ(Lines(t, "watch    hover label: ").back(), "[ 1440  24.000s] watch    hover label: scale 2.000");
  EXPECT_TRUE(Has(t, "error lines: 0"));
}

TEST(HoverScripts, CardsLeanPressMorphScaleByAngleAndReloadHandUIUX_gym2) {
  const std::string t = Play("cards.json");
  EXPECT_TRUE(Has(t, "in scene \"HandUIUX_gym2\""));
  ExpectAll(
      t,
      {
          // Hovered: 250 x 350 grows by 1.3 and comes 0.3 forward; tilted toward a touch above and right.
          "watch    template card: at (-599.28, 101.06, -0.30), scale (325.00, 455.00), tilt (5.29, -3.58)",
          // Pressed: 0.15 back, 1.3 * 0.95 of the start, the tilt kept; the mask at 1.05 * 1.4 * 0.95.
          std::string(
              "[  255   4.250s] watch    template card: at (-600.00, 100.00, 0.15), scale (308.75, 432.25), tilt ") +
              "(5.29, -3.58); mask at (0.00, 0.00, 0.17), scale (1.40, 1.40), tilt (5.70, -3.85); pressed\n",
          // Released off the card: settling to rest and still pressed; back under the laser, the
          // pressed pose.
          std::string(
              "[  405   6.750s] watch    template card: at (-600.00, 100.00, 0.00), scale (250.00, 350.01), tilt ") +
              "(0.00, 0.00); mask at (0.00, 0.00, 0.02), scale (1.05, 1.05), tilt (0.00, 0.00); pressed\n",
          std::string(
              "[  450   7.500s] watch    template card: at (-600.00, 100.00, 0.15), scale (308.75, 432.25), tilt ") +
              "(0.00, 0.00); mask at (0.00, 0.00, 0.17), scale (1.40, 1.40), tilt (0.00, 0.00); pressed\n",
          "watch    content card shows: player shown, grid hidden, highlight RGBA(1.000, 0.600, 0.000, 1.000)\n",
          std::string("watch    morph: content 1280 x 720, title at (0, -300) 1200 x 200, profile at (-550, -300), ") +
              "background RGBA(0.100, 0.300, 0.600, 1.000), smart bg alpha 1.00, plain bg alpha 0.00\n",
          "watch    morph previews: (1.10, 1.90, 1.90) scale 1.00; (1.10, 1.90, 1.90) scale 1.00\n",
          "watch    morph content: player shown alpha 1.00, grid hidden\n",
          // Back at rest after leaving; the plain background stays hidden.
          std::string("watch    morph: content 400 x 700, title at (-25, -250) 500 x 200, profile at (-200, -300), ") +
              "background RGBA(0.900, 0.900, 0.900, 1.000), smart bg alpha 0.00, plain bg alpha 0.00\n",
          "watch    angle card 6: angle 6.00, scale 0.200\n",
          "watch    angle card 12: angle 12.00, scale 0.100\n",
          "watch    angle card 24: angle 24.00, scale 0.050\n",
          // Looking 6 degrees down: the first card on the line of sight stops at twelvefold.
          "watch    angle card 6: angle 0.00, scale 1.200\n",
          "watch    angle card 12: angle 6.00, scale 0.200\n",
      });
  // The press sequences: on the template card, off it and back, on it; on the content card and
  // off it; on the morphing card; then the reload card's click and its load a second later.
  EXPECT_EQ(LogLines(t),
            (std::vector<std::string>{"click on", "clicked", "click on", "click on", "clicked", "click on",
                                      "抬起来啊啊啊啊啊啊啊啊", "在里面！！！", "clicked", "click on",
                                      "抬起来啊啊啊啊啊啊啊啊", "在外面！！！", "click on", "在里面！！！", "clicked",
                                      "click on", "clicked", "Before reloading scene", "After reloading scene"}));
  EXPECT_TRUE(Has(t, "[ 1416  23.600s] info     clicked\n"));
  EXPECT_TRUE(Has(t, std::string("[ 1476  24.600s] info     Before reloading scene\n") +
                         "[ 1476  24.600s] info     After reloading scene\n"
                         "[ 1476  24.600s] watch    HandUIUX_gym2: built 2 times\n"));
  EXPECT_EQ(Lines(t, "watch    HandUIUX_gym2: ").size(), 2u);
  EXPECT_TRUE(Has(t, "error lines: 0"));
}

TEST(HoverScripts, ViewsSwitchAndTheOpenedCopyIsHeldByTheLaser) {
  const std::string t = Play("views.json");
  EXPECT_TRUE(Has(t, "in scene \"Views\""));
  ExpectAll(t,
            {
                "watch    haptic pulses: 1, the last 0.1 s at 200, amplitude 0.8\n",
                "watch    PhotosTab: button scale 1.100\n",
                "[   96   1.600s] watch    PhotosView: shown, alpha 0.11\n",
                "[   96   1.600s] watch    VideosView: hidden, alpha 1.00\n",
                "watch    PhotosView: shown, alpha 1.00\n",
                "[  186   3.100s] watch    PhotosView: hidden, alpha 1.00\n",
                "watch    PhotosTab: button scale 1.000\n",
                "[  276   4.600s] watch    video card: section shown, list hidden\n",
                // 1.2 m ahead of the start point at (0.1, 1.4, 0) and 0.1 higher, a fifth of 0.25.
                "[  366   6.100s] watch    globe page: hidden\n",
                "[  366   6.100s] watch    globe copy: at (0.10, 1.50, 1.20), scale 0.050, held by the laser\n",
                "[  366   6.100s] watch    reticle: hidden while the laser holds\n",
                "watch    globe copy: at (-0.47, 1.61, 0.87), scale 0.050, held by the laser\n",
                "[  516   8.600s] watch    globe copy: at (-0.47, 1.61, 0.87), scale 0.050, free\n",
                std::string(
                    "[  606  10.100s] watch    gallery: page removed, 2 copies; GalleryPhoto(Clone) at (0.75, 1.75, ") +
                    "1.70), scale (0.060, 0.040); GalleryCaption(Clone) at (0.75, 1.62, 1.70), scale (0.060, 0.010)\n",
            });
  EXPECT_TRUE(Has(t, "error lines: 0"));
}

}  // namespace
}  // namespace arhome
