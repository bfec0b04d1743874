/*
 * Works by hand on borrowed views and allocates nothing. IsBridgeAddress splits its text into a
 * host and an optional port and gives each piece to a helper, while IsBridgeKey tests its text in
 * place. Letters and digits are ASCII ranges, independent of the locale.
 */
#include "home/bridge_address.h"

namespace arhome::home {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > kMaxHostNameLength) return false;
  std::size_t labelStart = 0;
  // Runs one step past the end so that the last label is closed like the others: "a.b" closes
  // labels at i = 1 and i = 3. A trailing dot leaves an empty label and fails.
  for (std::size_t i = 0; i <= host.size(); ++i) {
    if (i < host.size() && host[i] != '.') {
      if (!IsAlnum(host[i]) && host[i] != '-') return false;
      continue;
    }
    const std::string_view label = host.substr(labelStart, i - labelStart);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    labelStart = i + 1;
  }
  return true;
}

// What stands between the brackets; the address itself is the network's to judge.
bool IsBracketedAddress(std::string_view inner) {
  if (inner.empty() || inner.size() > 45) return false;  // the longest IPv6 text form
  for (char c : inner)
    if (!IsHex(c) && c != ':' && c != '.') return false;
  return true;
}

bool IsPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  for (char c : port) {
    if (!IsDigit(c)) return false;
    // Cannot overflow: five digits reach 99999 at most.
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

}  // namespace

bool IsBridgeAddress(std::string_view hueip) {
  std::string_view host = hueip, port;
  bool hasPort = false;
  if (!hueip.empty() && hueip.front() == '[') {
    const std::size_t close = hueip.find(']');
    if (close == std::string_view::npos || !IsBracketedAddress(hueip.substr(1, close - 1))) return false;
    const std::string_view rest = hueip.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      hasPort = true;
      port = rest.substr(1);
    }
  } else {
    // The first colon splits, so a bare "fe80::1" yields the port ":1" and is refused.
    const std::size_t colon = hueip.find(':');
    if (colon != std::string_view::npos) {
      hasPort = true;
      host = hueip.substr(0, colon);
      port = hueip.substr(colon + 1);
    }
    if (!IsHostName(host)) return false;
  }
  // hasPort tells "host:", refused for its empty port, from "host".
  return !hasPort || IsPort(port);
}

bool IsBridgeKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxBridgeKeyLength || key.find_first_not_of('.') == std::string_view::npos)
    return false;
  for (char c : key)
    if (!(IsAlnum(c) || c == '-' || c == '_' || c == '.' || c == '~')) return false;
  return true;
}

}  // namespace arhome::home
