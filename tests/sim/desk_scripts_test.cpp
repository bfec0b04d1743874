#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/wall_clock.h"
#include "tests/sim/script_timeline.h"

namespace arhome {
namespace {

void ExpectLines(const std::string& t, const std::vector<std::string>& lines) {
  std::size_t from = 0;
  for (const std::string& line : lines) {
    const std::size_t at = t.find(line, from);
    ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << t;
    from = at + line.size();
  }
}

TEST(DeskScripts, TouchpadReportsTheFourSwipesAndTheDoubleClicksOnly) {
  const std::string t = Play("touchpad.json");
  ExpectLines(t, {
                     "[   84   1.400s] info     swipe Right, length 0.30\n",
                     "[  144   2.400s] info     swipe Left, length 0.30\n",
                     "[  204   3.400s] info     swipe Up, length 0.25\n",
                     "[  264   4.400s] info     swipe Down, length 0.40\n",
                     "[  441   7.350s] info     double click of the app button\n",
                     "[  555   9.250s] info     double click of the app button\n",
                 });
  EXPECT_EQ(Count(t, "info     swipe"), 4u) << "the slow press and the even movement make none";
  EXPECT_EQ(Count(t, "info     double click"), 2u) << "the clicks 0.7 s apart make none";
  EXPECT_EQ(Count(t, "error"), 1u) << "only the summary line";
}

TEST(DeskScripts, ScrollersTurnSlideAndBoundTheirTotalsAndTheHelixCoasts) {
  const std::string t = Play("scrollers.json");
  ExpectLines(t, {
                     "watch    Helix: yaw 0.00, height 0.800, 24 cards\n",
                     // The first stroke: 0.8 across and 0.4 up; each twin gets there in its tweens' time.
                     "watch    RotatingShelf: total 16.00, turned",
                     "watch    SlidingStrip: total 2.00, local position",
                     "watch    VideoList: total 16.00, turned",
                     "watch    SlidingStrip: total 2.00, local position (0.00, 2.00, 0.00)\n",
                     "watch    RotatingShelf: total 16.00, turned (0.00, 16.00, 0.00)\n",
                     // The coast after it: 0.2 degrees a frame, slowing to a stop after 4 s.
                     "watch    Helix: yaw -30.50, height 2.325, 24 cards\n",
                     // The list passes 100 and starts again from 10; the shelf goes on to 180 at most.
                     "watch    VideoList: total 88.00, turned",
                     "watch    VideoList: total 10.00, turned",
                     "watch    RotatingShelf: total 124.00, turned",
                     // The flick: too short for the helix to follow, but it coasts back.
                     "watch    Helix: yaw -91.39, height 5.369, 24 cards\n",
                     "watch    Helix: yaw -88.82, height 5.241, 24 cards\n",
                     // The open hand's height above the head sets the wall's speed.
                     "[  864  12.000s] info     Distance=0.0625\n",
                     "[  864  12.000s] watch    VideoWall: total 1.25, turned (-0.02, 0.00, 0.00)\n",
                     "[  900  12.500s] info     Distance=0\n",
                     "[  900  12.500s] watch    VideoWall: total 45.00, turned",
                     "[  936  13.000s] info     Distance=-0.0625\n",
                     "watch    VideoWall: total -10.00, turned",
                 });
  // The fist ends the hand's lines; the wall turns on to its last target, -10 degrees down being +10.
  EXPECT_EQ(t.find("info     Distance", t.find("right hand grab")), std::string::npos) << t;
  EXPECT_NE(t.find("[ 1152  16.000s] watch    VideoWall: total -10.00, turned (9.14, 0.00, 0.00)\n"), std::string::npos)
      << t;
  EXPECT_EQ(Count(t, "error"), 1u) << "only the summary line";
}

TEST(DeskScripts, ClockTicksAcrossTenOClockAndTheCounterCountsToTheTypedValues) {
  const std::string t = Play("clock.json");
  ExpectLines(t, {
                     "[    1   0.014s] watch    DeskClock: \"09<color=#FFFFFFFF>:</color>59\"\n",
                     "[    1   0.014s] watch    HourLabel: \"09\"\n",
                     "[    1   0.014s] watch    MinuteLabel: \"59\"\n",
                     "[    1   0.014s] watch    DistanceLabel: \" Distance: 2.00m\"\n",
                     "[    1   0.014s] watch    ScaleLabel: \" Scale * 0.50\"\n",
                     "[   19   0.264s] watch    FrameRate: \"72\"\n",
                     "[   38   0.528s] watch    DeskClock: \"09<color=#00000000>:</color>59\"\n",
                     "[   74   1.028s] watch    DeskClock: \"09<color=#FFFFFFFF>:</color>59\"\n",
                     "[  216   3.000s] watch    DeskClock: \"10<color=#00000000>:</color>00\"\n",
                     "watch    DistanceLabel: \" Distance: 3.00m\"\n",
                     "[  339   4.708s] watch    Counter: \"412\"\n",
                     "watch    Counter: \"12,345\"\n",
                     "script   typed \"twelve\" into \"CounterField\"\n",
                     "[  555   7.708s] watch    Counter: \"11,932\"\n",
                     "watch    Counter: \"-40\"\n",
                 });
  // Never the old hour with the new minutes; the labels set at start stay; "twelve" changes nothing.
  EXPECT_EQ(Count(t, "09<color=#FFFFFFFF>:</color>00"), 0u);
  EXPECT_EQ(Count(t, "09<color=#00000000>:</color>00"), 0u);
  EXPECT_EQ(Count(t, "HourLabel:"), 1u);
  EXPECT_EQ(Count(t, "MinuteLabel:"), 1u);
  const std::size_t twelve = t.find("typed \"twelve\""), minus = t.find("typed \"-40\"");
  EXPECT_EQ(t.substr(twelve, minus - twelve).find("Counter:"), std::string::npos);
  EXPECT_EQ(Count(t, "error"), 1u) << "only the summary line";
}

TEST(DeskScripts, TheSimulatedWallClockRunsOnAcrossMidnightAndTheMonth) {
  Engine engine;
  LocalDateTime start;
  ASSERT_TRUE(sim::ParseDate("2024-02-29", start));
  ASSERT_TRUE(sim::ParseTimeOfDay("23:59:59", start));
  sim::SetSimulatedClock(engine, start);
  EXPECT_EQ(sim::ToString(engine.Now()), "2024-02-29 23:59:59");
  for (int i = 0; i < 90; ++i) engine.Step(1.0 / 90);
  const LocalDateTime later = engine.Now();
  EXPECT_EQ(sim::ToString(later), "2024-03-01 00:00:00");
  EXPECT_EQ(later.dayOfWeek, 5) << "a Friday";
  for (const char* bad : {"24:00", "9:05", "09:60", "09:05:60", "09-05", "0905:00"})
    EXPECT_FALSE(sim::ParseTimeOfDay(bad, start)) << bad;
  for (const char* bad : {"2023-02-29", "2024-13-01", "1969-12-31", "2024-1-01", "20240101xx"})
    EXPECT_FALSE(sim::ParseDate(bad, start)) << bad;
}

}  // namespace
}  // namespace arhome
