/*
 * Turns numbers, vectors, colours and raw text into strings through functions that share no state.
 * Shortest gives the round-trip form of a number; Fixed gives a set count of decimals, and the
 * vector, colour and grouped forms build on it. Number chooses between these forms by the first
 * letter of a format string. Redact and Printable take finished text instead: one masks a
 * substring, the other makes control characters and malformed UTF-8 visible.
 */
#include "platform/core/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace arhome::fmt {

std::string Int(long long v) { return std::to_string(v); }

std::string Bool(bool v) { return v ? "True" : "False"; }

// Stays a template so that a float is not widened first: 0.1f gives "0.1", while the same value as
// a double would give "0.10000000149011612".
template <class T>
static std::string Shortest(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";  // also folds -0
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating null, so the string has to end at r.ptr.
  std::string s(buf, r.ptr);
  // to_chars writes "1e+20"; the engine writes "1E+20".
  for (auto& ch : s)
    if (ch == 'e') ch = 'E';
  return s;
}

std::string Float(float v) { return Shortest(v); }
std::string Double(double v) { return Shortest(v); }

std::string Fixed(double v, int decimals) {
  // The engine rounds a value that lies exactly halfway away from zero (0.125 -> "0.13",
  // 1234.5 -> "1235"); printf would round it to even. The doubles exactly halfway at n
  // decimals are the odd multiples of 2^-(n+1); the next double away from zero is past
  // halfway, and far short of the next rounding step.
  if (decimals >= 0 && decimals < 30 && std::isfinite(v)) {
    // Scaling by a power of two is exact, so the test is too. 0.125 at 2 decimals scales to 1,
    // which is odd, and gets nudged; 0.25 scales to 2 and stays. 2.675 scales to no whole number,
    // so printf rounds its stored value, slightly under halfway, to "2.67".
    const double scaled = std::ldexp(v, decimals + 1);
    if (std::abs(scaled) < 0x1p53 && scaled == std::trunc(scaled) && std::fmod(scaled, 2.0) != 0)
      v = std::nextafter(v, std::copysign(HUGE_VAL, v));
  }
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s(buf);
  // "-0.00" reads as "0.00" in the engine's formatting.
  bool allZero = true;
  for (char ch : s)
    if (ch >= '1' && ch <= '9') allZero = false;
  // -0.004 at 2 decimals prints as "-0.00" and loses its sign; -0.01 has a nonzero digit and keeps
  // it.
  if (allZero && !s.empty() && s[0] == '-') s.erase(0, 1);
  return s;
}

std::string Vector(Vec2 v) { return "(" + Fixed(v.x, 2) + ", " + Fixed(v.y, 2) + ")"; }
std::string Vector(Vec3 v) { return "(" + Fixed(v.x, 2) + ", " + Fixed(v.y, 2) + ", " + Fixed(v.z, 2) + ")"; }
std::string Vector(Vec4 v) {
  return "(" + Fixed(v.x, 2) + ", " + Fixed(v.y, 2) + ", " + Fixed(v.z, 2) + ", " + Fixed(v.w, 2) + ")";
}

std::string ColorText(Color c) {
  return "RGBA(" + Fixed(c.r, 3) + ", " + Fixed(c.g, 3) + ", " + Fixed(c.b, 3) + ", " + Fixed(c.a, 3) + ")";
}

// The sign does not count towards the digits: -7 with 2 gives "-07". A longer number is never cut.
std::string Padded(long long v, int digits) {
  std::string s = std::to_string(v < 0 ? -v : v);
  std::string out = v < 0 ? "-" : "";
  for (int i = static_cast<int>(s.size()); i < digits; ++i) out.push_back('0');
  out.append(s);
  return out;
}

std::string Grouped(double v, int decimals) {
  std::string s = Fixed(v, decimals);
  std::size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
  std::size_t dot = s.find('.');
  std::size_t end = dot == std::string::npos ? s.size() : dot;
  std::string out = s.substr(0, start);
  for (std::size_t i = start; i < end; ++i) {
    // A comma goes where a multiple of three digits is left before the point: "1234567.5" has 6
    // left at the 2 and 3 left at the 5, giving "1,234,567.5". The first test keeps "123456" from
    // starting with a comma.
    if (i > start && (end - i) % 3 == 0) out.push_back(',');
    out.push_back(s[i]);
  }
  out.append(s, end, std::string::npos);
  return out;
}

