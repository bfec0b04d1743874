#pragma once
// Value types of the glasses runtime: hands, buttons, poses, tracked pictures,
// the session configuration and the records the simulated runtime keeps.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/math.h"

namespace arhome::xr {

enum class ControllerHand { Right = 0, Left = 1 };

// Flags, so that a button set fits one int.
enum class ControllerButton { TRIGGER = 1, APP = 2, HOME = 4, GRIP = 8, TOUCHPAD_BUTTON = 16 };

// Which device serves as the controller of a hand.
enum class ControllerType { NONE = 0, PHONE = 1, HANDHELD = 2 };

// The pointer anchors the runtime places in the rig.
enum class ControllerAnchor { GazePoseTrackerAnchor = 0, RightLaserAnchor = 5, LeftLaserAnchor = 6 };

enum class RaycastMode { Gaze = 0, Laser = 1 };

enum class InputSourceEnum { Hands, Controller };
// The source's name as the runtime shows it: "Hands", "Controller".
const char* ToString(InputSourceEnum source);

enum class HandGesture { None = -1, OpenHand = 0, Grab = 1, Pinch = 2, Point = 3, Victory = 4, Call = 5, System = 6 };

enum class HandJointID {
  Wrist = 0,
  Palm = 1,
  ThumbMetacarpal,
  ThumbProximal,
  ThumbDistal,
  ThumbTip,
  IndexMetacarpal,
  IndexProximal,
  IndexMiddle,
  IndexDistal,
  IndexTip,
  MiddleMetacarpal,
  MiddleProximal,
  MiddleMiddle,
  MiddleDistal,
  MiddleTip,
  RingMetacarpal,
  RingProximal,
  RingMiddle,
  RingDistal,
  RingTip,
  LittleMetacarpal,
  LittleProximal,
  LittleMiddle,
  LittleDistal,
  LittleTip,
  kCount
};

// The state of a tracked thing (a reference picture, a world anchor).
enum class TrackingState { Tracking = 0, Paused = 1, Stopped = 2 };

// What the phone shows while it serves as the controller; Native = the runtime's own controller screen.
enum class ControllerDisplayMode { Default = 0, Custom = 1, Native = 2 };

// World pose.
struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 forward() const { return rotation * math::kForward; }
  Vec3 up() const { return rotation * math::kUp; }
  Vec3 right() const { return rotation * math::kRight; }
};

// One key of a head motion: the pose `seconds` after the motion began.
struct PoseKey {
  float seconds = 0;
  Pose pose;
};

struct HandState {
  bool isTracked = false;
  HandGesture currentGesture = HandGesture::None;
  bool isPinching = false;
  std::array<Pose, static_cast<std::size_t>(HandJointID::kCount)> jointPoses{};

  // World pose of a joint (the identity pose for an id out of range).
  Pose GetJointPose(HandJointID joint) const {
    auto i = static_cast<std::size_t>(joint);
    return i < jointPoses.size() ? jointPoses[i] : Pose{};
  }
};

// A recognised reference picture.
struct TrackableImage {
  int databaseIndex = 0;
  TrackingState trackingState = TrackingState::Tracking;
  Pose centerPose;
};

enum class ImageTrackingMode { DISABLE = 0, ENABLE = 1 };

// The session configuration: one shared record that callers change and then apply.
struct SessionConfig {
  ImageTrackingMode imageTrackingMode = ImageTrackingMode::ENABLE;
  friend bool operator==(const SessionConfig&, const SessionConfig&) = default;
};

struct HapticPulse {
  ControllerHand hand = ControllerHand::Right;
  float duration = 0, frequency = 0, amplitude = 0;
  std::int64_t frame = 0;
};

}  // namespace arhome::xr
