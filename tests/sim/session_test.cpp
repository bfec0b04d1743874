/*
 * Checks session scripts from parsing to printout: the exact message a malformed one is refused
 * with, the order and defaults of a parsed one, and the text a played one prints. Refusals and
 * widget sessions are tables of rows, run by parameterized tests through the shared helpers
 * Refusal, Play and ExpectAll. The other tests that run a session call RunSession themselves,
 * because they need its exit code, its error text or options that Play does not take. Each test
 * builds its own options and streams, so none relies on another having run first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/scenes.h"
#include "sim/session_runner.h"
#include "sim/session_script.h"
#include "tests/sim/script_timeline.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

struct ScriptCase {
  const char* name;
  // A std::string rather than a literal, because some rows are put together at run time, such as
  // the one with 50000 opening and 50000 closing brackets.
  std::string text;
  // The complete message, not a part of it.
  std::string error;
};

// Pastes `fields` in as raw JSON, so the caller brings the quotes: "status":503.5 becomes
// {"actions":[{"at":0,"do":"bridge","status":503.5}]}. It must hold at least one field, or the
// comma before it would make the JSON invalid.
std::string BridgeAction(const std::string& fields) { return R"({"actions":[{"at":0,"do":"bridge",)" + fields + "}]}"; }

class BadScript : public ::testing::TestWithParam<ScriptCase> {};

// The comparison is exact, so a reworded message in the parser needs the same change in its rows
// here. A script that is accepted already fails inside Refusal.
TEST_P(BadScript, IsRefusedWithAMessageNamingTheAction) { EXPECT_EQ(Refusal(GetParam().text), GetParam().error); }

// Several rows sit one step past a limit: 1025 bytes for 1024, 3601 frames for 3600. In the 1 MiB
// row the 1048576 letters alone fill the limit, and the JSON around them exceeds it. Huge numbers
// show that ranges are checked before a value is narrowed: 4294967296 is 2 to the power 32 and
// would wrap to 0 in a 32-bit integer, and 1e300 does not fit a float. 2023 is no leap year, so it
// has no 29 February. Messages number actions from 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScript,
    ::testing::Values(
        ScriptCase{"not_json", "{", "script: is not valid JSON"},
        ScriptCase{"no_actions", "{}", "script: needs \"actions\" (a list)"},
        ScriptCase{"no_time", R"({"actions":[{"do":"say","text":"x"}]})",
                   "action 1: needs \"at\" (seconds from the start, 0 to 3600)"},
        ScriptCase{"time_beyond_an_hour", R"({"actions":[{"at":1e300,"do":"say","text":"x"}]})",
                   "action 1: needs \"at\" (seconds from the start, 0 to 3600)"},
        ScriptCase{"unknown", R"({"actions":[{"at":0,"do":"dance"}]})",
                   "action 1 (\"dance\"): unknown action \"dance\""},
        ScriptCase{"bad_button", R"({"actions":[{"at":0,"do":"press","button":"x"}]})",
                   "action 1 (\"press\"): \"button\" must be one of app, home, trigger"},
        ScriptCase{"bad_position", R"({"actions":[{"at":0,"do":"show_picture","index":1,"position":[1,2]}]})",
                   "action 1 (\"show_picture\"): \"position\" must be [x, y, z] in metres from -1000000 to 1000000"},
        ScriptCase{"position_beyond_float", R"({"actions":[{"at":0,"do":"head","position":[0,1e300,0]}]})",
                   "action 1 (\"head\"): \"position\" must be [x, y, z] in metres from -1000000 to 1000000"},
        ScriptCase{"yaw_beyond_float", R"({"actions":[{"at":0,"do":"show_picture","index":1,"yaw":-1e300}]})",
                   "action 1 (\"show_picture\"): \"yaw\" must be a number of degrees from -1000000 to 1000000"},
        ScriptCase{"index_beyond_int", R"({"actions":[{"at":0,"do":"hide_picture","index":4294967296}]})",
                   "action 1 (\"hide_picture\"): \"index\" must be an integer from -2147483648 to 2147483647"},
        ScriptCase{"status_beyond_int", BridgeAction(R"("status":1e10)"),
                   "action 1 (\"bridge\"): \"status\" must be an integer from 0 to 999"},
        ScriptCase{"status_fraction", BridgeAction(R"("status":503.5)"),
                   "action 1 (\"bridge\"): \"status\" must be an integer from 0 to 999"},
        ScriptCase{"delay_beyond_int", BridgeAction(R"("delay_ms":3e9)"),
                   "action 1 (\"bridge\"): \"delay_ms\" must be an integer from 0 to 3600000"},
        ScriptCase{"negative_delay", BridgeAction(R"("delay_ms":-1)"),
                   "action 1 (\"bridge\"): \"delay_ms\" must be an integer from 0 to 3600000"},
        ScriptCase{"nested_50000_deep",
                   R"({"actions":[{"at":0,"do":"say","text":"x","extra":)" + std::string(50000, '[') +
                       std::string(50000, ']') + "}]}",
                   "script: nests deeper than 64 levels"},
        ScriptCase{"larger_than_1_MiB", R"({"actions":[],"name":")" + std::string(1 << 20, 'a') + "\"}",
                   "script: is larger than 1048576 bytes"},
        ScriptCase{"bad_dt", R"({"dt":0,"actions":[]})", "script: \"dt\" must be a number of seconds in (0, 1]"},
        ScriptCase{"unknown_scene", R"({"scene":"Attic","actions":[]})",
                   "script: unknown scene \"Attic\" (the scenes: " + sim::SimSceneNames() + ")"},
        ScriptCase{"scene_not_a_string", R"({"scene":1,"actions":[]})", "script: \"scene\" must be a string"},
        ScriptCase{"touch_off_the_pad", R"({"actions":[{"at":0,"do":"touch","position":[1.5,0]}]})",
                   "action 1 (\"touch\"): needs \"position\" [x, y] in touchpad units from -1 to 1 (or \"touching\": "
                   "false)"},
        ScriptCase{"clock_past_midnight", R"({"actions":[{"at":0,"do":"clock","time":"24:00"}]})",
                   "action 1 (\"clock\"): needs \"time\" (\"HH:MM\" or \"HH:MM:SS\", 24-hour)"},
        ScriptCase{"clock_on_no_day", R"({"actions":[{"at":0,"do":"clock","time":"09:00","date":"2023-02-29"}]})",
                   "action 1 (\"clock\"): \"date\" must be a day written \"YYYY-MM-DD\" from 1970 to 9999"},
        ScriptCase{"type_without_a_field", R"({"actions":[{"at":0,"do":"type","text":"42"}]})",
                   "action 1 (\"type\"): needs \"target\" (the name of the object with the input field)"},
        ScriptCase{"type_too_long",
                   R"({"actions":[{"at":0,"do":"type","target":"F","text":")" + std::string(1025, '9') + "\"}]}",
                   "action 1 (\"type\"): \"text\" may be at most 1024 bytes"},
        ScriptCase{"watch_unknown_property", R"({"actions":[{"at":0,"do":"watch","object":"TEXT9","what":"mood"}]})",
                   "action 1 (\"watch\"): \"what\" must be one of active, color, fill, intensity, pose, position, "
                   "rotation, scale, text, value, volume, picture_tracking"},
        ScriptCase{"watch_without_object", R"({"actions":[{"at":0,"do":"watch","what":"pose"}]})",
                   "action 1 (\"watch\"): needs \"object\" (the name of a scene object, or a path of names)"},
        ScriptCase{"session_delay_beyond_an_hour_of_frames",
                   R"({"actions":[{"at":0,"do":"session","apply_delay_frames":3601}]})",
                   "action 1 (\"session\"): \"apply_delay_frames\" must be an integer from 0 to 3600"},
        ScriptCase{"hand_position_not_a_point", R"({"actions":[{"at":0,"do":"hand","hand":"left","position":[1]}]})",
                   "action 1 (\"hand\"): \"position\" must be [x, y, z] in metres from -1000000 to 1000000"},
        ScriptCase{"slide_without_seconds", R"({"actions":[{"at":0,"do":"slide","from":[0,0],"to":[0,1]}]})",
                   "action 1 (\"slide\"): needs \"seconds\" (the slide's length, more than 0 and at most 60)"},
        ScriptCase{"slide_of_no_time", R"({"actions":[{"at":0,"do":"slide","from":[0,0],"to":[0,1],"seconds":0}]})",
                   "action 1 (\"slide\"): needs \"seconds\" (the slide's length, more than 0 and at most 60)"},
        ScriptCase{"slide_without_an_end", R"({"actions":[{"at":0,"do":"slide","from":[0,0],"seconds":1}]})",
                   "action 1 (\"slide\"): needs \"to\""},
        ScriptCase{"aim_at_a_point_beyond_float",
                   R"({"actions":[{"at":0,"do":"aim","with":"laser","target":[0,1e300,0]}]})",
                   "action 1 (\"aim\"): \"target\" must be [x, y, z] in metres from -1000000 to 1000000"},
        ScriptCase{"bad_mouse_move", R"({"actions":[{"at":0,"do":"mouse","by":[1]}]})",
                   "action 1 (\"mouse\"): \"by\" must be [x, y] in pixels"},
        ScriptCase{"bad_mouse_button", R"({"actions":[{"at":0,"do":"mouse","button":"middle"}]})",
                   "action 1 (\"mouse\"): \"button\" must be one of down, up"},
        ScriptCase{"watch_of_everything_without_object", R"({"actions":[{"at":0,"do":"watch","children":true}]})",
                   "action 1 (\"watch\"): needs \"object\" (the name of a scene object, or a path of names)"},
        ScriptCase{"child_without_name", R"({"actions":[{"at":0,"do":"add_child","parent":"FlexGrid"}]})",
                   "action 1 (\"add_child\"): needs \"name\" (a scene object's name)"}),
    RowName());

// The actions are written in the wrong order on purpose, and neither "duration" nor "dt" is given,
// so the values checked below are the parser's own.
TEST(SessionScript, ActionsAreSortedByTimeAndTheDurationFollowsTheLastOne) {
  sim::SessionScript script;
  std::string error;
  ASSERT_TRUE(sim::ParseSessionScript(R"({"actions":[{"at":3,"do":"say","text":"b"},{"at":1,"do":"say","text":"a"}]})",
                                      script, error))
      << error;
  // Must be an ASSERT: the next line indexes the list, which would be undefined on an empty one.
  ASSERT_EQ(script.actions.size(), 2u);
  EXPECT_EQ(script.actions[0].at, 1);
  // The last action is at 3 s and the session runs 2 s beyond it, which leaves time for its
  // effects to show.
  EXPECT_EQ(script.duration, 5);
  EXPECT_DOUBLE_EQ(script.dt, 1.0 / 60);
}

// Both runs share one options object, so the second still carries the script's valid scene and can
// only be refused because of the option.
TEST(SessionScene, TheOptionOverridesTheScriptsSceneAndAnUnknownOneIsRefusedWithExitCode2) {
  std::ostringstream out, err;
  sim::SessionOptions options;
  options.scriptText = R"({"scene":"ARHome","duration":0.05,"actions":[]})";
  ASSERT_EQ(sim::RunSession(options, out, err), 0) << err.str();
  // rfind with position 0 can match only at the very start, so this is a "starts with" test. The
  // script has no name, and the header then says "session"; the 60 frames per second come from the
  // default step.
  EXPECT_EQ(out.str().rfind("arhome-sim: session \"session\" in scene \"ARHome\", 0.05 s at 60 frames per second\n", 0),
            0u)
      << out.str();

  options.scene = "Attic";
  // Empties the first run's printout, so that the last check of this test sees only what the
  // refused run wrote.
  out.str("");
  EXPECT_EQ(sim::RunSession(options, out, err), 2);
  // `err` is not emptied between the runs, so this exact match also shows that the successful run
  // wrote no error.
  EXPECT_EQ(err.str(), "arhome-sim: --scene: unknown scene \"Attic\" (the scenes: " + sim::SimSceneNames() + ")\n");
  EXPECT_EQ(sim::SimSceneNames().rfind("ARHome, Room, ", 0), 0u) << "the start scene comes first";
  // The refusal comes before anything is printed, even the header.
  EXPECT_EQ(out.str(), "");
}

// What a script says reaches the terminal: its control characters are shown, not obeyed.
TEST(SessionScript, ControlCharactersFromTheScriptAreEscapedInTheTimelineAndInErrors) {
  std::ostringstream out, err;
  sim::SessionOptions options;
  options.scriptText = R"({"duration":0.1,"actions":[{"at":0,"do":"say","text":"\u001b[2Jcleared \u56fe\u0000"}]})";
  ASSERT_EQ(sim::RunSession(options, out, err), 0) << err.str();
  // The doubled backslashes stand for printed ones: the escape character appears as the four
  // characters \x1B. The UTF-8 bytes e5 9b be pass through unchanged, and the NUL is printed as
  // \x00 instead of cutting the text short.
  EXPECT_NE(out.str().find("script   \"\\x1B[2Jcleared \xe5\x9b\xbe\\x00\"\n"), std::string::npos) << out.str();
  // Searches the whole printout, not just the script line, for a raw escape byte.
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);

  // The verb itself carries the control characters here, since an unknown verb is quoted twice in
  // its error message; both places must be escaped.
  options.scriptText = R"({"actions":[{"at":0,"do":"\u001b]0;x\u0007"}]})";
  EXPECT_EQ(sim::RunSession(options, out, err), 2);
  EXPECT_EQ(err.str(), "arhome-sim: action 1 (\"\\x1B]0;x\\x07\"): unknown action \"\\x1B]0;x\\x07\"\n");
}

// The README's main command: the built-in tour against the loopback bridge.
TEST(Tour, ShowsTheMainRoadFromStartStateToPosterClicksAsTheBridgeReceivedIt) {
  std::ostringstream out, err;
  sim::SessionOptions options;
  options.scriptText = sim::kTourScript;
  ASSERT_EQ(sim::RunSession(options, out, err), 0) << err.str();
  const std::string t = out.str();
  // Tests presence only, not order; the part on the home picture below compares positions for
  // that.
  auto has = [&t](const std::string& s) { return t.find(s) != std::string::npos; };
  // The user key in the request path is printed as ***, so the expected lines do not depend on it.
  EXPECT_TRUE(has(R"(bridge   PUT /api/***/lights/2/state {"on":true, "bri":178, "hue":33000, "sat":100})"));
  EXPECT_TRUE(has(R"(bridge   PUT /api/***/lights/4/state {"on":true, "bri":178, "hue":35000, "sat":100})"));
  EXPECT_TRUE(has(R"(bridge   PUT /api/***/lights/4/state {"on":true, "bri":178, "hue":37000, "sat":100})"));
  EXPECT_TRUE(has(R"(bridge   PUT /api/***/lights/2/state {"on":true, "bri":254, "hue":45000, "sat":254})"));
  EXPECT_TRUE(has(R"(bridge   PUT /api/***/lights/4/state {"on":true, "bri":254, "hue":22000, "sat":254})"));
  EXPECT_TRUE(has("error    Error sending Hue request: HTTP/1.1 503 Service Unavailable"));
  // One string for both lines, so the two lights must stand next to each other in the closing
  // state.
  EXPECT_TRUE(has("  light 2: on, bri 254, hue 50000, sat 254\n  light 4: on, bri 254, hue 50000, sat 254\n"));
  // 2 start + 2 work + 2 home + 6 launcher + 2 + 2 posters + 2 failed + 2 after the bridge came back.
  EXPECT_TRUE(has("requests received by the bridge: 20, error lines: 2")) << t;

  // After work mode, the home picture re-sends the hue of the launcher item shown last.
  const std::size_t home = t.find("script   picture 1 in view");
  const std::size_t homeGone = t.find("script   picture 1 out of view");
  // Without this check a missing line would give npos, and the substr below would throw.
  ASSERT_NE(home, std::string::npos);
  // Also fails when picture 0 never goes out of view, because npos is the largest value and cannot
  // be less than `home`.
  ASSERT_LT(t.find("script   picture 0 out of view"), home);
  // Only the stretch while picture 1 is in view is searched: hue 37000 is also sent to light 4
  // elsewhere in the tour, so a hit in the whole timeline would not prove that it was sent again
  // here.
  const std::string whileHome = t.substr(home, homeGone - home);
  EXPECT_NE(whileHome.find(R"(bridge   PUT /api/***/lights/2/state {"on":true, "bri":178, "hue":37000, "sat":100})"),
            std::string::npos)
      << whileHome;
  EXPECT_NE(whileHome.find("light    4 is now on, bri 178, hue 37000, sat 100"), std::string::npos) << whileHome;
}

