#include "sim/session_script.h"

#include <algorithm>
#include <map>

#include "platform/core/format.h"
#include "platform/core/input.h"
#include "platform/media/camera.h"
#include "platform/ui/ui.h"
#include "platform/xr/xr.h"
#include "sim/bridge_emulator.h"
#include "sim/inspect.h"
#include "sim/start_scene.h"
#include "sim/widget_scenes.h"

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

bool IsVec3(const Json& j) {
  return j.is_array() && j.size() == 3 && std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
}
bool IsVec2(const Json& j) {
  return j.is_array() && j.size() == 2 && std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
}
Vec2 ToVec2(const Json& j) { return {j[0].get<float>(), j[1].get<float>()}; }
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

bool Number(Check& c, const Json& a, const char* key, bool required) {
  if (!a.contains(key)) return required ? c.Fail(std::string("needs \"") + key + "\"") : true;
  return a[key].is_number() ? true : c.Fail(std::string("\"") + key + "\" must be a number");
}

bool Boolean(Check& c, const Json& a, const char* key) {
  return !a.contains(key) || a[key].is_boolean() ? true : c.Fail(std::string("\"") + key + "\" must be true or false");
}

bool Position(Check& c, const Json& a, const char* key) {
  return !a.contains(key) || IsVec3(a[key]) ? true : c.Fail(std::string("\"") + key + "\" must be [x, y, z]");
}

bool Pixels(Check& c, const Json& a, const char* key) {
  return !a.contains(key) || IsVec2(a[key]) ? true : c.Fail(std::string("\"") + key + "\" must be [x, y] in pixels");
}

bool Name(Check& c, const Json& a, const char* key) {
  return a.contains(key) && a[key].is_string() ? true
                                               : c.Fail(std::string("needs \"") + key + "\" (a scene object's name)");
}

bool CheckAction(Check& c, const Json& a, const std::string& verb) {
  if (verb == "say") return a.contains("text") && a["text"].is_string() ? true : c.Fail("needs \"text\" (a string)");
  if (verb == "show_picture" || verb == "hide_picture") {
    if (!a.contains("index") || !a["index"].is_number_integer()) return c.Fail("needs \"index\" (an integer)");
    if (verb == "hide_picture") return true;
    return OneOf(c, a, "state", kStates, false) && Position(c, a, "position") && Number(c, a, "yaw", false);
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
  if (verb == "head") return Position(c, a, "position") && Number(c, a, "yaw", false) && Number(c, a, "pitch", false);
  if (verb == "hand")
    return OneOf(c, a, "hand", kHands, true) && OneOf(c, a, "gesture", kGestures, false) && Boolean(c, a, "tracked") &&
           Boolean(c, a, "pinch");
  if (verb == "raycast_mode") return OneOf(c, a, "mode", kModes, true);
  if (verb == "bridge")
    return Number(c, a, "status", false) && Number(c, a, "delay_ms", false) && Boolean(c, a, "drop") &&
           Boolean(c, a, "garbage");
  if (verb == "mouse") {
    if (a.contains("target") && !a["target"].is_string()) return c.Fail("\"target\" must be a scene object's name");
    return Pixels(c, a, "position") && Pixels(c, a, "by") &&
           OneOf(c, a, "button", std::map<std::string, bool>{{"down", true}, {"up", false}}, false);
  }
  if (verb == "inspect") return Name(c, a, "target") && Boolean(c, a, "children");
  if (verb == "add_child") return Name(c, a, "parent") && Name(c, a, "name");
  return c.Fail("unknown action \"" + verb + "\"");
}

template <class T>
T Named(const Json& a, const char* key, const std::map<std::string, T>& names, T fallback) {
  return a.contains(key) ? names.at(a[key].get<std::string>()) : fallback;
}

}  // namespace

const std::vector<std::string>& SceneNames() {
  static const std::vector<std::string> names = {kStartSceneName, kTilesSceneName, kGridSceneName, kLayoutSceneName};
  return names;
}

bool ParseSessionScript(const std::string& text, SessionScript& out, std::string& error) {
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  Check top{error, "script"};
  if (j.is_discarded()) return top.Fail("is not valid JSON");
  if (!j.is_object()) return top.Fail("must be a JSON object");
  SessionScript s;
  s.scene = SceneNames().front();
  if (j.contains("scene")) {
    const auto& names = SceneNames();
    if (!j["scene"].is_string() ||
        std::find(names.begin(), names.end(), j["scene"].get<std::string>()) == names.end()) {
      std::string list;
      for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
      return top.Fail("\"scene\" must be one of " + list);
    }
    s.scene = j["scene"].get<std::string>();
  }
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
    if (!a.contains("at") || !a["at"].is_number() || a["at"].get<double>() < 0)
      return c.Fail("needs \"at\" (seconds from the start, not negative)");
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
    if (!j["duration"].is_number() || j["duration"].get<double>() <= 0 || j["duration"].get<double>() > 3600)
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
  auto& rt = m_engine.Service<xr::Runtime>();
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
    rt.SetHeadPose(from, look);
  else
    rt.SetControllerPose(hand, from, look);
  m_say(std::string("aim ") + (gaze ? "gaze" : "laser") + (a.args["target"].is_string() ? " at " : " ") + what);
}

