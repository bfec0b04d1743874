#pragma once
// A water gun held on the left palm that fires a projectile when a hand starts to
// point: the gun follows the left palm's position and forward each frame; a frame in
// which neither hand points arms it, and the next frame in which either hand points
// fires one projectile from the muzzle along the left palm's forward. It starts
// disarmed, so a point already held when the scene starts does not fire. Projectiles
// stay in the scene.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome {
class Rigidbody;
}

namespace arhome::widgets {

class pinchcreathit : public Component {
 public:
  // The projectile template: its object is copied.
  Ref<Rigidbody> hitobject;
  // The water-gun model.
  Ref<GameObject> shuiqiang;
  // The muzzle, where projectiles start.
  Ref<GameObject> zidangcreatpos;
  bool ispinch = false;  // armed

  // The push along the palm's forward, as an impulse.
  static constexpr float kImpulse = 10;

  void Update() override;
};

}  // namespace arhome::widgets
