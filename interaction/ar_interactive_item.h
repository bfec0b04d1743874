#pragma once
// Makes a scene object react to the wearer's pointer (controller laser or head
// gaze): turns the input module's enter, exit, down, up and click into ten events,
// and, for an object that can be carried, decides when a laser picks it up and
// when it is dropped again.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/handlers.h"
#include "platform/xr/xr.h"

namespace arhome::interaction {

class MoveablePhysicsObject;

class ARInteractiveItem : public Component,
                          public IPointerClickHandler,
                          public IPointerEnterHandler,
                          public IPointerExitHandler,
                          public IPointerDownHandler,
                          public IPointerUpHandler {
 public:
  // A request that the next drop test of a held item drops it (one for all items).
  static bool forceDeselectOnce;

  Event<void()> OnHover;
  Event<void()> OnOut;
  Event<void()> OnClick;
  Event<void()> OnUp;
  Event<void()> OnDown;
  Event<void()> OnLongPress;
  Event<void()> OnSelected;
  Event<void()> OnAfterSelected;
  Event<void()> OnDeselected;
  Event<void()> OnAfterDeselected;

  bool ishoverrscale = false;
  bool ishoverrmove = false;

  bool IsHovering() const { return m_IsHovering; }
  xr::PointerRaycaster* SelectingRaycaster() const { return m_SelectingRaycaster.get(); }
  float LongPressInterval() const { return m_LongPressInterval; }
  bool IsBeingSelected() const { return SelectingRaycaster() != nullptr; }
  bool IsMoveable() const { return m_MoveableItem.get() != nullptr; }

  // Pointer handlers, called by the runtime's input module.
  void OnPointerClick(const PointerEventData& eventData) final;
  void OnPointerEnter(const PointerEventData& eventData) final;
  void OnPointerExit(const PointerEventData& eventData) final;
  void OnPointerDown(const PointerEventData& eventData) final;
  void OnPointerUp(const PointerEventData& eventData) final;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  virtual void Hover();
  virtual void Out();
  virtual void Click();
  virtual void Up();
  virtual void Down();
  virtual void LongPress();

  void Selected(xr::PointerRaycaster* raycaster);
  void Deselected();
  void TriggerAutoSelect();
  // Runs the callback once the touch has stayed still for a short while.
  void AddSafeDownEvent(std::function<void()> pressDownCallback);

 protected:
  virtual float ClickInterval() const { return 0.5f; }
  void SetLongPressInterval(float seconds) { m_LongPressInterval = seconds; }

  Ref<MoveablePhysicsObject> m_MoveableItem;
  double m_PressDownTime = 0;
  bool m_LongPressValid = false;

 private:
  void CheckLongPress();
  void JudgePickup(const PointerEventData& eventData);
  void JudgeDrop();
  Routine DelayExcuteDownEvent(std::function<void()> pressDownCallback);
  xr::Runtime& runtime() const;
  double UnscaledNow() const;

  bool m_IsHovering = false;
  Ref<xr::PointerRaycaster> m_SelectingRaycaster;
  bool m_HidesReticle = false;  // this item's pick-up switched the reticle off
  bool m_Dropping = false;      // the listeners of OnDeselected are being called
  float m_LongPressInterval = 0.9f;
  double m_TriggerDownTime = 0;
  std::int64_t m_SelectStateChangeFrame = 0;
  Vec2 m_TouchDownPos{0};
  bool m_TouchMoved = false;
  static constexpr float JUDGE_TOUCH_MOVED_DISTANCE = 0.15f;
  Vec2 m_PressDownPos{0};
  RoutineHandle m_PendingSafeDown;
  static constexpr float EXCUTE_DOWN_EVENT_DELAY_DURATION = 0.15f;
  static constexpr float CANCEL_DOWN_EVENT_MOVE_DISTANCE = 0.03f;
};

}  // namespace arhome::interaction
