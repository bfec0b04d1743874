/*
 * Scripts the simulated runtime by writing into the fields of the one Runtime service taken at
 * construction. Buttons, pads, hands and pictures go into next-state fields, while fixed head and
 * controller poses are stored with a dirty flag. NodHead, ShakeHead and DipHead build keys from
 * HeadNow and hand them to MoveHead, which keeps a single list, so the later of two gestures
 * called in a row replaces the earlier.
 */
#include "platform/xr/driver/driver.h"

#include <algorithm>

namespace arhome::xr {

namespace {
// A button's enum value serves directly as its bits in the mask.
int Flag(ControllerButton b) { return static_cast<int>(b); }
}  // namespace

Driver::Driver(Engine& engine) : m_engine(engine), m_runtime(engine.Service<Runtime>()) {}

void Driver::BuildRig() { m_runtime.BuildRig(); }

// ---------------------------------------------------------------- the wearer

void Driver::SetHeadPose(Vec3 position, const Quat& rotation) {
  // Motion keys left from MoveHead are dropped, so that they do not compete with the fixed pose.
  m_runtime.m_headMotion.clear();
  m_runtime.m_headPose = Pose{position, rotation};
  m_runtime.m_headPoseDirty = true;
}

void Driver::SetControllerPose(ControllerHand hand, Vec3 position, const Quat& rotation) {
  m_runtime.m_controllerPose[Runtime::Index(hand)] = Pose{position, rotation};
  m_runtime.m_controllerPoseDirty[Runtime::Index(hand)] = true;
}

void Driver::MoveHead(std::vector<PoseKey> keys) {
  // Keys may come in any order; the stable sort keeps keys with equal seconds in the order given.
  std::stable_sort(keys.begin(), keys.end(), [](const PoseKey& a, const PoseKey& b) { return a.seconds < b.seconds; });
  m_runtime.m_headMotion = std::move(keys);
  // The start is reset so that the new keys do not inherit the one of the previous motion.
  m_runtime.m_headMotionStart = -1;
}

Pose Driver::HeadNow() const {
  // The camera's actual transform comes before the stored pose, so a gesture begun in mid-motion
  // starts from where the head is. Without a camera the last set pose serves, or else a default
  // one.
  if (const Transform* head = m_runtime.headCamera()) return Pose{head->position(), head->rotation()};
  return m_runtime.m_headPose.value_or(Pose{});
}

void Driver::NodHead(float degrees, float seconds) {
  const Pose at = HeadNow();
  // Pitching about the head's own right axis keeps its yaw and roll.
  const Pose down{at.position, at.rotation * math::AngleAxis(degrees, math::kRight)};
  // NodHead(20, 1) has its full 20 degrees at 0.5 s and is back at the starting pose at 1 s.
  MoveHead({{0, at}, {seconds / 2, down}, {seconds, at}});
}

void Driver::ShakeHead(float degrees, float seconds) {
  const Pose at = HeadNow();
  // Multiplying on the left turns about the fixed up axis instead of the head's own, so a tilted
  // head still swings level. ShakeHead(30, 2) is at one side at 0.5 s, at the other at 1.5 s and
  // back at 2 s.
  const Pose right{at.position, math::AngleAxis(degrees, math::kUp) * at.rotation};
  const Pose left{at.position, math::AngleAxis(-degrees, math::kUp) * at.rotation};
  MoveHead({{0, at}, {seconds / 4, right}, {seconds * 3 / 4, left}, {seconds, at}});
}

void Driver::DipHead(float metres, float seconds) {
  const Pose at = HeadNow();
  const Pose low{at.position - Vec3(0, metres, 0), at.rotation};
  // Two equal low keys hold the dip: DipHead(0.3, 2) stays 0.3 m down from 0.5 s to 1.5 s.
  MoveHead({{0, at}, {seconds / 4, low}, {seconds * 3 / 4, low}, {seconds, at}});
}

void Driver::SetButton(ControllerHand hand, ControllerButton b, bool down) {
  int& mask = m_runtime.m_nextButtons[Runtime::Index(hand)];
  // Other buttons keep their bits: with a mask of 5, releasing a button of value 4 leaves 1.
  mask = down ? (mask | Flag(b)) : (mask & ~Flag(b));
}

void Driver::SetTouch(ControllerHand hand, Vec2 position, bool touching) {
  // Ends a slide on this pad so that the fixed touch stands alone.
  m_runtime.m_slides[Runtime::Index(hand)].active = false;
  m_runtime.m_nextPad[Runtime::Index(hand)] = {position, touching};
}

void Driver::ReleaseTouch(ControllerHand hand) {
  m_runtime.m_slides[Runtime::Index(hand)].active = false;
  // The pad keeps its last position; only the contact ends.
  m_runtime.m_nextPad[Runtime::Index(hand)].touching = false;
}

void Driver::SlideTouch(ControllerHand hand, Vec2 from, Vec2 to, float seconds) {
  // Replaces an earlier slide of this hand. A negative duration counts as 0.
  m_runtime.m_slides[Runtime::Index(hand)] = {from, to, std::max(0.0f, seconds), -1, true};
}

// Reads the same staged state that the hand setters write, so a change shows here at once.
const HandState& Driver::hand(ControllerHand hand) const { return m_runtime.m_nextHands[Runtime::Index(hand)]; }

void Driver::SetHandState(ControllerHand hand, const HandState& state) {
  m_runtime.m_nextHands[Runtime::Index(hand)] = state;
}

void Driver::SetHandTracked(ControllerHand hand, bool tracked) {
  // Gesture, pinch and joint poses stay as they were when tracking is switched off.
  m_runtime.m_nextHands[Runtime::Index(hand)].isTracked = tracked;
}

void Driver::SetHandGesture(ControllerHand hand, HandGesture gesture) {
  m_runtime.m_nextHands[Runtime::Index(hand)].currentGesture = gesture;
}

void Driver::SetHandPinching(ControllerHand hand, bool pinching) {
  m_runtime.m_nextHands[Runtime::Index(hand)].isPinching = pinching;
}

void Driver::SetJointPose(ControllerHand hand, HandJointID joint, const Pose& pose) {
  auto i = static_cast<std::size_t>(joint);
  auto& joints = m_runtime.m_nextHands[Runtime::Index(hand)].jointPoses;
  // A joint outside the array is ignored.
  if (i < joints.size()) joints[i] = pose;
}

void Driver::OpenHand(ControllerHand hand, Vec3 thumbTip) {
  HandState& h = m_runtime.m_nextHands[Runtime::Index(hand)];
  h.isTracked = true;
  h.currentGesture = HandGesture::OpenHand;
  h.isPinching = false;
  // Only the thumb tip's position is written; its rotation and the other joints keep their earlier
  // poses.
  h.jointPoses[static_cast<std::size_t>(HandJointID::ThumbTip)].position = thumbTip;
}

void Driver::SetPictureInView(int databaseIndex, TrackingState state, const Pose& centerPose) {
  // With a count of 3, indices 0 to 2 pass and 3 is logged and dropped.
  if (databaseIndex < 0 || databaseIndex >= m_runtime.m_referenceImageCount) {
    m_runtime.LogWarning("Reference picture " + std::to_string(databaseIndex) + " is not in the database");
    return;
  }
  // A picture already listed is updated in place, which keeps one entry per index and its position
  // in the list.
  for (auto& p : m_runtime.m_nextPictures)
    if (p.databaseIndex == databaseIndex) {
      p.trackingState = state;
      p.centerPose = centerPose;
      return;
    }
  m_runtime.m_nextPictures.push_back({databaseIndex, state, centerPose});
}

void Driver::RemovePicture(int databaseIndex) {
  std::erase_if(m_runtime.m_nextPictures,
                [databaseIndex](const TrackableImage& p) { return p.databaseIndex == databaseIndex; });
}

void Driver::ClearPictures() { m_runtime.m_nextPictures.clear(); }

// ---------------------------------------------------------------- the runtime's settings

void Driver::SetRaycastMode(RaycastMode mode) {
  // An unchanged mode returns early and leaves the raycaster switches alone; a new one is stored
  // before they are applied.
  if (mode == m_runtime.m_raycastMode) return;
  m_runtime.m_raycastMode = mode;
  m_runtime.ApplyRaycasterSwitches();
}

void Driver::SetDomainHand(ControllerHand hand) {
  if (hand == m_runtime.m_domainHand) return;
  m_runtime.m_domainHand = hand;
  m_runtime.ApplyRaycasterSwitches();
}

void Driver::SetControllerType(ControllerHand hand, ControllerType type) {
  m_runtime.m_controllerType[Runtime::Index(hand)] = type;
}

void Driver::SetClickInterval(float seconds) { m_runtime.m_clickInterval = seconds; }
// Set the count before calling SetPictureInView, which refuses indices at or above it.
void Driver::SetReferenceImageCount(int count) { m_runtime.m_referenceImageCount = count; }

// ---------------------------------------------------------------- the session

void Driver::SetSessionRunning(bool running) { m_runtime.m_sessionRunning = running; }

void Driver::AnswerApplies(int delayFrames, bool fails, std::string error) {
  m_runtime.m_applyDelayFrames = delayFrames;
  m_runtime.m_applyFails = fails;
  m_runtime.m_applyError = std::move(error);
}

// This and appliedConfigs refer to the runtime's own records; copy them to compare before and
// after a change.
const SessionConfig& Driver::appliedConfig() const { return m_runtime.m_applied; }
const std::vector<SessionConfig>& Driver::appliedConfigs() const { return m_runtime.m_appliedHistory; }

// ---------------------------------------------------------------- anchors

void Driver::AnswerAnchors(AnchorRequest::Kind kind, bool answer) {
  // Each kind of request has its own slot, so refusing saves does not affect erases.
  m_runtime.m_anchorAnswers[static_cast<std::size_t>(kind)] = answer;
}

void Driver::SetAnchorTracking(WorldAnchor& anchor, TrackingState state) {
  // Tracking and mapping changes share one queue, which keeps them in call order; the flag tells
  // which enum the stored int belongs to, true for tracking.
  m_runtime.m_anchorEvents.push_back({Ref<WorldAnchor>(anchor), true, static_cast<int>(state)});
}

void Driver::SetAnchorMappingState(WorldAnchor& anchor, MappingState state) {
  m_runtime.m_anchorEvents.push_back({Ref<WorldAnchor>(anchor), false, static_cast<int>(state)});
}

const std::vector<AnchorRequest>& Driver::anchorRequests() const { return m_runtime.m_anchorRequests; }
const MappingQualityGuide& Driver::mappingQualityGuide() const { return m_runtime.m_guide; }

// ---------------------------------------------------------------- the app and what components asked

void Driver::PauseApp() { m_engine.SetApplicationPaused(true); }
void Driver::ResumeApp() { m_engine.SetApplicationPaused(false); }

const std::vector<HapticPulse>& Driver::hapticPulses() const { return m_runtime.m_haptics; }
int Driver::homeMenuCalls() const { return m_runtime.m_homeMenuCalls; }
const std::vector<ControllerDisplayMode>& Driver::controllerDisplayModes() const { return m_runtime.m_displayModes; }

}  // namespace arhome::xr
