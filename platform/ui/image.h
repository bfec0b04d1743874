#pragma once
// Pictures on the UI: an Image shows a sprite (with a fill amount for radial and
// bar fills), a RawImage shows a whole texture (a picture or a render texture).

#include <memory>

#include "platform/media/texture.h"
#include "platform/ui/graphic.h"

namespace arhome {

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  float fillAmount = 1;

  // Clamped to 0..1, as the fill is a share of the picture.
  void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
};

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
};

}  // namespace arhome
