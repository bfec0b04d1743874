#pragma once
// One tile of a picture grid. At rest a fixed frame (1000 wide, 1200 high for a
// tall picture, else 800) holding its picture at the picture's own pixel size;
// while hovered it opens to the picture's size times `ratio`, the picture slides
// to the middle, grows and turns opaque, the tile comes forward to local z
// `Zforward` and draws over the others, whose canvases fade to 0.2 and move back
// to z 1000. Leaving undoes it all. Every tween is out-expo, and none is stopped
// before another starts: the latest pointer event sets the look.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/handlers.h"

namespace arhome::widgets {

class HovertemplateGridV2 : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  Ref<GameObject> image;  // the picture: an Image with a sprite, on a RectTransform
  float ratio = 1.2f;
  float Zforward = 0;
  std::vector<Ref<GameObject>> othercanvas;  // each with a CanvasGroup

  void Start() override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

  Vec2 restSize() const { return OldSize; }
  Vec2 pictureSize() const { return TargetSize; }

 private:
  Vec2 OldSize{0};
  Vec2 TargetSize{0};
  Vec3 startScale{1};
  Vec3 startPos{0};
  Vec3 centerPos{0};
};

}  // namespace arhome::widgets
