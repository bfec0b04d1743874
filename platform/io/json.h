#pragma once
// JSON for plain records. Keys keep their insertion (or file) order, which the
// configuration file's format depends on.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace arhome {

using Json = nlohmann::ordered_json;

// One line without spaces. Text that is not valid UTF-8 is written with U+FFFD in
// place of the bad bytes instead of throwing.
inline std::string DumpCompact(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The parsed value, or none when the text is not JSON (no exception).
inline std::optional<Json> ParseJson(std::string_view text) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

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
