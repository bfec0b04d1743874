#pragma once
// Checks of the bridge address and key from the configuration file. Both come from
// a user file and become part of every request's URL, so only what cannot change
// the URL's shape may pass. Both checks are one bounded pass over the text.

#include <cstddef>
#include <string_view>

namespace arhome::home {

// The longest host name DNS allows, and the longest key taken (a bridge's keys are 40 characters).
inline constexpr std::size_t kMaxHostNameLength = 253;
inline constexpr std::size_t kMaxBridgeKeyLength = 256;

// A host name (labels of 1 to 63 letters, digits and inner dashes), an IPv4 address or
// a bracketed IPv6 address, with an optional port 1..65535: "bridge.local",
// "192.168.1.20:8080", "[fe80::1]:80".
bool IsBridgeAddress(std::string_view hueip);

// One path segment of URL-safe characters that is not a dot segment ("." or "..").
bool IsBridgeKey(std::string_view huekey);

}  // namespace arhome::home
