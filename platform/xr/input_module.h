#pragma once
// The runtime's pointer input module, run in the input phase of every frame.
//
// What one pointer delivers to an item that handles all five events, frame by
// frame ("x": delivered in that frame; each frame's events in the order of the
// columns, so a release off the item in the frame the laser leaves is exit, then up):
//
//   frame  the wearer                                  enter  exit  down  up  click
//   1      the laser comes onto the item                 x
//   2      trigger down, on the item                                  x
//   3..n   trigger held, on the item
//   n+1    trigger up, on the item                                          x    x
//   -- or, released off the item:
//   n+1    the laser leaves the item, trigger held              x
//   n+2    trigger up, off the item                                         x
//   -- or, pressed off the item and released on it:
//   1      trigger down elsewhere, then held
//   2      the laser comes onto the item             x
//   3      trigger up, on the item                     (nothing more: the item was not pressed)
//
// In detail:
// 1. Each switched-on pointer raycaster casts from its object along its forward,
//    between its near and far distance, against enabled colliders (its layer mask)
//    and raycast-target UI graphics; the nearest hit is that pointer's current hit
//    (on equal distances a graphic wins over a collider, and a later-enabled graphic
//    over an earlier one, as it is drawn on top). The module stores the cast on the
//    raycaster (PointerRaycaster::StoreCast).
// 2. When the hit object changes, the old object and those of its ancestors that are
//    not ancestors of the new one get exit (leaf first), then the new object and
//    those of its ancestors not entered yet get enter (root first).
// 3. Trigger down of the raycaster's hand (in gaze mode the dominant hand's): the
//    nearest object from the hit upward that handles down receives it and becomes
//    the press target; when none handles down, the nearest click handler becomes the
//    press target without a down event.
// 4. Trigger up: the press target receives up, then click when the nearest click
//    handler from the release's hit upward is the press target. Up and click are one
//    dispatch: a handler that switches the raycaster off during up still gets its
//    click; nothing follows from that raycaster after it.
// 5. A switched-off raycaster forgets its hit, hover and press without events; when
//    switched on again, its next hit sends enter.
// Every enabled component of the receiving object that implements the handler gets
// the event, in component order, inside the engine's callback boundary.
//
// Then the mouse: a press of the left button over a collider (ray from the main
// camera through the mouse position, up to its far clip plane) sends OnMouseDown to
// that object's components, each later frame while held OnMouseDrag, and the release
// OnMouseUp.

#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handlers.h"
#include "platform/physics/physics.h"
#include "platform/xr/pointer.h"

namespace arhome {
class Input;
class UiRegistry;
}  // namespace arhome

namespace arhome::xr {

class Runtime;

class InputModule {
 public:
  InputModule(Engine& engine, Runtime& runtime);
  void Process();

 private:
  struct Pointer {
    Ref<PointerRaycaster> raycaster;
    Ref<GameObject> hit;
    std::vector<Ref<GameObject>> entered;  // root first
    Ref<GameObject> press;
    RaycastResult pressRaycast;
  };

  Pointer& StateOf(PointerRaycaster& r);
  void Cast(PointerRaycaster& r);
  void ProcessPointer(Pointer& p);
  PointerEventData EventFor(const Pointer& p) const;
  void ProcessMouse();

  Engine& m_engine;
  Runtime& m_runtime;
  Physics& m_physics;
  UiRegistry& m_ui;
  Input& m_input;
  std::vector<Pointer> m_pointers;
  std::vector<RaycastResult> m_hits;  // the cast being made, kept to avoid allocating each frame
  Ref<GameObject> m_mouseTarget;
};

}  // namespace arhome::xr
