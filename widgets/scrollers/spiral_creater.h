#pragma once
// A helix of copies of a template item, built at start, that the thumb spins and
// raises like a screw: a stroke to the right lowers the yaw and raises the helix, one
// to the left does the reverse, and after the thumb lifts the helix coasts on at the
// stroke's peak movement (taken as degrees per frame), slowing linearly to a stop.
//
//   state       touchpad     each frame
//   idle        untouched    timer := 0
//   following   touched      timer += dt; once past threahold the helix follows the
//                            stroke's x movement; the peak movement is remembered
//   coasting    untouched    turns by _tmp and rises by _tmp x dampPosCoefficient, then
//                            _tmp moves toward 0 by dt x dampRotCoefficient
//
// Item i sits at angle t = i x step (radians), for every t below `amount`, at most
// MAX_ITEMS of them; each position comes from its own index, so no error adds up.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/physics/physics.h"

namespace arhome::widgets {

class SpiralCreater : public Component {
 public:
  // More items than any helix of the scene needs; a bigger one is cut short here.
  static constexpr int MAX_ITEMS = 10000;

  float a = 10;               // radius
  float b = 2;                // rise per radian
  float step = 0;             // radians between neighbouring items; greater than 0
  float x = 0, y = 0, z = 0;  // the local position of the last item placed
  TransformRef p;             // the template item
  int amount = 0;             // items are placed at angles below this, in radians
  float yRotation = 0;        // degrees
  Vec3 angle{0};              // the root's local Euler angles
  float yRotCoefficient = 2;  // degrees of yaw per unit of touch movement
  Vec3 rootPosition{0};       // the root's world position
  float yPosCofficient = 0.1f;
  float threahold = 0.05f;  // seconds a touch lasts before the helix follows it
  double timer = 0;         // seconds of the current touch, on the engine's double clock
  float rotationDamp = 0;   // the last non-zero horizontal touch movement
  float _tmp = 0;           // coasting speed, degrees per frame
  float dampPosCoefficient = 0.05f;
  float dampRotCoefficient = 0.05f;

  void Start() override;
  void Update() override;

 private:
  void Build();
  // Turns the root by `degrees` of coasting and raises it with them.
  void Coast(float degrees);
};

}  // namespace arhome::widgets
