#pragma once
// Tweens of UI properties, made on the tween engine's getter/setter forms with the
// owning component as the target: Kill(&component) stops them, and they end
// silently when the component is destroyed. Defaults as for every tween (out-quad,
// one loop); chain the handle's setters for more.
//
//   tween::Fade(canvasGroup, 1, 0.1f).SetEase(Ease::OutExpo);
//   tween::Size(rect, {1280, 720}, 1);

#include "platform/core/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace arhome::tween {

// A canvas group's alpha.
TweenHandle Fade(CanvasGroup& group, float to, float duration);
// A graphic's colour (all four channels), or its alpha alone.
TweenHandle Color(Graphic& graphic, arhome::Color to, float duration);
TweenHandle Fade(Graphic& graphic, float to, float duration);
// A 3D text's colour.
TweenHandle Color(TextMesh& text, arhome::Color to, float duration);
// An image's fill amount.
TweenHandle Fill(Image& image, float to, float duration);
// A rectangle's size (width and height, whatever its anchors).
TweenHandle Size(RectTransform& rect, Vec2 to, float duration);

}  // namespace arhome::tween
