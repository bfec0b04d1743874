#pragma once
// Names each case of a parameterised test after its table row's `name`, so that a test's
// name says what the row is and stays the same on every run and in every build:
//
//   struct Case { const char* name; int in, out; };
//   INSTANTIATE_TEST_SUITE_P(Suite, Fixture, ::testing::Values(Case{"Zero", 0, 0}, ...), RowName());
//
// Names are letters, digits and underscores; the test framework stops on any other
// character and on a name used twice in one table.

#include <gtest/gtest.h>

#include <string>

namespace arhome {

struct RowName {
  template <class Row>
  requires requires(const Row& row) { std::string(row.name); }
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const { return std::string(info.param.name); }
};

}  // namespace arhome
