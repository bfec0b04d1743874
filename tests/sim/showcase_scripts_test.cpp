// The showcase scripts of sim/scripts (effects, gadgets, motion), played as the
// README says, and the script verbs they add.

#include <gtest/gtest.h>

#include <string>

#include "tests/sim/script_timeline.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

TEST(ShowcaseScripts, EffectsShowTheGridLightingAndFadingTheFlashesTheCopiesAndTheFlare) {
  const std::string t = Play("effects.json");
  EXPECT_TRUE(Has(t, "in scene \"Effects\""));
  // The sweep lights at most the points within 5 of the wand; the stop lights all fully and
  // fades them together: the centre point is at 1 − 2.5 / 10 at 4.083 s, all hidden 2 s after the stop.
  EXPECT_TRUE(Has(t, "[  215   3.583s] watch    point grid: moving, 512 of 1000 shown, point [5][5][5] alpha 0.91\n"));
  EXPECT_TRUE(Has(t, "[  245   4.083s] watch    point grid: still, 432 of 1000 shown, point [5][5][5] alpha 0.97\n"));
  EXPECT_TRUE(Has(t, "[  365   6.083s] watch    point grid: still, 0 of 1000 shown, point [5][5][5] alpha 0.00\n"));
  // A jump: the points around the new place light for one frame at alpha 1 at the wand.
  EXPECT_TRUE(Has(t, "[  480   8.000s] watch    point grid: moving, 512 of 1000 shown, point [5][5][5] alpha 1.00\n"));
  // Flashes rise past 0.3 (to 0.31 at 60 frames a second) and rest at 0 until the next.
  EXPECT_TRUE(Has(t, "lightning: intensity 0.00, thunder 1, this flash's peak 0.31\n"));
  EXPECT_TRUE(Has(t, "lightning: intensity 0.00, thunder 2, this flash's peak 0.31\n"));
  EXPECT_TRUE(Has(t, "lightning: intensity 0.10, thunder 3, this flash's peak 0.10\n"));
  // Sparks remove themselves (never more than two live); smoke puffs pile up.
  EXPECT_FALSE(Has(t, "sparks: 3 live"));
  EXPECT_TRUE(Has(t, "[  810  13.500s] watch    smoke puffs: 9 live (never removed)\n"));
  EXPECT_TRUE(Has(t, "[  300   5.000s] watch    flare: gone\n"));
  EXPECT_TRUE(Has(t, "error lines: 0"));
}

TEST(ShowcaseScripts, GadgetsShowBallsMoodsTheWaterGunTheSoftBlobAndTheDesktopAids) {
  const std::string t = Play("gadgets.json");
  EXPECT_TRUE(Has(t, "in scene \"Gadgets\""));
  EXPECT_TRUE(Has(t, "[   60   1.000s] watch    balls: 1 in flight, the newest at (0.30, 1.30, 0.50)\n"));
  EXPECT_TRUE(Has(t, "[   60   1.000s] watch    arrangement: mood 1, GO00 to GO06 0110000\n"));
  EXPECT_TRUE(Has(t, "[  120   2.000s] watch    arrangement: mood 2, GO00 to GO06 0110100\n"));
  EXPECT_TRUE(Has(t, "[  120   2.000s] watch    steps: mood 2, objects 001000\n"));
  EXPECT_TRUE(Has(t, "[  240   4.000s] watch    balls: 1 in flight")) << "the first ends 3 s after its launch";
  EXPECT_TRUE(Has(t, "[  300   5.000s] watch    balls: none\n"));
  // One drop per start of a point, along the left palm's forward (yaw 10, pitch -20; then -10, -5) × 10.
  EXPECT_TRUE(Has(t,
                  "[  210   3.500s] watch    water gun: at (-0.20, 1.10, 0.30), turned (-20.00, 10.00, 0.00), armed "
                  "False, drops 1, the newest flying at (1.63, 3.42, 9.25)\n"));
  EXPECT_TRUE(Has(t, "armed True, drops 1, the newest flying at (1.63, 3.42, 9.25)\n")) << "re-armed, no shot";
  EXPECT_TRUE(Has(t,
                  "[  300   5.000s] watch    water gun: at (-0.10, 1.20, 0.35), turned (-5.00, -10.00, 0.00), armed "
                  "False, drops 2, the newest flying at (-1.73, 0.87, 9.81)\n"));
  // The fingertip ends 0.05 inside the front, which it pushed ahead of it to 0.1 beyond it:
  // 0.15 in, the spring only slowing each push. Once it leaves, nothing draws the blob in:
  // the dent stays to the end. The shared mesh never changes.
  EXPECT_TRUE(
      Has(t, "soft blob: deforming True, its front pushed in 0.150; the shared mesh and the twin as authored\n"));
  const std::string left =
      "[  503   8.383s] watch    soft blob: deforming False, its front pushed in 0.150; the shared mesh "
      "and the twin as authored\n";
  EXPECT_TRUE(Has(t, left));
  EXPECT_EQ(t.rfind("soft blob: "), t.find(left) + left.find("soft blob: ")) << "the blob's last change";
  EXPECT_FALSE(Has(t, "CHANGED"));
  EXPECT_TRUE(Has(t, "[  612  10.200s] watch    free camera: at (0.00, 1.60, -2.00), turned (0.00, 10.00, 0.00)\n"));
  EXPECT_TRUE(Has(t, "[  672  11.200s] watch    free camera: at (1.35, 2.29, 1.70), turned (-10.00, 20.00, 0.00)\n"));
  EXPECT_TRUE(Has(t, "[  732  12.200s] watch    free camera: at (0.00, 0.00, 0.00), turned (0.00, 0.00, 0.00)\n"));
  EXPECT_TRUE(Has(t, "[  792  13.200s] watch    cameras: index 1, on: CameraCentre\n"));
  EXPECT_TRUE(Has(t, "[  852  14.200s] watch    cameras: index 0, on: CameraLeft\n"));
  EXPECT_TRUE(Has(t, "watch    jam message: \"Create the next big thing in AR!!\"\n"));
  EXPECT_TRUE(Has(t, "error lines: 0"));
}

