/*
 * Turns the actions of a scene script into changes of the simulated world. A table pairs each
 * verb's name with a check of its JSON arguments and an effect; FindScriptVerb hands out the
 * entry. The check must pass before the effect runs, because effects read arguments and look names
 * up without testing them again. What only the running scene can tell, such as whether a named
 * object exists, is tested by the effect, which then notes the problem with say and leaves the
 * world as it was. Effects act through the driver, the engine's services or the scene objects, and
 * report what they did with say.
 */
#include "sim/script_verbs.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "platform/core/format.h"
#include "platform/core/input.h"
#include "platform/core/timing.h"
#include "platform/media/camera.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"
#include "platform/xr/xr.h"
#include "sim/bridge_emulator.h"
#include "sim/describe.h"
#include "sim/scenes/desk_scenes.h"
#include "sim/start_scene.h"
#include "sim/wall_clock.h"
#include "sim/watch.h"

namespace arhome::sim {

namespace {

// The longest bridge delay a script may ask for: the longest session.
constexpr int kMaxDelayMs = 3600 * 1000;
// Positions (metres) and angles (degrees) stay far inside the float range, so that no
// conversion of a script number is out of range.
constexpr double kMaxCoordinate = 1e6;

// These name tables serve twice: the checks pass them to OneOf as the permitted words, and the
// effects look the value up in them. A name added here is therefore accepted and understood at
// once by the verbs using the table.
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
// The value answers whether the pointer is the gaze, which is how Aim reads it.
const std::map<std::string, bool> kPointers = {{"laser", false}, {"gaze", true}};
const std::map<std::string, xr::MappingState> kMappings = {{"unknown", xr::MappingState::UNKNOWN},
                                                           {"insufficient", xr::MappingState::INSUFFICIENT},
                                                           {"sufficient", xr::MappingState::SUFFICIENT},
                                                           {"good", xr::MappingState::GOOD}};
const std::map<std::string, xr::AnchorRequest::Kind> kAnchorRequests = {{"save", xr::AnchorRequest::Kind::Save},
                                                                        {"erase", xr::AnchorRequest::Kind::Erase},
                                                                        {"destroy", xr::AnchorRequest::Kind::Destroy},
                                                                        {"remap", xr::AnchorRequest::Kind::Remap}};

// The joints that a script can place one by one; the hand verb moves all joints together.
const std::map<std::string, xr::HandJointID> kJoints = {{"wrist", xr::HandJointID::Wrist},
                                                        {"palm", xr::HandJointID::Palm},
                                                        {"thumb_tip", xr::HandJointID::ThumbTip},
                                                        {"index_tip", xr::HandJointID::IndexTip},
                                                        {"middle_tip", xr::HandJointID::MiddleTip}};
// The letter keys, "a" to "z".
const std::map<std::string, KeyCode> kKeys = [] {
  // Relies on the letters of KeyCode following one another from A: "c" is i = 2 and becomes A + 2.
  std::map<std::string, KeyCode> keys;
  for (int i = 0; i < 26; ++i)
    keys[std::string(1, static_cast<char>('a' + i))] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
  return keys;
}();
// The longest glide of a moved object: the longest session.
constexpr double kMaxGlideSeconds = 3600;

// Both ends belong to the range. The type is tested first, so a string or null gives false and is
// never read as a number.
bool InRange(const Json& v, double lo, double hi) {
  return v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi;
}

// Expects an array of three numbers, as ScriptArgs::Position guarantees; it does not test the
// length itself.
Vec3 ToVec3(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

// The value of a checked name argument, or `fallback` when the action leaves it out.
template <class T>
T Named(const Json& a, const char* key, const std::map<std::string, T>& names, T fallback) {
  // An unknown name would make at() throw, so the verb's check must have run OneOf over the same
  // table.
  return a.contains(key) ? names.at(a[key].get<std::string>()) : fallback;
}

// The default hand is looked up when the action plays, so it follows the runtime's dominant
// setting of that moment and not the one at the time of the check.
xr::ControllerHand HandOf(ScriptWorld& w, const Json& a) {
  return Named(a, "hand", kHands, w.driver.runtime().domainHand());
}

// Points either the head or a controller at a target by computing an origin and a look rotation
// and setting that pose once. The aim does not follow a target that moves later; the script has to
// aim again.
void Aim(ScriptWorld& w, const Json& a) {
  const xr::Runtime& rt = w.driver.runtime();
  const bool gaze = kPointers.at(a["with"].get<std::string>());
  const auto hand = HandOf(w, a);
  Transform* head = rt.headCamera();
  const Vec3 eye = head ? head->position() : kHeadStart;
  // The gaze starts at the eye, so aiming it turns the head without moving it. A controller is put
  // beside, below and ahead of the eye along the world's axes, whichever way the head is turned:
  // with the eye at (0, 1.6, 0), the right hand is at (0.2, 1.25, 0.25).
  const Vec3 from = gaze ? eye : eye + Vec3(hand == xr::ControllerHand::Left ? -0.2f : 0.2f, -0.35f, 0.25f);
  Vec3 to = from + Vec3(0, 1, 0.3f);  // away: up at the sky
  std::string what = "away from everything";
  // The remaining case is null, which keeps the upward direction set above.
  if (a["target"].is_array()) {
    to = ToVec3(a["target"]);
    what = fmt::Vector(to);
  } else if (a["target"].is_string()) {
    const std::string name = a["target"].get<std::string>();
    GameObject* target = w.engine.Find(name);
    if (!target) {
      // Leaving here keeps the earlier pose, so a mistyped name does not swing the pointer.
      w.say("script: no active scene object named \"" + name + "\" to aim at");
      return;
    }
    // The aim goes to the object's own position, which need not be the middle of what it shows.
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
  // Sets one state of the button and nothing more; press and release are separate actions, so the
  // script decides how long the button is held.
  w.driver.SetButton(HandOf(w, a), kButtons.at(a["button"].get<std::string>()), down);
  w.say((down ? "press " : "release ") + a["button"].get<std::string>());
}

void Bridge(ScriptWorld& w, const Json& a) {
  // Without the emulator there is nothing to change, so the action is noted and skipped.
  if (!w.bridge) {
    w.say("script: no loopback bridge to change (a real bridge is configured)");
    return;
  }
  // All four settings are written each time, and one left out returns to its default. An action
  // with only a status of 503 thus also ends an earlier delay, and an action with no arguments
  // restores normal answers.
  const int status = a.value("status", 0), delayMs = a.value("delay_ms", 0);
  const bool drop = a.value("drop", false), garbage = a.value("garbage", false);
  w.bridge->SetStatus(status);
  w.bridge->SetDelay(delayMs);
  w.bridge->SetDropConnections(drop);
  w.bridge->SetGarbage(garbage);
  std::string faults;
  // Joins the active faults with commas; status 503 together with drop reads "answers status 503,
  // drops connections". A status or delay of 0 counts as no fault and is not mentioned.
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
  // The order matters: p[0] and p[1] may be read only after the array and its size are known.
  if (p.is_array() && p.size() == 2 && InRange(p[0], -1, 1) && InRange(p[1], -1, 1)) return true;
  return a.Fail(std::string("\"") + key + "\" must be [x, y] on the touchpad, each from -1 to 1");
}
Vec2 ToVec2(const Json& j) { return {j[0].get<float>(), j[1].get<float>()}; }

// The longest touchpad slide a script may ask for.
constexpr double kMaxSlideSeconds = 60;

void Session(ScriptWorld& w, const Json& a) {
  // Running and the apply settings are independent; an action may carry either, both or neither,
  // and with neither nothing happens.
  if (a.contains("running")) {
    w.driver.SetSessionRunning(a["running"].get<bool>());
    w.say(a["running"].get<bool>() ? "the glasses session runs" : "the glasses session stops running");
  }
  // Either of the two arguments sets both: with only apply_fails the answer comes after 1 frame,
  // and with only apply_delay_frames the session applies.
  if (a.contains("apply_delay_frames") || a.contains("apply_fails")) {
    const int frames = a.value("apply_delay_frames", 1);
    const bool fails = a.value("apply_fails", false);
    w.driver.AnswerApplies(frames, fails);
    w.say(std::string("the session ") + (fails ? "refuses" : "applies") + " its configuration " +
          (frames == 0 ? "at once" : "after " + std::to_string(frames) + " frame" + (frames == 1 ? "" : "s")));
  }
}

// ---------------------------------------------------------------- watches
// What a "watch" action can read, each as the text the timeline shows; with no
// "what", everything the object shows (sim/describe.h), on a line named after it.

GameObject* FindBelow(Transform& t, const std::string& name) {
  // Depth first, with the object itself before its children, so among objects of the same name the
  // first one on that walk wins.
  if (t.gameObject().name() == name) return &t.gameObject();
  for (Transform* child : t.children())
    if (GameObject* found = FindBelow(*child, name)) return found;
  return nullptr;
}

// Any object of the scene, shown or hidden (content may wait hidden for its moment),
// by name or by a path of names from a root ("Home/AllContent").
GameObject* FindSceneObject(Engine& engine, const std::string& nameOrPath) {
  // The first slash separates the root's name from the rest: "Home/AllContent" looks for
  // "AllContent" from the root "Home". Later slashes stay in the part handed to Transform::Find.
  const auto slash = nameOrPath.find('/');
  for (GameObject* root : engine.RootObjects()) {
    if (slash == std::string::npos) {
      // A plain name is sought through the whole tree of one root before the next root is tried.
      if (GameObject* found = FindBelow(root->transform(), nameOrPath)) return found;
    } else if (root->name() == nameOrPath.substr(0, slash)) {
      // If this root lacks the path the loop goes on, so another root with the same name still
      // gets its turn.
      if (Transform* t = root->transform().Find(nameOrPath.substr(slash + 1))) return &t->gameObject();
    }
  }
  return nullptr;
}

// The number of decimals is the caller's choice and sets how small a change shows in the watch
// line.
std::string Vec(Vec3 v, int decimals) {
  return "(" + fmt::Fixed(v.x, decimals) + ", " + fmt::Fixed(v.y, decimals) + ", " + fmt::Fixed(v.z, decimals) + ")";
}

template <class C, class F>
std::function<std::string()> OnComponent(const Ref<GameObject>& o, const char* type, F text) {
  // The captures are copies because the reader is called long after this function returns. The
  // text behind `type` is not copied, only its pointer, so it has to be a string literal or live
  // as long.
  return [o, type, text] {
    // Object and component are looked up anew at each reading; one that was destroyed or lacks the
    // component yields a text and not a crash.
    GameObject* p = o.get();
    if (!p) return std::string("gone");
    C* c = p->GetComponent<C>();
    return c ? text(*c) : std::string("no ") + type + " on it";
  };
}

// Takes a plain function pointer, so only a lambda without captures fits; anything it needs must
// come from the object.
std::function<std::string()> OnObject(const Ref<GameObject>& o, std::string (*text)(GameObject&)) {
  return [o, text] {
    GameObject* p = o.get();
    return p ? text(*p) : std::string("gone");
  };
}

// Each entry is a maker: given the object, it returns the function that reads the text later.
// StartWatch picks the maker once and the watchlist keeps the reader.
const std::map<std::string, std::function<std::string()> (*)(const Ref<GameObject>&)> kWatches = {
    {"active",
     [](const Ref<GameObject>& o) {
       // Looks at the whole chain of parents, so an active object under a hidden parent reads
       // "hidden".
       return OnObject(o, [](GameObject& g) { return std::string(g.activeInHierarchy() ? "shown" : "hidden"); });
     }},
    {"position",
     [](const Ref<GameObject>& o) {
       return OnObject(o, [](GameObject& g) { return Vec(g.transform().position(), 2); });
     }},
    {"rotation",
     [](const Ref<GameObject>& o) {
       return OnObject(o, [](GameObject& g) { return Vec(g.transform().eulerAngles(), 1); });
     }},
    {"pose",
     [](const Ref<GameObject>& o) {
       return OnObject(o, [](GameObject& g) {
         return Vec(g.transform().position(), 2) + " turned " + Vec(g.transform().eulerAngles(), 1);
       });
     }},
    {"scale",
     [](const Ref<GameObject>& o) {
       // Four decimals, because scales here can be tiny: 0.0002 would read 0.00 with the two used
       // for positions.
       return OnObject(o, [](GameObject& g) { return Vec(g.transform().localScale(), 4); });
     }},
    {"color",
     [](const Ref<GameObject>& o) {
       // Asks for the Graphic type, so one watch serves the different kinds of graphic.
       return OnComponent<Graphic>(o, "graphic", [](Graphic& g) { return fmt::ColorText(g.color); });
     }},
    {"fill",
     [](const Ref<GameObject>& o) {
       return OnComponent<Image>(o, "image", [](Image& i) { return fmt::Fixed(i.fillAmount, 2); });
     }},
    {"value",
     [](const Ref<GameObject>& o) {
       return OnComponent<Slider>(o, "slider", [](Slider& s) { return fmt::Fixed(s.value(), 3); });
     }},
    {"text",
     [](const Ref<GameObject>& o) {
       return OnComponent<Text>(o, "text", [](Text& t) { return "\"" + t.text + "\""; });
     }},
    {"volume",
     [](const Ref<GameObject>& o) {
       return OnComponent<AudioSource>(o, "audio source", [](AudioSource& a) { return fmt::Fixed(a.volume, 2); });
     }},
    {"intensity",
     [](const Ref<GameObject>& o) {
       return OnComponent<Light>(o, "light", [](Light& l) { return fmt::Fixed(l.intensity, 2); });
     }},
};
// Of the glasses runtime, with no object.
const std::map<std::string, bool> kRuntimeWatches = {{"picture_tracking", true}};
// States that flip rather than move: each change is printed in its frame.
const std::set<std::string> kFlippingWatches = {"active", "text", "picture_tracking"};

// Three cases: no "what" and the object is described as a whole, an object's property by name, or
// a runtime state. Only the last does without "object".
bool CheckWatch(ScriptArgs& a) {
  const Json& j = a.json();
  if (j.contains("what")) {
    // is_string comes first in the condition, so a number given as "what" gets the message with
    // the list and is never read as text.
    const bool known = j["what"].is_string() && (kWatches.count(j["what"].get<std::string>()) ||
                                                 kRuntimeWatches.count(j["what"].get<std::string>()));
    if (!known) {
      // The list is built from the tables, so the message names a new watch without being edited.
      std::string list;
      for (auto& [n, f] : kWatches) list += (list.empty() ? "" : ", ") + n;
      for (auto& [n, f] : kRuntimeWatches) list += ", " + n;
      return a.Fail("\"what\" must be one of " + list);
    }
    // Returns before the object is asked for, since the runtime states belong to none.
    if (kRuntimeWatches.count(j["what"].get<std::string>())) return true;
  }
  return a.String("object", "needs \"object\" (the name of a scene object, or a path of names)") &&
         a.Boolean("children");
}

// With "children", each child the object has now gets the same watch.
void StartWatch(ScriptWorld& w, const Json& a) {
  // Empty stands for "no property named", which selects the full description below.
  const std::string what = a.value("what", std::string());
  Watchlist& watches = w.engine.Service<Watchlist>();
  if (kRuntimeWatches.count(what)) {
    // The reader outlives this call, so it keeps a pointer to the engine and not the reference
    // `w`.
    Engine* engine = &w.engine;
    watches.Add(
        "picture tracking",
        [engine] { return std::string(engine->Service<xr::Runtime>().imageTrackingActive() ? "on" : "off"); },
        Watchlist::Pace::EveryChange);
    w.say("watch picture tracking");
    return;
  }
  const std::string name = a["object"].get<std::string>();
  GameObject* o = FindSceneObject(w.engine, name);
  // The check could only test that a name was given; whether the object exists is known only now,
  // as the scene runs.
  if (!o) {
    w.say("script: no scene object named \"" + name + "\" to watch");
    return;
  }
  const bool children = a.value("children", false);
  std::vector<GameObject*> watched{o};
  // Direct children only, taken as a list at this moment: grandchildren and children added later
  // get no watch.
  if (children)
    for (Transform* child : o->transform().children()) watched.push_back(&child->gameObject());
  for (GameObject* g : watched) {
    // The reader holds this reference and not the raw pointer, so an object destroyed later reads
    // "gone".
    const Ref<GameObject> ref(g);
    // A description is listed under the object's name alone; a property adds its own, as in "Clock
    // position", so several watches of one object stay apart.
    if (what.empty())
      watches.Add(g->name(), OnObject(ref, [](GameObject& x) { return Describe(x); }));
    else
      watches.Add(g->name() + " " + what, kWatches.at(what)(ref),
                  kFlippingWatches.count(what) ? Watchlist::Pace::EveryChange : Watchlist::Pace::Sampled);
  }
  w.say("watch " + o->name() + (what.empty() ? "" : " " + what) + (children ? " and its children" : ""));
}

// ---------------------------------------------------------------- the mouse and layouts

const std::map<std::string, bool> kMouseButtons = {{"down", true}, {"up", false}};
// The numbers are the button indices given to Input::SetMouseButton; 0, the left one, is also the
// default in Mouse.
const std::map<std::string, int> kMouseWhich = {{"left", 0}, {"right", 1}, {"middle", 2}};

// [x, y] in screen pixels, far inside the float range.
bool Pixels(ScriptArgs& a, const char* key) {
  const Json& j = a.json();
  // Leaving the key out is valid, because Mouse then skips that step.
  if (!j.contains(key)) return true;
  const bool ok = j[key].is_array() && j[key].size() == 2 && InRange(j[key][0], -kMaxCoordinate, kMaxCoordinate) &&
                  InRange(j[key][1], -kMaxCoordinate, kMaxCoordinate);
  return ok ? true : a.Fail(std::string("\"") + key + "\" must be [x, y] in pixels");
}

// Every argument is optional, so an action without any passes; it puts the mouse again where it
// already was and prints the place.
bool CheckMouse(ScriptArgs& a) {
  const Json& j = a.json();
  if (j.contains("target") && !j["target"].is_string()) return a.Fail("\"target\" must be a scene object's name");
  return Pixels(a, "position") && Pixels(a, "by") && a.OneOf("button", kMouseButtons, false) &&
         a.OneOf("which", kMouseWhich, false);
}

// The mouse goes to the target's screen point, or to a pixel, then moves by pixels,
// from where the script put it last; then a button (the left one unless `which` says)
// goes down or up.
void Mouse(ScriptWorld& w, const Json& a) {
  Input& input = w.engine.Service<Input>();
  // Starts from the position set last, which may not be the current one yet, so that several moves
  // within a frame add up.
  Vec2 at = input.nextMousePosition();
  std::string where;
  if (a.contains("target")) {
    const std::string name = a["target"].get<std::string>();
    GameObject* target = w.engine.Find(name);
    const Camera* camera = Camera::main(w.engine);
    // Returns before the position and the button are touched, so a click meant for a missing
    // target does not land somewhere else.
    if (!target || !camera) {
      w.say("script: no active scene object named \"" + name + "\" (or no camera) to put the mouse on");
      return;
    }
    at = Vec2(camera->WorldToScreenPoint(target->transform().position()));
    where = " on \"" + name + "\"";
  }
  // The order gives the arguments their meaning: a position replaces the target's point, and "by"
  // is added to whichever came out. A target at (960, 900) with "by" [10, -20] ends at (970, 880).
  if (a.contains("position")) at = ToVec2(a["position"]);
  if (a.contains("by")) at += ToVec2(a["by"]);
  // The position is set before the button, so a press belongs to the new place.
  input.SetMousePosition(at);
  std::string what = "mouse";
  if (a.contains("button")) {
    const bool down = kMouseButtons.at(a["button"].get<std::string>());
    input.SetMouseButton(Named(a, "which", kMouseWhich, 0), down);
    if (a.contains("which")) what += " " + a["which"].get<std::string>();
    what += down ? " down" : " up";
  }
  w.say(what + where + " at " + fmt::Vector(at));
}

// A new child of a layout: a 100 x 100 UI image.
void AddChild(ScriptWorld& w, const Json& a) {
  const std::string parentName = a["parent"].get<std::string>(), name = a["name"].get<std::string>();
  GameObject* parent = w.engine.Find(parentName);
  // Find sees active objects only, so a child cannot be added under a hidden parent.
  if (!parent) {
    w.say("script: no active scene object named \"" + parentName + "\" to add \"" + name + "\" to");
    return;
  }
  // The child is created directly under its parent, where a layout can find it; neither position
  // nor size is set here, so the defaults hold until something changes them.
  GameObject& child = w.engine.CreateObject(name, &parent->transform());
  child.AddComponent<RectTransform>();
  child.AddComponent<Image>();
  w.say("\"" + name + "\" added to \"" + parentName + "\"");
}

// The touchpad: a position in touchpad units (each axis -1..1), or the thumb lifted.
bool CheckTouch(ScriptArgs& a) {
  // "touching" must be known to be a boolean before the next lines read it as one.
  if (!a.OneOf("hand", kHands, false) || !a.Boolean("touching")) return false;
  const Json& j = a.json();
  // A lifted thumb has no place, so the position is required only while touching.
  if (!j.value("touching", true)) return true;
  const bool ok = j.contains("position") && j["position"].is_array() && j["position"].size() == 2 &&
                  InRange(j["position"][0], -1, 1) && InRange(j["position"][1], -1, 1);
  return ok ? true : a.Fail("needs \"position\" [x, y] in touchpad units from -1 to 1 (or \"touching\": false)");
}

void Touch(ScriptWorld& w, const Json& a) {
  const auto hand = HandOf(w, a);
  // The default has to match the one in CheckTouch: if the two differed, a position could be read
  // that was never checked.
  if (!a.value("touching", true)) {
    w.driver.ReleaseTouch(hand);
    w.say("touchpad released");
    return;
  }
  const Vec2 p{a["position"][0].get<float>(), a["position"][1].get<float>()};
  w.driver.SetTouch(hand, p);
  w.say("touchpad at " + fmt::Vector(p));
}

// The wall clock: a time of day, and optionally a date, from which it runs on.
bool CheckClock(ScriptArgs& a) {
  const Json& j = a.json();
  // Only a target for the parsers; the result is thrown away here and Clock parses again.
  LocalDateTime t;
  if (!j.contains("time") || !j["time"].is_string() || !ParseTimeOfDay(j["time"].get<std::string>(), t))
    return a.Fail("needs \"time\" (\"HH:MM\" or \"HH:MM:SS\", 24-hour)");
  if (j.contains("date") && (!j["date"].is_string() || !ParseDate(j["date"].get<std::string>(), t)))
    return a.Fail("\"date\" must be a day written \"YYYY-MM-DD\" from 1970 to 9999");
  return true;
}

void Clock(ScriptWorld& w, const Json& a) {
  // Without a date, the clock scene's day: never the machine's, so the timeline is the same on every run.
  LocalDateTime t = kClockSceneStart;
  // The parsers write into the same value, time first and then the date if there is one, over the
  // scene's starting moment. Their results need no test, because CheckClock has already parsed the
  // same strings.
  ParseTimeOfDay(a["time"].get<std::string>(), t);
  if (a.contains("date")) ParseDate(a["date"].get<std::string>(), t);
  SetSimulatedClock(w.engine, t);
  w.say("the wall clock is set to " + ToString(t));
}

// Longer than anything a person types into a field of the scene.
constexpr std::size_t kMaxTypedChars = 1024;

bool CheckType(ScriptArgs& a) {
  if (!a.String("target", "needs \"target\" (the name of the object with the input field)") ||
      !a.String("text", "needs \"text\" (a string)"))
    return false;
  // size() counts bytes, so letters outside ASCII use up the limit faster: in UTF-8 an "é" takes
  // two.
  return a.json()["text"].get<std::string>().size() <= kMaxTypedChars
             ? true
             : a.Fail("\"text\" may be at most " + std::to_string(kMaxTypedChars) + " bytes");
}

// The `C` on the named object, or none (with a note naming the object and `what` it lacks).
template <class C>
C* ComponentNamed(ScriptWorld& w, const std::string& name, const char* what) {
  // A missing object and an object without the component give null and the same note, so callers
  // only test the pointer and return.
  GameObject* o = w.engine.Find(name);
  C* c = o ? o->GetComponent<C>() : nullptr;
  if (!c) w.say("script: no active scene object named \"" + name + "\" with " + what);
  return c;
}

// Types the text into the field (in place of what it held) and ends the edit.
void Type(ScriptWorld& w, const Json& a) {
  const std::string name = a["target"].get<std::string>();
  InputField* field = ComponentNamed<InputField>(w, name, "an input field");
  if (!field) return;
  // The text is set before the edit ends, so whatever reacts to the end of the edit finds the
  // complete text.
  field->SetText(a["text"].get<std::string>());
  field->EndEdit();
  w.say("typed \"" + a["text"].get<std::string>() + "\" into \"" + name + "\"");
}

// ---------------------------------------------------------------- head motions, hands and music

// An optional number of `key` in [lo, hi]; `what` names its unit and range in the message.
bool Number(ScriptArgs& a, const char* key, double lo, double hi, const char* what) {
  const Json& j = a.json();
  // A missing number passes, and its default is supplied later by the effect through NumberOr.
  if (!j.contains(key) || InRange(j[key], lo, hi)) return true;
  return a.Fail(std::string("\"") + key + "\" must be " + what);
}

// The float fallback decides the type of the result, so a whole number in the script, such as 2,
// also arrives as a float.
float NumberOr(const Json& a, const char* key, float fallback) { return a.value(key, fallback); }

// A head motion's size and length: degrees of a nod or a shake, metres of a squat or a jump.
bool CheckMotion(ScriptArgs& a, const char* size, double most, const char* sizeRange) {
  // The size is checked before the length, so with both wrong the message is about the size. Zero
  // is a valid size, but the length has a lower limit of 0.05 s.
  return Number(a, size, 0, most, sizeRange) && Number(a, "seconds", 0.05, 10, "a number of seconds from 0.05 to 10");
}

// One function plays all four motions: a nod and a shake turn the head by degrees, a squat and a
// jump move it by metres.
void HeadMotion(ScriptWorld& w, const Json& a, const char* motion) {
  const std::string m = motion;
  // Default lengths: 1.2 s for a squat, 0.5 s for a nod and 0.6 s for a shake or a jump.
  const float seconds = NumberOr(a, "seconds", m == "squat" ? 1.2f : m == "nod" ? 0.5f : 0.6f);
  std::string what;
  if (m == "nod" || m == "shake") {
    const float degrees = NumberOr(a, "degrees", m == "nod" ? 15.0f : 20.0f);
    if (m == "nod")
      w.driver.NodHead(degrees, seconds);
    else
      w.driver.ShakeHead(degrees, seconds);
    what = fmt::Float(degrees) + " degrees";
  } else {
    const float metres = NumberOr(a, "metres", m == "squat" ? 0.6f : 0.3f);
    // Both use the same dip, with a positive depth going down. A jump is a negative dip: its
    // default of 0.3 m is passed as -0.3.
    w.driver.DipHead(m == "squat" ? metres : -metres, seconds);
    what = fmt::Float(metres) + " m";
  }
  w.say("the head " +
        std::string(m == "nod"     ? "nods"
                    : m == "shake" ? "shakes"
                    : m == "squat" ? "squats"
                                   : "jumps") +
        " " + what + " over " + fmt::Float(seconds) + " s");
}

// Play chooses by name and treats any name it does not test for as a beat, so a new clip needs an
// entry here and a branch there.
const std::map<std::string, int> kClips = {{"silence", 0}, {"tone", 1}, {"noise", 2}, {"beat", 3}};

// The arguments are checked whatever the clip, so a bad "bpm" fails even for a tone that would not
// use it.
bool CheckPlay(ScriptArgs& a) {
  return a.String("target", "needs \"target\" (the name of the object with the audio source)") &&
         a.OneOf("clip", kClips, true) && a.Boolean("loop") &&
         Number(a, "seconds", 0.1, 60, "a number of seconds from 0.1 to 60") &&
         Number(a, "hz", 1, 20000, "a frequency from 1 to 20000 Hz") &&
         Number(a, "amplitude", 0, 1, "a number from 0 to 1") &&
         Number(a, "bpm", 1, 600, "a number of beats a minute from 1 to 600");
}

// Synthesises the clip and plays it on the named object's audio source, looping unless asked not to.
void Play(ScriptWorld& w, const Json& a) {
  const std::string name = a["target"].get<std::string>();
  AudioSource* source = ComponentNamed<AudioSource>(w, name, "an audio source");
  if (!source) return;
  const std::string kind = a["clip"].get<std::string>();
  // The defaults are 10 s at 880 Hz and full amplitude.
  const float seconds = NumberOr(a, "seconds", 10), hz = NumberOr(a, "hz", 880),
              amplitude = NumberOr(a, "amplitude", 1);
  const float bpm = NumberOr(a, "bpm", 120);
  std::string what = kind;
  if (kind == "silence") {
    // The other values are ignored for silence, and the printed text leaves them out as well.
    source->clip = AudioClip::Silence("silence", seconds);
  } else if (kind == "tone") {
    source->clip = AudioClip::Sine("tone", hz, seconds, 48000, amplitude);
    what += " of " + fmt::Float(hz) + " Hz at " + fmt::Float(amplitude);
  } else if (kind == "noise") {
    source->clip = AudioClip::Noise("noise", seconds, amplitude);
    what += " at " + fmt::Float(amplitude);
  } else {
    // For a beat, hz is passed along with the rate, so the frequency and the beats per minute can
    // be chosen separately.
    source->clip = AudioClip::Beat("beat", bpm, seconds, hz, amplitude);
    what += " of " + fmt::Float(bpm) + " a minute, " + fmt::Float(hz) + " Hz at " + fmt::Float(amplitude);
  }
  // Set before Play, so that the clip starts with the right looping from the beginning.
  source->loop = a.value("loop", true);
  source->Play();
  w.say("\"" + name + "\" plays " + what + (source->loop ? ", looping" : ""));
}

// Moves a scene object in a straight line over a time, a step each frame, so that the
// scene sees it move (and its change flag rise) in every frame of the glide.
class Glide : public Component {
 public:
  Vec3 from{0}, to{0};
  // `seconds` must be above 0, because Update divides by it; Move adds a Glide only in that case.
  // `startedAt` is engine time, in seconds like the time that Update compares with it.
  double seconds = 0, startedAt = 0;

  void Update() override {
    // The place is worked out from the total time passed and not added up step by step, so uneven
    // frames cause no drift.
    const double elapsed = time().time - startedAt;
    const bool done = timing::Reached(elapsed, seconds);
    // From x = 0 to x = 4 over 2 s, the object is at x = 1 after 0.5 s. The last step sets `to`
    // itself, so a late frame neither overshoots nor leaves a rounding error.
    transform().SetPosition(done ? to : math::Lerp(from, to, static_cast<float>(elapsed / seconds)));
    // Destroys this component only; the object stays at its goal.
    if (done) engine().Destroy(*this);
  }
};

void Move(ScriptWorld& w, const Json& a) {
  const std::string name = a["target"].get<std::string>();
  GameObject* target = w.engine.Find(name);
  if (!target) {
    w.say("script: no active scene object named \"" + name + "\" to move");
    return;
  }
  const Vec3 to = ToVec3(a["position"]);
  // Ends any earlier glide, also before an immediate move: otherwise the old one would go on
  // setting the position in each frame and pull the object back to its own path.
  for (Glide* g : target->GetComponents<Glide>()) w.engine.Destroy(*g);
  const double seconds = a.value("over", 0.0);
  // Without "over", or with 0, the object jumps there at once and no Glide is made, which also
  // keeps its division away from zero.
  if (seconds > 0) {
    auto& g = target->AddComponent<Glide>();
    // Starts from where the object is now, so a move given in the middle of a glide continues from
    // that point.
    g.from = target->transform().position();
    g.to = to;
    g.seconds = seconds;
    g.startedAt = w.engine.time().time;
  } else {
    target->transform().SetPosition(to);
  }
  w.say("move \"" + name + "\" to " + fmt::Vector(to) + (seconds > 0 ? " over " + fmt::Double(seconds) + " s" : ""));
}

// Places a single joint and gives it a direction, which the hand verb does not: that one changes
// only the positions of the joints.
void Joint(ScriptWorld& w, const Json& a) {
  const auto hand = kHands.at(a["hand"].get<std::string>());
  const std::string joint = a["joint"].get<std::string>();
  // Angles left out are 0, and there is no roll; the printed forward direction shows what pitch
  // and yaw came to.
  const xr::Pose pose{ToVec3(a["position"]), math::Euler(a.value("pitch", 0.0f), a.value("yaw", 0.0f), 0)};
  w.driver.SetJointPose(hand, kJoints.at(joint), pose);
  w.say(a["hand"].get<std::string>() + " " + joint + " at " + fmt::Vector(pose.position) + ", facing " +
        fmt::Vector(pose.forward()));
}

// The widest limits for ScriptArgs::Integer, for numbers that may be any int, such as a picture's
// index.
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
       // The index may be any int, negative ones included, so a script can also show a picture
       // that the app does not know.
       return a.Integer("index", true, kIntMin, kIntMax) && a.OneOf("state", kStates, false) &&
              a.Position("position") && a.Angle("yaw");
     },
     [](ScriptWorld& w, const Json& a) {
       const int index = a["index"].get<int>();
       // Without a position the picture is 1 m ahead of the world origin at a height of 1.2 m.
       const xr::Pose pose{a.contains("position") ? ToVec3(a["position"]) : Vec3(0, 1.2f, 1),
                           math::Euler(0, a.value("yaw", 0.0f), 0)};
       // The default state appears twice, as a value here and as the word "tracking" in the
       // printed line; the two have to be changed together.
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
       // null has a meaning of its own, away from everything, so leaving the target out is an
       // error and not a silent default.
       if (!j.contains("target") || !(j["target"].is_string() || j["target"].is_null() || j["target"].is_array()))
         return a.Fail("needs \"target\" (a scene object's name, a point [x, y, z], or null to point away)");
       // Position would accept a missing key, but the lines above have made sure there is one;
       // here it tests an array for three numbers in range.
       return !j["target"].is_array() || a.Position("target");
     },
     Aim},

