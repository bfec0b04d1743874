// The room scripts of sim/scripts, played as the README says, and the script verbs
// they use.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sim/session_runner.h"
#include "tests/sim/script_timeline.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

// Has only looks for text somewhere in the timeline, so most of these lines prove that a state was
// reached, not when. The order is fixed only where a frame stamp is part of the expected text, or
// where Lines returns the matches for one subject and the test picks the first, the last or the
// count.
TEST(RoomScripts, FollowShowsTheTrailTheRecentringPulseAndSoundAndTheLayoutSwapAndBack) {
  const std::string t = Play("follow.json");
  EXPECT_TRUE(Has(t, "in scene \"Room\""));
  // The sound and the pulse carry the same stamp, frame 270 at 60 frames a second = 4.5 s, so both
  // belong to one event. Moving the action in the script means changing both stamps, and those at
  // 4.5 s in the RoomSearch test below, which plays the same script.
  EXPECT_TRUE(Has(t, "[  270   4.500s] watch    swap sound: 1 plays\n"));
  EXPECT_TRUE(Has(t, "[  270   4.500s] watch    haptic pulses: 1, the last 0.1 s at 200, amplitude 0.8\n"));
  // The two layouts trade places: the shown one sits at the origin at scale 0.0010, the hidden one
  // is at scale 0 at a depth of its own, 1.5 for Alldesign and 2.5 for Alldesign2. The four layout
  // checks cover the swap and the swap back.
  EXPECT_TRUE(Has(t, "watch    Alldesign: hidden at (0.00, 0.00, 1.50), scale 0.0000\n"));
  EXPECT_TRUE(Has(t, "watch    Alldesign2: shown at (0.00, 0.00, 0.00), scale 0.0010\n"));
  EXPECT_TRUE(Has(t, "watch    swap sound: 2 plays\n"));
  EXPECT_TRUE(Has(t, "watch    Alldesign: shown at (0.00, 0.00, 0.00), scale 0.0010\n"));
  EXPECT_TRUE(Has(t, "watch    Alldesign2: hidden at (0.00, 0.00, 2.50), scale 0.0000\n"));
  EXPECT_FALSE(Has(t, "swap sound: 3 plays")) << "holding APP does nothing";
  // The centre follows the head's position and heading only, and turns the short way
  // through 0 from 60 to -30 degrees.
  const auto centre = Lines(t, "watch    HeadCenter: ");
  // back() on an empty vector is undefined, so the test has to stop here if the timeline has no
  // such line.
  ASSERT_FALSE(centre.empty());
  // The text breaks off after "-29.", so any heading from -29.00 to -29.99 passes: the centre is
  // close to -30 but has not printed it yet.
  EXPECT_NE(centre.back().find("at (0.50, 1.60, 0.50), turned (0.00, -29."), std::string::npos) << centre.back();
  for (const std::string& line : centre) {
    // The search text is 14 characters long and ends just before the heading, so at + 14 is where
    // the number starts; stof stops at the comma after it. Since the text includes the first angle
    // as 0.00, a line with any pitch fails the assertion below.
    const auto at = line.find("turned (0.00, ");
    ASSERT_NE(at, std::string::npos) << line;
    const float heading = std::stof(line.substr(at + 14));
    // Going from 60 to -30 the long way would pass through 180 and print headings outside this
    // range. The extra 0.001 leaves room for float rounding at both ends.
    EXPECT_TRUE(heading > -30.001f && heading < 60.001f) << line;
    EXPECT_NE(line.find(", 0.00)"), std::string::npos) << "no roll: " << line;
  }
}

// The same script as above with another scene named: here the release at 4.5 s logs APPAPP and
// starts the scene again, where the other room swapped its layouts.
TEST(RoomScripts, FollowInTheSearchRoomReloadsTheSceneOnEachAppRelease) {
  const std::string t = Play("follow.json", "RoomSearch");
  EXPECT_EQ(Lines(t, "info     APPAPP").size(), 2u);
  EXPECT_TRUE(Has(t, "[  270   4.500s] info     APPAPP\n"));
  EXPECT_TRUE(Has(t, "[  270   4.500s] watch    HeadCenter: at (0.00, 1.60, 0.00), turned (0.00, 0.00, 0.00)\n"))
      << "the reloaded scene starts afresh";
  // The text has no play count, so a single swap sound line of any kind would fail this.
  EXPECT_FALSE(Has(t, "watch    swap sound"));
}

