#pragma once
// Pointer events as the glasses runtime's input module delivers them. A component
// that implements one of these interfaces receives that event when the pointer's
// hit (or the nearest handler above it) is its object.

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace arhome {

class GameObject;
class Component;

struct RaycastResult {
  Ref<GameObject> gameObject;  // hit object
  Ref<Component> module;       // the raycaster that produced the hit
  Vec3 worldPosition{0};
  Vec3 worldNormal{0};
  float distance = 0;
  Vec2 screenPosition{0};
  // Valid when it names both a hit object and its raycaster.
  bool isValid() const { return gameObject && module; }
};

struct PointerEventData {
  Ref<Component> raycaster;             // the pointer raycaster that produced the event
  RaycastResult pointerCurrentRaycast;  // the hit at the time of the event
  RaycastResult pointerPressRaycast;    // the hit when the press began
  Ref<GameObject> pointerEnter;         // current hovered object
  Ref<GameObject> pointerPress;         // press target
  int hand = 0;                         // 0 right, 1 left
  Vec2 position{0};                     // screen position in pixels (mouse), else zero
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace arhome
