#pragma once
// Objects that face something or hold some of their rotation still.
//
//   CursorRotationLock  world rotation held at none
//   FollowReticle       eases toward `movetarget`'s position (1 s, out-expo)
//   LockX               eases to the world Euler (0, `StartRo`.y, `StartRo`.z) (0.7 s, out-expo)
//   LockYZ              eases yaw and roll to 0, keeping the pitch (0.7 s, out-expo)
//   LookAtSimple        looks at `Head`
//   ProfileLook         looks at `Point`
//   LookAtUpdate        looks away from `Head`, ignoring the sideways (x) offset
//   LookAtUpdate2       its forward points straight away from the main camera
//
// The easing ones start a new tween toward the current target every frame and stop
// none, so about a second's worth of tweens runs on each such object at once and the
// newest one writes last.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome::widgets {

class CursorRotationLock : public Component {
 public:
  void Update() override;
};

class FollowReticle : public Component {
 public:
  Ref<GameObject> movetarget;
  static constexpr float kSeconds = 1;
  void Update() override;
};

class LockX : public Component {
 public:
  Vec3 StartRo{0, 30, 0};  // x is not used
  static constexpr float kSeconds = 0.7f;
  void Update() override;
};

class LockYZ : public Component {
 public:
  static constexpr float kSeconds = 0.7f;
  void Update() override;
};

class LookAtSimple : public Component {
 public:
  Ref<GameObject> Head;
  void Update() override;
};

class ProfileLook : public Component {
 public:
  Ref<GameObject> Point;
  void Update() override;
};

class LookAtUpdate : public Component {
 public:
  Ref<GameObject> Head;
  void Update() override;
};

class LookAtUpdate2 : public Component {
 public:
  void Update() override;
};

}  // namespace arhome::widgets
