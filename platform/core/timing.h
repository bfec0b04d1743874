#pragma once
// Time windows: a time measured on the engine's double-precision clock against a
// duration setting.
//
// Settings are floats, and a float lies within 2^-24 (relative) of the decimal it
// was written as (0.9f is 2.4e-8 below 0.9); the clock sums frame times and drifts
// by far less than a nanosecond over a window. Within the sum of both roundings
// the two sides count as equal, so a 0.5 s window opened at a 1/60 s frame ends
// exactly 30 frames later, and a press held "longer than 0.9 s" fires in frame 55,
// not 54. The tolerance stays far below a frame at every headset rate.
//
//   if (timing::After(now - m_PressDownTime, LongPressInterval)) LongPress();

#include <cmath>

namespace arhome::timing {

// The rounding that a duration of this size carries.
inline double Tolerance(double seconds) { return 1e-9 + std::abs(seconds) * 0x1p-24; }

// elapsed >= seconds: the window of `seconds` has been reached.
inline bool Reached(double elapsed, double seconds) { return elapsed + Tolerance(seconds) >= seconds; }

// elapsed > seconds, strictly: the time is past the window's end.
inline bool After(double elapsed, double seconds) { return elapsed > seconds + Tolerance(seconds); }

// The clock value from which a wait of `seconds` that starts at `now` has ended.
inline double Due(double now, double seconds) { return now + seconds - Tolerance(seconds); }

}  // namespace arhome::timing
