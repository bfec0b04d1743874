/*
 * Tints a graphic's mesh vertex by vertex along a rotated line, and moves or sizes rectangles.
 * When the graphic's mesh is built, ModifyMesh turns the angle into a direction, optionally
 * corrects it for the rectangle's proportions, and projects each vertex onto it to blend two end
 * colours. The rectangle components work on their own and share no state with the gradient.
 */
#include "widgets/layout/ui_effects.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/media/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- UIGradientUtils

Vec2 UIGradientUtils::CompensateAspectRatio(const Rect& rect, Vec2 dir) {
  // Divides by the width, so the caller must rule out a zero one, as ModifyMesh does. At 45
  // degrees on a 200 by 100 rectangle, (0.707, 0.707) becomes (0.354, 0.707), then (0.447, 0.894).
  const Vec2 v(dir.x * rect.height / rect.width, dir.y);
  const float length = glm::length(v);
  return length <= 0.00001f ? Vec2(0) : v / length;
}

Vec2 UIGradientUtils::RotationDir(float angle) {
  const float a = angle * math::kDeg2Rad;
  return {std::cos(a), std::sin(a)};
}

// The offsets in the last column make the rectangle's centre map to (0.5, 0.5) for any direction.
// Width and height must not be zero.
UIGradientUtils::Matrix2x3 UIGradientUtils::LocalPositionMatrix(const Rect& rect, Vec2 dir) {
  const float W = rect.width, H = rect.height, xMin = rect.xMin(), yMin = rect.yMin();
  Matrix2x3 m;
  m.m00 = dir.x / W;
  m.m01 = dir.y / H;
  m.m02 = 0.5f - dir.x * (xMin / W + 0.5f) + dir.y * (yMin / H + 0.5f);
  m.m10 = dir.y / W;
  m.m11 = dir.x / H;
  m.m12 = 0.5f - dir.y * (xMin / W + 0.5f) - dir.x * (yMin / H + 0.5f);
  return m;
}

Color UIGradientUtils::Bilerp(const Color& a1, const Color& a2, const Color& b1, const Color& b2, Vec2 t) {
  auto lerp = [](const Color& a, const Color& b, float s) { return a + (b - a) * s; };
  return lerp(lerp(a1, a2, t.x), lerp(b1, b2, t.x), t.y);
}

// ---------------------------------------------------------------- UIGradientAdvantance

void UIGradientAdvantance::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  Color c0 = Color::White(), c1 = Color::Red();
  // Both key lists must hold something before front() and back() are read. Stops between the first
  // and the last have no effect.
  if (_gradient && !_gradient->colorKeys.empty() && !_gradient->alphaKeys.empty()) {
    const Color first = _gradient->colorKeys.front().color, last = _gradient->colorKeys.back().color;
    c0 = Color(first.r, first.g, first.b, _gradient->alphaKeys.front().alpha);
    c1 = Color(last.r, last.g, last.b, _gradient->alphaKeys.back().alpha);
  }
  const Rect rect = Ref<Graphic>(graphic()).Deref().GetPixelAdjustedRect();
  // A rectangle without area has no direction across it: the first colour all over.
  const bool flat = rect.width == 0 || rect.height == 0;
  Vec2 d = UIGradientUtils::RotationDir(_angle);
  if (!_ignoreRatio && !flat) d = UIGradientUtils::CompensateAspectRatio(rect, d);
  for (int i = 0; i < vh.currentVertCount(); ++i) {
    UIVertex v;
    vh.PopulateUIVertex(v, i);
    float t = 0;
    if (!flat) {
      const float u = (v.position.x - rect.xMin()) / rect.width;
      const float w = (v.position.y - rect.yMin()) / rect.height;
      // At angle 0, d is (1, 0) and t equals w. At 45 degrees without ratio correction the top
      // right corner gives 0.5 + 0.707 = 1.207, hence the clamp.
      t = math::Clamp01(0.5f + d.y * (u - 0.5f) + d.x * (w - 0.5f));
    }
    const Color g = c0 + (c1 - c0) * t;
    const Color own = v.color.ToColor();
    v.color = Color32::From(Color(own.r * g.r, own.g * g.g, own.b * g.b, own.a * g.a));
    vh.SetUIVertex(v, i);
  }
}

// ---------------------------------------------------------------- ScrollXLimit, StartPos, imagesizis

void ScrollXLimit::Start() { rectTransform = GetComponent<RectTransform>(); }

void ScrollXLimit::Update() {
  Transform& strip = rectTransform->transform();
  const Vec3 local = strip.localPosition();
  log().Info(fmt::Float(local.x));
  // The threshold is fixed and separate from LimitX; exactly 1450 starts nothing.
  if (local.x > 1450) {
    log().Info(fmt::Float(strip.position().x));
    // A new tween every frame while it stays beyond.
    engine().Service<TweenEngine>().LocalPosition(strip, {LimitX, local.y, local.z}, 1).SetEase(Ease::OutExpo);
  }
}

// The position is relative to the parent, so the rectangle still moves along with it.
void StartPos::Pin() { Ref<RectTransform>(GetComponent<RectTransform>())->transform().SetLocalPosition({1250, 0, 0}); }

// The screen size is read once, so a later change of resolution is not followed.
void imagesizis::Start() {
  Ref<RectTransform>(GetComponent<RectTransform>())->sizeDelta = {static_cast<float>(Screen::width(engine())),
                                                                  static_cast<float>(Screen::height(engine()))};
}

}  // namespace arhome::widgets
