#pragma once
// Fires a ball on each trigger press: a copy of the bullet template at the spawn
// point, flying along the spawn point's forward, destroyed `bulletLifetime` seconds
// after its launch whatever it hit.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome::widgets {

class LaunchSphere : public Component {
 public:
  // Where balls start and which way they fly.
  Ref<GameObject> spawnPoint;
  // The ball that is copied; it carries a rigid body.
  Ref<GameObject> bulletPrefab;
  float initialBulletSpeed = 10;  // metres per second
  float bulletLifetime = 3;       // seconds

  void Update() override;
};

}  // namespace arhome::widgets
