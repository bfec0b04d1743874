/*
 * Runs the clock, frame-rate, distance and number-counter components frame by frame and checks the
 * text they leave on their labels. Time reaches them in two ways: the wall clock is a function the
 * test installs with SetClock, and the frame length is what the test passes to Step. Many tests
 * first write a marker such as "-" or "start" to a label, so that text a component wrote can be
 * told from text it left alone. The counter tests share CountTo, which steps until the engine has
 * no routine left and so needs the count to be the only one running.
 */
#include "widgets/clock/clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "widgets/clock/number_counter.h"
#include "widgets/clock/readouts.h"

namespace arhome::widgets {
namespace {

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so a failing row
// appears under its name and not as raw bytes. The constraint limits it to types with a name
// member.
template <class Row>
requires requires(const Row& r) { r.name; }
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

LocalDateTime At(int hour, int minute) {
  LocalDateTime t;
  t.year = 2024;
  t.month = 3;
  t.day = 14;
  t.hour = hour;
  t.minute = minute;
  return t;
}

const std::string kWhite = "<color=#FFFFFFFF>:</color>";
// The last two hex digits are the alpha. The colon stays in the string while it is invisible, so
// the digits beside it do not shift as it blinks.
const std::string kClear = "<color=#00000000>:</color>";

class Clock : public EngineFixture {
 protected:
  Text& Label(const std::string& name) { return engine.CreateObject(name).AddComponent<Text>(); }
};

// ---------------------------------------------------------------- hour, minute, ticking clock

TEST_F(Clock, HourAndMinuteShowTheTimeTheyStartedAt) {
  LocalDateTime now = At(19, 5);
  // Captures now by reference, so assigning to it later in the test moves the clock for every
  // component.
  engine.SetClock([&] { return now; });
  Text& hourText = Label("Hour");
  Text& minuteText = Label("Minute");
  hourText.gameObject().AddComponent<Hour>().textComponent = hourText;
  minuteText.gameObject().AddComponent<Minute>().textComponent = minuteText;
  Step();
  EXPECT_EQ(hourText.text, "19");
  EXPECT_EQ(minuteText.text, "05");
  now = At(7, 42);
  Step(120);
  EXPECT_EQ(hourText.text, "19");
  EXPECT_EQ(minuteText.text, "05");
  // A direct call reads the clock again and gives 07, which proves that the clock did move while
  // the labels kept the time they started with.
  EXPECT_EQ(hourText.gameObject().GetComponent<Hour>()->GetTimeIn24HourFormat(), "07");
}

TEST_F(Clock, TheColonBlinksEveryHalfSecondStartingWhite) {
  engine.SetClock([] { return At(9, 5); });
  for (const auto& rate : kFrameRates) {
    const double dt = rate.dt;
    SCOPED_TRACE(rate.name);
    Text& label = Label("Clock");
    label.gameObject().AddComponent<SystemTime>();
    // Half a second of frames: the first white phase also holds the frame the clock started in.
    const int half = static_cast<int>(std::lround(0.5 / dt));
    for (int frame = 1; frame <= 8 * half; ++frame) {
      Step(1, dt);
      // At 1/60 s a frame, half is 30: the colon is white in frames 1 to 31, clear in 32 to 61 and
      // white again from 62. Frame 32 gives (32 - 2) / 30 = 1, which is odd and therefore clear.
      const bool white = frame <= half + 1 || ((frame - 2) / half) % 2 == 0;
      ASSERT_EQ(label.text, "09" + (white ? kWhite : kClear) + "05") << "frame " << frame;
    }
    engine.Destroy(label.gameObject());
  }
}

TEST_F(Clock, TheTickingClockReadsTheTimeOncePerFrame) {
  // A clock that moves on at each reading, across ten o'clock.
  std::vector<LocalDateTime> readings{At(9, 59), At(10, 0), At(10, 0), At(10, 1)};
  std::size_t read = 0;
  // Each call uses up one reading, and after the last one it keeps returning that. A component
  // that read the clock separately for hour and minute would take 09 from 9:59 and 00 from 10:00
  // in its first frame, and the count of readings would be too high.
  engine.SetClock([&] { return readings[std::min(read++, readings.size() - 1)]; });
  Text& label = Label("Clock");
  label.gameObject().AddComponent<SystemTime>();
  Step();
  EXPECT_EQ(label.text, "09" + kWhite + "59") << "never the old hour with the new minutes";
  Step();
  EXPECT_EQ(label.text, "10" + kWhite + "00");
  EXPECT_EQ(read, 2u);
}

// ---------------------------------------------------------------- frame rate

struct RateCase {
  const char* name;
  double dt;
  int framesPerWindow;
  std::string shown;
};

class FrameRate : public Clock, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FrameRate, ShowsTheFramesOfEachWindowOfAtLeastAFifthOfASecond) {
  const RateCase& c = GetParam();
  Text& label = Label("Fps");
  label.SetText("-");
  label.gameObject().AddComponent<fps>().FPS_Text = label;
  for (int window = 0; window < 3; ++window) {
    Step(c.framesPerWindow - 1, c.dt);
    EXPECT_EQ(label.text, window == 0 ? "-" : c.shown) << "window " << window << " not yet closed";
    // The marker goes in just before the frame that closes the window. Without it, a figure left
    // from the previous window would look the same as a newly written one.
    label.SetText("-");
    Step(1, c.dt);
    EXPECT_EQ(label.text, c.shown) << "window " << window;
  }
}

// The window closes on the first frame that brings it to 0.2 s. At 72 Hz that is 14.4 frames, so
// 15; twelve frames of 0.0175 s last 0.21 s, and 12 / 0.21 = 57.142857. A frame of 0.25 s fills a
// window alone and shows 1 / 0.25 = 4.
INSTANTIATE_TEST_SUITE_P(Readouts, FrameRate,
                         ::testing::Values(RateCase{"At60Hz", 1.0 / 60, 12, "60"},
                                           RateCase{"At72Hz", 1.0 / 72, 15, "72"},
                                           RateCase{"At90Hz", 1.0 / 90, 18, "90"},
                                           RateCase{"TwelveFramesIn0_21s", 0.0175, 12, "57.142857"},
                                           RateCase{"FramesSlowerThanTheWindow", 0.25, 1, "4"}),
                         RowName());

// ---------------------------------------------------------------- distance and scale

// Reads the labels between the display's start and its first frame.
class StartProbe : public Component {
 public:
  Ref<Text> distance, size;
  std::string distanceAtStart, sizeAtStart;
  void Start() override {
    distanceAtStart = distance->text;
    sizeAtStart = size->text;
  }
};

TEST_F(Clock, InfoDisplayShowsItsPlaceAtStartThenItsDistanceFromTheHead) {
  GameObject& head = engine.CreateObject("HeadCenter");
  head.transform().SetPosition({0, 1.6f, 0});
  GameObject& stand = engine.CreateObject("Stand");
  stand.transform().SetPosition({0, 1.6f, 0.5f});
  GameObject& placed = engine.CreateObject("Placed", &stand.transform());
  // The parent stands at z = 0.5, so the world z is 2. The start text shows the local 1.50 and the
  // first frame the real distance of 2.00, which tells the two sources apart.
  placed.transform().SetLocalPosition({0, 0, 1.5f});  // 2 m in front of the head
  placed.transform().SetLocalScale({1, 3, 0.5f});
  Text& distance = Label("Distance");
  Text& size = Label("Size");
  auto& info = placed.AddComponent<InfoDisplay>();
  info.DistanceInfo = distance;
  info.SizeInfo = size;
  info.HeadCenter = &head.transform();
  // Created after the display, so that its Start runs after the display's own in the same Step and
  // before the first frame's text replaces the start text.
  auto& probe = engine.CreateObject("Probe").AddComponent<StartProbe>();
  probe.distance = distance;
  probe.size = size;
  Step();
  EXPECT_EQ(probe.distanceAtStart, " Distance: 1.50m");
  EXPECT_EQ(probe.sizeAtStart, " Scale * 0.50");
  EXPECT_EQ(distance.text, " Distance: 2.00m");
  EXPECT_EQ(size.text, " Scale * 0.50");
  head.transform().SetPosition({3, 1.6f, 2});  // 3 m to the side of it
  placed.transform().SetLocalScale({1, 1, 2});
  Step();
  EXPECT_EQ(distance.text, " Distance: 3.00m");
  EXPECT_EQ(size.text, " Scale * 2.00");
}

// ---------------------------------------------------------------- number counter

class Counter : public Clock {
 protected:
  NumberCounter& Make() {
    GameObject& o = engine.CreateObject("Counter");
    o.AddComponent<Text>().SetText("start");
    return o.AddComponent<NumberCounter>();
  }
  // Sets the value, then steps until the count ends; returns every number shown, and
  // in `gaps` the frames between one and the next.
  std::vector<std::string> CountTo(NumberCounter& c, int v, double dt, std::vector<int>* gaps = nullptr) {
    std::vector<std::string> shown;
    const std::string before = c.Text->text;
    c.SetValue(v);
    // SetValue may show its first number within the call, before any frame runs. That number is
    // recorded here and gets no entry in gaps.
    if (c.Text->text != before) shown.push_back(c.Text->text);
    // The count's routine is the only one running.
    int since = 0;
    // The frame limit ends the loop even if a count never finishes; the checks on the numbers
    // shown then fail instead of the test hanging.
    for (int frame = 0; frame < 20000 && engine.routineCount() > 0; ++frame) {
      Step(1, dt);
      ++since;
      if (shown.empty() || c.Text->text != shown.back()) {
        shown.push_back(c.Text->text);
        if (gaps) gaps->push_back(since);
        since = 0;
      }
    }
    return shown;
  }
};

struct CountCase {
  const char* name;
  int from, to;
  std::size_t steps;
  std::string first, last;
};

class Counts : public Counter, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counts, CountsInEqualStepsAndEndsOnTheValue) {
  const CountCase& c = GetParam();
  for (const auto& rate : kFrameRates) {
    const double dt = rate.dt;
    SCOPED_TRACE(rate.name);
    NumberCounter& counter = Make();
    // A new counter starts from 0, so another start value is reached by counting to it first.
    if (c.from != 0) CountTo(counter, c.from, dt);
    std::vector<int> gaps;
    const auto shown = CountTo(counter, c.to, dt, &gaps);
    ASSERT_EQ(shown.size(), c.steps);
    EXPECT_EQ(counter.Text->text, c.steps == 0 ? "start" : c.last);
    if (c.steps > 0) {
      EXPECT_EQ(shown.front(), c.first);
    }
    EXPECT_EQ(counter.Value(), c.to);
    // One step per 1/30 s: the first frame whose time has reached it.
    const int gap = static_cast<int>(std::ceil((1.0 / 30) / dt - 1e-6));
    // At 60 Hz the ratio is 2 and at 72 Hz it is 2.4, rounded up to 3. The small subtraction keeps
    // a ratio that comes out a hair above a whole number from being rounded up to the next one.
    for (int g : gaps) ASSERT_EQ(g, gap);
    engine.Destroy(counter.gameObject());
  }
}

