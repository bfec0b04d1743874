#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/session_runner.h"
#include "sim/session_script.h"
#include "tests/support/engine_fixture.h"

namespace arhome {
namespace {

struct ScriptCase {
  const char* name;
  const char* text;
  const char* error;
};

class BadScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(BadScript, IsRefusedWithAMessageNamingTheAction) {
  sim::SessionScript script;
  std::string error;
  EXPECT_FALSE(sim::ParseSessionScript(GetParam().text, script, error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScript,
    ::testing::Values(
        ScriptCase{"not_json", "{", "script: is not valid JSON"},
        ScriptCase{"no_actions", "{}", "script: needs \"actions\" (a list)"},
        ScriptCase{"no_time", R"({"actions":[{"do":"say","text":"x"}]})",
                   "action 1: needs \"at\" (seconds from the start, not negative)"},
        ScriptCase{"unknown", R"({"actions":[{"at":0,"do":"dance"}]})",
                   "action 1 (\"dance\"): unknown action \"dance\""},
        ScriptCase{"bad_button", R"({"actions":[{"at":0,"do":"press","button":"x"}]})",
                   "action 1 (\"press\"): \"button\" must be one of app, home, trigger"},
        ScriptCase{"bad_position", R"({"actions":[{"at":0,"do":"show_picture","index":1,"position":[1,2]}]})",
                   "action 1 (\"show_picture\"): \"position\" must be [x, y, z]"},
        ScriptCase{"bad_dt", R"({"dt":0,"actions":[]})", "script: \"dt\" must be a number of seconds in (0, 1]"},
        ScriptCase{"unknown_scene", R"({"scene":"Nowhere","actions":[]})",
                   "script: \"scene\" must be one of ARHome, Tiles, Grid, Layout"},
        ScriptCase{"bad_mouse_move", R"({"actions":[{"at":0,"do":"mouse","by":[1]}]})",
                   "action 1 (\"mouse\"): \"by\" must be [x, y] in pixels"},
        ScriptCase{"bad_mouse_button", R"({"actions":[{"at":0,"do":"mouse","button":"middle"}]})",
                   "action 1 (\"mouse\"): \"button\" must be one of down, up"},
        ScriptCase{"inspect_without_target", R"({"actions":[{"at":0,"do":"inspect"}]})",
                   "action 1 (\"inspect\"): needs \"target\" (a scene object's name)"},
        ScriptCase{"child_without_name", R"({"actions":[{"at":0,"do":"add_child","parent":"FlexGrid"}]})",
                   "action 1 (\"add_child\"): needs \"name\" (a scene object's name)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SessionScript, ActionsAreSortedByTimeAndTheDurationFollowsTheLastOne) {
  sim::SessionScript script;
  std::string error;
  ASSERT_TRUE(sim::ParseSessionScript(R"({"actions":[{"at":3,"do":"say","text":"b"},{"at":1,"do":"say","text":"a"}]})",
                                      script, error))
      << error;
  ASSERT_EQ(script.actions.size(), 2u);
  EXPECT_EQ(script.actions[0].at, 1);
  EXPECT_EQ(script.duration, 5);
  EXPECT_DOUBLE_EQ(script.dt, 1.0 / 60);
}

// The README's main command: the built-in tour against the loopback bridge.
TEST(Tour, ShowsTheMainRoadFromStartStateToPosterClicksAsTheBridgeReceivedIt) {
  std::ostringstream out, err;
  sim::SessionOptions options;
  options.scriptText = sim::kTourScript;
  ASSERT_EQ(sim::RunSession(options, out, err), 0) << err.str();
  const std::string t = out.str();
  auto has = [&t](const std::string& s) { return t.find(s) != std::string::npos; };
  EXPECT_TRUE(has(R"(bridge   PUT /api/***/lights/2/state {"on":true, "bri":178, "hue":33000, "sat":100})"));
  EXPECT_TRUE(has(R"(bridge   PUT /api/***/lights/4/state {"on":true, "bri":178, "hue":35000, "sat":100})"));
  EXPECT_TRUE(has(R"(bridge   PUT /api/***/lights/4/state {"on":true, "bri":178, "hue":37000, "sat":100})"));
  EXPECT_TRUE(has(R"(bridge   PUT /api/***/lights/2/state {"on":true, "bri":254, "hue":45000, "sat":254})"));
  EXPECT_TRUE(has(R"(bridge   PUT /api/***/lights/4/state {"on":true, "bri":254, "hue":22000, "sat":254})"));
  EXPECT_TRUE(has("error    Error sending Hue request: HTTP/1.1 503 Service Unavailable"));
  EXPECT_TRUE(has("  light 2: on, bri 254, hue 50000, sat 254\n  light 4: on, bri 254, hue 50000, sat 254\n"));
  // 2 start + 2 work + 6 launcher + 2 + 2 posters + 2 failed + 2 after the bridge came back.
  EXPECT_TRUE(has("requests received by the bridge: 18, error lines: 2")) << t;
}

// The widget sessions of the README, each in its own scene: the lines that show what
// each part does.
struct SessionCase {
  const char* name;
  std::vector<std::string> lines;
};

class WidgetSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(WidgetSession, ShowsItsScenesBehaviourInTheTimeline) {
  std::ostringstream out, err;
  sim::SessionOptions options;
  options.scriptText = sim::BuiltInScriptText(GetParam().name);
  ASSERT_EQ(sim::RunSession(options, out, err), 0) << err.str();
  const std::string t = out.str();
  for (const std::string& line : GetParam().lines) EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
  EXPECT_NE(t.find("error lines: 0"), std::string::npos);
}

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
                     "Board: occupied cells 2 5 7 10 11 13 14; free", "Weather: T_2_2 on snap point 7"}},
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
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tour, AGivenDataFolderIsUsedAsItIsAndABridgeThatIsDownIsReportedNotFatal) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("arhome-sim-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string config =
      R"({"offset":{"x":1.3,"y":0.0,"z":0.0},"lightids":[3],"startlightstrenth":35000,"brightless":178,)"
      R"("isstartthirdeye":false,"hueip":"127.0.0.1:1","huekey":"userkey123"})";
  std::ofstream(dir / "housepos.json") << config;
  std::ostringstream out, err;
  sim::SessionOptions options;
  options.scriptText = R"({"duration":1,"actions":[]})";
  options.dataDir = dir.string();
  EXPECT_EQ(sim::RunSession(options, out, err), 0) << err.str();
  const std::string t = out.str();
  EXPECT_NE(t.find("error    Error sending Hue request: "), std::string::npos) << t;
  EXPECT_NE(t.find("its lights are not known here"), std::string::npos);
  std::stringstream kept;
  kept << std::ifstream(dir / "housepos.json").rdbuf();
  EXPECT_EQ(kept.str(), config);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace arhome
