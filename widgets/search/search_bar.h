#pragma once
// The floating search bar and its result cards. The bar trails the wearer's head (its
// head_follow) until the pointer touches it; it then docks in front of a large
// background panel, and its collider hands over to the background's, so that the
// background now receives the pointer. Pressing and releasing the background sends the
// bar back to its resting place, where it follows the head again, and flies the ten
// result cards out to their slots, each move and each growth taking 1, 2, 3 or 4 s,
// drawn one by one. Every tween here eases out-expo; none is ever stopped, so a second
// release flies the cards again from where they are.
//
//   state       bar collider   background collider   head_follow   the bar
//   following   on             off                   on            trails the head
//   docked      off            on                    off           at TargetPos
//
// following -> docked: the pointer enters the bar (leaving it changes nothing);
// docked -> following: the pointer is released on the background (after any press,
// however long: the release, not a click, acts).

#include <array>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/handlers.h"
#include "platform/physics/physics.h"

namespace arhome::widgets {

// On the bar, which also carries a box collider and a head_follow.
class SearchPop : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  TransformRef TargetPos;  // where the bar docks: its world position when it docks
  Ref<GameObject> ColliderBG;

  // Stops the head following and flies the bar to TargetPos in 1 s.
  void Move();

  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override {}
};

// On the background panel.
class SearchBack : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerClickHandler,
                   public IPointerUpHandler {
 public:
  static constexpr int kCards = 10;

  TransformRef BackPos;     // the bar's resting place: its world position when the bar goes back
  Ref<GameObject> MainBar;  // the search bar, with its box collider and head_follow
  Ref<GameObject> ColliderBG;
  Vec3 startScale{0};   // own local scale, taken at start
  Vec3 TargetScale{0};  // the cards' final scale: (1, 1, 1) from start on, whatever the scene gave
  float ratio_1 = 1.05f;
  TransformRef P0, P1, P2, P3, P4, P5, P6, P7, P8, P9;                                   // the card slots
  Ref<GameObject> Card0, Card1, Card2, Card3, Card4, Card5, Card6, Card7, Card8, Card9;  // Card i goes to P i

  // The bar back to BackPos in 1 s, with its collider and head following on again.
  void Move();
  // Each card to its slot and to TargetScale, every move and growth over its own whole
  // number of seconds from 1 to 4.
  void Fly();

  void Start() override;
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override {}
  void OnPointerUp(const PointerEventData&) override;

  // The slots and the cards in order, for walking them.
  static const std::array<TransformRef SearchBack::*, kCards> kSlots;
  static const std::array<Ref<GameObject> SearchBack::*, kCards> kCardFields;
};

}  // namespace arhome::widgets
