#pragma once
// What a session script asks to watch: a property of a scene object (its pose, a
// graphic's colour, a slider's value, ...) or of the glasses runtime, written to the
// log as "watch <what>: <value>" whenever its text changes, so that the timeline
// shows state that no component logs. The watcher is a simulator component, added to
// the active scene by the first "watch" action; it looks after every per-frame step.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace arhome::sim {

class Watch : public Component {
 public:
  // `read` gives the current text; it is checked at the end of every frame, or at
  // most once per `every` seconds (0: every frame).
  void Add(std::string label, std::function<std::string()> read, double every);

  void LateUpdate() override;

 private:
  struct Probe {
    std::string label;
    std::function<std::string()> read;
    double every = 0;
    double due = 0;
    std::string last;
    bool shown = false;
  };
  std::vector<Probe> m_probes;
};

// The watcher of the active scene, created on first use.
Watch& SceneWatch(Engine& engine);

// Any object of the active scene, shown or hidden, by name or by a path of names
// from a root ("Home/AllContent"); none when there is no such object.
GameObject* FindSceneObject(Engine& engine, const std::string& nameOrPath);

}  // namespace arhome::sim
