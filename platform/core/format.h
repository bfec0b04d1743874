#pragma once
// The engine's text forms of values, invariant culture.

#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace arhome::fmt {

std::string Int(long long v);  // plain decimal: "-12"
std::string Bool(bool v);      // "True" / "False"
std::string Float(float v);    // shortest form that reads back: "1", "0.5", "57.14286"
std::string Double(double v);  // the same for doubles
std::string Vector(Vec2 v);    // "(x, y)" with two decimals
std::string Vector(Vec3 v);    // "(x, y, z)" with two decimals
std::string Vector(Vec4 v);
std::string ColorText(Color c);               // "RGBA(1.000, 0.500, 0.000, 1.000)"
std::string Fixed(double v, int decimals);    // "F2": 3.14159 -> "3.14", 0.125 -> "0.13" (halfway: away from 0)
std::string Padded(long long v, int digits);  // "D2": 7 -> "07"
std::string Grouped(double v);                // "N0": 1234.5 -> "1,235"
std::string Hour24(int hour);                 // "HH" of a time of day: 7 -> "07", 19 -> "19"
// Applies a numeric format string "D<n>", "F<n>", "N<n>" or none (plain).
std::string Number(double v, std::string_view format);
// `text` with every occurrence of `secret` replaced by "***" (an empty secret changes nothing).
std::string Redact(std::string text, std::string_view secret);
// `text` made safe to print on a terminal or in a log: each control character (U+0000
// to U+001F, U+007F, U+0080 to U+009F) and each byte that is not part of valid UTF-8
// becomes a visible escape ("\n", "\x1B", "\u009B", "\xFF"); everything else, UTF-8
// text such as Chinese included, stays as it is.
std::string Printable(std::string_view text);
// Rich-text colour tag: <color=#RRGGBB>text</color>.
std::string Colored(std::string_view text, Color c);

}  // namespace arhome::fmt
