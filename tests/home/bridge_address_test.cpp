/*
 * Runs tables of sample texts through the two checks that decide whether a bridge address and a
 * bridge key may be used. A row holds a text and the expected verdict, and both tables share one
 * row type. Limits are tested in pairs, with the longest accepted text next to one that is a
 * single character longer, so a shifted bound fails a named row.
 */
#include "home/bridge_address.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/row_name.h"

namespace arhome {
namespace {

// A host name of exactly `length` characters: one-letter labels between dots.
std::string Labels(std::size_t length) {
  // An odd length comes out as a.a.a, while an even one ends in a two-letter label: 4 gives a.aa.
  // Without that case an even length would end in a dot, and the row for 254 would no longer test
  // length alone.
  std::string s;
  while (s.size() < length) s += s.empty() || s.size() + 1 == length ? "a" : ".a";
  // The loop stops at exactly `length`, so this cuts nothing off.
  return s.substr(0, length);
}

struct AddressCase {
  const char* name;
  std::string text;
  bool accepted;
};

// Holds no state; it exists to tie the address rows to their test.
class BridgeAddress : public ::testing::TestWithParam<AddressCase> {};

// Checked as text alone: nothing is sent and no name is looked up.
TEST_P(BridgeAddress, IsAcceptedOnlyAsAHostWithAnOptionalPort) {
  EXPECT_EQ(home::IsBridgeAddress(GetParam().text), GetParam().accepted) << GetParam().text;
}

// The 253 limit applies to the host alone: with ":80" the text has 256 characters and is still
// accepted. The 24 KB row is made of well-formed labels, so only its length can fail it. In
// brackets, 45 times "f" is accepted although it is no real IPv6 address: the rows pin down length
// and permitted characters there, not the address's structure.
INSTANTIATE_TEST_SUITE_P(
    Cases, BridgeAddress,
    ::testing::Values(
        AddressCase{"ipv4", "192.168.1.20", true}, AddressCase{"ipv4_with_port", "127.0.0.1:8080", true},
        AddressCase{"host_name", "bridge.local", true},
        AddressCase{"dashed_host_with_port", "bridge-1.home.arpa:8080", true},
        AddressCase{"single_label", "bridge", true}, AddressCase{"bracketed_ipv6", "[::1]:80", true},
        AddressCase{"highest_port", "127.0.0.1:65535", true},
        AddressCase{"label_of_63", std::string(63, 'a') + ".local", true}, AddressCase{"empty", "", false},
        AddressCase{"path", "127.0.0.1/evil?x=", false}, AddressCase{"userinfo", "user@127.0.0.1", false},
        AddressCase{"port_too_big", "127.0.0.1:70000", false}, AddressCase{"port_zero", "127.0.0.1:0", false},
        AddressCase{"empty_port", "127.0.0.1:", false}, AddressCase{"port_alone", ":80", false},
        AddressCase{"two_ports", "127.0.0.1:80:80", false},
        AddressCase{"label_starts_with_dash", "-bridge.local", false},
        AddressCase{"label_ends_with_dash", "bridge-.local", false}, AddressCase{"empty_label", "bridge..local", false},
        AddressCase{"label_of_64", std::string(64, 'a') + ".local", false},
        AddressCase{"unclosed_bracket", "[::1", false}, AddressCase{"space", "bridge local", false},
        AddressCase{"fragment", "127.0.0.1#x", false}, AddressCase{"host_name_of_253", Labels(253), true},
        AddressCase{"host_name_of_253_with_port", Labels(253) + ":80", true},
        AddressCase{"host_name_of_254", Labels(254), false}, AddressCase{"address_of_24_KB", Labels(24001), false},
        AddressCase{"bracketed_of_45", "[" + std::string(45, 'f') + "]", true},
        AddressCase{"bracketed_of_46", "[" + std::string(46, 'f') + "]", false},
        AddressCase{"empty_brackets", "[]", false}, AddressCase{"text_after_brackets", "[::1]x", false},
        AddressCase{"letters_in_brackets", "[::g]", false}),
    RowName());

// A fixture of its own, because a table runs through every test of its fixture: sharing
// BridgeAddress would put address rows through the key check.
class BridgeKey : public ::testing::TestWithParam<AddressCase> {};

TEST_P(BridgeKey, IsAcceptedOnlyAsOneUrlSafePathSegment) {
  EXPECT_EQ(home::IsBridgeKey(GetParam().text), GetParam().accepted) << GetParam().text;
}

// A dot is fine inside a key, but "." and ".." alone are refused because URL handling treats them
// as path steps. "k%2Fx" is refused for its percent sign, as %2F is an encoded slash.
INSTANTIATE_TEST_SUITE_P(Cases, BridgeKey,
                         ::testing::Values(AddressCase{"letters_and_digits", "1a2B3c", true},
                                           AddressCase{"unreserved_marks", "a-b_c.d~e", true},
                                           AddressCase{"key_of_256", std::string(256, 'k'), true},
                                           AddressCase{"key_of_257", std::string(257, 'k'), false},
                                           AddressCase{"key_of_1_MB", std::string(1 << 20, 'k'), false},
                                           AddressCase{"empty", "", false}, AddressCase{"dot", ".", false},
                                           AddressCase{"dot_dot", "..", false},
                                           AddressCase{"slash", "key/../../x", false},
                                           AddressCase{"space", "my key", false},
                                           AddressCase{"percent", "k%2Fx", false}, AddressCase{"query", "k?x", false},
                                           AddressCase{"fragment", "k#x", false}),
                         RowName());

}  // namespace
}  // namespace arhome
