/*
 * Turns objects a little further every frame, some by a step scaled with the frame time, others by
 * a fixed step whose pace follows the frame rate.
 */
#include "widgets/motion/spinning.h"

#include "platform/core/engine.h"

namespace arhome::widgets {

void AirRotate::Update() { transform().Rotate(math::kUp, static_cast<float>(Speed) * time().deltaTime, Space::World); }

void CDRotate::Update() { transform().Rotate(math::kForward, kDegreesPerSecond * time().deltaTime); }

void SelfRotate::Update() { transform().Rotate(-math::kUp, speed * time().deltaTime, Space::Self); }

void Autorotate::Update() {
  // Roa is rewritten every frame, so a change of orientation takes effect at once and a value set
  // from outside is lost.
  switch (orientation) {
    case Orientation::forward:
      Roa = {0, 0, 1};
      break;
    case Orientation::back:
      Roa = {0, 0, -1};
      break;
    case Orientation::up:
      Roa = {0, 1, 0};
      break;
    case Orientation::down:
      Roa = {0, -1, 0};
      break;
    case Orientation::left:
      Roa = {-1, 0, 0};
      break;
    case Orientation::right:
      Roa = {1, 0, 0};
      break;
  }
  transform().Rotate(Roa, speed, Space::Self);
}

void randomrotate::Update() { transform().Rotate(Roa, speed, Space::Self); }

// The turn comes before the strict test, so the swing passes each bound by up to one step: with
// rotateVal.y = -1 and bounds -40 and 40, it reverses at -41 and 41.
void Rocking::Rock(float low, float high) {
  if (rotateDri) {
    transform().Rotate(rotateVal, Space::Self);
    totalRotate += rotateVal.y;
    if (totalRotate < low) rotateDri = false;
  } else {
    transform().Rotate(-rotateVal, Space::Self);
    totalRotate -= rotateVal.y;
    if (totalRotate > high) rotateDri = true;
  }
}

}  // namespace arhome::widgets
