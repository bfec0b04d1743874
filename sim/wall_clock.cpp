/*
 * Drives the engine's date and time from a fixed start plus its unscaled time, and converts dates
 * and times from and to text. The calendar arithmetic uses no time zone, so a day always has 24
 * hours and no daylight saving jump occurs. The two parsers write separate fields, so one value
 * can take a date and a time in either order, and a failed parse leaves it unchanged.
 */
#include "sim/wall_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace arhome::sim {

namespace {

using namespace std::chrono;

// Whole digits of a fixed count, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Signs and spaces count as failures too. The -1 falls outside the range tests of both parsers.
  if (at + count > text.size()) return -1;
  int v = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

}  // namespace

void SetSimulatedClock(Engine& engine, const LocalDateTime& start) {
  const sys_days day{year{start.year} / month{static_cast<unsigned>(start.month)} / static_cast<unsigned>(start.day)};
  const double startMs = static_cast<double>(duration_cast<milliseconds>(day.time_since_epoch()).count()) +
                         ((start.hour * 60.0 + start.minute) * 60.0 + start.second) * 1000.0 + start.millisecond;
  // Taken off again at each reading, so the clock shows `start` at this call however long the
  // engine has already run.
  const double since = engine.time().unscaledTime;
  Engine* e = &engine;
  engine.SetClock([e, startMs, since] {
    // Computed afresh from the start each time, so rounding does not build up. From 23:59:58, 3.5
    // seconds later reads 00:00:01.500 on the next day.
    const auto ms = milliseconds(static_cast<long long>(std::floor(startMs + (e->time().unscaledTime - since) * 1000)));
    const sys_days d = floor<days>(sys_time<milliseconds>(ms));
    const year_month_day ymd{d};
    const hh_mm_ss<milliseconds> tod{ms - d.time_since_epoch()};
    LocalDateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(tod.hours().count());
    t.minute = static_cast<int>(tod.minutes().count());
    t.second = static_cast<int>(tod.seconds().count());
    t.millisecond = static_cast<int>(tod.subseconds().count());
    t.dayOfWeek = static_cast<int>(weekday{d}.c_encoding());
    return t;
  });
}

bool ParseTimeOfDay(std::string_view text, LocalDateTime& out) {
  if (text.size() != 5 && text.size() != 8) return false;
  const int h = Digits(text, 0, 2), m = Digits(text, 3, 2);
  const int s = text.size() == 8 ? Digits(text, 6, 2) : 0;
  if (text[2] != ':' || (text.size() == 8 && text[5] != ':')) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  out.hour = h;
  out.minute = m;
  out.second = s;
  out.millisecond = 0;
  return true;
}

bool ParseDate(std::string_view text, LocalDateTime& out) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const int y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
  // Must come before the casts to unsigned below, since a failed field is -1. Days that do not
  // exist, such as 2023-02-29, are left to ok().
  if (y < 1970 || m < 1 || d < 1) return false;
  const year_month_day ymd{year{y} / month{static_cast<unsigned>(m)} / static_cast<unsigned>(d)};
  if (!ymd.ok()) return false;
  out.year = y;
  out.month = m;
  out.day = d;
  // Derived from the date so the two agree: 2024-03-14 gives 4, a Thursday, counting from Sunday
  // as 0.
  out.dayOfWeek = static_cast<int>(weekday{sys_days{ymd}}.c_encoding());
  return true;
}

std::string ToString(const LocalDateTime& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

}  // namespace arhome::sim
