#pragma once
// The driver of the simulated glasses runtime: what plays the wearer and the world
// (buttons, touchpad, poses, hands, pictures in view, the session's answers, anchor
// events, app pause and resume), and what reads back what the components asked of
// the runtime (haptic pulses, home-menu calls, controller display modes, anchor
// requests, applied configurations). Only sim/ and tests/ link it; components see
// the runtime alone (platform/xr/runtime.h).
//
// Timing: what the driver sets about the wearer (buttons, touchpad, head and
// controller poses, hands, pictures in view) takes effect at the start of the next
// frame, so that every component of a frame sees the same input and every button
// edge is visible for exactly that one frame; queued anchor events are raised there
// too. The runtime's settings, the session flag and the answers act at once, and so
// do pause and resume.
//
//   xr::Driver driver(engine);
//   driver.BuildRig();
//   driver.PressButton(xr::ControllerHand::Right, xr::ControllerButton::TRIGGER);
//   engine.Step(1.0 / 60);   // GetButtonDown(TRIGGER) is true in this frame only
//   driver.ReleaseButton(xr::ControllerHand::Right, xr::ControllerButton::TRIGGER);
//   engine.Step(1.0 / 60);   // GetButtonUp(TRIGGER) is true in this frame only
//
// A driver is a thin view of one engine's runtime: it holds no state of its own, so
// any number of drivers of one engine agree. A new scripted move of the wearer or
// the world is a new method here; the runtime gains only what components read.

#ifndef ARHOME_XR_DRIVER
#error "Only the simulator and the tests drive the glasses runtime: link platform_xr_driver."
#endif

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/xr/anchor.h"
#include "platform/xr/runtime.h"
#include "platform/xr/types.h"

namespace arhome::xr {

class Driver {
 public:
  // Binds to the engine's runtime (creating it on first use).
  explicit Driver(Engine& engine);

  Runtime& runtime() const { return m_runtime; }

  // ------------------------------------------------------------ scene
  // Creates, in the active scene, the rig: "XRRig" holding the head camera "Head"
  // (the main camera: a Camera, tag "MainCamera") with the gaze anchor under it, and
  // the right and left laser anchors. Each anchor carries a PointerRaycaster and a
  // child "Reticle" with the runtime's LaserReticle. Switches the raycasters by the
  // raycast mode and the dominant hand. Does nothing while a rig built earlier still
  // exists. A rig built after the wearer moved starts where the wearer is.
  void BuildRig();

  // ------------------------------------------------------------ the wearer (next frame)
  void SetHeadPose(Vec3 position, const Quat& rotation);
  // A head motion: from the next frame on, each frame the head takes the pose of `keys`
  // at the real time since that frame (keys by their seconds; in between, the position
  // moves in a straight line and the rotation turns the shorter way); after the last
  // key it stays there. SetHeadPose or another motion replaces a running one.
  void MoveHead(std::vector<PoseKey> keys);
  // Motions that start where the head is now and end there after `seconds`: a nod pitches
  // the forward down by `degrees` and up again; a shake turns it right by `degrees`, then
  // as far to the left, and back; a dip lowers the head by `metres` (a squat; negative
  // metres raise it, a jump), holds it there for half the time and brings it back.
  void NodHead(float degrees, float seconds);
  void ShakeHead(float degrees, float seconds);
  void DipHead(float metres, float seconds);
  void SetControllerPose(ControllerHand hand, Vec3 position, const Quat& rotation);
  void PressButton(ControllerHand hand, ControllerButton b) { SetButton(hand, b, true); }
  void ReleaseButton(ControllerHand hand, ControllerButton b) { SetButton(hand, b, false); }
  void SetButton(ControllerHand hand, ControllerButton b, bool down);
  // Touchpad position in touchpad units (-1..1 per axis).
  void SetTouch(ControllerHand hand, Vec2 position, bool touching = true);
  void ReleaseTouch(ControllerHand hand);
  // A finger that lands on `from` in the next frame and moves in a straight line to `to`
  // over `seconds` of real time, then rests there touching (until ReleaseTouch). A
  // SetTouch or ReleaseTouch ends the slide where it is.
  void SlideTouch(ControllerHand hand, Vec2 from, Vec2 to, float seconds);
  // The hand as the driver set it last, for a change of one of its parts; the runtime
  // reports it from the next frame on (with the gesture "none" while it is not tracked).
  const HandState& hand(ControllerHand hand) const;
  void SetHandState(ControllerHand hand, const HandState& state);
  void SetHandTracked(ControllerHand hand, bool tracked);
  void SetHandGesture(ControllerHand hand, HandGesture gesture);
  void SetHandPinching(ControllerHand hand, bool pinching);
  void SetJointPose(ControllerHand hand, HandJointID joint, const Pose& pose);
  // The hand tracked, open, with its thumb tip at `thumbTip`.
  void OpenHand(ControllerHand hand, Vec3 thumbTip);
  // Puts a picture of the database (index 0 .. reference image count - 1) in view, or
  // updates the one in view; other indices are refused with a runtime warning.
  void SetPictureInView(int databaseIndex, TrackingState state, const Pose& centerPose);
  void RemovePicture(int databaseIndex);
  void ClearPictures();

  // ------------------------------------------------------------ the runtime's settings (at once)
  // Both switch the rig's raycasters on and off (gaze: the gaze raycaster; laser: the
  // dominant hand's laser), and only when the value changes, so that a raycaster that
  // a component switched off stays off until then.
  void SetRaycastMode(RaycastMode mode);
  void SetDomainHand(ControllerHand hand);
  void SetControllerType(ControllerHand hand, ControllerType type);
  // A press released within this many seconds (real time) is a click (0.3 s at start).
  void SetClickInterval(float seconds);
  // The size of the reference-picture database (11 at start).
  void SetReferenceImageCount(int count);

  // ------------------------------------------------------------ the session
  void SetSessionRunning(bool running);
  // How the next applies of the session configuration go: done `delayFrames` frames
  // later (0: at once; 1 at start), or, with `fails`, refused with `error`.
  void AnswerApplies(int delayFrames, bool fails = false, std::string error = "the session refused the configuration");
  const SessionConfig& appliedConfig() const;
  // Every configuration the runtime has applied, oldest first.
  const std::vector<SessionConfig>& appliedConfigs() const;

  // ------------------------------------------------------------ anchors
  // The runtime's answer to every later request of that kind (all succeed at start).
  void AnswerAnchors(AnchorRequest::Kind kind, bool answer);
  // Reported to the anchor's listeners at the start of the next frame.
  void SetAnchorTracking(WorldAnchor& anchor, TrackingState state);
  void SetAnchorMappingState(WorldAnchor& anchor, MappingState state);
  // Every request the anchors made, oldest first, with the answer each got.
  const std::vector<AnchorRequest>& anchorRequests() const;
  const MappingQualityGuide& mappingQualityGuide() const;

  // ------------------------------------------------------------ the app
  // The app goes to the background or comes back: every active component that
  // handles it gets OnApplicationPause(true) or (false), at once.
  void PauseApp();
  void ResumeApp();

  // ------------------------------------------------------------ what components asked
  const std::vector<HapticPulse>& hapticPulses() const;
  int homeMenuCalls() const;
  // Every mode announced, oldest first.
  const std::vector<ControllerDisplayMode>& controllerDisplayModes() const;

 private:
  // Where the head is now (the rig's head camera, or the pose set last).
  Pose HeadNow() const;

  Engine& m_engine;
  Runtime& m_runtime;
};

}  // namespace arhome::xr
