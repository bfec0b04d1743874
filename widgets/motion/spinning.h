#pragma once
// Objects that spin or rock on their own.
//
//   AirRotate       about the world up axis, `Speed` degrees per second
//   CDRotate        about its own forward axis, 30 degrees per second
//   SelfRotate      about its own down axis, `speed` degrees per second
//   Autorotate      about its own axis named by `orientation`, `speed` degrees per frame
//   randomrotate    about its own axis `Roa`, `speed` degrees per frame
//   ContactControl  rocks between the bounds −70 and 0
//   SNSControl      rocks between the bounds −40 and 40
//
// Rocking, per frame: forward, the object turns by the Euler angles `rotateVal` in
// its own space and `totalRotate` gains `rotateVal`.y until it falls below the low
// bound; backward, it turns by −`rotateVal` and `totalRotate` loses `rotateVal`.y
// until it rises above the high bound. It starts forward, so it swings only when
// `rotateVal`.y is negative; with a positive one it keeps turning one way.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace arhome::widgets {

class AirRotate : public Component {
 public:
  int Speed = 0;
  void Update() override;
};

class CDRotate : public Component {
 public:
  static constexpr float kDegreesPerSecond = 30;
  void Update() override;
};

class SelfRotate : public Component {
 public:
  float speed = 10;
  void Update() override;
};

class Autorotate : public Component {
 public:
  enum class Orientation { forward = 0, back = 1, up = 2, down = 3, left = 4, right = 5 };

  Orientation orientation = Orientation::forward;
  float speed = 1;
  Vec3 Roa{0};

  void Update() override;
};

class randomrotate : public Component {
 public:
  float speed = 1;
  Vec3 Roa{0};
  void Update() override;
};

// The rocking that ContactControl and SNSControl share.
class Rocking : public Component {
 public:
  Vec3 rotateVal{0};  // Euler degrees per frame
  float totalRotate = 0;
  bool rotateDri = true;  // forward

 protected:
  void Rock(float low, float high);
};

class ContactControl : public Rocking {
 public:
  static constexpr float kLow = -70, kHigh = 0;
  void Update() override { Rock(kLow, kHigh); }
};

class SNSControl : public Rocking {
 public:
  static constexpr float kLow = -40, kHigh = 40;
  void Update() override { Rock(kLow, kHigh); }
};

}  // namespace arhome::widgets
