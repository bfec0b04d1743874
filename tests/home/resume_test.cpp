/*
 * Checks that resuming the app restarts image tracking: the runtime waits for the session to run,
 * switches tracking off if it is on, then switches it on. The tests work on a loaded Home scene
 * through a driver that sets the session state, delays or refuses configuration applies and
 * records those that went through. Results are read from the runtime's log lines and from the
 * applied configurations, so the tests clear the log and, where they compare applies, note the
 * applied count before they act. An answer has to be set before the apply it concerns is asked
 * for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/home/home_fixture.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

using xr::ImageTrackingMode;
using Line = std::pair<LogLevel, std::string>;

const Line kAsync{LogLevel::Info, "[TrackingImageExampleController] EnableImageTrackingAsync"};
const Line kDisable{LogLevel::Info, "[TrackingImageExampleController] DisableImageTracking"};
const Line kEnable{LogLevel::Info, "[TrackingImageExampleController] EnableImageTracking"};
const Line kNoSession{LogLevel::Warning, "[TrackingImageExampleController] Session is not running after 5 seconds"};

class Resume : public HomeFixture {
 protected:
  // Start-up is over when a test body begins, but what it logged or applied may still be in the
  // records.
  void SetUp() override {
    HomeFixture::SetUp();
    WriteBridgeConfig("[]");
    LoadHome();
    Step();
  }

  // What the runtime's logger wrote, in order.
  std::vector<Line> RuntimeLines() {
    std::vector<Line> out;
    for (const LogEntry& e : log().Entries())
      if (e.channel == LogChannel::Runtime) out.emplace_back(e.level, e.text);
    return out;
  }
  // `from` is the size of appliedConfigs() taken before the action under test; if nothing was
  // applied since, the list is empty. A refused apply does not appear in it.
  std::vector<ImageTrackingMode> AppliedSince(std::size_t from) {
    std::vector<ImageTrackingMode> out;
    for (std::size_t i = from; i < driver().appliedConfigs().size(); ++i)
      out.push_back(driver().appliedConfigs()[i].imageTrackingMode);
    return out;
  }
  // Tracking switched off, as the session has it and as the runtime applied it.
  void SwitchTrackingOff() {
    runtime().sessionConfig().imageTrackingMode = ImageTrackingMode::DISABLE;
    // Answered with no delay, the DISABLE is on record before the caller counts the applies. The
    // delay goes back to 1 afterwards for the restart under test.
    driver().AnswerApplies(0);
    runtime().ApplyConfiguration();
    driver().AnswerApplies(1);
  }
};

// A refusal ends the restart at that step. Refusing the switch off leaves tracking on; refusing
// the switch on leaves it off, because the switch off has gone through by then.
enum class Refused { None, Disable, Enable };

struct RestartCase {
  const char* name;
  bool trackingOn;          // before the resume
  double sessionRunsAfter;  // seconds after the resume; 0: it runs already; < 0: never
  Refused refused;          // the apply the runtime refuses
  std::vector<Line> lines;  // the runtime's lines after the resume
  std::vector<ImageTrackingMode> applied;
  bool trackingOnAfter;
  double secondLineAfter;  // seconds from the resume to the line after the first
};

class Restart : public Resume, public ::testing::WithParamInterface<std::tuple<RestartCase, FrameRate>> {};

// Runs 6 s of frames, one second past the 5 s limit, so a restart that gives up has time to do so
// and to show that it logs nothing more.
TEST_P(Restart, OnResume) {
  const auto& [c, frameRate] = GetParam();
  const int rate = frameRate.hz;
  const double dt = frameRate.dt;
  if (!c.trackingOn) SwitchTrackingOff();
  // The late and the never-running rows both start with the session stopped. They differ in
  // runsFrom, which is -1 for never and so matches no frame.
  if (c.sessionRunsAfter != 0) driver().SetSessionRunning(false);
  if (c.refused == Refused::Disable) driver().AnswerApplies(1, true, "refused");
  // Taken after SwitchTrackingOff, whose own DISABLE would otherwise be compared as part of the
  // restart.
  const std::size_t appliedBefore = driver().appliedConfigs().size();
  log().Clear();
  const std::int64_t resumedAt = engine.time().frameCount;
  driver().ResumeApp();
  // The switch off is asked for already; the switch on is the one refused.
  if (c.refused == Refused::Enable) driver().AnswerApplies(1, true, "refused");
  // The first whole frame at or after the given time: 1.2 s at 60 frames a second is frame 72.
  const int runsFrom = c.sessionRunsAfter > 0 ? static_cast<int>(std::ceil(c.sessionRunsAfter * rate)) : -1;
  for (int frame = 1; frame <= 6 * rate; ++frame) {
    if (frame == runsFrom) driver().SetSessionRunning(true);
    Step(1, dt);
  }
  EXPECT_EQ(RuntimeLines(), c.lines);
  EXPECT_EQ(AppliedSince(appliedBefore), c.applied);
  EXPECT_EQ(runtime().imageTrackingActive(), c.trackingOnAfter);
  // Frame numbers count from the resume, so 0 means the line was written in the very frame of the
  // resume.
  std::vector<std::int64_t> frames;
  for (const LogEntry& e : log().Entries())
    if (e.channel == LogChannel::Runtime) frames.push_back(e.frame - resumedAt);
  ASSERT_GE(frames.size(), 2u);
  // At 60 frames a second, 1.5 s is frame 90 and 5 s is frame 300.
  EXPECT_EQ(frames[1], std::llround(c.secondLineAfter * rate));
  EXPECT_EQ(log().Texts(LogLevel::Error).size(), c.refused == Refused::None ? 0u : 1u);
}

// The line names the step that failed and ends with the text given to AnswerApplies.
const Line kDisableRefused{LogLevel::Error,
                           "[TrackingImageExampleController] EnableImageTrackingAsync stopped at "
                           "DisableImageTracking: refused"};
const Line kEnableRefused{LogLevel::Error,
                          "[TrackingImageExampleController] EnableImageTrackingAsync stopped at "
                          "EnableImageTracking: refused"};

// Every row runs at every frame rate, so the rows give times in seconds. A session that runs from
// 1.2 s is missed at 0.5 s and 1.0 s and found at the third look, at 1.5 s, where the second line
// is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, Restart,
    ::testing::Combine(
        ::testing::Values(
            RestartCase{"TrackingOnIsCycled",
                        true,
                        0,
                        Refused::None,
                        {kAsync, kDisable, kEnable},
                        {ImageTrackingMode::DISABLE, ImageTrackingMode::ENABLE},
                        true,
                        0},
            RestartCase{"TrackingOffIsSwitchedOn",
                        false,
                        0,
                        Refused::None,
                        {kAsync, kEnable},
                        {ImageTrackingMode::ENABLE},
                        true,
                        0},
            RestartCase{"ASessionRunningAfter1_2sIsWaitedForThreeTimes",
                        true,
                        1.2,
                        Refused::None,
                        {kAsync, kDisable, kEnable},
                        {ImageTrackingMode::DISABLE, ImageTrackingMode::ENABLE},
                        true,
                        1.5},
            RestartCase{
                "ASessionThatNeverRunsIsGivenUpAfter5s", true, -1, Refused::None, {kAsync, kNoSession}, {}, true, 5},
            RestartCase{"ARefusedSwitchOffEndsItWithOneLine",
                        true,
                        0,
                        Refused::Disable,
                        {kAsync, kDisable, kDisableRefused},
                        {},
                        true,
                        0},
            RestartCase{"ARefusedSwitchOnEndsItWithOneLineAndTrackingOff",
                        true,
                        0,
                        Refused::Enable,
                        {kAsync, kDisable, kEnable, kEnableRefused},
                        {ImageTrackingMode::DISABLE},
                        false,
                        0}),
        ::testing::ValuesIn(kFrameRates)),
    RowName());

TEST_F(Resume, APauseDoesNothing) {
  log().Clear();
  const std::size_t applied = driver().appliedConfigs().size();
  driver().PauseApp();
  Step(60);
  EXPECT_TRUE(RuntimeLines().empty());
  EXPECT_EQ(driver().appliedConfigs().size(), applied);
}

// The first resume logs its switch off and waits for the answer. The second sees tracking off,
// skips that step and asks for the switch on at once; the first then asks for it again, which
// gives two ENABLE lines and two ENABLE applies.
TEST_F(Resume, TwoResumesRunSideBySideOnTheSameRecord) {
  log().Clear();
  const std::size_t applied = driver().appliedConfigs().size();
  driver().ResumeApp();
  driver().ResumeApp();
  Step(3);
  // The second finds tracking already switched off in the shared record by the first.
  EXPECT_EQ(RuntimeLines(), (std::vector<Line>{kAsync, kDisable, kAsync, kEnable, kEnable}));
  EXPECT_EQ(AppliedSince(applied),
            (std::vector<ImageTrackingMode>{ImageTrackingMode::DISABLE, ImageTrackingMode::ENABLE,
                                            ImageTrackingMode::ENABLE}));
  EXPECT_TRUE(runtime().imageTrackingActive());
}

struct ReloadCase {
  const char* name;
  bool sessionRunning;  // false: the restart waits for the session; true: for an apply
  std::vector<Line> lines;
};

class ReloadDuringRestart : public Resume, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadDuringRestart, EndsTheRestartQuietly) {
  const ReloadCase& c = GetParam();
  driver().SetSessionRunning(c.sessionRunning);
  // With answers 30 frames away, the apply row is still waiting when the scene is loaded again
  // after 10 frames.
  driver().AnswerApplies(30);
  log().Clear();
  driver().ResumeApp();
  Step(10);
  engine.LoadScene("Home");
  // A restart that outlived the reload would now find its session and log more lines during the
  // 360 frames that follow.
  driver().SetSessionRunning(true);
  Step(6 * 60);
  EXPECT_EQ(RuntimeLines(), c.lines);
  // The streamed text is evaluated only if the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty()) << log().Texts(LogLevel::Error).front();
  EXPECT_TRUE(log().Texts(LogLevel::Warning).empty()) << log().Texts(LogLevel::Warning).front();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReloadDuringRestart,
                         ::testing::Values(ReloadCase{"WhileWaitingForTheSession", false, {kAsync}},
                                           ReloadCase{"WhileWaitingForAnApply", true, {kAsync, kDisable}}),
                         RowName());

}  // namespace
}  // namespace arhome
