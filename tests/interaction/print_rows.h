#pragma once
// Table rows print as their names (in the including file's own unnamed namespace,
// where the rows are declared, so that the test framework finds it).

#include <ostream>

namespace arhome::interaction {
namespace {
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
}  // namespace
}  // namespace arhome::interaction