// A count has 30 steps, and the difference over 30 is rounded away from zero: 100 / 30 becomes 4,
// which takes 25 steps, and 12345 / 30 becomes 412, with the thirtieth step cut short at 12,345.
// From INT_MIN to INT_MAX the difference is 4,294,967,295, more than an int holds, and the step is
// 143,165,577.
INSTANTIATE_TEST_SUITE_P(
    Counter, Counts,
    ::testing::Values(CountCase{"ZeroToHundredInStepsOfFour", 0, 100, 25, "4", "100"},
                      CountCase{"HundredToZeroInStepsOfMinusFour", 100, 0, 25, "96", "0"},
                      CountCase{"ZeroToOneInOneStep", 0, 1, 1, "1", "1"},
                      CountCase{"GroupSeparators", 0, 12345, 30, "412", "12,345"},
                      CountCase{"LowestToHighest", INT_MIN, INT_MAX, 30, "-2,004,318,071", "2,147,483,647"},
                      CountCase{"HighestToLowest", INT_MAX, INT_MIN, 30, "2,004,318,070", "-2,147,483,648"},
                      CountCase{"EqualValuesShowNothing", 0, 0, 0, "", "start"}),
    RowName());

TEST_F(Counter, ANewValueStopsTheCountAndCountsFromTheLastValueSet) {
  NumberCounter& counter = Make();
  counter.SetValue(100);
  // The first number appears within SetValue and another every second frame, so four frames end on
  // 12. The value already counts as 100, which is where the next count starts.
  Step(4);  // 4, 8, 12
  ASSERT_EQ(counter.Text->text, "12");
  const auto shown = CountTo(counter, 40, 1.0 / 60);
  // From 100 down to 40 in steps of -2, and nothing of the old count in between.
  ASSERT_EQ(shown.size(), 30u);
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], std::to_string(98 - 2 * static_cast<int>(i)));
}