TEST(ShowcaseScripts, MotionShowsTheBlinkTheShowcaseTheSparkTheLocksTheLookersAndTheMixer) {
  const std::string t = Play("motion.json");
  EXPECT_TRUE(Has(t, "in scene \"Motion\""));
  ExpectAll(t, {"[   55   0.917s] watch    hint arrow: hidden\n", "[  115   1.917s] watch    hint arrow: shown\n",
                "[  120   2.000s] watch    showcase: Exhibit1 shown\n",
                "[  240   4.000s] watch    showcase: Exhibit2 shown\n",
                "[  360   6.000s] watch    showcase: none shown\n", "[  181   3.017s] watch    spark: gone\n",
                "watch    locks: x lock (0.00, 30.00, 0.00), yz lock (20.00, 0.00, 0.00)\n",
                "[  276   4.600s] watch    mixer volume: 0.00\n", "[  366   6.100s] watch    mixer volume: 1.00\n"});
  // The head steps to (-1, 1.8, 0): the looker at (-1, 1.6, 2) turns to it, the one at (1, 1.2, 2)
  // looks along 2 × its place − the camera's, (2, -0.6, 2).
  EXPECT_TRUE(
      Has(t,
          "[  420   7.000s] watch    lookers: at the head (-5.71, 180.00, 0.00), at the showcase (0.00, "
          "-45.00, 0.00), away from the head (16.70, 0.00, 0.00), away from the camera (11.98, 45.00, 0.00)\n"));
  ASSERT_GT(Count(t, "watch    spinners: "), 10u);
  EXPECT_EQ(Count(t, "watch    spinners: "), Count(t, ", cursor (0.00, 0.00, 0.00)\n"))
      << "under the turning spinner the cursor holds no rotation";
  EXPECT_TRUE(Has(t, "error lines: 0"));
}

struct VerbError {
  const char* name;
  const char* action;
  const char* message;
};

class ShowcaseVerbs : public ::testing::TestWithParam<VerbError> {};

TEST_P(ShowcaseVerbs, RefuseBadArguments) {
  EXPECT_EQ(Refusal(std::string(R"({"actions": [)") + GetParam().action + "]}"), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, ShowcaseVerbs,
    ::testing::Values(
        VerbError{"MoveWithoutPosition", R"({"at": 0, "do": "move", "target": "Wand"})",
                  "action 1 (\"move\"): needs \"position\" [x, y, z] in metres"},
        VerbError{"MoveTooLong", R"({"at": 0, "do": "move", "target": "Wand", "position": [0, 0, 0], "over": 4000})",
                  "action 1 (\"move\"): \"over\" must be a number of seconds from 0 to 3600"},
        VerbError{"JointUnknown",
                  R"({"at": 0, "do": "joint", "hand": "left", "joint": "elbow", "position": [0, 0, 0]})",
                  "action 1 (\"joint\"): \"joint\" must be one of index_tip, middle_tip, palm, thumb_tip, wrist"},
        VerbError{"KeyNotALetter", R"({"at": 0, "do": "key", "key": "F1", "down": true})",
                  "action 1 (\"key\"): \"key\" must be one of a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, "
                  "t, u, v, w, x, y, z"},
        VerbError{"KeyWithoutDown", R"({"at": 0, "do": "key", "key": "r"})",
                  "action 1 (\"key\"): needs \"down\" (true: pressed, false: released)"},
        VerbError{"MouseWhichUnknown", R"({"at": 0, "do": "mouse", "button": "down", "which": "thumb"})",
                  "action 1 (\"mouse\"): \"which\" must be one of left, middle, right"}),
    RowName());

}  // namespace
}  // namespace arhome
