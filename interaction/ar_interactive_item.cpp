#include "interaction/ar_interactive_item.h"

#include <memory>

#include "interaction/ar_event_center.h"
#include "interaction/moveable_physics_object.h"
#include "platform/core/engine.h"
#include "platform/core/timing.h"

namespace arhome::interaction {

bool ARInteractiveItem::forceDeselectOnce = false;

xr::Runtime& ARInteractiveItem::runtime() const { return engine().Service<xr::Runtime>(); }

// Click windows and long presses run on the real-time clock, in double: a float
// clock 8 s into a run rounds to 1e-6 s and moves the windows' ends by a frame.
double ARInteractiveItem::UnscaledNow() const { return time().unscaledTime; }

void ARInteractiveItem::Awake() { m_MoveableItem = GetComponent<MoveablePhysicsObject>(); }

void ARInteractiveItem::Update() {
  if (m_LongPressValid) CheckLongPress();
  JudgeDrop();
}

void ARInteractiveItem::OnDisable() {
  Out();
  Deselected();
}

void ARInteractiveItem::Hover() {
  m_IsHovering = true;
  OnHover.Invoke();
}

void ARInteractiveItem::Out() {
  m_IsHovering = false;
  m_LongPressValid = false;
  OnOut.Invoke();
}

void ARInteractiveItem::Click() { OnClick.Invoke(); }

void ARInteractiveItem::Up() {
  m_LongPressValid = false;
  OnUp.Invoke();
}

void ARInteractiveItem::Down() {
  m_PressDownTime = UnscaledNow();
  m_LongPressValid = true;
  OnDown.Invoke();
}

void ARInteractiveItem::LongPress() { OnLongPress.Invoke(); }

void ARInteractiveItem::OnPointerEnter(const PointerEventData&) { Hover(); }
void ARInteractiveItem::OnPointerExit(const PointerEventData&) { Out(); }
void ARInteractiveItem::OnPointerDown(const PointerEventData&) { Down(); }

void ARInteractiveItem::OnPointerUp(const PointerEventData& eventData) {
  Up();
  JudgePickup(eventData);
}

void ARInteractiveItem::OnPointerClick(const PointerEventData&) {
  if (!timing::After(UnscaledNow() - m_PressDownTime, ClickInterval())) Click();
}

void ARInteractiveItem::CheckLongPress() {
  if (timing::After(UnscaledNow() - m_PressDownTime, m_LongPressInterval)) {
    m_LongPressValid = false;
    LongPress();
  }
}

void ARInteractiveItem::JudgePickup(const PointerEventData& eventData) {
  if (!IsMoveable() || IsBeingSelected()) return;
  if (time().frameCount - m_SelectStateChangeFrame < 2) return;
  if (runtime().raycastMode() == xr::RaycastMode::Gaze) return;
  auto* raycaster = dynamic_cast<xr::PointerRaycaster*>(eventData.raycaster.get());
  if (!raycaster) return;
  // Only a hit on the item's own object picks it up, not one on a child or a parent.
  if (eventData.pointerCurrentRaycast.gameObject.get() != &gameObject()) return;
  Selected(raycaster);
}

void ARInteractiveItem::Selected(xr::PointerRaycaster* raycaster) {
  if (!raycaster) return;
  const std::shared_ptr<Lifeline> life = lifeline();
  m_SelectingRaycaster = raycaster;
  OnSelected.Invoke();
  // A listener that destroyed or disabled the item has dropped it again (or will at
  // the end of the frame): the pick-up ends here, leaving the laser and reticle on.
  if (!life->self || m_SelectingRaycaster.get() != raycaster) return;
  m_SelectStateChangeFrame = time().frameCount;
  raycaster->SetEnabled(false);
  runtime().reticleVisualActive = false;
  m_HidesReticle = true;
  forceDeselectOnce = false;
  OnAfterSelected.Invoke();
}

void ARInteractiveItem::Deselected() {
  if (m_Dropping) return;  // a listener of the drop under way disabled the item
  if (!IsBeingSelected()) {
    // A holder that vanished with its rig (a scene reload) leaves nothing held; the
    // reticle that the pick-up hid shows again, without events.
    if (m_HidesReticle) {
      m_HidesReticle = false;
      m_SelectingRaycaster.reset();
      runtime().reticleVisualActive = true;
    }
    return;
  }
  // The disable step of a destroyed item drops it too; only a destroy that a
  // listener asks for now may free the item under the drop.
  const std::shared_ptr<Lifeline> life = lifeline();
  const bool wasAlive = life->self != nullptr;
  const Ref<xr::PointerRaycaster> raycaster = m_SelectingRaycaster;
  xr::Runtime& rt = runtime();
  m_Dropping = true;
  OnDeselected.Invoke();
  if (wasAlive && !life->self) {
    // A listener destroyed the item: the drop ends without it.
    if (auto* r = raycaster.get()) r->SetEnabled(true);
    rt.reticleVisualActive = true;
    return;
  }
  m_Dropping = false;
  m_SelectStateChangeFrame = time().frameCount;
  if (auto* r = raycaster.get()) r->SetEnabled(true);
  m_SelectingRaycaster.reset();
  rt.reticleVisualActive = true;
  m_HidesReticle = false;
  OnAfterDeselected.Invoke();
}

void ARInteractiveItem::JudgeDrop() {
  if (!IsMoveable() || !IsBeingSelected()) return;
  if (time().frameCount - m_SelectStateChangeFrame < 2) return;
  xr::Runtime& rt = runtime();
  const xr::ControllerHand hand = rt.domainHand();
  if (rt.GetButtonDown(xr::ControllerButton::TRIGGER, hand)) {
    m_TriggerDownTime = time().time;
    m_TouchDownPos = rt.GetTouch(hand);
  }
  if (rt.GetButton(xr::ControllerButton::TRIGGER, hand) && !m_TouchMoved)
    m_TouchMoved = glm::distance(rt.GetTouch(hand), m_TouchDownPos) > JUDGE_TOUCH_MOVED_DISTANCE;
  if (rt.GetButtonUp(xr::ControllerButton::TRIGGER, hand)) {
    if (!timing::Reached(time().time - m_TriggerDownTime, rt.clickInterval())) forceDeselectOnce = true;
    if (rt.controllerType(hand) == xr::ControllerType::PHONE && m_TouchMoved) forceDeselectOnce = false;
    m_TouchMoved = false;
  } else if (rt.GetButtonUp(xr::ControllerButton::HOME, hand)) {
    forceDeselectOnce = true;
  }
  if (forceDeselectOnce) {
    forceDeselectOnce = false;
    Deselected();
  }
}

void ARInteractiveItem::TriggerAutoSelect() {
  if (!GetComponent<MoveablePhysicsObject>()) return;
  xr::PointerRaycaster* raycaster = AREventCenter::GetRaycaster(engine());
  if (runtime().raycastMode() == xr::RaycastMode::Laser && raycaster) Selected(raycaster);
}

void ARInteractiveItem::AddSafeDownEvent(std::function<void()> pressDownCallback) {
  if (!pressDownCallback) return;
  StopCoroutine(m_PendingSafeDown);
  m_PendingSafeDown = StartCoroutine(DelayExcuteDownEvent(std::move(pressDownCallback)));
}

Routine ARInteractiveItem::DelayExcuteDownEvent(std::function<void()> pressDownCallback) {
  xr::Runtime& rt = runtime();
  const xr::ControllerHand hand = rt.domainHand();
  m_PressDownPos = rt.GetTouch(hand);
  float waited = 0;
  for (;;) {
    if (waited >= EXCUTE_DOWN_EVENT_DELAY_DURATION) {
      pressDownCallback();
      co_return;
    }
    if (!gameObject().activeInHierarchy()) co_return;
    // Only a moving finger cancels; lifting it does not.
    if (rt.IsTouching(hand) && glm::distance(rt.GetTouch(hand), m_PressDownPos) > CANCEL_DOWN_EVENT_MOVE_DISTANCE)
      co_return;
    waited += time().deltaTime;
    co_await WaitForEndOfFrame();
  }
}

}  // namespace arhome::interaction
