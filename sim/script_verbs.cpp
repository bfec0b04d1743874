#include "sim/script_verbs.h"

#include <algorithm>
#include <limits>

#include "platform/core/format.h"
#include "platform/xr/xr.h"
#include "sim/bridge_emulator.h"
#include "sim/start_scene.h"

namespace arhome::sim {

namespace {

// The longest bridge delay a script may ask for: the longest session.
constexpr int kMaxDelayMs = 3600 * 1000;
// Positions (metres) and angles (degrees) stay far inside the float range, so that no
// conversion of a script number is out of range.
constexpr double kMaxCoordinate = 1e6;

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
const std::map<std::string, bool> kPointers = {{"laser", false}, {"gaze", true}};

bool InRange(const Json& v, double lo, double hi) {
  return v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi;
}

Vec3 ToVec3(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

// The value of a checked name argument, or `fallback` when the action leaves it out.
template <class T>
T Named(const Json& a, const char* key, const std::map<std::string, T>& names, T fallback) {
  return a.contains(key) ? names.at(a[key].get<std::string>()) : fallback;
}

xr::ControllerHand HandOf(ScriptWorld& w, const Json& a) {
  return Named(a, "hand", kHands, w.driver.runtime().domainHand());
}

void Aim(ScriptWorld& w, const Json& a) {
  const xr::Runtime& rt = w.driver.runtime();
  const bool gaze = kPointers.at(a["with"].get<std::string>());
  const auto hand = HandOf(w, a);
  Transform* head = rt.headCamera();
  const Vec3 eye = head ? head->position() : kHeadStart;
  const Vec3 from = gaze ? eye : eye + Vec3(hand == xr::ControllerHand::Left ? -0.2f : 0.2f, -0.35f, 0.25f);
  Vec3 to = from + Vec3(0, 1, 0.3f);  // away: up at the sky
  std::string what = "away from everything";
  if (a["target"].is_array()) {
    to = ToVec3(a["target"]);
    what = fmt::Vector(to);
  } else if (a["target"].is_string()) {
    const std::string name = a["target"].get<std::string>();
    GameObject* target = w.engine.Find(name);
    if (!target) {
      w.say("script: no active scene object named \"" + name + "\" to aim at");
      return;
    }
    to = target->transform().position();
    what = "\"" + name + "\"";
  }
  const Quat look = math::LookRotation(to - from);
  if (gaze)
    w.driver.SetHeadPose(from, look);
  else
    w.driver.SetControllerPose(hand, from, look);
  w.say(std::string("aim ") + (gaze ? "gaze" : "laser") + (a["target"].is_null() ? " " : " at ") + what);
}

void Button(ScriptWorld& w, const Json& a, bool down) {
  w.driver.SetButton(HandOf(w, a), kButtons.at(a["button"].get<std::string>()), down);
  w.say((down ? "press " : "release ") + a["button"].get<std::string>());
}

void Bridge(ScriptWorld& w, const Json& a) {
  if (!w.bridge) {
    w.say("script: no loopback bridge to change (a real bridge is configured)");
    return;
  }
  const int status = a.value("status", 0), delayMs = a.value("delay_ms", 0);
  const bool drop = a.value("drop", false), garbage = a.value("garbage", false);
  w.bridge->SetStatus(status);
  w.bridge->SetDelay(delayMs);
  w.bridge->SetDropConnections(drop);
  w.bridge->SetGarbage(garbage);
  std::string faults;
  auto add = [&faults](const std::string& f) { faults += (faults.empty() ? "" : ", ") + f; };
  if (status) add("answers status " + std::to_string(status));
  if (delayMs) add("answers after " + std::to_string(delayMs) + " ms");
  if (drop) add("drops connections");
  if (garbage) add("answers garbage");
  w.say(faults.empty() ? "the bridge is back to normal" : "the bridge " + faults);
}

// A touchpad point [x, y], each coordinate on the pad (-1 to 1).
bool PadPoint(ScriptArgs& a, const char* key) {
  const Json& j = a.json();
  if (!j.contains(key)) return a.Fail(std::string("needs \"") + key + "\"");
  const Json& p = j[key];
  if (p.is_array() && p.size() == 2 && InRange(p[0], -1, 1) && InRange(p[1], -1, 1)) return true;
  return a.Fail(std::string("\"") + key + "\" must be [x, y] on the touchpad, each from -1 to 1");
}
Vec2 ToVec2(const Json& j) { return {j[0].get<float>(), j[1].get<float>()}; }

// The longest touchpad slide a script may ask for.
constexpr double kMaxSlideSeconds = 60;

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// ---------------------------------------------------------------- the verbs
// Each: its name, the checks of its arguments (in the order their messages take
// precedence), and its effect.
const ScriptVerb kVerbs[] = {
    {"say", [](ScriptArgs& a) { return a.String("text", "needs \"text\" (a string)"); },
     [](ScriptWorld& w, const Json& a) { w.say("\"" + a["text"].get<std::string>() + "\""); }},

    {"show_picture",
     [](ScriptArgs& a) {
       return a.Integer("index", true, kIntMin, kIntMax) && a.OneOf("state", kStates, false) &&
              a.Position("position") && a.Angle("yaw");
     },
     [](ScriptWorld& w, const Json& a) {
       const int index = a["index"].get<int>();
       const xr::Pose pose{a.contains("position") ? ToVec3(a["position"]) : Vec3(0, 1.2f, 1),
                           math::Euler(0, a.value("yaw", 0.0f), 0)};
       w.driver.SetPictureInView(index, Named(a, "state", kStates, xr::TrackingState::Tracking), pose);
       w.say("picture " + std::to_string(index) + " in view (" + a.value("state", std::string("tracking")) + ") at " +
             fmt::Vector(pose.position));
     }},

    {"hide_picture", [](ScriptArgs& a) { return a.Integer("index", true, kIntMin, kIntMax); },
     [](ScriptWorld& w, const Json& a) {
       w.driver.RemovePicture(a["index"].get<int>());
       w.say("picture " + std::to_string(a["index"].get<int>()) + " out of view");
     }},

    {"aim",
     [](ScriptArgs& a) {
       if (!a.OneOf("with", kPointers, true) || !a.OneOf("hand", kHands, false)) return false;
       const Json& j = a.json();
       if (!j.contains("target") || !(j["target"].is_string() || j["target"].is_null() || j["target"].is_array()))
         return a.Fail("needs \"target\" (a scene object's name, a point [x, y, z], or null to point away)");
       return !j["target"].is_array() || a.Position("target");
     },
     Aim},

    {"press", [](ScriptArgs& a) { return a.OneOf("button", kButtons, true) && a.OneOf("hand", kHands, false); },
     [](ScriptWorld& w, const Json& a) { Button(w, a, true); }},

    {"release", [](ScriptArgs& a) { return a.OneOf("button", kButtons, true) && a.OneOf("hand", kHands, false); },
     [](ScriptWorld& w, const Json& a) { Button(w, a, false); }},

    {"touch", [](ScriptArgs& a) { return PadPoint(a, "position") && a.OneOf("hand", kHands, false); },
     [](ScriptWorld& w, const Json& a) {
       w.driver.SetTouch(HandOf(w, a), ToVec2(a["position"]));
       w.say("touch the pad at " + fmt::Vector(ToVec2(a["position"])));
     }},

    {"slide",
     [](ScriptArgs& a) {
       if (!PadPoint(a, "from") || !PadPoint(a, "to") || !a.OneOf("hand", kHands, false)) return false;
       const Json& j = a.json();
       if (j.contains("seconds") && InRange(j["seconds"], 0, kMaxSlideSeconds) && j["seconds"].get<double>() > 0)
         return true;
       return a.Fail("needs \"seconds\" (the slide's length, more than 0 and at most 60)");
     },
     [](ScriptWorld& w, const Json& a) {
       const Vec2 from = ToVec2(a["from"]), to = ToVec2(a["to"]);
       w.driver.SlideTouch(HandOf(w, a), from, to, a["seconds"].get<float>());
       w.say("slide on the pad from " + fmt::Vector(from) + " to " + fmt::Vector(to) + " in " +
             fmt::Float(a["seconds"].get<float>()) + " s");
     }},

    {"lift", [](ScriptArgs& a) { return a.OneOf("hand", kHands, false); },
     [](ScriptWorld& w, const Json& a) {
       w.driver.ReleaseTouch(HandOf(w, a));
       w.say("lift the finger off the pad");
     }},

    {"head", [](ScriptArgs& a) { return a.Position("position") && a.Angle("yaw") && a.Angle("pitch"); },
     [](ScriptWorld& w, const Json& a) {
       Transform* head = w.driver.runtime().headCamera();
       const Vec3 p = a.contains("position") ? ToVec3(a["position"]) : (head ? head->position() : kHeadStart);
       w.driver.SetHeadPose(p, math::Euler(a.value("pitch", 0.0f), a.value("yaw", 0.0f), 0));
       w.say("head at " + fmt::Vector(p));
     }},

    {"hand",
     [](ScriptArgs& a) {
       return a.OneOf("hand", kHands, true) && a.OneOf("gesture", kGestures, false) && a.Boolean("tracked") &&
              a.Boolean("pinch");
     },
     [](ScriptWorld& w, const Json& a) {
       const auto hand = kHands.at(a["hand"].get<std::string>());
       xr::HandState state = w.driver.hand(hand);
       state.isTracked = a.value("tracked", true);
       if (a.contains("gesture")) state.currentGesture = kGestures.at(a["gesture"].get<std::string>());
       state.isPinching = a.value("pinch", false);
       w.driver.SetHandState(hand, state);
       w.say(a["hand"].get<std::string>() + " hand " +
             (state.isTracked ? a.value("gesture", std::string("tracked")) : "lost"));
     }},

    {"raycast_mode", [](ScriptArgs& a) { return a.OneOf("mode", kModes, true); },
     [](ScriptWorld& w, const Json& a) {
       w.driver.SetRaycastMode(kModes.at(a["mode"].get<std::string>()));
       w.say("raycast mode " + a["mode"].get<std::string>());
     }},

    {"bridge",
     [](ScriptArgs& a) {
       return a.Integer("status", false, 0, 999) && a.Integer("delay_ms", false, 0, kMaxDelayMs) && a.Boolean("drop") &&
              a.Boolean("garbage");
     },
     Bridge},
};

}  // namespace

const ScriptVerb* FindScriptVerb(std::string_view name) {
  auto it = std::find_if(std::begin(kVerbs), std::end(kVerbs), [name](const ScriptVerb& v) { return v.name == name; });
  return it == std::end(kVerbs) ? nullptr : &*it;
}

// ---------------------------------------------------------------- argument checks

bool ScriptArgs::Fail(const std::string& what) {
  m_error = m_where + ": " + what;
  return false;
}

bool ScriptArgs::Needs(const char* key, bool required) {
  return required ? Fail(std::string("needs \"") + key + "\"") : true;
}

bool ScriptArgs::String(const char* key, const char* what) {
  return m_a.contains(key) && m_a[key].is_string() ? true : Fail(what);
}

bool ScriptArgs::Integer(const char* key, bool required, int lo, int hi) {
  if (!m_a.contains(key)) return Needs(key, required);
  int v = 0;
  if (ReadInt(m_a[key], v) && v >= lo && v <= hi) return true;
  return Fail(std::string("\"") + key + "\" must be an integer from " + std::to_string(lo) + " to " +
              std::to_string(hi));
}

bool ScriptArgs::Boolean(const char* key) {
  return !m_a.contains(key) || m_a[key].is_boolean() ? true
                                                     : Fail(std::string("\"") + key + "\" must be true or false");
}

bool ScriptArgs::Position(const char* key) {
  if (!m_a.contains(key)) return true;
  const Json& j = m_a[key];
  const bool ok = j.is_array() && j.size() == 3 && std::all_of(j.begin(), j.end(), [](const Json& v) {
                    return InRange(v, -kMaxCoordinate, kMaxCoordinate);
                  });
  return ok ? true : Fail(std::string("\"") + key + "\" must be [x, y, z] in metres from -1000000 to 1000000");
}

bool ScriptArgs::Angle(const char* key) {
  if (!m_a.contains(key) || InRange(m_a[key], -kMaxCoordinate, kMaxCoordinate)) return true;
  return Fail(std::string("\"") + key + "\" must be a number of degrees from -1000000 to 1000000");
}

}  // namespace arhome::sim
