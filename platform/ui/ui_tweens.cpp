/*
 * Binds properties of UI components to the tween engine. Each public function passes Animate a
 * small getter and setter, and Animate wraps them in a handle to the component and picks the
 * engine call by the type of the value. The component is also passed as the tween's target.
 */
#include "platform/ui/ui_tweens.h"

#include <type_traits>

#include "platform/core/engine.h"

namespace arhome::tween {

namespace {

// A tween of one property of a UI component. The getter and setter hold a handle, not a
// reference: the tween engine drops a tween whose component is gone, and a handle that
// reads none makes a stray call harmless.
template <class T, class V, class Get, class Set>
TweenHandle Animate(T& owner, V to, float duration, Get get, Set set) {
  // The lambdas capture the handle, getter and setter by value because the tween runs on after
  // this function has returned.
  Ref<T> r(owner);
  auto getter = [r, get] {
    if (T* p = r.get()) return get(*p);
    if constexpr (std::is_same_v<V, Vec2>)
      return Vec2(0);
    else
      return V();
  };
  auto setter = [r, set](const V& v) {
    if (T* p = r.get()) set(*p, v);
  };
  auto& tweens = owner.engine().template Service<TweenEngine>();
  // Only the matching branch is compiled, so each setter meets the engine form for its own type.
  // Whatever is neither float nor Color lands in Vector2; another value type needs a branch of its
  // own.
  if constexpr (std::is_same_v<V, float>)
    return tweens.Float(&owner, getter, setter, to, duration);
  else if constexpr (std::is_same_v<V, arhome::Color>)
    return tweens.Color(&owner, getter, setter, to, duration);
  else
    return tweens.Vector2(&owner, getter, setter, to, duration);
}

}  // namespace

TweenHandle Fade(CanvasGroup& group, float to, float duration) {
  return Animate(
      group, to, duration, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; });
}

// Inside this namespace Color names the tween functions, so the type has to be written
// arhome::Color.
TweenHandle Color(Graphic& graphic, arhome::Color to, float duration) {
  return Animate(
      graphic, to, duration, [](Graphic& g) { return g.color; },
      [](Graphic& g, const arhome::Color& c) { g.color = c; });
}

TweenHandle Fade(Graphic& graphic, float to, float duration) {
  return Animate(
      graphic, to, duration, [](Graphic& g) { return g.alpha(); }, [](Graphic& g, float v) { g.SetAlpha(v); });
}

TweenHandle Color(TextMesh& text, arhome::Color to, float duration) {
  return Animate(
      text, to, duration, [](TextMesh& t) { return t.color; },
      [](TextMesh& t, const arhome::Color& c) { t.color = c; });
}

// Writing through SetFillAmount clamps each step, so an ease that overshoots to 1.1 stores 1.
TweenHandle Fill(Image& image, float to, float duration) {
  return Animate(
      image, to, duration, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.SetFillAmount(v); });
}

TweenHandle Size(RectTransform& rect, Vec2 to, float duration) {
  return Animate(
      rect, to, duration, [](RectTransform& r) { return r.rectSize(); },
      [](RectTransform& r, Vec2 v) {
        // Each axis takes off the anchors' share, so the size set is the size the getter reads
        // back. With anchors 0 and 1 under a 200-wide parent, v.x = 300 stores a sizeDelta of 100.
        r.SetSizeWithCurrentAnchors(0, v.x);
        r.SetSizeWithCurrentAnchors(1, v.y);
      });
}

}  // namespace arhome::tween
