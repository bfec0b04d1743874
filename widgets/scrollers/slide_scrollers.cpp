/*
 * Adds each frame's touch movement or hand height to a bounded total and tweens the component's
 * transform toward it. The three Update methods share one path: read the input, pass it through
 * Accumulate, then hand the new total to TurnTo or SlideTo. The total, not the transform, carries
 * over between frames, so a tween still on its way does not affect the next step.
 */
#include "widgets/scrollers/slide_scrollers.h"

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/tween/tween.h"
#include "platform/xr/xr.h"

namespace arhome::widgets {

namespace {

// Out-expo covers about half the way in the first tenth of the time, here 0.6 s, so the content
// reacts quickly despite the long tween.
constexpr float kTweenSeconds = 6;

// Adds the input to the total and bounds it: below `low` it is `low`; above
// `highTest` it becomes `highSet`.
void Accumulate(float& total, float input, float factor, float low, float highTest, float highSet) {
  total += input * factor;
  // Where both high values match, input past a bound is dropped, so a reversed stroke acts at
  // once. With 100 and 10, a total of 95 plus 0.3 x 20 makes 101 and becomes 10; exactly 100
  // stays.
  if (total < low)
    total = low;
  else if (total > highTest)
    total = highSet;
}

void TurnTo(Component& c, Vec3 euler) {
  c.engine().Service<TweenEngine>().Rotation(c.transform(), euler, kTweenSeconds).SetEase(Ease::OutExpo);
}

void SlideTo(Component& c, Vec3 localPosition) {
  c.engine().Service<TweenEngine>().LocalPosition(c.transform(), localPosition, kTweenSeconds).SetEase(Ease::OutExpo);
}

Vec2 TouchMovement(const Component& c) { return c.engine().Service<xr::Runtime>().GetDeltaTouch(); }

}  // namespace

// ---------------------------------------------------------------- SlideRotate

void SlideRotate::Update() {
  const Vec2 d = TouchMovement(*this);
  if (VerticalOn) {
    _TouchVal = d.y;
    Accumulate(_TotalRotateVal, d.y, 20, -10, 90, 90);
    TurnTo(*this, Vec3(-_TotalRotateVal, 0, 0));
  } else {
    _TouchVal = d.x;
    Accumulate(_TotalRotateVal, d.x, 20, -180, 180, 180);
    TurnTo(*this, Vec3(0, _TotalRotateVal, 0));
  }
}

// ---------------------------------------------------------------- SlideSimple

void SlideSimple::Update() {
  const Vec2 d = TouchMovement(*this);
  if (VerticalOn) {
    _TouchVal = d.y;
    Accumulate(_TotalRotateVal, d.y, 5, -10, 90, 90);
    SlideTo(*this, Vec3(0, _TotalRotateVal, 0));
  } else {
    _TouchVal = d.x;
    Accumulate(_TotalRotateVal, d.x, 15, -180, 180, 180);
    SlideTo(*this, Vec3(_TotalRotateVal, 0, 0));
  }
}

// ---------------------------------------------------------------- YoutubeHandScroll

void YoutubeHandScroll::Start() { lastHandPos = HandPos->transform().position(); }

void YoutubeHandScroll::Update() {
  if (!VerticalOn) {
    const float dx = TouchMovement(*this).x;
    _TouchVal = dx;
    Accumulate(_TotalRotateVal, dx, 20, -10, 100, 10);
    TurnTo(*this, Vec3(0, _TotalRotateVal, 0));
    return;
  }
  const auto& hand = engine().Service<xr::Runtime>().GetHandState(xr::ControllerHand::Right);
  // Any other gesture leaves the total as it is, while tweens already started run on.
  if (hand.currentGesture != xr::HandGesture::OpenHand) return;
  log().Info("hand moved");
  log().Info("Distance=" + fmt::Float(HandHeightAboveHead()));
  slide();
}

// A hand 0.2 above the head adds 4 degrees per call; one 0.2 below takes 4 off, down to -10.
void YoutubeHandScroll::slide() {
  const float h = HandHeightAboveHead();
  deltaY = h;
  _TouchVal = h;
  log().Info(fmt::Float(h));
  Accumulate(_TotalRotateVal, h, 20, -10, 90, 90);
  TurnTo(*this, Vec3(-_TotalRotateVal, 0, 0));
}

float YoutubeHandScroll::HandHeightAboveHead() const {
  const Transform* head = engine().Service<xr::Runtime>().headCamera();
  if (!head) throw MissingReference("the head camera is none");
  return HandPos->transform().position().y - head->position().y;
}

}  // namespace arhome::widgets
