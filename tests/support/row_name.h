#pragma once
// Names each case of a parameterised test after its table row's `name`, so that a test's
// name says what the row is and stays the same on every run and in every build:
//
//   struct Case { const char* name; int in, out; };
//   INSTANTIATE_TEST_SUITE_P(Suite, Fixture, ::testing::Values(Case{"Zero", 0, 0}, ...), RowName());
//
// A ::testing::Combine of tables is named after one row of each, joined by '_'
// ("At60Hz_BeforeTheDwell").
//
// Names are letters, digits and underscores; the test framework stops on any other
// character and on a name used twice in one table.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace arhome {

// A table row: anything with a `name` that makes a string.
template <class Row>
concept NamedRow = requires(const Row& row) {
  std::string(row.name);
};

struct RowName {
  template <NamedRow Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return std::string(info.param.name);
  }
  template <NamedRow... Rows>
  std::string operator()(const ::testing::TestParamInfo<std::tuple<Rows...>>& info) const {
    std::string name;
    std::apply([&name](const Rows&... row) { ((name += (name.empty() ? "" : "_") + std::string(row.name)), ...); },
               info.param);
    return name;
  }
};

}  // namespace arhome
