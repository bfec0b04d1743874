#pragma once
// The dragon companions: one that trails a target while it looks at another
// (DragonFollow), roars when its interactive item is clicked (DragonSound) and logs the
// head's angles each frame (Dragon_controller); and one that flies straight at the
// wearer's open right hand (HandDragon).

#include <memory>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/physics/physics.h"

namespace arhome {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace arhome

namespace arhome::interaction {
class ARInteractiveItem;
}

namespace arhome::widgets {

class DragonFollow : public Component {
 public:
  Ref<GameObject> MainObj;
  TransformRef LookTarget;
  TransformRef movetarget;

  // A new 20 s out-expo move toward the target every frame (none stopped), then a look.
  void Update() override;
};

class DragonSound : public Component {
 public:
  Ref<GameObject> Dragon;
  Ref<interaction::ARInteractiveItem> m_Interactive;
  Ref<Animator> Dragon_ani;
  Ref<AudioSource> Dragon_sound;
  std::shared_ptr<AudioClip> DragonSoundeClip;

  void Start() override;

 private:
  void OnClick();
  void OnHover();
};

class Dragon_controller : public Component {
 public:
  Ref<Animator> Dragon;

  void Start() override;
  // Logs the head camera's Euler angles.
  void Update() override;
};

class HandDragon : public Component {
 public:
  float moveSpeed = 5;  // world units per second

  // While the right hand is open: faces its thumb tip and moves straight at it.
  void Update() override;
};

}  // namespace arhome::widgets