// The tour's whole printout, held in tests/sim/golden/tour.txt. A change to the tour,
// the start scene or the printout that shows in it is made on purpose: regenerate
// the file with
//   ARHOME_REGENERATE_GOLDEN=1 build/tests/sim/tests_sim --gtest_filter=Tour.PrintsTheGoldenTimeline
// and look at its diff before committing it.
std::string WithoutRunValues(const std::string& text) {
  // Works line by line: where a marker stands, the line is kept up to the marker's end and the
  // rest replaced, so "shown as <data>: /some/folder" becomes "shown as <data>: (this run's)".
  // Lines without a marker pass unchanged.
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line)) {
    // The header names this run's port and folder, once; the lines show placeholders.
    for (const std::string marker : {"shown as <bridge>: ", "shown as <data>: "})
      if (auto at = line.find(marker); at != std::string::npos)
        line = line.substr(0, at + marker.size()) + "(this run's)";
    // getline drops the line end, so it is put back; a text whose last line had none gains one.
    out += line + '\n';
  }
  return out;
}

TEST(Tour, PrintsTheGoldenTimeline) {
  std::ostringstream out, err;
  sim::SessionOptions options;
  options.scriptText = sim::kTourScript;
  ASSERT_EQ(sim::RunSession(options, out, err), 0) << err.str();
  // Warnings would not show in the golden file, which holds only standard output, so the error
  // stream is checked here.
  EXPECT_EQ(err.str(), "");
  const std::string got = WithoutRunValues(out.str());
  const std::string path = std::string(ARHOME_GOLDEN_DIR) + "/tour.txt";
  // Any value of the variable counts, even an empty one, because only its presence is tested.
  if (std::getenv("ARHOME_REGENERATE_GOLDEN")) {
    // The temporary stream is closed at the end of this statement, which flushes the file. Binary
    // mode keeps the line ends as they are on every platform.
    std::ofstream(path, std::ios::binary) << got;
    // Leaves the test as skipped, so a run that rewrote the file cannot pass for one that compared
    // against it.
    GTEST_SKIP() << "wrote " << path;
  }
  std::stringstream golden;
  golden << std::ifstream(path, std::ios::binary).rdbuf();
  // The first line that differs, to see what changed.
  auto lines = [](const std::string& t) {
    std::vector<std::string> v;
    std::istringstream in(t);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  };
  const auto want = lines(golden.str()), have = lines(got);
  // Runs to the end of the longer text, with "(none)" standing in for a line that one side lacks.
  // ASSERT stops at the first difference, since one inserted line would make all later ones differ
  // too.
  for (std::size_t i = 0; i < std::max(want.size(), have.size()); ++i)
    ASSERT_EQ(i < have.size() ? have[i] : "(none)", i < want.size() ? want[i] : "(none)")
        << "line " << i + 1 << " of " << path << " differs; regenerate it on purpose with ARHOME_REGENERATE_GOLDEN=1";
  // Catches what splitting into lines hides, such as a missing line end at the end of the file.
  EXPECT_EQ(got, golden.str());
}