TEST(RoomScripts, AtmosphereSwitchesByHandAndGazeWritingTheLightFieldsWithoutARequest) {
  const std::string t = Play("atmosphere.json");
  EXPECT_TRUE(Has(t, "[   60   1.000s] watch    light fields: hue 41473, saturation 254, brightness 200\n"));
  // The expected text stops after the alpha, so the rest of the line is left open; the check a
  // second later also fixes the alpha at 1.00 and the creature's first flight.
  EXPECT_TRUE(Has(t, "[   60   1.000s] watch    atmosphere: switch True, rocks shown, mist shown, frame alpha 0.69"));
  EXPECT_TRUE(Has(t,
                  "[  120   2.000s] watch    atmosphere: switch True, rocks shown, mist shown, frame alpha 1.00, "
                  "creature flights 1\n"));
  EXPECT_TRUE(Has(t, "watch    room video volume: 1.00\n"));
  EXPECT_TRUE(Has(t, "[  240   4.000s] watch    light fields: hue 33397, saturation 254, brightness 254\n"));
  // Open, then a grab half a second later: the creature still flies a second after the open hand.
  EXPECT_TRUE(Has(t,
                  "[  480   8.000s] watch    atmosphere: switch False, rocks hidden, mist hidden, frame alpha 0.00, "
                  "creature flights 2\n"));
  EXPECT_TRUE(Has(t, "requests received by the bridge: 2, error lines: 0")) << "only the start state was sent";
  // The gazed switch: on at once, the atmosphere 2 s later; after on-and-off within 2 s
  // it is off and its atmosphere still comes on.
  EXPECT_TRUE(Has(t,
                  "[  660  11.000s] watch    gaze switch: on, picture scale 0.37, colour RGBA(1.000, 0.600, 0.200, "
                  "1.000), switch False\n"));
  // Frame 780 is 120 frames after the check at 660, which is the 2 s wait: the gaze switch reads
  // on in both, but the atmosphere's own switch goes from False to True.
  EXPECT_TRUE(Has(t,
                  "[  780  13.000s] watch    gaze switch: on, picture scale 0.27, colour RGBA(1.000, 0.600, 0.200, "
                  "1.000), switch True\n"));
  EXPECT_TRUE(Has(t,
                  "[ 1140  19.000s] watch    gaze switch: off, picture scale 0.30, colour RGBA(0.550, 0.700, 0.900, "
                  "0.900), switch True\n"));
  EXPECT_TRUE(Has(t, "watch    basic gaze switch: on, picture scale 0.27, colour RGBA(1.000, 0.600, 0.200, 1.000)\n"));
  EXPECT_TRUE(Has(t, "watch    lantern: scale 0.26, switch2 True, hover sounds 1\n"));
}