TEST_F(Counter, AFormatOfTheCountersOwnIsUsed) {
  NumberCounter& counter = Make();
  counter.NumberFormat = "D5";
  counter.CountFPS = 4;
  counter.Duration = 0.5f;
  // Four steps a second for half a second makes two steps of 3, and D5 pads each number to five
  // digits.
  EXPECT_EQ(CountTo(counter, 6, 1.0 / 72), (std::vector<std::string>{"00003", "00006"}));
}

struct RefusedCount {
  const char* name;
  int countFps;
  float duration;
  std::string error;
};

class RefusedCounts : public Counter, public ::testing::WithParamInterface<RefusedCount> {};

TEST_P(RefusedCounts, ARateOrDurationOfZeroOrLessIsRefusedWithOneLine) {
  const RefusedCount& c = GetParam();
  NumberCounter& counter = Make();
  counter.CountFPS = c.countFps;
  counter.Duration = c.duration;
  counter.SetValue(100);
  Step(60);
  EXPECT_EQ(counter.Text->text, "start");
  EXPECT_EQ(engine.routineCount(), 0u);
  EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{c.error});
}

// NaN needs its own row because every comparison with it is false: a check for "0 or less" would
// let it through, while one for "not greater than 0" refuses it.
INSTANTIATE_TEST_SUITE_P(
    Counter, RefusedCounts,
    ::testing::Values(
        RefusedCount{"NoSteps", 0, 1,
                     "NumberCounter: CountFPS and Duration must be greater than 0 (CountFPS 0, Duration 1); the count "
                     "to 100 is not shown"},
        RefusedCount{"NegativeSteps", -30, 1,
                     "NumberCounter: CountFPS and Duration must be greater than 0 (CountFPS -30, Duration 1); the "
                     "count to 100 is not shown"},
        RefusedCount{"NoDuration", 30, 0,
                     "NumberCounter: CountFPS and Duration must be greater than 0 (CountFPS 30, Duration 0); the count "
                     "to 100 is not shown"},
        RefusedCount{"NegativeDuration", 30, -1,
                     "NumberCounter: CountFPS and Duration must be greater than 0 (CountFPS 30, Duration -1); the "
                     "count to 100 is not shown"},
        RefusedCount{"DurationNotANumber", 30, NAN,
                     "NumberCounter: CountFPS and Duration must be greater than 0 (CountFPS 30, Duration NaN); the "
                     "count to 100 is not shown"}),
    RowName());

