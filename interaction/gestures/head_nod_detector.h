#pragma once
// Recognises a nod of the wearer's head (down, then up, quickly) from the head
// camera's forward direction and tells every listener of the process-wide OnHeadNod.
//
// What one frame does, by step (v: the frame's vertical angular velocity, degrees per
// second, positive while the head turns down):
//
//   step 0, down   v > 20: down counter + 1, else - 1 (never below 0); at 5: step 1
//   step 1, up     more than 1 s after step 0 ended: back to step 0, counters 0;
//                  else v < -20: up counter + 1 (never taken back); at 5: step 2
//   step 2, nod    back to step 0, counters 0; OnHeadNod is raised
//
// A frame without elapsed time (the game paused by a time scale of 0) changes nothing:
// a velocity over no time has no meaning, and tiny motions would count as nods.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/physics/physics.h"

namespace arhome::interaction {

class HeadNodDetector : public Component {
 public:
  // Every nod listener of the process: listeners add themselves and leave again when
  // they are destroyed (hold a Subscription), so none of an unloaded scene stays.
  static Event<void()> OnHeadNod;

  TransformRef cameraTransform;

  static constexpr int HEAD_DOWN_NEED_FRAME_COUNT = 4;
  static constexpr int HEAD_UP_NEED_FRAME_COUNT = 4;
  static constexpr float JUDGE_NOD_ANGULAR_VELOCITY = 20;
  static constexpr float HEAD_UP_MAX_DURATION = 1;

  void Start() override;
  void Update() override;

  // Records the camera's forward; the per-frame step runs from then on.
  void Init();
  // Back to step 0 with both counters at 0.
  void ClearSteps();
  void CheckHeadDown();
  void CheckHeadUp();
  void DoHeadNod();
  // (measure of the current forward - measure of the previous one) / the frame's delta.
  virtual float GetCurrentAngularVelocity() const;
  // The angle between `vec` and the world vertical axis, in degrees, signed by whether
  // `vec` points up: 90 - e above the horizontal plane at elevation e, -90 - e below it,
  // 0 in it and straight up or down.
  static float GetAngularWithHorizontalPlane(Vec3 vec);

  int currentStep() const { return m_CurrentStep; }
  int headDownCounter() const { return m_HeadDownCounter; }
  int headUpCounter() const { return m_HeadUpCounter; }

 private:
  bool m_Inited = false;
  Vec3 m_PreviousFoward{0, 0, 1};
  int m_CurrentStep = 0;
  int m_HeadDownCounter = 0;
  int m_HeadUpCounter = 0;
  // Game time on the engine's double clock: a float one rounds the 1 s window's end
  // by more than a frame's rounding once a run is long.
  double m_HeadDownCompleteTime = 0;
};

}  // namespace arhome::interaction
