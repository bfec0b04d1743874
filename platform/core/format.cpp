#include "platform/core/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace arhome::fmt {

std::string Int(long long v) { return std::to_string(v); }

std::string Bool(bool v) { return v ? "True" : "False"; }

template <class T>
static std::string Shortest(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";  // also folds -0
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  // to_chars writes "1e+20"; the engine writes "1E+20".
  for (auto& ch : s)
    if (ch == 'e') ch = 'E';
  return s;
}

std::string Float(float v) { return Shortest(v); }
std::string Double(double v) { return Shortest(v); }

std::string Fixed(double v, int decimals) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s(buf);
  // "-0.00" reads as "0.00" in the engine's formatting.
  bool allZero = true;
  for (char ch : s)
    if (ch >= '1' && ch <= '9') allZero = false;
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
    if (i > start && (end - i) % 3 == 0) out.push_back(',');
    out.push_back(s[i]);
  }
  out.append(s, end, std::string::npos);
  return out;
}

std::string Grouped(double v) { return Grouped(v, 0); }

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
    case 'd': return Padded(static_cast<long long>(v), n);
    case 'F':
    case 'f': return Fixed(v, n);
    case 'N':
    case 'n': return Grouped(v, n);
    default: return Double(v);
  }
}

std::string Redact(std::string text, std::string_view secret) {
  if (secret.empty()) return text;
  for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
    text.replace(at, secret.size(), "***");
  return text;
}

std::string Colored(std::string_view text, Color c) {
  Color32 k = Color32::From(c);
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", k.r, k.g, k.b);
  return "<color=" + std::string(buf) + ">" + std::string(text) + "</color>";
}

}  // namespace arhome::fmt
