#include "sim/session_script.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/core/format.h"
#include "platform/xr/driver/driver.h"
#include "platform/xr/xr.h"
#include "sim/bridge_emulator.h"
#include "sim/start_scene.h"

namespace arhome::sim {

namespace {

struct Check {
  std::string& error;
  std::string where;
  bool Fail(const std::string& what) {
    error = where + ": " + what;
    return false;
  }
};

// The longest session, and the longest bridge delay a script may ask for.
constexpr double kMaxSeconds = 3600;
constexpr int kMaxDelayMs = 3600 * 1000;

const std::map<std::string, xr::TrackingState> kStates = {{"tracking", xr::TrackingState::Tracking},
                                                          {"paused", xr::TrackingState::Paused},
                                                          {"stopped", xr::TrackingState::Stopped}};
const std::map<std::string, xr::ControllerButton> kButtons = {{"trigger", xr::ControllerButton::TRIGGER},
                                                              {"app", xr::ControllerButton::APP},
                                                              {"home", xr::ControllerButton::HOME}};
const std::map<std::string, xr::ControllerHand> kHands = {{"right", xr::ControllerHand::Right},
                                                          {"left", xr::ControllerHand::Left}};
const std::map<std::string, xr::HandGesture> kGestures = {
    {"none", xr::HandGesture::None},   {"open", xr::HandGesture::OpenHand}, {"grab", xr::HandGesture::Grab},
    {"pinch", xr::HandGesture::Pinch}, {"point", xr::HandGesture::Point},   {"victory", xr::HandGesture::Victory},
    {"call", xr::HandGesture::Call},   {"system", xr::HandGesture::System}};
const std::map<std::string, xr::RaycastMode> kModes = {{"gaze", xr::RaycastMode::Gaze},
                                                       {"laser", xr::RaycastMode::Laser}};

// Positions (metres) and angles (degrees) stay far inside the float range, so that no
// conversion of a script number is out of range.
constexpr double kMaxCoordinate = 1e6;

bool InRange(const Json& v, double lo, double hi) {
  return v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi;
}

bool IsVec3(const Json& j) {
  return j.is_array() && j.size() == 3 &&
         std::all_of(j.begin(), j.end(), [](const Json& v) { return InRange(v, -kMaxCoordinate, kMaxCoordinate); });
}
Vec3 ToVec3(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

template <class T>
bool OneOf(Check& c, const Json& a, const char* key, const std::map<std::string, T>& names, bool required) {
  if (!a.contains(key)) return required ? c.Fail(std::string("needs \"") + key + "\"") : true;
  if (!a[key].is_string() || !names.count(a[key].get<std::string>())) {
    std::string list;
    for (auto& [n, v] : names) list += (list.empty() ? "" : ", ") + n;
    return c.Fail(std::string("\"") + key + "\" must be one of " + list);
  }
  return true;
}

bool Angle(Check& c, const Json& a, const char* key) {
  if (!a.contains(key) || InRange(a[key], -kMaxCoordinate, kMaxCoordinate)) return true;
  return c.Fail(std::string("\"") + key + "\" must be a number of degrees from -1000000 to 1000000");
}

// An optional whole number in [lo, hi]; anything else (a fraction, a number beyond
// the int range) is refused rather than converted.
bool Integer(Check& c, const Json& a, const char* key, bool required, int lo, int hi) {
  if (!a.contains(key)) return required ? c.Fail(std::string("needs \"") + key + "\"") : true;
  int v = 0;
  if (ReadInt(a[key], v) && v >= lo && v <= hi) return true;
  return c.Fail(std::string("\"") + key + "\" must be an integer from " + std::to_string(lo) + " to " +
                std::to_string(hi));
}

bool Boolean(Check& c, const Json& a, const char* key) {
  return !a.contains(key) || a[key].is_boolean() ? true : c.Fail(std::string("\"") + key + "\" must be true or false");
}

bool Position(Check& c, const Json& a, const char* key) {
  return !a.contains(key) || IsVec3(a[key])
             ? true
             : c.Fail(std::string("\"") + key + "\" must be [x, y, z] in metres from -1000000 to 1000000");
}

bool CheckAction(Check& c, const Json& a, const std::string& verb) {
  if (verb == "say") return a.contains("text") && a["text"].is_string() ? true : c.Fail("needs \"text\" (a string)");
  if (verb == "show_picture" || verb == "hide_picture") {
    if (!Integer(c, a, "index", true, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) return false;
    if (verb == "hide_picture") return true;
    return OneOf(c, a, "state", kStates, false) && Position(c, a, "position") && Angle(c, a, "yaw");
  }
  if (verb == "aim") {
    if (!OneOf(c, a, "with", std::map<std::string, int>{{"laser", 0}, {"gaze", 1}}, true)) return false;
    if (!OneOf(c, a, "hand", kHands, false)) return false;
    if (!a.contains("target") || !(a["target"].is_string() || a["target"].is_null()))
      return c.Fail("needs \"target\" (a scene object's name, or null to point away)");
    return true;
  }
  if (verb == "press" || verb == "release")
    return OneOf(c, a, "button", kButtons, true) && OneOf(c, a, "hand", kHands, false);
  if (verb == "head") return Position(c, a, "position") && Angle(c, a, "yaw") && Angle(c, a, "pitch");
  if (verb == "hand")
    return OneOf(c, a, "hand", kHands, true) && OneOf(c, a, "gesture", kGestures, false) && Boolean(c, a, "tracked") &&
           Boolean(c, a, "pinch");
  if (verb == "raycast_mode") return OneOf(c, a, "mode", kModes, true);
  if (verb == "bridge")
    return Integer(c, a, "status", false, 0, 999) && Integer(c, a, "delay_ms", false, 0, kMaxDelayMs) &&
           Boolean(c, a, "drop") && Boolean(c, a, "garbage");
  return c.Fail("unknown action \"" + verb + "\"");
}

template <class T>
T Named(const Json& a, const char* key, const std::map<std::string, T>& names, T fallback) {
  return a.contains(key) ? names.at(a[key].get<std::string>()) : fallback;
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
    const std::string verb = a["do"].get<std::string>();
    c.where += " (\"" + verb + "\")";
    if (!CheckAction(c, a, verb)) return false;
    s.actions.push_back({a["at"].get<double>(), verb, a});
    last = std::max(last, s.actions.back().at);
  }
  std::stable_sort(s.actions.begin(), s.actions.end(), [](auto& x, auto& y) { return x.at < y.at; });
  s.duration = last + 2;
  if (j.contains("duration")) {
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

void SessionPlayer::ApplyDue(double time) {
  while (m_next < m_script.actions.size() && m_script.actions[m_next].at <= time + 1e-9)
    Apply(m_script.actions[m_next++]);
}

void SessionPlayer::Aim(const ScriptAction& a) {
  xr::Driver driver(m_engine);
  const xr::Runtime& rt = driver.runtime();
  const bool gaze = a.args["with"] == "gaze";
  const auto hand = Named(a.args, "hand", kHands, rt.domainHand());
  Transform* head = rt.headCamera();
  const Vec3 eye = head ? head->position() : kHeadStart;
  const Vec3 from = gaze ? eye : eye + Vec3(hand == xr::ControllerHand::Left ? -0.2f : 0.2f, -0.35f, 0.25f);
  Vec3 to = from + Vec3(0, 1, 0.3f);  // away: up at the sky
  std::string what = "away from everything";
  if (a.args["target"].is_string()) {
    const std::string name = a.args["target"].get<std::string>();
    GameObject* target = m_engine.Find(name);
    if (!target) {
      m_say("script: no active scene object named \"" + name + "\" to aim at");
      return;
    }
    to = target->transform().position();
    what = "\"" + name + "\"";
  }
  const Quat look = math::LookRotation(to - from);
  if (gaze)
    driver.SetHeadPose(from, look);
  else
    driver.SetControllerPose(hand, from, look);
  m_say(std::string("aim ") + (gaze ? "gaze" : "laser") + (a.args["target"].is_string() ? " at " : " ") + what);
}

void SessionPlayer::Apply(const ScriptAction& a) {
  xr::Driver driver(m_engine);
  const xr::Runtime& rt = driver.runtime();
  const Json& j = a.args;
  if (a.verb == "say") {
    m_say("\"" + j["text"].get<std::string>() + "\"");
  } else if (a.verb == "show_picture") {
    const int index = j["index"].get<int>();
    xr::Pose pose{j.contains("position") ? ToVec3(j["position"]) : Vec3(0, 1.2f, 1),
                  math::Euler(0, j.value("yaw", 0.0f), 0)};
    driver.SetPictureInView(index, Named(j, "state", kStates, xr::TrackingState::Tracking), pose);
    m_say("picture " + std::to_string(index) + " in view (" + j.value("state", std::string("tracking")) + ") at " +
          fmt::Vector(pose.position));
  } else if (a.verb == "hide_picture") {
    driver.RemovePicture(j["index"].get<int>());
    m_say("picture " + std::to_string(j["index"].get<int>()) + " out of view");
  } else if (a.verb == "aim") {
    Aim(a);
  } else if (a.verb == "press" || a.verb == "release") {
    const auto hand = Named(j, "hand", kHands, rt.domainHand());
    driver.SetButton(hand, kButtons.at(j["button"].get<std::string>()), a.verb == "press");
    m_say(a.verb + " " + j["button"].get<std::string>());
  } else if (a.verb == "head") {
    Transform* head = rt.headCamera();
    const Vec3 p = j.contains("position") ? ToVec3(j["position"]) : (head ? head->position() : kHeadStart);
    driver.SetHeadPose(p, math::Euler(j.value("pitch", 0.0f), j.value("yaw", 0.0f), 0));
    m_say("head at " + fmt::Vector(p));
  } else if (a.verb == "hand") {
    const auto hand = kHands.at(j["hand"].get<std::string>());
    xr::HandState state = driver.hand(hand);
    state.isTracked = j.value("tracked", true);
    if (j.contains("gesture")) state.currentGesture = kGestures.at(j["gesture"].get<std::string>());
    state.isPinching = j.value("pinch", false);
    driver.SetHandState(hand, state);
    m_say(j["hand"].get<std::string>() + " hand " +
          (state.isTracked ? j.value("gesture", std::string("tracked")) : "lost"));
  } else if (a.verb == "raycast_mode") {
    driver.SetRaycastMode(kModes.at(j["mode"].get<std::string>()));
    m_say("raycast mode " + j["mode"].get<std::string>());
  } else if (a.verb == "bridge") {
    if (!m_bridge) {
      m_say("script: no loopback bridge to change (a real bridge is configured)");
      return;
    }
    m_bridge->SetStatus(j.value("status", 0));
    m_bridge->SetDelay(j.value("delay_ms", 0));
    m_bridge->SetDropConnections(j.value("drop", false));
    m_bridge->SetGarbage(j.value("garbage", false));
    std::string faults;
    auto add = [&faults](const std::string& f) { faults += (faults.empty() ? "" : ", ") + f; };
    if (j.value("status", 0)) add("answers status " + std::to_string(j.value("status", 0)));
    if (j.value("delay_ms", 0)) add("answers after " + std::to_string(j.value("delay_ms", 0)) + " ms");
    if (j.value("drop", false)) add("drops connections");
    if (j.value("garbage", false)) add("answers garbage");
    m_say(faults.empty() ? "the bridge is back to normal" : "the bridge " + faults);
  }
}

}  // namespace arhome::sim
