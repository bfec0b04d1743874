#pragma once
// Effects on the showcase's panels: a two-colour linear gradient over a UI graphic
// at any angle, and three small rectangle behaviours (a strip that snaps back when
// scrolled too far, a rectangle pinned in place, a picture as large as the screen).

#include <optional>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/media/rect.h"
#include "platform/ui/gradient.h"
#include "platform/ui/mesh_effect.h"

namespace arhome {
class RectTransform;
}

namespace arhome::widgets {

struct UIGradientUtils {
  struct Matrix2x3 {
    float m00 = 0, m01 = 0, m02 = 0, m10 = 0, m11 = 0, m12 = 0;
    Vec2 operator*(Vec2 v) const { return {m00 * v.x - m01 * v.y + m02, m10 * v.x + m11 * v.y + m12}; }
  };

  // (dir.x * height / width, dir.y), normalised; zero when its length is at most 0.00001.
  static Vec2 CompensateAspectRatio(const Rect& rect, Vec2 dir);
  // (cos a, sin a) of an angle in degrees.
  static Vec2 RotationDir(float angle);
  // Maps a local position to the gradient's parameters; the second is the effect's t
  // before it is clamped.
  static Matrix2x3 LocalPositionMatrix(const Rect& rect, Vec2 dir);
  // lerp(lerp(a1, a2, t.x), lerp(b1, b2, t.x), t.y), t not clamped.
  static Color Bilerp(const Color& a1, const Color& a2, const Color& b1, const Color& b2, Vec2 t);
};

// Tints the graphic on its object from the gradient's first to its last stop
// (white to red without a gradient): at angle 0 from the bottom edge to the top,
// at 90 from left to right. The graphic's own colours multiply the tint. A graphic
// of zero width or height takes the first colour all over.
class UIGradientAdvantance : public BaseMeshEffect {
 public:
  std::optional<Gradient> _gradient;
  bool _ignoreRatio = true;
  float _angle = 0;

  const std::optional<Gradient>& GradientColor() const { return _gradient; }
  // Stores it and has the graphic rebuild its mesh.
  void SetGradientColor(std::optional<Gradient> gradient) {
    _gradient = std::move(gradient);
    MarkDirty();
  }
  void Refresh() { MarkDirty(); }
  void ModifyMesh(VertexHelper& vh) override;
};

// Each frame logs its local x; beyond 1450 also its world x, and tweens back to LimitX.
class ScrollXLimit : public Component {
 public:
  float LimitX = 0;

  void Start() override;
  void Update() override;

 private:
  Ref<RectTransform> rectTransform;
};

// Keeps its rectangle at (1250, 0, 0).
class StartPos : public Component {
 public:
  void Start() override { Pin(); }
  void Update() override { Pin(); }

 private:
  void Pin();
};

// Sizes its rectangle to the screen at start.
class imagesizis : public Component {
 public:
  void Start() override;
};

}  // namespace arhome::widgets
