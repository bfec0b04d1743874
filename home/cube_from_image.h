#pragma once
// Turns pictures into thin textured boxes, one per picture, 1 unit apart; and a
// component that only keeps a list of pictures.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/object.h"

namespace arhome {
class Sprite;
class Mesh;
}  // namespace arhome

namespace arhome::home {

class CubeFromImage : public Component {
 public:
  std::vector<std::shared_ptr<Sprite>> Photos;
  std::vector<Ref<GameObject>> _cube;

  void Start() override;

  // A box of w x h pixels at 1 mm per pixel and 0.1 thick, centred on its object.
  static std::shared_ptr<Mesh> BuildBox(float widthPixels, float heightPixels);
};

class Cubefromphoto : public Component {
 public:
  std::vector<std::shared_ptr<Sprite>> photos;
  std::vector<Ref<GameObject>> frame;

  void Start() override { frame.assign(photos.size(), Ref<GameObject>()); }
};

}  // namespace arhome::home