TEST(RoomScripts, RoomMovesRaisesAndTurnsTheRoomAndShowsTheAnchorsStatesAndRequests) {
  const std::string t = Play("room.json");
  // Each pose differs from the one before in a single number: z, then height, then yaw, then
  // pitch, then yaw again. The second omits the angles, so it matches whatever the turn is.
  for (const char* pose :
       {"virtual room: at (0.50, 0.00, 3.00), turned (0.00, 0.00, 0.00)", "virtual room: at (0.50, 0.00, 2.75)",
        "virtual room: at (0.50, 0.25, 2.75), turned (0.00, 0.00, 0.00)",
        "virtual room: at (0.50, 0.25, 2.75), turned (0.00, 10.00, 0.00)",
        "virtual room: at (0.50, 0.25, 2.75), turned (-5.00, 10.00, 0.00)",
        "virtual room: at (0.50, 0.25, 2.75), turned (-5.00, 15.00, 0.00)"})
    EXPECT_TRUE(Has(t, pose)) << pose;
  // The loop above proves only that the poses occur; this count is what catches an extra movement.
  EXPECT_EQ(Lines(t, "watch    virtual room: ").size(), 7u) << "nothing moves but the swipes (and the first line)";
  EXPECT_TRUE(Has(t, "info     11111111\n"));
  EXPECT_TRUE(Has(t, "mode buttons: move white, up/down white, rotate blue"));
  // Green appears twice, so its two entries include the mapping text to tell the early state from
  // the later one.
  for (const char* colour :
       {"marker RGBA(0.000, 1.000, 0.000, 1.000), mapping \"INSUFFICIENT\"", "marker RGBA(1.000, 1.000, 1.000, 1.000)",
        "marker RGBA(1.000, 0.000, 0.000, 1.000)", "marker RGBA(0.000, 1.000, 0.000, 1.000), mapping \"GOOD\""})
    EXPECT_TRUE(Has(t, colour)) << colour;
  EXPECT_TRUE(Has(t, "anchor requests: save granted, erase granted, remap refused; mapping guide off\n"));
  // The answers add up on one line in the order given, so the refused remap stays in front of the
  // granted one. The line feed in the check before this one shows that the list then ended at the
  // refusal.
  EXPECT_TRUE(Has(t,
                  "anchor requests: save granted, erase granted, remap refused, remap granted; mapping guide "
                  "remapping the room's anchor\n"));
  const auto requests = Lines(t, "watch    anchor requests: ");
  ASSERT_FALSE(requests.empty());
  // As the list only grows, the last line holds the whole history, and a request made after the
  // destroy would show up behind it.
  EXPECT_NE(requests.back().find("remap granted, destroy granted; mapping guide off"), std::string::npos)
      << "nothing is asked after the anchor is gone: " << requests.back();
  EXPECT_TRUE(Has(t, "mapping \"GOOD\", no anchor\n"));
}

TEST(RoomScripts, VideoCyclesTheClipsWithFadesAndTheTvLightAndSparksFollow) {
  const std::string t = Play("video.json");
  EXPECT_TRUE(Has(t, "in scene \"RoomVideo\""));
  EXPECT_TRUE(Has(t, "watch    screen: clip Fireplace, alpha 0.00, second screen clip none, fading\n"));
  EXPECT_TRUE(Has(t, "watch    screen: clip Fireplace, alpha 1.00, second screen clip Fireplace\n"));
  EXPECT_TRUE(Has(t, "watch    screen: clip NightSky, alpha 1.00, second screen clip NightSky\n"));
  EXPECT_FALSE(Has(t, "clip Snowfall")) << "the click during a fade makes the next click skip it";
  // Fireplace (1, 0.45, 0.1) and NightSky (0.05, 0.1, 0.3): 0.5 + 0.5 × the mean of red, green and blue.
  const auto light = Lines(t, "watch    TV light: ");
  // One line for each clip shown: Fireplace, NightSky, Fireplace again. It must be an assertion,
  // because the lines below index the vector.
  ASSERT_EQ(light.size(), 3u);
  // For Fireplace the mean is 1.55 / 3 = 0.517, which gives 0.5 + 0.258 = 0.76; for NightSky it is
  // 0.45 / 3 = 0.15, which gives 0.575, printed as 0.57.
  EXPECT_NE(light[0].find("intensity 0.76"), std::string::npos);
  EXPECT_NE(light[1].find("intensity 0.57"), std::string::npos);
  EXPECT_NE(light[2].find("intensity 0.76"), std::string::npos);
  // The spark colours are the clips' colours named above; the dark clip goes with rate 5 and speed
  // 1, the bright one with rate 20 and speed 5.
  EXPECT_TRUE(Has(t, "watch    sparks: colour RGBA(0.050, 0.100, 0.300, 1.000), rate 5.00, speed 1.00\n"));
  EXPECT_TRUE(Has(t, "watch    video volume: 1.00\n"));
  EXPECT_TRUE(Has(t, "watch    sparks: colour RGBA(1.000, 0.450, 0.100, 1.000), rate 20.00, speed 5.00\n"));
  // The glow keeps its swatch's colour and its own start speed.
  EXPECT_TRUE(Has(t, "[    1   0.017s] watch    glow: colour RGBA(0.600, 0.300, 0.900, 1.000), speed 5.00\n"));
  // The line from frame 1 is the only one, so the glow reported no change while the clips went
  // round.
  EXPECT_EQ(Lines(t, "watch    glow: ").size(), 1u);
  EXPECT_TRUE(Has(t, "error lines: 0"));
}