void SessionPlayer::Mouse(const ScriptAction& a) {
  const Json& j = a.args;
  Input& input = m_engine.Service<Input>();
  std::string where;
  if (j.contains("target")) {
    const std::string name = j["target"].get<std::string>();
    GameObject* target = m_engine.Find(name);
    const Camera* camera = Camera::main(m_engine);
    if (!target || !camera) {
      m_say("script: no active scene object named \"" + name + "\" (or no camera) to put the mouse on");
      return;
    }
    m_mouse = Vec2(camera->WorldToScreenPoint(target->transform().position()));
    where = " on \"" + name + "\"";
  }
  if (j.contains("position")) m_mouse = ToVec2(j["position"]);
  if (j.contains("by")) m_mouse += ToVec2(j["by"]);
  input.SetMousePosition(m_mouse);
  std::string what = "mouse";
  if (j.contains("button")) {
    const bool down = j["button"] == "down";
    input.SetMouseButton(0, down);
    what += down ? " down" : " up";
  }
  m_say(what + where + " at " + fmt::Vector(m_mouse));
}

void SessionPlayer::Inspect(const ScriptAction& a) {
  const std::string name = a.args["target"].get<std::string>();
  GameObject* o = m_engine.Find(name);
  if (!o) {
    m_say("script: no active scene object named \"" + name + "\" to inspect");
    return;
  }
  m_say(Describe(*o));
  if (a.args.value("children", false))
    for (Transform* child : o->transform().children()) m_say("  " + Describe(child->gameObject()));
}

void SessionPlayer::AddChild(const ScriptAction& a) {
  const std::string parentName = a.args["parent"].get<std::string>(), name = a.args["name"].get<std::string>();
  GameObject* parent = m_engine.Find(parentName);
  if (!parent) {
    m_say("script: no active scene object named \"" + parentName + "\" to add \"" + name + "\" to");
    return;
  }
  GameObject& child = m_engine.CreateObject(name, &parent->transform());
  child.AddComponent<RectTransform>();
  child.AddComponent<Image>();
  m_say("\"" + name + "\" added to \"" + parentName + "\"");
}

void SessionPlayer::Apply(const ScriptAction& a) {
  auto& rt = m_engine.Service<xr::Runtime>();
  const Json& j = a.args;
  if (a.verb == "say") {
    m_say("\"" + j["text"].get<std::string>() + "\"");
  } else if (a.verb == "show_picture") {
    const int index = j["index"].get<int>();
    xr::Pose pose{j.contains("position") ? ToVec3(j["position"]) : Vec3(0, 1.2f, 1),
                  math::Euler(0, j.value("yaw", 0.0f), 0)};
    rt.SetPictureInView(index, Named(j, "state", kStates, xr::TrackingState::Tracking), pose);
    m_say("picture " + std::to_string(index) + " in view (" + j.value("state", std::string("tracking")) + ") at " +
          fmt::Vector(pose.position));
  } else if (a.verb == "hide_picture") {
    rt.RemovePicture(j["index"].get<int>());
    m_say("picture " + std::to_string(j["index"].get<int>()) + " out of view");
  } else if (a.verb == "aim") {
    Aim(a);
  } else if (a.verb == "press" || a.verb == "release") {
    const auto hand = Named(j, "hand", kHands, rt.domainHand());
    rt.SetButton(hand, kButtons.at(j["button"].get<std::string>()), a.verb == "press");
    m_say(a.verb + " " + j["button"].get<std::string>());
  } else if (a.verb == "head") {
    Transform* head = rt.headCamera();
    const Vec3 p = j.contains("position") ? ToVec3(j["position"]) : (head ? head->position() : kHeadStart);
    rt.SetHeadPose(p, math::Euler(j.value("pitch", 0.0f), j.value("yaw", 0.0f), 0));
    m_say("head at " + fmt::Vector(p));
  } else if (a.verb == "hand") {
    const auto hand = kHands.at(j["hand"].get<std::string>());
    xr::HandState state = rt.GetHandState(hand);
    state.isTracked = j.value("tracked", true);
    if (j.contains("gesture")) state.currentGesture = kGestures.at(j["gesture"].get<std::string>());
    state.isPinching = j.value("pinch", false);
    rt.SetHandState(hand, state);
    m_say(j["hand"].get<std::string>() + " hand " +
          (state.isTracked ? j.value("gesture", std::string("tracked")) : "lost"));
  } else if (a.verb == "raycast_mode") {
    rt.SetRaycastMode(kModes.at(j["mode"].get<std::string>()));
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
  } else if (a.verb == "mouse") {
    Mouse(a);
  } else if (a.verb == "inspect") {
    Inspect(a);
  } else if (a.verb == "add_child") {
    AddChild(a);
  }
}

}  // namespace arhome::sim
