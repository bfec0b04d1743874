/*
 * Start measures the sprite once and stores the resting and the open layout; the pointer handlers
 * only start tweens toward those stored values. So Start has to run before the first pointer
 * event, and a sprite swapped later would not change the sizes. Enter and exit drive the same
 * properties of the tile, its picture and the other canvases, so a property added to one needs its
 * counterpart in the other.
 */
#include "widgets/tiles/grid_image_tile.h"

#include "platform/core/engine.h"
#include "platform/media/texture.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace arhome::widgets {

namespace {

template <class T>
T& On(const GameObject& o) {
  return Ref<T>(o.GetComponent<T>()).Deref();
}

void SetSize(RectTransform& rect, Vec2 size) {
  rect.SetSizeWithCurrentAnchors(0, size.x);
  rect.SetSizeWithCurrentAnchors(1, size.y);
}

}  // namespace

void HovertemplateGridV2::Start() {
  Transform& picture = image->transform();
  startScale = picture.localScale();
  const Rect sprite = Required(On<Image>(*image).sprite).rect;
  TargetSize = {sprite.width, sprite.height};
  SetSize(On<RectTransform>(*image), TargetSize);
  startPos = picture.localPosition();
  centerPos = Vec3(0);
  // The 0.7 test is on width over height: a 600 by 1000 sprite (600 < 700) rests in a 1000 by 1200
  // frame, an 800 by 1000 one in 1000 by 800.
  OldSize = sprite.width < 0.7f * sprite.height ? Vec2(1000, 1200) : Vec2(1000, 800);
  SetSize(On<RectTransform>(gameObject()), OldSize);
}

void HovertemplateGridV2::OnPointerEnter(const PointerEventData&) {
  auto& tweens = engine().Service<TweenEngine>();
  Transform& picture = image->transform();
  // Frame size and picture scale grow by the same ratio, so with a start scale of 1 the picture
  // ends up filling the frame: 600 by 1000 at ratio 1.2 gives 720 by 1200 for both.
  tween::Size(On<RectTransform>(gameObject()), TargetSize * ratio, 1).SetEase(Ease::OutExpo);
  tweens.LocalScale(picture, startScale * ratio, 0.5f).SetEase(Ease::OutExpo);
  tweens.LocalPosition(picture, centerPos, 1).SetEase(Ease::OutExpo);
  tween::Fade(On<Image>(*image), 1, 0.5f).SetEase(Ease::OutExpo);
  tweens.LocalPositionAxis(transform(), 2, Zforward, 1).SetEase(Ease::OutExpo);
  // Set at once, not tweened, so the tile is already in front while it grows.
  On<Canvas>(gameObject()).sortingOrder = 1;
  for (const auto& other : othercanvas) {
    tween::Fade(On<CanvasGroup>(*other), 0.2f, 1).SetEase(Ease::OutExpo);
    tweens.LocalPositionAxis(other->transform(), 2, 1000, 1).SetEase(Ease::OutExpo);
  }
}

void HovertemplateGridV2::OnPointerExit(const PointerEventData&) {
  auto& tweens = engine().Service<TweenEngine>();
  Transform& picture = image->transform();
  tween::Fade(On<Image>(*image), 0.9f, 0.5f).SetEase(Ease::OutExpo);
  tween::Size(On<RectTransform>(gameObject()), OldSize, 1).SetEase(Ease::OutExpo);
  tweens.LocalPosition(picture, startPos, 1).SetEase(Ease::OutExpo);
  tweens.LocalScale(picture, startScale, 0.5f).SetEase(Ease::OutExpo);
  tweens.LocalPositionAxis(transform(), 2, 0, 1).SetEase(Ease::OutExpo);
  On<Canvas>(gameObject()).sortingOrder = 0;
  for (const auto& other : othercanvas) {
    tween::Fade(On<CanvasGroup>(*other), 1, 1).SetEase(Ease::OutExpo);
    tweens.LocalPositionAxis(other->transform(), 2, 0, 1).SetEase(Ease::OutExpo);
  }
}

}  // namespace arhome::widgets