TEST(Tour, TimelineLinesAreInFrameOrder) {
  std::ostringstream out, err;
  sim::SessionOptions options;
  options.scriptText = sim::kTourScript;
  ASSERT_EQ(sim::RunSession(options, out, err), 0) << err.str();
  std::istringstream in(out.str());
  std::string line;
  // Below the first possible frame, 0, so the first stamped line passes.
  long last = -1;
  int stamped = 0;
  while (std::getline(in, line)) {
    // Lines without a frame stamp, such as the header, have no place in the order and are skipped.
    if (line.rfind("[", 0) != 0) continue;
    // stol skips leading blanks and stops at the first character that is no digit: "[  360
    // 6.000s]" gives 360.
    const long frame = std::stol(line.substr(1));
    // Equal frames are allowed, because one frame can print several lines.
    EXPECT_GE(frame, last) << line;
    last = frame;
    ++stamped;
  }
  // Keeps the test from passing on nothing: if the stamps changed their form, the loop would skip
  // every line and compare none.
  EXPECT_GT(stamped, 100);
}

// The widget sessions of the README, each in its own scene: the lines that show what
// each part does.
struct SessionCase {
  // Also the script's file name without its ending: "tiles" plays tiles.json.
  const char* name;
  // Pieces of text to find, in no checked order. A piece that ends in \n must reach the end of its
  // line, so "info     93index\n" does not match a longer message.
  std::vector<std::string> lines;
};

class WidgetSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(WidgetSession, ShowsItsScenesBehaviourInTheTimeline) {
  // No scene is passed, so each script runs in the one it names itself.
  const std::string t = Play(std::string(GetParam().name) + ".json");
  ExpectAll(t, GetParam().lines);
  // The expected lines alone would not notice an error printed beside them.
  EXPECT_NE(t.find("error lines: 0"), std::string::npos);
}

// The numbers follow from the layouts. FlexGrid is 600 wide: two columns of 286 leave 28 for
// padding and gap, three of 188 leave 36, so each further column costs a gap of 8; the rows do the
// same in a height of 400. The dots lie 120 from the centre, so the one 120 degrees round is at
// (-60, 103.92). When the Clock moves from snap point 4 to 7, cell 4 leaves the occupied list and
// 7 joins it. Stamps assume 60 frames per second: frame 360 is 6.000 s.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WidgetSession,
    ::testing::Values(
        SessionCase{"tiles",
                    {"info     94iconstext.Count\n", "info     93index\n", "info     1colors\n",
                     "(-0.86, 0.86, 0.00); shows icon0; background (1.00, 1.00, 1.00, 1.00)",
                     "shows icon1; background (0.80, 0.28, 0.24, 1.00)", "AnalyserSwatch: size",
                     "colour (0.08, 0.59, 0.63, 1.00)", "info     Color[]pixls\n", "info     iconcolor\n",
                     "IconBackground: size (0.24, 0.24) at (0.00, 0.00, 0.00); colour (1.00, 0.50, 0.00, 1.00)",
                     "ExitButton: size (0.20, 0.10) at (0.50, 1.85, 1.50); colour (0.35, 1.00, 0.19, 1.00)",
                     "MenuPanel: at (0.00, 0.00, 0.00) turned (0.00, 90.00, 0.00)",
                     "ExitButton: size (0.20, 0.10) at (0.50, 1.85, 1.50); colour (1.00, 1.00, 1.00, 1.00)",
                     "SoundLabel: size (0.20, 0.05) at (0.80, 1.20, 1.50); text \"SoundTile\"",
                     "SoundLabel: size (0.20, 0.05) at (0.80, 1.20, 1.50); text \"100000\"", "playing \"chime\"",
                     "hovering True", "hovering False"}},
        SessionCase{"grid",
                    {"Portrait: size (1000.00, 1200.00) at (-1300.00, 0.00, 0.00)",
                     "Tall: size (1000.00, 800.00) at (0.00, 0.00, 0.00)",
                     "Landscape: size (2304.00, 1296.00) at (1300.00, 0.00, -200.00)", "alpha 1.00; sorting order 1",
                     "Tall: size (1000.00, 800.00) at (0.00, 0.00, 1000.00)", "alpha 0.20; sorting order 0",
                     "Portrait: size (720.00, 1200.00) at (-1300.00, 0.00, -200.00)",
                     "Picture: size (600.00, 1000.00) at (80.00, -60.00, -1.00); colour (1.00, 1.00, 1.00, 0.90)",
                     "Board: occupied cells 2 4 5 9 10 12 13; free", "Clock: T_1_1 on snap point 4",
                     "Board: occupied cells 2 5 7 9 10 12 13; free", "Clock: T_1_1 on snap point 7",
                     "Board: occupied cells 2 5 7 10 11 13 14; free", "Weather: T_2_2 on snap point 7",
                     // The clock's face: (1150 - 1002.77) / 300 on cell 4, (1150 - 1006.80) / 300 dragged
                     // onto cell 5, and opaque within 1000 of the feet over cell 7 (d 973.94).
                     "[  360   6.000s] watch    Face: alpha 0.49\n", "[  378   6.300s] watch    Face: alpha 0.48\n",
                     "[  522   8.700s] watch    Face: alpha 1.00\n"}},
        SessionCase{
            "layout",
            {"FlexGrid: size (600.00, 400.00) at (-450.00, 100.00, 0.00); 2 rows, 2 columns of (286.00, 186.00)",
             "2 rows, 3 columns of (188.00, 186.00)", "3 rows, 3 columns of (188.00, 121.33)",
             "Item 7: size (188.00, 121.33) at (-191.00, -134.33, 0.00)",
             "Dot 2: size (30.00, 30.00) at (-120.00, 0.00, 0.00)",
             "Dot 2: size (30.00, 30.00) at (0.00, 120.00, 0.00)",
             "Dot 3: size (100.00, 100.00) at (-60.00, 103.92, 0.00)",
             "0 degrees, corners (255, 255, 255, 255) (255, 0, 0, 255) (255, 0, 0, 255) (255, 255, 255, 255)",
             "90 degrees, corners (0, 0, 255, 255) (0, 0, 255, 255) (255, 255, 0, 255) (255, 255, 0, 255)",
             "info     1500\n", "Strip: size (300.00, 80.00) at (0.00, 400.00, 0.00)",
             "Pinned: size (100.00, 100.00) at (1250.00, 0.00, 0.00)", "Backdrop: size (1920.00, 1080.00)"}}),
    RowName());

