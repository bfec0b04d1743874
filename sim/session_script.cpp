/*
 * Turns a script's JSON text into a checked, time-ordered list of actions, then plays that list on
 * the engine. Parsing stops at the first failed check and hands over its result only once all have
 * passed, so a failure leaves the caller's script untouched. Each action's verb is looked up
 * during parsing, and the player calls the entry stored then without checking again. The player
 * walks the list with a single index, so it depends on the sort made here. It keeps references to
 * the engine and the script, and both must outlive it.
 */
#include "sim/session_script.h"

#include <algorithm>

#include "sim/scenes.h"
#include "sim/script_verbs.h"

namespace arhome::sim {

namespace {

// Fails a check of the script's own fields.
struct Check {
  std::string& error;
  std::string where;
  bool Fail(const std::string& what) {
    error = where + ": " + what;
    return false;
  }
};

// The longest session.
constexpr double kMaxSeconds = 3600;

// The type is tested first, so the value is read as a double only when it is a number. Both ends
// are included.
bool InRange(const Json& v, double lo, double hi) {
  return v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi;
}

}  // namespace

bool ParseSessionScript(const std::string& text, SessionScript& out, std::string& error) {
  Check top{error, "script"};
  if (text.size() > kMaxScriptBytes) return top.Fail("is larger than " + std::to_string(kMaxScriptBytes) + " bytes");
  JsonError why = JsonError::None;
  std::optional<Json> parsed = ParseJson(text, &why);
  if (!parsed) return top.Fail(Describe(why));
  const Json& j = *parsed;
  if (!j.is_object()) return top.Fail("must be a JSON object");
  SessionScript s;
  if (j.contains("name")) {
    if (!j["name"].is_string()) return top.Fail("\"name\" must be a string");
    s.name = j["name"].get<std::string>();
  }
  if (j.contains("scene")) {
    if (!j["scene"].is_string()) return top.Fail("\"scene\" must be a string");
    s.scene = j["scene"].get<std::string>();
    if (!FindSimScene(s.scene))
      return top.Fail("unknown scene \"" + s.scene + "\" (the scenes: " + SimSceneNames() + ")");
  }
  if (j.contains("dt")) {
    if (!j["dt"].is_number() || j["dt"].get<double>() <= 0 || j["dt"].get<double>() > 1)
      return top.Fail("\"dt\" must be a number of seconds in (0, 1]");
    s.dt = j["dt"].get<double>();
  }
  if (!j.contains("actions") || !j["actions"].is_array()) return top.Fail("needs \"actions\" (a list)");
  double last = 0;
  for (std::size_t i = 0; i < j["actions"].size(); ++i) {
    const Json& a = j["actions"][i];
    Check c{error, "action " + std::to_string(i + 1)};
    if (!a.is_object()) return c.Fail("must be an object");
    if (!a.contains("at") || !InRange(a["at"], 0, kMaxSeconds))
      return c.Fail("needs \"at\" (seconds from the start, 0 to 3600)");
    if (!a.contains("do") || !a["do"].is_string()) return c.Fail("needs \"do\" (the action's name)");
    const std::string name = a["do"].get<std::string>();
    // From here on messages name the verb too, such as: action 3 ("press"): and then the reason.
    c.where += " (\"" + name + "\")";
    const ScriptVerb* verb = FindScriptVerb(name);
    if (!verb) return c.Fail("unknown action \"" + name + "\"");
    ScriptArgs args(a, error, c.where);
    if (!verb->check(args)) return false;
    s.actions.push_back({a["at"].get<double>(), name, a, verb});
    last = std::max(last, s.actions.back().at);
  }
  // Stable, so actions with equal times keep their order in the file: a press and a release both
  // at 4 still run as listed.
  std::stable_sort(s.actions.begin(), s.actions.end(), [](auto& x, auto& y) { return x.at < y.at; });
  // The default leaves two seconds after the latest action: 7.5 gives 9.5, and an empty list gives
  // 2.
  s.duration = last + 2;
  if (j.contains("duration")) {
    // InRange lets 0 through, so the open lower end needs its own test.
    if (!InRange(j["duration"], 0, kMaxSeconds) || j["duration"].get<double>() <= 0)
      return top.Fail("\"duration\" must be a number of seconds in (0, 3600]");
    s.duration = j["duration"].get<double>();
  }
  out = std::move(s);
  return true;
}

SessionPlayer::SessionPlayer(Engine& engine, const SessionScript& script, BridgeEmulator* bridge,
                             std::function<void(const std::string&)> say)
    : m_engine(engine), m_script(script), m_bridge(bridge), m_say(std::move(say)) {}

// Applies all the actions that have come due since the last call, in order. The small tolerance
// covers rounding in summed frame times: ten steps of 0.1 add up to just under 1, and an action at
// 1 must still be due then.
void SessionPlayer::ApplyDue(double time) {
  while (m_next < m_script.actions.size() && m_script.actions[m_next].at <= time + 1e-9)
    Apply(m_script.actions[m_next++]);
}

void SessionPlayer::Apply(const ScriptAction& a) {
  xr::Driver driver(m_engine);
  ScriptWorld world{m_engine, driver, m_bridge, m_say};
  a.kind->apply(world, a.args);
}

}  // namespace arhome::sim