TEST_F(Counter, ATinyDurationCountsInOneStep) {
  NumberCounter& counter = Make();
  counter.Duration = 1e-30f;
  // The duration leaves far less than one step, so the whole difference is covered at once and the
  // count stops on the target without overshooting.
  EXPECT_EQ(CountTo(counter, INT_MAX, 1.0 / 90), std::vector<std::string>{"2,147,483,647"});
}

TEST_F(Counter, AnEndlessDurationCountsOneAStep) {
  NumberCounter& counter = Make();
  counter.Duration = INFINITY;
  // Dividing by an endless duration gives a step of 0, which would never arrive; the step is at
  // least 1 in the direction of the target.
  EXPECT_EQ(CountTo(counter, 3, 1.0 / 60), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(CountTo(counter, 1, 1.0 / 60), (std::vector<std::string>{"2", "1"}));
}

struct TypedCase {
  const char* name;
  std::string typed;
  int value;  // 0: ignored
};

class Typed : public Counter, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(Typed, TheUpdaterSetsOnlyADecimalInteger) {
  const TypedCase& c = GetParam();
  NumberCounter& counter = Make();
  GameObject& field = engine.CreateObject("Field");
  auto& input = field.AddComponent<InputField>();
  auto& updater = field.AddComponent<NumberCounterUpdater>();
  updater.NumberCounter = counter;
  updater.InputField = input;
  input.SetText(c.typed);
  updater.SetValue();
  // A refused text leaves the counter at its initial 0 with no routine started. For that reason no
  // row types a plain 0, which would look the same as a refusal.
  EXPECT_EQ(counter.Value(), c.value);
  EXPECT_EQ(engine.routineCount(), c.value == 0 ? 0u : 1u);
}

// The rows cover both ends of the int range and the first number past it. The lowest value has no
// positive counterpart in an int, so it cannot be read as a positive int and then negated.
INSTANTIATE_TEST_SUITE_P(Counter, Typed,
                         ::testing::Values(TypedCase{"Number", "42", 42}, TypedCase{"Negative", "-7", -7},
                                           TypedCase{"PlusSign", "+15", 15}, TypedCase{"SpacesAround", " 8 \t", 8},
                                           TypedCase{"Highest", "2147483647", INT_MAX},
                                           TypedCase{"Lowest", "-2147483648", INT_MIN}, TypedCase{"Letters", "abc", 0},
                                           TypedCase{"Empty", "", 0}, TypedCase{"PastTheRange", "2147483648", 0},
                                           TypedCase{"FarPastTheRange", std::string(5000, '9'), 0},
                                           TypedCase{"Fraction", "12.5", 0}, TypedCase{"SpaceInside", "4 2", 0},
                                           TypedCase{"TwoSigns", "+-3", 0}, TypedCase{"SignAlone", "-", 0},
                                           TypedCase{"Hexadecimal", "0x1F", 0}),
                         RowName());

}  // namespace
}  // namespace arhome::widgets
