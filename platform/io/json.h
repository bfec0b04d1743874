#pragma once
// JSON for plain records. Keys keep their insertion (or file) order, which the
// configuration file's format depends on.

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

}  // namespace arhome
