#include "home/bridge_address.h"

#include <cctype>
#include <regex>
#include <string>

namespace arhome::home {

bool IsBridgeAddress(std::string_view hueip) {
  static const std::regex pattern(
      R"(^(([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*|\[[0-9A-Fa-f:.]+\])(:([0-9]{1,5}))?$)");
  const std::string host(hueip);
  std::smatch m;
  if (!std::regex_match(host, m, pattern)) return false;
  if (m[7].matched) {
    int port = std::stoi(m[7].str());
    if (port < 1 || port > 65535) return false;
  }
  return true;
}

bool IsBridgeKey(std::string_view key) {
  if (key.empty() || key.find_first_not_of('.') == std::string_view::npos) return false;
  for (unsigned char c : key)
    if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')) return false;
  return true;
}

}  // namespace arhome::home
