/*
 * Turns the aim and trigger of the pointer raycasters, and then the mouse, into events on scene
 * objects. For each enabled raycaster, Process casts a ray, stores the sorted hits on it, sends
 * hover changes and then handles the trigger. What must outlast a frame (the object hit, the
 * entered chain, the press target) is kept as Refs, which are read again after handlers have run,
 * because a handler may destroy objects or switch the raycaster off. Button edges come from the
 * runtime, so its start-of-frame latch has to run first.
 */
#include "platform/xr/input_module.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/media/camera.h"
#include "platform/ui/graphic.h"
#include "platform/xr/runtime.h"

namespace arhome::xr {

namespace {

// Whether some enabled component of the object implements the handler.
bool Handles(const GameObject& o, std::uint32_t bit) {
  for (auto& c : o.components())
    if ((c->callbacks() & bit) && c->isActiveAndEnabled()) return true;
  return false;
}

// The search starts at `o` itself and passes over objects whose matching components are all
// disabled; a null `o` gives null.
GameObject* NearestHandlerUpward(GameObject* o, std::uint32_t bit) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (Handles(t->gameObject(), bit)) return &t->gameObject();
  return nullptr;
}

// Calls `call` on every enabled component of `o` that implements `I`, in component
// order; a component disabled by an earlier one's handler is skipped.
template <class I, class Call>
void Send(Engine& engine, GameObject& o, std::uint32_t bit, const char* step, Call&& call) {
  // The targets are listed before any handler runs, so a handler may add or remove components
  // without upsetting the loop. A component added meanwhile does not get this event.
  std::vector<Ref<Component>> targets;
  for (auto& c : o.components())
    if (c->callbacks() & bit) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<I*>(c)) engine.Guard(*c, step, [&] { call(*h); });
  }
}

bool Contains(const std::vector<Ref<GameObject>>& v, const GameObject* o) {
  // A null `o` would match a Ref whose object is gone, so callers rule out null first.
  return std::any_of(v.begin(), v.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
}

bool SwitchedOn(const Ref<PointerRaycaster>& r) { return r && r->isActiveAndEnabled(); }

}  // namespace

InputModule::InputModule(Engine& engine, Runtime& runtime)
    : m_engine(engine),
      m_runtime(runtime),
      m_physics(engine.Service<Physics>()),
      m_ui(engine.Service<UiRegistry>()),
      m_input(engine.Service<Input>()) {}

void InputModule::Process() {
  // A raycaster switched off (or gone) since the last frame forgets its hit, hover and
  // press without events: its pointer state goes.
  std::erase_if(m_pointers, [](const Pointer& p) { return !SwitchedOn(p.raycaster); });
  // The registry lists switched-on raycasters; one that a handler switches on waits for the next frame.
  m_runtime.raycasters().ForEach([this](PointerRaycaster& r) {
    // A handler run for an earlier raycaster may have switched this one off in the same pass.
    if (r.isActiveAndEnabled()) ProcessPointer(StateOf(r));
  });
  ProcessMouse();
}

InputModule::Pointer& InputModule::StateOf(PointerRaycaster& r) {
  for (auto& p : m_pointers)
    if (p.raycaster.get() == &r) return p;
  // Growing the vector can move the other pointers, so a reference from StateOf is good only until
  // the next call that adds one. The new state has no hit, so the first object hit counts as a
  // change and gets enter.
  Pointer& p = m_pointers.emplace_back();
  p.raycaster = Ref<PointerRaycaster>(r);
  return p;
}

