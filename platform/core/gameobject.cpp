/*
 * Links new components to their owner and keeps the cached active-in-hierarchy flag true to the
 * object's own flag and its parent's. SetActive starts a walk down the tree that updates flags and
 * components, and the engine then hears of the whole batch at once.
 */
#include "platform/core/gameobject.h"

#include "platform/core/engine.h"

namespace arhome {

GameObject::GameObject(Engine& engine, std::string name)
    : m_engine(&engine), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() {
  MarkDestroyed();
  // The body runs before member destruction, so all components are marked before the first one is
  // freed.
  for (auto& c : m_components) c->MarkDestroyed();
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  std::vector<GameObject*> changed;
  auto visit = [&](auto& self, GameObject& o) -> void {
    Transform* p = o.m_transform.parent();
    bool now = o.m_activeSelf && (p ? p->gameObject().m_activeInHierarchy : true);
    // Children depend on this object only through the flag, so an unchanged one ends the walk.
    // Switching off a child of an inactive parent stops here and reports nothing.
    if (now == o.m_activeInHierarchy) return;
    o.m_activeInHierarchy = now;
    for (auto& c : o.m_components) c->RefreshRuns();
    changed.push_back(&o);
    for (Transform* ch : o.m_transform.children()) self(self, ch->gameObject());
  };
  visit(visit, *this);
  // Whatever changed below took the same new state as this object, so one flag describes the whole
  // list.
  if (!changed.empty() && !m_isTemplate) m_engine->OnObjectActiveChanged(changed, m_activeInHierarchy);
}

Component& GameObject::Attach(std::unique_ptr<Component> c, std::uint32_t callbacks, const StepRunner* runners,
                              const std::type_info& type, std::unique_ptr<Component> (*cloner)(const Component&)) {
  c->m_gameObject = this;
  c->m_stepRunners = runners;
  c->m_typeName = &detail::InternTypeName(type);
  c->m_callbacks = callbacks;
  c->m_cloner = cloner;
  Component& ref = *c;
  m_components.push_back(std::move(c));
  m_engine->OnComponentAttached(ref);
  return ref;
}

}  // namespace arhome
