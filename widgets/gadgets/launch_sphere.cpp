#include "widgets/gadgets/launch_sphere.h"

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/xr/runtime.h"

namespace arhome::widgets {

void LaunchSphere::Update() {
  if (!engine().Service<xr::Runtime>().GetButtonDown(xr::ControllerButton::TRIGGER)) return;
  const Transform& spawn = spawnPoint->transform();
  GameObject& ball = engine().Instantiate(*bulletPrefab, spawn.position(), spawn.rotation());
  // Its end is set first, so that a template without a body does not leave balls for ever.
  engine().Destroy(ball, bulletLifetime);
  Rigidbody* body = ball.GetComponent<Rigidbody>();
  if (!body) throw MissingReference("the bullet \"" + ball.name() + "\" has no rigid body");
  body->velocity = spawn.forward() * initialBulletSpeed;
}

}  // namespace arhome::widgets