void InputModule::Cast(PointerRaycaster& r) {
  const Vec3 origin = r.transform().position();
  const Vec3 dir = math::Normalized(r.transform().forward());
  const float nearD = r.nearDistance, farD = r.farDistance;
  const Vec3 start = origin + dir * nearD, end = origin + dir * farD;
  m_hits.clear();
  // Without a direction or a valid range nothing can be hit, but the empty list is still stored,
  // so that last frame's hits do not linger.
  if (dir == Vec3(0) || farD < nearD) return r.StoreCast(start, end, m_hits);

  struct Candidate {
    RaycastResult result;
    int rank;  // graphics before colliders at equal distance, later graphics first
  };
  std::vector<Candidate> hits;
  // Rays start at the anchor, not at the near distance, so collider and graphic distances compare
  // directly. What lies nearer than nearDistance does not block: with 0.1, a collider at 0.05 is
  // passed over and one at 2 is taken.
  for (RaycastHit& h : m_physics.RaycastAll(origin, dir, farD, r.layerMask, true)) {
    if (h.distance < nearD || !h.collider) continue;
    RaycastResult res;
    res.gameObject = Ref<GameObject>(h.collider->gameObject());
    res.module = Ref<Component>(r);
    res.worldPosition = h.point;
    res.worldNormal = h.normal;
    res.distance = h.distance;
    hits.push_back({res, 1});
    break;  // nearest first: the first one in range is the collider hit
  }
  int order = 0;  // enabling order of the graphics
  m_ui.graphics().ForEach([&](Graphic& g) {
    // The count runs before the filters, so ranks follow enabling order alone: the first three
    // graphics get -1, -2 and -3, all below the collider's 1.
    const int rank = -(++order);
    const int layer = g.gameObject().layer();
    // The range check must come before the shift, which is undefined for a negative or too large
    // layer.
    if (layer < 0 || layer > 31 || !(r.layerMask & (1 << layer))) return;
    float d = 0;
    Vec3 point{0};
    if (!g.RaycastWorld(origin, dir, farD, d, point) || d < nearD) return;
    RaycastResult res;
    res.gameObject = Ref<GameObject>(g.gameObject());
    res.module = Ref<Component>(r);
    res.worldPosition = point;
    res.worldNormal = -g.transform().forward();
    res.distance = d;
    hits.push_back({res, rank});
  });
  // Rank decides only between exactly equal distances: a collider and two graphics all at 2.0 sort
  // as -2, -1, 1, the later graphic first.
  std::stable_sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
    if (a.result.distance != b.result.distance) return a.result.distance < b.result.distance;
    return a.rank < b.rank;
  });
  for (auto& c : hits) m_hits.push_back(std::move(c.result));
  r.StoreCast(start, end, m_hits);
}

// Reads the pointer as it stands, so callers update hit and press before they build the event. The
// hand is the raycaster's own, even in gaze mode, where the dominant hand's trigger does the
// pressing.
PointerEventData InputModule::EventFor(const Pointer& p) const {
  PointerEventData e;
  PointerRaycaster* r = p.raycaster.get();
  e.raycaster = Ref<Component>(r);
  if (r) {
    e.pointerCurrentRaycast = r->FirstRaycastResult();
    e.hand = static_cast<int>(r->hand);
  }
  e.pointerPressRaycast = p.pressRaycast;
  e.pointerEnter = p.hit;
  e.pointerPress = p.press;
  return e;
}

