/*
 * These tests pin the limit on how deeply parsed JSON may nest and the reason given when a text is
 * refused. Two small builders make texts of an exact depth, a table pairs texts with the expected
 * reason, and one test body runs them all through the parser.
 */
#include "platform/io/json.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/row_name.h"

namespace arhome {
namespace {

// Arrays(2, "x") gives "[[x]]".
std::string Arrays(int depth, const std::string& inner = "") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

// Objects(2) gives {"a":{"a":1}}. The number in the middle does not count as a level, since 64
// objects around it are still accepted.
std::string Objects(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "{\"a\":";
  s += "1";
  for (int i = 0; i < depth; ++i) s += "}";
  return s;
}

struct DepthCase {
  const char* name;
  std::string text;
  JsonError error;
};

class JsonDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepth, OutsideTextIsReadOnlyUpToTheNestingBound) {
  JsonError why = JsonError::None;
  const std::optional<Json> j = ParseJson(GetParam().text, &why);
  EXPECT_EQ(why, GetParam().error);
  EXPECT_EQ(j.has_value(), GetParam().error == JsonError::None);
  if (j) {
    EXPECT_EQ(j->dump(), GetParam().text);  // the value is whole: nothing was cut away
  }
}

// The rows at 64 and 65 fix the bound from both sides. The unclosed text is also invalid JSON, yet
// it reports TooDeep because the bound is met before the text runs out. Brackets inside a string
// are plain characters and add no depth.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonDepth,
    ::testing::Values(DepthCase{"arrays_64_deep", Arrays(64), JsonError::None},
                      DepthCase{"objects_64_deep", Objects(64), JsonError::None},
                      DepthCase{"arrays_65_deep", Arrays(65), JsonError::TooDeep},
                      DepthCase{"objects_65_deep", Objects(65), JsonError::TooDeep},
                      DepthCase{"arrays_100000_deep", Arrays(100000), JsonError::TooDeep},
                      DepthCase{"unclosed_100000_deep", std::string(100000, '['), JsonError::TooDeep},
                      DepthCase{"brackets_inside_a_string", "[\"" + Arrays(100) + "\"]", JsonError::None},
                      DepthCase{"not_json", "{\"a\":", JsonError::NotJson}, DepthCase{"empty", "", JsonError::NotJson},
                      DepthCase{"trailing_text", "[1] x", JsonError::NotJson}),
    RowName());

TEST(JsonTest, SaysWhyATextIsRefused) {
  EXPECT_EQ(Describe(JsonError::NotJson), "is not valid JSON");
  EXPECT_EQ(Describe(JsonError::TooDeep), "nests deeper than 64 levels");
}

}  // namespace
}  // namespace arhome