// One faulty action: the name labels the test, the action is a JSON object for the script's list,
// and the error is the full text expected back.
struct VerbCase {
  const char* name;
  const char* action;
  const char* error;
};

class RoomVerbs : public ::testing::TestWithParam<VerbCase> {};

TEST_P(RoomVerbs, RefuseBadArgumentsNamingTheAction) {
  // The row's action is the only one in the script, which is why every expected text begins with
  // "action 1". The whole message is compared, so rewording one in the parser means changing its
  // row here.
  EXPECT_EQ(Refusal(std::string(R"({"actions":[)") + GetParam().action + "]}"), GetParam().error);
}

// Each row has a single fault and is otherwise complete, so the message can only come from the
// check it is meant for. A position off the pad (1.5 where 1 is the limit) gets the same text as a
// missing one, and the number 0 does not pass for false.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomVerbs,
    ::testing::Values(
        VerbCase{"TouchWithoutPosition", R"({"at":0,"do":"touch"})",
                 "action 1 (\"touch\"): needs \"position\" [x, y] in touchpad units from -1 to 1 (or \"touching\": "
                 "false)"},
        VerbCase{"TouchOffThePad", R"({"at":0,"do":"touch","position":[0,1.5]})",
                 "action 1 (\"touch\"): needs \"position\" [x, y] in touchpad units from -1 to 1 (or \"touching\": "
                 "false)"},
        VerbCase{"TouchingNotABool", R"({"at":0,"do":"touch","touching":0})",
                 "action 1 (\"touch\"): \"touching\" must be true or false"},
        VerbCase{"AnchorWithoutTarget", R"({"at":0,"do":"anchor","tracking":"paused"})",
                 "action 1 (\"anchor\"): needs \"target\" (the name of the object with the world anchor)"},
        VerbCase{"AnchorWithoutAState", R"({"at":0,"do":"anchor","target":"AnchoredRoom"})",
                 "action 1 (\"anchor\"): needs \"tracking\" or \"mapping\""},
        VerbCase{"AnchorUnknownMapping", R"({"at":0,"do":"anchor","target":"A","mapping":"great"})",
                 "action 1 (\"anchor\"): \"mapping\" must be one of good, insufficient, sufficient, unknown"},
        VerbCase{"AnswerWithoutAnswer", R"({"at":0,"do":"anchor_answer","request":"save"})",
                 "action 1 (\"anchor_answer\"): needs \"answer\" (true or false)"},
        VerbCase{"AnswerUnknownRequest", R"({"at":0,"do":"anchor_answer","request":"move","answer":true})",
                 "action 1 (\"anchor_answer\"): \"request\" must be one of destroy, erase, remap, save"}),
    RowName());

// A plain TEST that uses neither the fixture nor its rows; gtest registers the rows under
// Cases/RoomVerbs, so the shared name does not clash. The action is well formed, and whether its
// target has an anchor depends on the scene, so the run must still return 0.
TEST(RoomVerbs, AnAnchorVerbForAnObjectWithoutAnAnchorIsANoteNotAFault) {
  std::ostringstream out, err;
  sim::SessionOptions options;
  options.scriptText =
      R"({"scene":"Room","duration":0.1,"actions":[{"at":0,"do":"anchor","target":"VirtualRoom","tracking":"paused"}]})";
  ASSERT_EQ(sim::RunSession(options, out, err), 0) << err.str();
  // The note is expected in the timeline output, not in the error stream, which is printed here
  // only if the run fails.
  EXPECT_TRUE(Has(out.str(), "script   script: no active scene object named \"VirtualRoom\" with a world anchor\n"));
}

}  // namespace
}  // namespace arhome
