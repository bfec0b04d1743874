#pragma once
// Scripted sessions: a JSON file of timed actions that play the wearer (and, for
// fault drills, the bridge) against the simulated glasses runtime.
//
//   {
//     "name": "tour",                       optional, shown in the timeline
//     "scene": "ARHome",                    optional, a registered scene (default: the start scene)
//     "dt": 0.0166667,                      optional frame time in seconds (default 1/60)
//     "duration": 16,                       optional length in seconds (default: last action + 2)
//     "actions": [                          each with "at" (seconds) and "do" (the verb)
//       {"at": 0,   "do": "say", "text": "..."},                      a narration line
//       {"at": 1,   "do": "show_picture", "index": 0,                 reference picture 0..10 in view
//                   "state": "tracking", "position": [0, 1.2, 1], "yaw": 0},   (state: tracking|paused|stopped)
//       {"at": 2,   "do": "hide_picture", "index": 0},
//       {"at": 3,   "do": "aim", "with": "laser", "hand": "right",     point the laser (or "gaze": the head)
//                   "target": "videoclip1"},                          at a scene object ("target": null: away)
//       {"at": 4,   "do": "press", "button": "trigger", "hand": "right"},   trigger|app|home
//       {"at": 4.2, "do": "release", "button": "trigger"},
//       {"at": 5,   "do": "head", "position": [0, 1.6, 0], "yaw": 0, "pitch": 0},
//       {"at": 6,   "do": "hand", "hand": "right", "tracked": true, "gesture": "open", "pinch": false},
//                   (gesture: none|open|grab|pinch|point|victory|call|system)
//       {"at": 7,   "do": "raycast_mode", "mode": "gaze"},            gaze|laser
//       {"at": 8,   "do": "bridge", "status": 503, "delay_ms": 0, "drop": false, "garbage": false}
//     ]                                                               loopback bridge faults (status 0: normal)
//   }
//
// Actions take effect at the start of the first frame whose time reaches "at". The
// verbs, their arguments' checks and their effects are one table: sim/script_verbs.cpp.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/io/json.h"

namespace arhome::sim {

class BridgeEmulator;
struct ScriptVerb;

struct ScriptAction {
  double at = 0;
  std::string verb;
  Json args;
  const ScriptVerb* kind = nullptr;  // the verb's checks and effect (sim/script_verbs.h)
};

struct SessionScript {
  std::string name = "session";
  std::string scene;  // a registered scene (sim/scenes.h); empty: the start scene
  double dt = 1.0 / 60;
  double duration = 0;
  std::vector<ScriptAction> actions;  // sorted by time, stable
};

// A script is text a person writes: a megabyte is far more than any session needs.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

// Parses and checks a script; on failure returns false with a message naming the action.
bool ParseSessionScript(const std::string& text, SessionScript& out, std::string& error);

// Plays a script's actions on the runtime as their times come.
class SessionPlayer {
 public:
  // `say` receives narration and notes on what the script did; `bridge` may be none.
  SessionPlayer(Engine& engine, const SessionScript& script, BridgeEmulator* bridge,
                std::function<void(const std::string&)> say);
  // Applies every action due by `time`.
  void ApplyDue(double time);
  bool finished() const { return m_next >= m_script.actions.size(); }

 private:
  void Apply(const ScriptAction& a);

  Engine& m_engine;
  const SessionScript& m_script;
  BridgeEmulator* m_bridge;
  std::function<void(const std::string&)> m_say;
  std::size_t m_next = 0;
};

}  // namespace arhome::sim
