#include "platform/xr/driver/driver.h"

namespace arhome::xr {

Driver::Driver(Engine& engine) : m_engine(engine), m_runtime(engine.Service<Runtime>()) {}

void Driver::BuildRig() { m_runtime.BuildRig(); }

void Driver::SetHeadPose(Vec3 position, const Quat& rotation) { m_runtime.SetHeadPose(position, rotation); }
void Driver::SetControllerPose(ControllerHand hand, Vec3 position, const Quat& rotation) {
  m_runtime.SetControllerPose(hand, position, rotation);
}
void Driver::SetButton(ControllerHand hand, ControllerButton b, bool down) { m_runtime.SetButton(hand, b, down); }
void Driver::SetTouch(ControllerHand hand, Vec2 position, bool touching) {
  m_runtime.SetTouch(hand, position, touching);
}
void Driver::ReleaseTouch(ControllerHand hand) { m_runtime.ReleaseTouch(hand); }

const HandState& Driver::hand(ControllerHand hand) const { return m_runtime.m_nextHands[Runtime::Index(hand)]; }
void Driver::SetHandState(ControllerHand hand, const HandState& state) { m_runtime.SetHandState(hand, state); }
void Driver::SetHandTracked(ControllerHand hand, bool tracked) { m_runtime.SetHandTracked(hand, tracked); }
void Driver::SetHandGesture(ControllerHand hand, HandGesture gesture) { m_runtime.SetHandGesture(hand, gesture); }
void Driver::SetHandPinching(ControllerHand hand, bool pinching) { m_runtime.SetHandPinching(hand, pinching); }
void Driver::SetJointPose(ControllerHand hand, HandJointID joint, const Pose& pose) {
  m_runtime.SetJointPose(hand, joint, pose);
}

void Driver::SetPictureInView(int databaseIndex, TrackingState state, const Pose& centerPose) {
  m_runtime.SetPictureInView(databaseIndex, state, centerPose);
}
void Driver::RemovePicture(int databaseIndex) { m_runtime.RemovePicture(databaseIndex); }
void Driver::ClearPictures() { m_runtime.ClearPictures(); }

void Driver::SetRaycastMode(RaycastMode mode) { m_runtime.SetRaycastMode(mode); }
void Driver::SetDomainHand(ControllerHand hand) { m_runtime.SetDomainHand(hand); }
void Driver::SetControllerType(ControllerHand hand, ControllerType type) { m_runtime.SetControllerType(hand, type); }
void Driver::SetClickInterval(float seconds) { m_runtime.clickInterval = seconds; }
void Driver::SetReferenceImageCount(int count) { m_runtime.referenceImageCount = count; }

void Driver::SetSessionRunning(bool running) { m_runtime.sessionRunning = running; }
void Driver::AnswerApplies(int delayFrames, bool fails, std::string error) {
  m_runtime.applyDelayFrames = delayFrames;
  m_runtime.applyFails = fails;
  m_runtime.applyError = std::move(error);
}
const SessionConfig& Driver::appliedConfig() const { return m_runtime.appliedConfig(); }
const std::vector<SessionConfig>& Driver::appliedConfigs() const { return m_runtime.appliedConfigs(); }

void Driver::AnswerAnchors(AnchorRequest::Kind kind, bool answer) {
  switch (kind) {
    case AnchorRequest::Kind::Save:
      m_runtime.answerSave = answer;
      break;
    case AnchorRequest::Kind::Erase:
      m_runtime.answerErase = answer;
      break;
    case AnchorRequest::Kind::Destroy:
      m_runtime.answerDestroy = answer;
      break;
    case AnchorRequest::Kind::Remap:
      m_runtime.answerRemap = answer;
      break;
  }
}
void Driver::SetAnchorTracking(WorldAnchor& anchor, TrackingState state) { m_runtime.SetAnchorTracking(anchor, state); }
void Driver::SetAnchorMappingState(WorldAnchor& anchor, MappingState state) {
  m_runtime.SetAnchorMappingState(anchor, state);
}
const std::vector<AnchorRequest>& Driver::anchorRequests() const { return m_runtime.anchorRequests(); }
const MappingQualityGuide& Driver::mappingQualityGuide() const { return m_runtime.mappingQualityGuide(); }

void Driver::PauseApp() { m_engine.SetApplicationPaused(true); }
void Driver::ResumeApp() { m_engine.SetApplicationPaused(false); }

const std::vector<HapticPulse>& Driver::hapticPulses() const { return m_runtime.hapticPulses(); }
int Driver::homeMenuCalls() const { return m_runtime.homeMenuCalls(); }
const std::vector<ControllerDisplayMode>& Driver::controllerDisplayModes() const {
  return m_runtime.controllerDisplayModes();
}

}  // namespace arhome::xr
