#pragma once
// What the pointer-reactive widgets share: listening to an interactive item's events,
// finding the reticle a widget leans toward, the hover tweens' ease, the controller's
// haptic pulse, and the graphics a widget recolours. A scene reference the widget needs but the scene lacks
// raises MissingReference, so the step that needs it stops there with one error line
// that names the component.

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/xr/xr.h"

namespace arhome::widgets {

// Subscribes `handler` to an item's event for the listener's life. It runs inside the
// listener's own callback boundary: a failure in it is reported as the listener's and
// the item's other listeners of that event still run; once the listener is gone the
// handler does nothing (the item may outlive it).
template <class F>
void Listen(Component& listener, Event<void()>& event, const char* step, F handler) {
  event.Subscribe(listener.WhileAlive(
      [&listener, step, handler] { listener.engine().Guard(listener, step, [&handler] { handler(); }); }));
}

// The glasses runtime's pointer anchor, or MissingReference.
inline Transform& PointerAnchor(Engine& engine, xr::ControllerAnchor anchor) {
  Transform* a = engine.Service<xr::Runtime>().GetAnchor(anchor);
  if (!a)
    throw MissingReference("the glasses runtime has no pointer anchor " + std::to_string(static_cast<int>(anchor)));
  return *a;
}

// The first reticle of type R on the anchor or among its descendants, inactive ones
// included, or MissingReference.
template <class R>
Transform& FindReticle(Engine& engine, xr::ControllerAnchor anchor) {
  R* reticle = PointerAnchor(engine, anchor).gameObject().template GetComponentInChildren<R>(true);
  if (!reticle)
    throw MissingReference("no " + ShortTypeName(typeid(R)) + " under the glasses runtime's pointer anchor " +
                           std::to_string(static_cast<int>(anchor)));
  return reticle->transform();
}

// The ease of the hover tweens: exponential ease-out.
inline TweenHandle OutExpo(TweenHandle h) { return h.SetEase(Ease::OutExpo); }

// One vibration of the dominant hand's controller: 0.1 s at 200, amplitude 0.8.
inline void HapticPulse(Engine& engine) { engine.Service<xr::Runtime>().TriggerHapticVibration(0.1f, 200, 0.8f); }

// The graphic on the object itself, or MissingReference.
inline Graphic& GraphicOn(const GameObject& o) {
  Graphic* g = o.GetComponent<Graphic>();
  if (!g) throw MissingReference("no graphic on \"" + o.name() + "\"");
  return *g;
}

// The first graphic on the object or among its descendants, hidden ones included (a
// hidden view is found again when it is shown or hidden once more), or MissingReference.
inline Graphic& GraphicBelow(const GameObject& o) {
  Graphic* g = o.GetComponentInChildren<Graphic>(true);
  if (!g) throw MissingReference("no graphic on \"" + o.name() + "\" or below it");
  return *g;
}

}  // namespace arhome::widgets
