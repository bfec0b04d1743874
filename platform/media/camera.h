#pragma once
// Cameras: a perspective projection over the screen of the Input service (its
// width and height in pixels, y up from the bottom). Switched on and off with
// SetEnabled; the main camera is the first enabled camera on an active object
// tagged "MainCamera".

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace arhome {

// A ray from the camera through a screen point; `direction` has length 1.
struct CameraRay {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.01f;
  float farClipPlane = 1000;

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Screen pixels (x right, y up from the bottom-left corner) and, in z, the depth
  // in world units along the camera's forward. Points behind the camera have z < 0.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The ray from the near plane through a screen point in pixels.
  CameraRay ScreenPointToRay(Vec2 screen) const;

  static Camera* main(const Engine& engine);
};

// The screen the app draws on (the Input service's size).
struct Screen {
  static int width(Engine& engine);
  static int height(Engine& engine);
};

}  // namespace arhome