void InputModule::ProcessPointer(Pointer& p) {
  // Used when a handler switches the raycaster off midway: the rest of its events are dropped and
  // no stale press or hover survives.
  auto forget = [&p] {
    p.hit.reset();
    p.entered.clear();
    p.press.reset();
    p.pressRaycast = {};
  };
  PointerRaycaster& r = *p.raycaster;
  Cast(r);
  // This is a copy because switching the raycaster off clears its stored results, while the
  // release below still needs this frame's hit.
  const RaycastResult hitResult = r.FirstRaycastResult();
  GameObject* hit = hitResult.gameObject.get();

  // Hover: exit and enter along the ancestor chains.
  if (hit != p.hit.get() || (!hit && !p.entered.empty())) {
    std::vector<Ref<GameObject>> chain;  // root first
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
    std::reverse(chain.begin(), chain.end());
    std::vector<Ref<GameObject>> old = std::move(p.entered);
    p.entered.clear();
    p.hit = Ref<GameObject>(hit);
    PointerEventData e = EventFor(p);
    // Going from Root/Panel/A to Root/Panel/B, only A gets exit and only B gets enter, as Root and
    // Panel are in both chains.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
      GameObject* o = it->get();
      if (!o || Contains(chain, o)) continue;
      Send<IPointerExitHandler>(m_engine, *o, kCbPointerExit, "OnPointerExit",
                                [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
      if (!SwitchedOn(p.raycaster)) return forget();
    }
    for (auto& ref : chain) {
      GameObject* o = ref.get();
      if (!o) continue;
      // Ancestors that stay entered are pushed too, so the list ends up as the whole new chain,
      // root first.
      p.entered.push_back(ref);
      if (Contains(old, o)) continue;
      Send<IPointerEnterHandler>(m_engine, *o, kCbPointerEnter, "OnPointerEnter",
                                 [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
      if (!SwitchedOn(p.raycaster)) return forget();
    }
  }

  // Trigger of the raycaster's hand; in gaze mode of the dominant hand.
  const ControllerHand hand = m_runtime.raycastMode() == RaycastMode::Gaze ? m_runtime.domainHand() : r.hand;
  if (m_runtime.GetButtonDown(ControllerButton::TRIGGER, hand)) {
    GameObject* target = NearestHandlerUpward(hit, kCbPointerDown);
    const bool sendDown = target != nullptr;
    if (!target) target = NearestHandlerUpward(hit, kCbPointerClick);
    // Set even when null: a trigger pulled over nothing clears the press target, and its release
    // then sends nothing.
    p.press = Ref<GameObject>(target);
    p.pressRaycast = hitResult;
    if (sendDown) {
      PointerEventData e = EventFor(p);
      Send<IPointerDownHandler>(m_engine, *target, kCbPointerDown, "OnPointerDown",
                                [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }
    if (!SwitchedOn(p.raycaster)) return forget();
  }
  if (m_runtime.GetButtonUp(ControllerButton::TRIGGER, hand)) {
    // A press target destroyed while the trigger was held reads null here and gets neither up nor
    // click.
    if (GameObject* press = p.press.get()) {
      PointerEventData e = EventFor(p);
      Send<IPointerUpHandler>(m_engine, *press, kCbPointerUp, "OnPointerUp",
                              [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      // The release's hit as cast this frame, even when up switched the raycaster off.
      GameObject* clickHandler = NearestHandlerUpward(hitResult.gameObject.get(), kCbPointerClick);
      // The press is read again because up may have destroyed it. Releasing on a child of the
      // pressed button still clicks, as the search climbs to the button. A child that handles only
      // down keeps the press for itself, so a click handler above it gets no click.
      if (clickHandler && clickHandler == p.press.get())
        Send<IPointerClickHandler>(m_engine, *clickHandler, kCbPointerClick, "OnPointerClick",
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    p.press.reset();
    p.pressRaycast = {};
    if (!SwitchedOn(p.raycaster)) return forget();
  }
}

void InputModule::ProcessMouse() {
  auto send = [this](const char* step, void (Component::*fn)()) {
    GameObject* o = m_mouseTarget.get();
    if (!o) return;
    // Listed first for the same reason as in Send; the target itself is read anew for each event,
    // as it may be gone by then.
    std::vector<Ref<Component>> targets;
    for (auto& c : o->components())
      if (c->callbacks() & kCbMouse) targets.emplace_back(c.get());
    for (auto& ref : targets)
      if (Component* c = ref.get(); c && c->isActiveAndEnabled()) m_engine.Guard(*c, step, [&] { (c->*fn)(); });
  };
  if (m_input.GetMouseButtonDown(0)) {
    // A press that finds no collider must leave no target, or the drags and the release would go
    // to the object pressed before.
    m_mouseTarget.reset();
    if (const Camera* cam = Camera::main(m_engine)) {
      const CameraRay ray = cam->ScreenPointToRay(m_input.mousePosition());
      RaycastHit hit;
      if (m_physics.Raycast(ray.origin, ray.direction, hit, cam->farClipPlane) && hit.collider)
        m_mouseTarget = Ref<GameObject>(hit.collider->gameObject());
    }
    send("OnMouseDown", &Component::OnMouseDown);
  } else if (m_input.GetMouseButton(0)) {
    send("OnMouseDrag", &Component::OnMouseDrag);
  }
  // Tested apart from the branches above, so the release still follows a down or drag sent in this
  // frame.
  if (m_input.GetMouseButtonUp(0)) {
    send("OnMouseUp", &Component::OnMouseUp);
    m_mouseTarget.reset();
  }
}

}  // namespace arhome::xr
