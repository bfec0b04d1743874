/*
 * Converts between world points and screen pixels for a perspective camera that looks along its
 * local +z, using its transform, vertical field of view and the screen size kept by Input. Both
 * directions rely on the same tanHalf and aspect scaling, so a change to one must be mirrored in
 * the other.
 */
#include "platform/media/camera.h"

#include <cmath>

#include "platform/core/gameobject.h"
#include "platform/core/input.h"

namespace arhome {

int Screen::width(Engine& engine) { return engine.Service<Input>().screenWidth; }
int Screen::height(Engine& engine) { return engine.Service<Input>().screenHeight; }

int Camera::pixelWidth() const { return Screen::width(engine()); }
int Camera::pixelHeight() const { return Screen::height(engine()); }

float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const float tanHalf = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
  // At 90 degrees tanHalf is 1, so local (0, 1, 2) gives y = 0.5, which lands at 0.75 of the
  // screen height.
  const float x = local.x / (local.z * tanHalf * aspect());
  const float y = local.y / (local.z * tanHalf);
  return {(x + 1) * 0.5f * static_cast<float>(pixelWidth()), (y + 1) * 0.5f * static_cast<float>(pixelHeight()),
          local.z};
}

CameraRay Camera::ScreenPointToRay(Vec2 screen) const {
  const float tanHalf = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  const float nx = w > 0 ? 2 * screen.x / w - 1 : 0;
  const float ny = h > 0 ? 2 * screen.y / h - 1 : 0;
  const Vec3 local(nx * tanHalf * aspect(), ny * tanHalf, 1);
  const Quat rot = transform().rotation();
  CameraRay ray;
  // Local z is still 1 here, so scaling by nearClipPlane puts the origin on the near plane;
  // normalizing first would pull off-centre rays short of it.
  ray.origin = transform().position() + rot * (local * nearClipPlane);
  ray.direction = glm::normalize(rot * local);
  return ray;
}

Camera* Camera::main(const Engine& engine) {
  for (Camera* c : engine.FindObjectsOfType<Camera>())
    if (c->enabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

}  // namespace arhome
