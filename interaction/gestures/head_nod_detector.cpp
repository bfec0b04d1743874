/*
 * Runs a small state machine over the head camera's forward direction, one step per frame: count
 * downward frames, then upward ones, then raise OnHeadNod. Each step measures against the forward
 * stored at the end of the previous update, and nothing runs until Init has stored the first one.
 */
#include "interaction/gestures/head_nod_detector.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/timing.h"

namespace arhome::interaction {

Event<void()> HeadNodDetector::OnHeadNod;

void HeadNodDetector::Start() { Init(); }

void HeadNodDetector::Init() {
  m_PreviousFoward = cameraTransform->forward();
  m_Inited = true;
}

void HeadNodDetector::ClearSteps() {
  m_CurrentStep = 0;
  m_HeadDownCounter = 0;
  m_HeadUpCounter = 0;
}

float HeadNodDetector::GetAngularWithHorizontalPlane(Vec3 vec) {
  const Vec3 up = math::kUp;
  const Vec3 p = up * (glm::dot(vec, up) / glm::dot(up, up));
  const float norms = std::sqrt(glm::dot(vec, vec) * glm::dot(p, p));
  float angle = 0;
  // A horizontal vector has no vertical part, so the angle stays 0 instead of dividing by zero.
  // The clamp keeps rounding from pushing acos out of its domain, which would give NaN. At 30
  // degrees above the plane the cosine is 0.5 and the result 60.
  if (norms >= 1e-15f) angle = std::acos(std::clamp(glm::dot(vec, p) / norms, -1.0f, 1.0f)) * 57.29578f;
  return vec.y >= 0 ? angle : -angle;
}

float HeadNodDetector::GetCurrentAngularVelocity() const {
  const float now = GetAngularWithHorizontalPlane(cameraTransform->forward());
  const float before = GetAngularWithHorizontalPlane(m_PreviousFoward);
  return (now - before) / time().deltaTime;
}

void HeadNodDetector::CheckHeadDown() {
  const float v = GetCurrentAngularVelocity();
  // Slow frames take back progress, so the count is net: four fast frames, one slow and two fast
  // give 4, 3, 4, 5 and finish the step.
  m_HeadDownCounter = std::max(0, m_HeadDownCounter + (v > JUDGE_NOD_ANGULAR_VELOCITY ? 1 : -1));
  if (m_HeadDownCounter > HEAD_DOWN_NEED_FRAME_COUNT) {
    m_CurrentStep = 1;
    m_HeadDownCompleteTime = time().time;
    m_HeadDownCounter = 0;
  }
}

void HeadNodDetector::CheckHeadUp() {
  if (timing::After(time().time - m_HeadDownCompleteTime, HEAD_UP_MAX_DURATION)) {
    ClearSteps();
    return;
  }
  if (GetCurrentAngularVelocity() < -JUDGE_NOD_ANGULAR_VELOCITY) ++m_HeadUpCounter;
  if (m_HeadUpCounter > HEAD_UP_NEED_FRAME_COUNT) {
    m_CurrentStep = 2;
    m_HeadUpCounter = 0;
  }
}

void HeadNodDetector::DoHeadNod() {
  // Cleared first, so listeners already find the detector at step 0.
  ClearSteps();
  OnHeadNod.Invoke();
}

void HeadNodDetector::Update() {
  if (!m_Inited) return;
  if (time().deltaTime <= 0) return;
  switch (m_CurrentStep) {
    case 0:
      CheckHeadDown();
      break;
    case 1:
      CheckHeadUp();
      break;
    case 2:
      DoHeadNod();
      break;
    default:
      break;
  }
  // Stored after the switch, since the steps need the previous frame's direction.
  m_PreviousFoward = cameraTransform->forward();
}

}  // namespace arhome::interaction