TEST(Tour, AGivenDataFolderIsUsedAsItIsAndABridgeThatIsDownIsReportedNotFatal) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("arhome-sim-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // "hueip" points at port 1 of this machine, and the test relies on nothing answering there, so
  // that the request fails without a real bridge.
  const std::string config =
      R"({"offset":{"x":1.3,"y":0.0,"z":0.0},"lightids":[3],"startlightstrenth":35000,"brightless":178,)"
      R"("isstartthirdeye":false,"hueip":"127.0.0.1:1","huekey":"userkey123"})";
  // Written and closed within this statement, before the session opens the folder.
  std::ofstream(dir / "housepos.json") << config;
  std::ostringstream out, err;
  sim::SessionOptions options;
  // With no actions in the script, the failing request can only come from the scene's own start;
  // the duration gives its error a second to appear.
  options.scriptText = R"({"duration":1,"actions":[]})";
  options.dataDir = dir.string();
  // EXPECT throughout this test, not ASSERT, so that a failed check still reaches the removal of
  // the folder at the end.
  EXPECT_EQ(sim::RunSession(options, out, err), 0) << err.str();
  const std::string t = out.str();
  // The text after the colon is left out, since the reason for a failed connection may differ
  // between systems.
  EXPECT_NE(t.find("error    Error sending Hue request: "), std::string::npos) << t;
  EXPECT_NE(t.find("its lights are not known here"), std::string::npos);
  std::stringstream kept;
  kept << std::ifstream(dir / "housepos.json").rdbuf();
  // The session must leave a folder it was given untouched: the settings file has to come back
  // byte for byte.
  EXPECT_EQ(kept.str(), config);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace arhome
