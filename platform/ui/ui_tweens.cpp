#include "platform/ui/ui_tweens.h"

#include "platform/core/engine.h"

namespace arhome::tween {

namespace {

TweenEngine& Tw(const Component& c) { return c.engine().Service<TweenEngine>(); }

}  // namespace

// The lambdas hold handles, not references: the tween engine drops a tween whose
// component is gone, and a handle that reads none makes a stray call harmless.

TweenHandle Fade(CanvasGroup& group, float to, float duration) {
  Ref<CanvasGroup> g(group);
  return Tw(group).Float(
      &group, [g] { return g ? g.get()->alpha : 0.0f; },
      [g](float v) {
        if (auto* p = g.get()) p->alpha = v;
      },
      to, duration);
}

TweenHandle Color(Graphic& graphic, arhome::Color to, float duration) {
  Ref<Graphic> g(graphic);
  return Tw(graphic).Color(
      &graphic, [g] { return g ? g.get()->color : arhome::Color(); },
      [g](const arhome::Color& c) {
        if (auto* p = g.get()) p->color = c;
      },
      to, duration);
}

TweenHandle Fade(Graphic& graphic, float to, float duration) {
  Ref<Graphic> g(graphic);
  return Tw(graphic).Float(
      &graphic, [g] { return g ? g.get()->alpha() : 0.0f; },
      [g](float v) {
        if (auto* p = g.get()) p->SetAlpha(v);
      },
      to, duration);
}

TweenHandle Color(TextMesh& text, arhome::Color to, float duration) {
  Ref<TextMesh> t(text);
  return Tw(text).Color(
      &text, [t] { return t ? t.get()->color : arhome::Color(); },
      [t](const arhome::Color& c) {
        if (auto* p = t.get()) p->color = c;
      },
      to, duration);
}

TweenHandle Fill(Image& image, float to, float duration) {
  Ref<Image> i(image);
  return Tw(image).Float(
      &image, [i] { return i ? i.get()->fillAmount : 0.0f; },
      [i](float v) {
        if (auto* p = i.get()) p->SetFillAmount(v);
      },
      to, duration);
}

TweenHandle Size(RectTransform& rect, Vec2 to, float duration) {
  Ref<RectTransform> r(rect);
  return Tw(rect).Vector2(
      &rect, [r] { return r ? r.get()->rectSize() : Vec2(0); },
      [r](Vec2 v) {
        if (auto* p = r.get()) {
          p->SetSizeWithCurrentAnchors(0, v.x);
          p->SetSizeWithCurrentAnchors(1, v.y);
        }
      },
      to, duration);
}

}  // namespace arhome::tween