std::string Grouped(double v) { return Grouped(v, 0); }

std::string Hour24(int hour) { return Padded(hour, 2); }

std::string Number(double v, std::string_view format) {
  if (format.empty()) return Double(v);
  int n = 0;
  if (format.size() > 1) {
    auto r = std::from_chars(format.data() + 1, format.data() + format.size(), n);
    if (r.ec != std::errc()) n = 0;
  } else {
    n = format[0] == 'D' ? 0 : 2;
  }
  switch (format[0]) {
    case 'D':
    case 'd':
      // The cast drops the fraction without rounding, so 7.9 with "D2" gives "07".
      return Padded(static_cast<long long>(v), n);
    case 'F':
    case 'f':
      return Fixed(v, n);
    case 'N':
    case 'n':
      return Grouped(v, n);
    default:
      return Double(v);
  }
}

std::string Redact(std::string text, std::string_view secret) {
  // An empty string is found at every position, so the loop below would never end.
  if (secret.empty()) return text;
  // The search resumes after the three asterisks just written, so a secret that itself contains an
  // asterisk cannot match its own replacement.
  for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
    text.replace(at, secret.size(), "***");
  return text;
}

namespace {

// The length of the valid UTF-8 sequence at `p` (code point in `cp`), or 0.
std::size_t Utf8Sequence(const unsigned char* p, std::size_t left, char32_t& cp) {
  const unsigned char b = p[0];
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range, narrower after some leads
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    cp = b & 0x0F;
    if (b == 0xE0)
      lo = 0xA0;  // no overlong forms
    else if (b == 0xED)
      hi = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    cp = b & 0x07;
    if (b == 0xF0)
      lo = 0x90;
    else if (b == 0xF4)
      hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The length test comes first, so a sequence cut off by the end of the text is refused before
  // p[1] is read.
  if (left < n || p[1] < lo || p[1] > hi) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  return n;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%0*X", prefix, digits, value);
  out += buf;
}

}  // namespace

std::string Printable(std::string_view text) {
  // Bytes from 0x80 up fail this test whether char is signed or not.
  auto plain = [](char c) { return c >= 0x20 && c < 0x7F; };
  std::size_t i = 0;
  while (i < text.size() && plain(text[i])) ++i;
  if (i == text.size()) return std::string(text);

  std::string out(text.substr(0, i));
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  while (i < text.size()) {
    const unsigned char b = bytes[i];
    if (b >= 0x20 && b < 0x7F) {
      out.push_back(static_cast<char>(b));
      ++i;
    } else if (b == '\n') {
      out += "\\n";
      ++i;
    } else if (b == '\r') {
      out += "\\r";
      ++i;
    } else if (b == '\t') {
      out += "\\t";
      ++i;
    } else if (b < 0x80) {
      AppendHex(out, "\\x", b, 2);
      ++i;
    } else {
      char32_t cp = 0;
      const std::size_t n = Utf8Sequence(bytes + i, text.size() - i, cp);
      if (n == 0) {
        // Only one byte is consumed, so decoding picks up again at the next: E4 followed by "A"
        // gives "\xE4A".
        AppendHex(out, "\\x", b, 2);
        ++i;
      } else {
        if (cp <= 0x9F)
          AppendHex(out, "\\u", static_cast<unsigned>(cp), 4);
        else
          out.append(text.substr(i, n));
        i += n;
      }
    }
  }
  return out;
}

// The tag carries red, green and blue only; the colour's alpha is dropped.
std::string Colored(std::string_view text, Color c) {
  Color32 k = Color32::From(c);
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", k.r, k.g, k.b);
  return "<color=" + std::string(buf) + ">" + std::string(text) + "</color>";
}

}  // namespace arhome::fmt
