/*
 * Docks the search bar when the pointer enters it, and sends it back and spreads the cards when
 * the pointer is released on the background. SearchPop and SearchBack never call each other: they
 * pass control by switching the two box colliders and the bar's head_follow. The handlers only
 * start tweens and return without waiting for them.
 */
#include "widgets/search/search_bar.h"

#include <string>

#include "home/room/head_follow.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace arhome::widgets {

namespace {

constexpr float kBarSeconds = 1;
constexpr float kScaleSeconds = 0.7f;

// The component of type T on `o`, which the scene must give it.
template <class T>
T& On(GameObject& o, const char* type) {
  T* c = o.GetComponent<T>();
  // Throwing here lets callers use the returned reference without a null check.
  if (!c) throw MissingReference("\"" + o.name() + "\" has no " + type);
  return *c;
}

TweenEngine& Tweens(const Component& c) { return c.engine().Service<TweenEngine>(); }

// A card's flight or growth: a whole number of seconds, 1 to 4, drawn for each tween.
float DrawSeconds(Engine& e) { return static_cast<float>(e.random().Range(1, 5)); }

}  // namespace

// ---------------------------------------------------------------- SearchPop

void SearchPop::OnPointerEnter(const PointerEventData&) {
  On<BoxCollider>(gameObject(), "BoxCollider").SetEnabled(false);
  On<BoxCollider>(*ColliderBG, "BoxCollider").SetEnabled(true);
  Move();
}

void SearchPop::Move() {
  // The following has to stop for the flight, or both would move the bar and it would not settle
  // at its target.
  On<home::head_follow>(gameObject(), "head_follow").SetEnabled(false);
  Tweens(*this).Position(transform(), TargetPos->position(), kBarSeconds).SetEase(Ease::OutExpo);
}

// ---------------------------------------------------------------- SearchBack

const std::array<TransformRef SearchBack::*, SearchBack::kCards> SearchBack::kSlots = {
    &SearchBack::P0, &SearchBack::P1, &SearchBack::P2, &SearchBack::P3, &SearchBack::P4,
    &SearchBack::P5, &SearchBack::P6, &SearchBack::P7, &SearchBack::P8, &SearchBack::P9};
// Entry i pairs with entry i of kSlots, and Fly relies on it, so reordering one list means
// reordering the other.
const std::array<Ref<GameObject> SearchBack::*, SearchBack::kCards> SearchBack::kCardFields = {
    &SearchBack::Card0, &SearchBack::Card1, &SearchBack::Card2, &SearchBack::Card3, &SearchBack::Card4,
    &SearchBack::Card5, &SearchBack::Card6, &SearchBack::Card7, &SearchBack::Card8, &SearchBack::Card9};

void SearchBack::Start() {
  // Hover and press scales are computed from this stored value, not the current scale, so repeated
  // hovers do not compound: a start scale of 2 gives 2.1 on hover at ratio 1.05, and 1.6 on press.
  startScale = transform().localScale();
  TargetScale = Vec3(1);
}

void SearchBack::OnPointerEnter(const PointerEventData&) {
  Tweens(*this).LocalScale(transform(), startScale * ratio_1, kScaleSeconds).SetEase(Ease::OutExpo);
}

void SearchBack::OnPointerExit(const PointerEventData&) {
  Tweens(*this).LocalScale(transform(), startScale, kScaleSeconds).SetEase(Ease::OutExpo);
}

void SearchBack::OnPointerDown(const PointerEventData&) {
  Tweens(*this).LocalScale(transform(), startScale * 0.8f, kScaleSeconds).SetEase(Ease::OutExpo);
}

void SearchBack::OnPointerUp(const PointerEventData&) {
  On<BoxCollider>(*ColliderBG, "BoxCollider").SetEnabled(false);
  Move();
  Fly();
}

void SearchBack::Move() {
  GameObject& bar = *MainBar;
  Tweens(*this).Position(bar.transform(), BackPos->position(), kBarSeconds).SetEase(Ease::OutExpo);
  On<BoxCollider>(bar, "BoxCollider").SetEnabled(true);
  On<home::head_follow>(bar, "head_follow").SetEnabled(true);
}

void SearchBack::Fly() {
  TweenEngine& tweens = Tweens(*this);
  for (auto slot = 0u; slot < kCards; ++slot) {
    Transform& card = (this->*kCardFields[slot])->transform();
    tweens.Position(card, (this->*kSlots[slot])->position(), DrawSeconds(engine())).SetEase(Ease::OutExpo);
  }
  // Growth draws its time separately from the flight, so a card may land after 1 s and keep
  // growing until 4 s.
  for (auto card : kCardFields)
    tweens.LocalScale((this->*card)->transform(), TargetScale, DrawSeconds(engine())).SetEase(Ease::OutExpo);
}

}  // namespace arhome::widgets
