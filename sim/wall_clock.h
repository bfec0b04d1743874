#pragma once
// The simulator's wall clock: the device's local date and time as the components
// read it (Engine::Now), starting at a chosen moment and running with the engine's
// real time, so that a timeline that shows the time is the same on every run.

#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace arhome::sim {

// From now on, Engine::Now reads `start` plus the real time that has passed since this call.
void SetSimulatedClock(Engine& engine, const LocalDateTime& start);

// "HH:MM" or "HH:MM:SS" (24-hour) into `out`'s time fields; false for anything else.
bool ParseTimeOfDay(std::string_view text, LocalDateTime& out);
// "YYYY-MM-DD" (a real day of the years 1970 to 9999) into `out`'s date fields; false for anything else.
bool ParseDate(std::string_view text, LocalDateTime& out);

// "2024-03-14 09:59:58".
std::string ToString(const LocalDateTime& t);

}  // namespace arhome::sim
