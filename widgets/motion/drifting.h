#pragma once
// Objects that drift on their own.
//
//   ObjectRotate    turns back and forth between its start angles and `endAngles`:
//                   p = ping-pong of (time × `speed`) over 1, s = 3p² − 2p³, and its
//                   world Euler angles are the spherical interpolation of the two
//                   angle triples at s (as vectors: direction by angle, length
//                   linearly), so `speed` 0.5 takes 2 s each way
//   FloatingObject  bobs around its start position: y by `amplitude` × sin(time ×
//                   (`baseFloatSpeed` + jv)), x and z shivering by up to `randomness`,
//                   jv and the shivers drawn afresh every frame
//   RingToRing      nothing: its start and per-frame steps are empty
//
// "time" is the game time since the app started.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace arhome::widgets {

class ObjectRotate : public Component {
 public:
  Vec3 endAngles{0};
  float speed = 0.5f;
  Vec3 startAngles{0};

  void Start() override;
  void Update() override;
};

class FloatingObject : public Component {
 public:
  float amplitude = 1;
  float baseFloatSpeed = 1;
  float speedVariation = 0.5f;
  float randomness = 0.1f;
  Vec3 startPos{0};

  void Start() override;
  void Update() override;
};

// Nothing to do: the engine need not call it at all.
class RingToRing : public Component {};

}  // namespace arhome::widgets
