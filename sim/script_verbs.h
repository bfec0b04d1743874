#pragma once
// The verbs of a session script's actions, in one table (script_verbs.cpp): each
// verb with the checks of its arguments and its effect. A new verb is one entry in
// that table (and one row in the README's table of verbs).

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/io/json.h"
#include "platform/xr/driver/driver.h"

namespace arhome::sim {

class BridgeEmulator;

// An action's arguments while they are checked: each check passes, or fails with a
// message that names the action ("action 3 (\"press\"): ...").
class ScriptArgs {
 public:
  ScriptArgs(const Json& action, std::string& error, std::string where)
      : m_a(action), m_error(error), m_where(std::move(where)) {}

  const Json& json() const { return m_a; }
  bool Fail(const std::string& what);

  // A string; `what` is the message when it is missing or not a string.
  bool String(const char* key, const char* what);
  // One of `names`; a missing one passes unless `required`.
  template <class T>
  bool OneOf(const char* key, const std::map<std::string, T>& names, bool required) {
    if (!m_a.contains(key)) return Needs(key, required);
    if (m_a[key].is_string() && names.count(m_a[key].template get<std::string>())) return true;
    std::string list;
    for (auto& [n, v] : names) list += (list.empty() ? "" : ", ") + n;
    return Fail(std::string("\"") + key + "\" must be one of " + list);
  }
  // A whole number in [lo, hi]; a fraction or a number beyond the int range is refused
  // rather than converted.
  bool Integer(const char* key, bool required, int lo, int hi);
  bool Boolean(const char* key);
  // [x, y, z] in metres, and angles in degrees, far inside the float range.
  bool Position(const char* key);
  bool Angle(const char* key);

 private:
  // A missing argument: passes unless it is required.
  bool Needs(const char* key, bool required);
  const Json& m_a;
  std::string& m_error;
  std::string m_where;
};

// What an effect may reach.
struct ScriptWorld {
  Engine& engine;
  xr::Driver& driver;
  BridgeEmulator* bridge;  // none when a real bridge is configured
  // Narration and notes on what the script did, for the timeline.
  const std::function<void(const std::string&)>& say;
};

struct ScriptVerb {
  std::string_view name;
  bool (*check)(ScriptArgs&);
  // Runs on checked arguments, just before the frame the action takes effect in.
  void (*apply)(ScriptWorld&, const Json& args);
};

// The verb called `name`, or none.
const ScriptVerb* FindScriptVerb(std::string_view name);

}  // namespace arhome::sim
