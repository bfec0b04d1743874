#include "platform/core/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/core/gameobject.h"

namespace arhome {

std::string ShortTypeName(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  std::string full = (status == 0 && d) ? d.get() : t.name();
  // Drop namespaces of the outermost name, keep template arguments as they are.
  std::size_t angle = full.find('<');
  std::size_t scope = full.rfind("::", angle);
  return scope == std::string::npos ? full : full.substr(scope + 2);
}

namespace detail {
const std::string& InternTypeName(const std::type_info& t) {
  // Filled from the main thread only, one entry per component type.
  static std::unordered_map<std::type_index, std::unique_ptr<std::string>> names;
  auto& slot = names[std::type_index(t)];
  if (!slot) slot = std::make_unique<std::string>(ShortTypeName(t));
  return *slot;
}
}  // namespace detail

}  // namespace arhome