    {"press", [](ScriptArgs& a) { return a.OneOf("button", kButtons, true) && a.OneOf("hand", kHands, false); },
     [](ScriptWorld& w, const Json& a) { Button(w, a, true); }},

    {"release", [](ScriptArgs& a) { return a.OneOf("button", kButtons, true) && a.OneOf("hand", kHands, false); },
     [](ScriptWorld& w, const Json& a) { Button(w, a, false); }},

    {"slide",
     [](ScriptArgs& a) {
       if (!PadPoint(a, "from") || !PadPoint(a, "to") || !a.OneOf("hand", kHands, false)) return false;
       const Json& j = a.json();
       // InRange includes its lower end, so the extra comparison is what refuses a slide of 0
       // seconds.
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

    {"head", [](ScriptArgs& a) { return a.Position("position") && a.Angle("yaw") && a.Angle("pitch"); },
     [](ScriptWorld& w, const Json& a) {
       Transform* head = w.driver.runtime().headCamera();
       // A missing position keeps the head where it is, but missing angles do not keep its
       // direction: yaw and pitch go back to 0.
       const Vec3 p = a.contains("position") ? ToVec3(a["position"]) : (head ? head->position() : kHeadStart);
       w.driver.SetHeadPose(p, math::Euler(a.value("pitch", 0.0f), a.value("yaw", 0.0f), 0));
       w.say("head at " + fmt::Vector(p));
     }},

    {"hand",
     [](ScriptArgs& a) {
       return a.OneOf("hand", kHands, true) && a.OneOf("gesture", kGestures, false) && a.Boolean("tracked") &&
              a.Boolean("pinch") && a.Position("position");
     },
     [](ScriptWorld& w, const Json& a) {
       const auto hand = kHands.at(a["hand"].get<std::string>());
       // Works on a copy of the current state, so a gesture or joint positions not mentioned stay
       // as they were. The flags behave differently: "tracked" left out becomes true and "pinch"
       // left out becomes false, so a pinch lasts only until the next hand action without it.
       xr::HandState state = w.driver.hand(hand);
       state.isTracked = a.value("tracked", true);
       if (a.contains("gesture")) state.currentGesture = kGestures.at(a["gesture"].get<std::string>());
       state.isPinching = a.value("pinch", false);
       // A scripted hand is a point: every joint where the hand is.
       if (a.contains("position"))
         for (xr::Pose& joint : state.jointPoses) joint.position = ToVec3(a["position"]);
       w.driver.SetHandState(hand, state);
       // For a lost hand "lost" takes the place of the gesture, even when the action names one.
       w.say(a["hand"].get<std::string>() + " hand " +
             (state.isTracked ? a.value("gesture", std::string("tracked")) : "lost") +
             (state.isPinching ? ", pinching" : "") +
             (a.contains("position") ? " at " + fmt::Vector(ToVec3(a["position"])) : ""));
     }},

    {"raycast_mode", [](ScriptArgs& a) { return a.OneOf("mode", kModes, true); },
     [](ScriptWorld& w, const Json& a) {
       w.driver.SetRaycastMode(kModes.at(a["mode"].get<std::string>()));
       w.say("raycast mode " + a["mode"].get<std::string>());
     }},

    {"bridge",
     [](ScriptArgs& a) {
       // A status of 0 means no forced status, which is why the range starts below the real HTTP
       // codes.
       return a.Integer("status", false, 0, 999) && a.Integer("delay_ms", false, 0, kMaxDelayMs) && a.Boolean("drop") &&
              a.Boolean("garbage");
     },
     Bridge},

    {"pause_app", [](ScriptArgs&) { return true; },
     [](ScriptWorld& w, const Json&) {
       // Said before the call, so that this line precedes whatever the app prints in reaction to
       // the pause.
       w.say("the app goes to the background");
       w.driver.PauseApp();
     }},

    {"resume_app", [](ScriptArgs&) { return true; },
     [](ScriptWorld& w, const Json&) {
       // Said first for the same reason as with the pause.
       w.say("the app comes back");
       w.driver.ResumeApp();
     }},

    {"session",
     [](ScriptArgs& a) {
       // Here 0 frames is valid and means that the answer comes at once.
       return a.Boolean("running") && a.Integer("apply_delay_frames", false, 0, 3600) && a.Boolean("apply_fails");
     },
     Session},

    {"watch", CheckWatch, StartWatch},

    {"touch", CheckTouch, Touch},

    {"clock", CheckClock, Clock},

    {"type", CheckType, Type},

    {"anchor",
     [](ScriptArgs& a) {
       if (!a.String("target", "needs \"target\" (the name of the object with the world anchor)") ||
           !a.OneOf("tracking", kStates, false) || !a.OneOf("mapping", kMappings, false))
         return false;
       // Both are optional one by one, but an action with neither would change nothing, so at
       // least one is demanded.
       return a.json().contains("tracking") || a.json().contains("mapping")
                  ? true
                  : a.Fail("needs \"tracking\" or \"mapping\"");
     },
     [](ScriptWorld& w, const Json& a) {
       xr::WorldAnchor* anchor = ComponentNamed<xr::WorldAnchor>(w, a["target"].get<std::string>(), "a world anchor");
       if (!anchor) return;
       // Tracking is reported before mapping when both are given, and the printed line keeps that
       // order, as in "tracking paused, mapping good".
       if (a.contains("tracking")) w.driver.SetAnchorTracking(*anchor, kStates.at(a["tracking"].get<std::string>()));
       if (a.contains("mapping"))
         w.driver.SetAnchorMappingState(*anchor, kMappings.at(a["mapping"].get<std::string>()));
       std::string what;
       if (a.contains("tracking")) what = "tracking " + a["tracking"].get<std::string>();
       if (a.contains("mapping"))
         what += (what.empty() ? "" : ", ") + std::string("mapping ") + a["mapping"].get<std::string>();
       w.say("the anchor of \"" + a["target"].get<std::string>() + "\" reports " + what);
     }},

    {"anchor_answer",
     [](ScriptArgs& a) {
       if (!a.OneOf("request", kAnchorRequests, true) || !a.Boolean("answer")) return false;
       // Boolean accepts a missing key, so its presence needs a test of its own; the effect reads
       // it without a default.
       return a.json().contains("answer") ? true : a.Fail("needs \"answer\" (true or false)");
     },
     [](ScriptWorld& w, const Json& a) {
       const bool answer = a["answer"].get<bool>();
       // Sets a standing answer for one kind of request; the other kinds keep theirs.
       w.driver.AnswerAnchors(kAnchorRequests.at(a["request"].get<std::string>()), answer);
       w.say("the runtime " + std::string(answer ? "grants" : "refuses") + " every " + a["request"].get<std::string>() +
             " request from now on");
     }},

    {"nod", [](ScriptArgs& a) { return CheckMotion(a, "degrees", 90, "a number of degrees from 0 to 90"); },
     [](ScriptWorld& w, const Json& a) { HeadMotion(w, a, "nod"); }},

    {"shake", [](ScriptArgs& a) { return CheckMotion(a, "degrees", 90, "a number of degrees from 0 to 90"); },
     [](ScriptWorld& w, const Json& a) { HeadMotion(w, a, "shake"); }},

    {"squat", [](ScriptArgs& a) { return CheckMotion(a, "metres", 2, "a number of metres from 0 to 2"); },
     [](ScriptWorld& w, const Json& a) { HeadMotion(w, a, "squat"); }},

    {"jump", [](ScriptArgs& a) { return CheckMotion(a, "metres", 2, "a number of metres from 0 to 2"); },
     [](ScriptWorld& w, const Json& a) { HeadMotion(w, a, "jump"); }},

    {"play", CheckPlay, Play},
    {"move",
     [](ScriptArgs& a) {
       if (!a.String("target", "needs \"target\" (a scene object's name)") || !a.Position("position")) return false;
       // Position lets a missing key pass, and Move reads the position without a default, so it is
       // required here.
       if (!a.json().contains("position")) return a.Fail("needs \"position\" [x, y, z] in metres");
       const Json& j = a.json();
       // 0 is permitted and means the same as leaving "over" out.
       if (j.contains("over") && !InRange(j["over"], 0, kMaxGlideSeconds))
         return a.Fail("\"over\" must be a number of seconds from 0 to 3600");
       return true;
     },
     Move},

    {"joint",
     [](ScriptArgs& a) {
       // The hand is required here, unlike in aim or touch, because Joint does not fall back on
       // the runtime's hand.
       if (!a.OneOf("hand", kHands, true) || !a.OneOf("joint", kJoints, true) || !a.Position("position") ||
           !a.Angle("yaw") || !a.Angle("pitch"))
         return false;
       return a.json().contains("position") ? true : a.Fail("needs \"position\" [x, y, z] in metres");
     },
     Joint},

    {"key",
     [](ScriptArgs& a) {
       if (!a.OneOf("key", kKeys, true) || !a.Boolean("down")) return false;
       // Required, so that a script states whether the key goes down or up; there is no single
       // action for a full key stroke.
       return a.json().contains("down") ? true : a.Fail("needs \"down\" (true: pressed, false: released)");
     },
     [](ScriptWorld& w, const Json& a) {
       const bool down = a["down"].get<bool>();
       w.engine.Service<Input>().SetKey(kKeys.at(a["key"].get<std::string>()), down);
       w.say("key " + a["key"].get<std::string>() + (down ? " down" : " up"));
     }},

    {"mouse", CheckMouse, Mouse},

    {"add_child",
     [](ScriptArgs& a) {
       // Only the presence of the names is checked; whether the parent exists is found out by
       // AddChild.
       return a.String("parent", "needs \"parent\" (a scene object's name)") &&
              a.String("name", "needs \"name\" (a scene object's name)");
     },
     AddChild},
};

}  // namespace

// Compares names by content, case included, and returns a pointer into the constant table, which
// stays valid for the whole run. An unknown verb gives null, which the caller has to test.
const ScriptVerb* FindScriptVerb(std::string_view name) {
  auto it = std::find_if(std::begin(kVerbs), std::end(kVerbs), [name](const ScriptVerb& v) { return v.name == name; });
  return it == std::end(kVerbs) ? nullptr : &*it;
}

// ---------------------------------------------------------------- argument checks

bool ScriptArgs::Fail(const std::string& what) {
  // Returns false so that a check can end with `return a.Fail(...)`. A second failure would
  // overwrite the first message, which is why the checks stop at the first one.
  m_error = m_where + ": " + what;
  return false;
}

// Decides what a missing key means: an error when it is required, otherwise a pass.
bool ScriptArgs::Needs(const char* key, bool required) {
  return required ? Fail(std::string("needs \"") + key + "\"") : true;
}

bool ScriptArgs::String(const char* key, const char* what) {
  // Has no optional form, and the caller supplies the entire message, which also covers a value of
  // the wrong type. An empty string passes.
  return m_a.contains(key) && m_a[key].is_string() ? true : Fail(what);
}

bool ScriptArgs::Integer(const char* key, bool required, int lo, int hi) {
  if (!m_a.contains(key)) return Needs(key, required);
  int v = 0;
  // ReadInt comes first, so the limits are compared only with a value that was really read. For
  // "delay_ms", 3600000 passes and 3600001 fails.
  if (ReadInt(m_a[key], v) && v >= lo && v <= hi) return true;
  return Fail(std::string("\"") + key + "\" must be an integer from " + std::to_string(lo) + " to " +
              std::to_string(hi));
}

bool ScriptArgs::Boolean(const char* key) {
  // Takes only true and false; the number 1 or the string "true" is refused.
  return !m_a.contains(key) || m_a[key].is_boolean() ? true
                                                     : Fail(std::string("\"") + key + "\" must be true or false");
}

bool ScriptArgs::Position(const char* key) {
  if (!m_a.contains(key)) return true;
  const Json& j = m_a[key];
  // The size is tested along with each number, so that ToVec3 can read three elements without
  // looking. A missing key passes, and verbs that need the position test for it themselves.
  const bool ok = j.is_array() && j.size() == 3 && std::all_of(j.begin(), j.end(), [](const Json& v) {
                    return InRange(v, -kMaxCoordinate, kMaxCoordinate);
                  });
  return ok ? true : Fail(std::string("\"") + key + "\" must be [x, y, z] in metres from -1000000 to 1000000");
}

bool ScriptArgs::Angle(const char* key) {
  // Angles are limited but not reduced to one turn, so 450 is accepted as it is.
  if (!m_a.contains(key) || InRange(m_a[key], -kMaxCoordinate, kMaxCoordinate)) return true;
  return Fail(std::string("\"") + key + "\" must be a number of degrees from -1000000 to 1000000");
}

}  // namespace arhome::sim
