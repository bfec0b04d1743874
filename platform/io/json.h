#pragma once
// JSON for plain records. Keys keep their insertion (or file) order, which the
// configuration file's format depends on.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace arhome {

using Json = nlohmann::ordered_json;

// One line without spaces. Text that is not valid UTF-8 is written with U+FFFD in
// place of the bad bytes instead of throwing.
inline std::string DumpCompact(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// JSON from outside (bridge answers, the configuration file, session scripts) nests
// no deeper than this; deeper text is refused before a value is built, so nothing
// that walks a parsed value recursively (dump, compare) can run out of stack.
inline constexpr int kMaxJsonDepth = 64;

enum class JsonError { None, NotJson, TooDeep };

// "is not valid JSON", "nests deeper than 64 levels".
std::string Describe(JsonError e);

// The parsed value, or none (no exception) when the text is not JSON or nests deeper
// than kMaxJsonDepth; `why`, when given, says which.
std::optional<Json> ParseJson(std::string_view text, JsonError* why = nullptr);

// A JSON integer that fits a 32-bit int; false (and `out` untouched) for anything else.
inline bool ReadInt(const Json& j, int& out) {
  if (!j.is_number_integer()) return false;
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  auto v = j.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace arhome
