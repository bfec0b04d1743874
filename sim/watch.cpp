#include "sim/watch.h"

#include "platform/core/engine.h"

namespace arhome::sim {

namespace {

GameObject* FindBelow(Transform& t, const std::string& name) {
  if (t.gameObject().name() == name) return &t.gameObject();
  for (Transform* child : t.children())
    if (GameObject* found = FindBelow(*child, name)) return found;
  return nullptr;
}

}  // namespace

void Watch::Add(std::string label, std::function<std::string()> read, double every) {
  m_probes.push_back({std::move(label), std::move(read), every, 0, {}, false});
}

void Watch::LateUpdate() {
  const double now = time().time;
  for (Probe& p : m_probes) {
    if (p.shown && now + 1e-9 < p.due) continue;
    std::string value = p.read();
    p.due = now + p.every;
    if (p.shown && value == p.last) continue;
    log().Info("watch " + p.label + ": " + value);
    p.last = std::move(value);
    p.shown = true;
  }
}

Watch& SceneWatch(Engine& engine) {
  if (Watch* w = engine.FindObjectOfType<Watch>(true)) return *w;
  return engine.CreateObject("SimulatorWatch").AddComponent<Watch>();
}

GameObject* FindSceneObject(Engine& engine, const std::string& nameOrPath) {
  const auto slash = nameOrPath.find('/');
  const std::string rootName = nameOrPath.substr(0, slash);
  for (GameObject* root : engine.RootObjects()) {
    if (slash == std::string::npos) {
      if (GameObject* found = FindBelow(root->transform(), nameOrPath)) return found;
    } else if (root->name() == rootName) {
      if (Transform* t = root->transform().Find(nameOrPath.substr(slash + 1))) return &t->gameObject();
    }
  }
  return nullptr;
}

}  // namespace arhome::sim
