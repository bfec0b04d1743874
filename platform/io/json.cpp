/*
 * Turns text into a JSON value in two passes over the same characters: a SAX scan that tracks only
 * nesting, then the real parse, which runs only if the scan got through the whole text. Failure
 * comes back as an empty result plus a reason code, which can be turned into a phrase for a
 * message.
 */
#include "platform/io/json.h"

namespace arhome {

namespace {

// A first pass that builds nothing: it only counts nesting and stops at the first
// level too many, so a text of a million brackets costs one short scan.
class DepthCheck final : public nlohmann::json_sax<Json> {
 public:
  bool tooDeep = false;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Enter() {
    // Objects and arrays share one count, so 64 open brackets pass and the 65th sets tooDeep.
    // Returning false makes sax_parse stop there.
    if (++m_depth <= kMaxJsonDepth) return true;
    tooDeep = true;
    return false;
  }
  bool Leave() {
    --m_depth;
    return true;
  }
  int m_depth = 0;
};

}  // namespace

std::string Describe(JsonError e) {
  switch (e) {
    case JsonError::None:
      return "is valid JSON";
    case JsonError::NotJson:
      return "is not valid JSON";
    case JsonError::TooDeep:
      return "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  }
  return "?";
}

std::optional<Json> ParseJson(std::string_view text, JsonError* why) {
  auto fail = [why](JsonError e) -> std::optional<Json> {
    if (why) *why = e;
    return std::nullopt;
  };
  DepthCheck check;
  // Whichever problem comes first decides the reason: a syntax error ahead of the 65th open
  // bracket gives NotJson.
  if (!Json::sax_parse(text.begin(), text.end(), &check))
    return fail(check.tooDeep ? JsonError::TooDeep : JsonError::NotJson);
  // With exceptions off, a failed parse yields a discarded value, hence the check below.
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return fail(JsonError::NotJson);
  if (why) *why = JsonError::None;
  return j;
}

}  // namespace arhome
