#pragma once
// The simulated glasses runtime as the components see it: the camera rig with its
// pointer anchors and raycasters, the controller, hands, reference pictures, the
// session, world anchors and the system services. Components read from it and ask
// it for things; nothing here plays the wearer. The simulator and the tests drive it
// through xr::Driver (platform/xr/driver/driver.h, its own target), which also reads
// back what the components asked.
//
//   auto& xr = engine().Service<xr::Runtime>();
//   if (xr.GetButtonDown(xr::ControllerButton::TRIGGER)) ...   // true in one frame per press
//   xr.TriggerHapticVibration(0.1f, 200, 0.8f);

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/xr/anchor.h"
#include "platform/xr/pointer.h"
#include "platform/xr/types.h"

namespace arhome::xr {

class Driver;
class InputModule;

// A failed apply of the session configuration, raised where a routine awaits it.
class ConfigurationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One asynchronous apply of the session configuration. A routine waits for it
// with `co_await runtime.ApplyConfiguration();`, which resumes in the routine phase
// of the frame in which the runtime applied it and raises ConfigurationError when
// the runtime refused it.
class ConfigurationApply {
 public:
  bool isDone() const { return m_state->done; }
  bool succeeded() const { return m_state->done && !m_state->failed; }
  const std::string& error() const { return m_state->error; }

  bool await_ready() const noexcept { return m_state->done; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const;

 private:
  friend class Runtime;
  struct State {
    SessionConfig config;
    std::int64_t dueFrame = 0;
    bool fails = false;
    bool done = false;
    bool failed = false;
    std::string error;
  };
  explicit ConfigurationApply(std::shared_ptr<State> s) : m_state(std::move(s)) {}
  std::shared_ptr<State> m_state;
};

// One request an anchor made of the runtime, with the runtime's answer.
struct AnchorRequest {
  enum class Kind { Save, Erase, Destroy, Remap };
  Kind kind = Kind::Save;
  std::string uuid;
  bool answer = false;
};

class Runtime : public EngineService {
 public:
  explicit Runtime(Engine& engine);
  ~Runtime() override;

  // ------------------------------------------------------------ rig
  // The head camera (the camera centre); none without a rig.
  Transform* headCamera() const;
  Transform* GetAnchor(ControllerAnchor anchor) const;

  // ------------------------------------------------------------ pointer
  RaycastMode raycastMode() const { return m_raycastMode; }
  ControllerHand domainHand() const { return m_domainHand; }
  bool reticleVisualActive = true;
  bool laserVisualActive = true;
  // Switched-on pointer raycasters on active objects, in the order they were switched
  // on (each joins in its OnEnable and leaves in its OnDisable).
  Registry<PointerRaycaster>& raycasters() { return m_raycasters; }
  const Registry<PointerRaycaster>& raycasters() const { return m_raycasters; }

  // ------------------------------------------------------------ controller
  // Edges are true in exactly one frame; without a hand, the dominant hand.
  bool GetButtonDown(ControllerButton b, ControllerHand hand) const;
  bool GetButton(ControllerButton b, ControllerHand hand) const;
  bool GetButtonUp(ControllerButton b, ControllerHand hand) const;
  bool GetButtonDown(ControllerButton b) const { return GetButtonDown(b, m_domainHand); }
  bool GetButton(ControllerButton b) const { return GetButton(b, m_domainHand); }
  bool GetButtonUp(ControllerButton b) const { return GetButtonUp(b, m_domainHand); }
  // Touchpad position in touchpad units (-1..1 per axis), whether it is touched, and
  // its movement since the previous frame (zero unless touched in both frames).
  Vec2 GetTouch(ControllerHand hand) const { return m_pad[Index(hand)].position; }
  bool IsTouching(ControllerHand hand) const { return m_pad[Index(hand)].touching; }
  Vec2 GetDeltaTouch(ControllerHand hand) const;
  Vec2 GetTouch() const { return GetTouch(m_domainHand); }
  bool IsTouching() const { return IsTouching(m_domainHand); }
  Vec2 GetDeltaTouch() const { return GetDeltaTouch(m_domainHand); }
  ControllerType controllerType(ControllerHand hand) const { return m_controllerType[Index(hand)]; }
  ControllerType controllerType() const { return controllerType(m_domainHand); }
  // A press released within this many seconds (real time) is a click.
  float clickInterval() const { return m_clickInterval; }
  // The listener runs, in the input phase, on each click of that button of that hand.
  // A listener removed while the listeners of a click are being called (by another
  // listener or by itself) is not called after its removal; one added then hears
  // the next click, not this one.
  EventToken AddClickListener(ControllerHand hand, ControllerButton button, std::function<void()> listener);
  void RemoveClickListener(ControllerHand hand, ControllerButton button, EventToken token);
  void TriggerHapticVibration(ControllerHand hand, float duration, float frequency, float amplitude);
  void TriggerHapticVibration(float duration, float frequency, float amplitude) {
    TriggerHapticVibration(m_domainHand, duration, frequency, amplitude);
  }
  InputSourceEnum inputSource() const { return m_inputSource; }
  void SetInputSource(InputSourceEnum source) { m_inputSource = source; }

  // ------------------------------------------------------------ hands
  // A hand that is not tracked reports the gesture "none" and no pinch.
  const HandState& GetHandState(ControllerHand hand) const { return m_hands[Index(hand)]; }

  // ------------------------------------------------------------ pictures and session
  // Refills `out` with the reference pictures in view, in the order they came into
  // view; empty while the session does not run or picture tracking is not applied on.
  void GetTrackables(std::vector<TrackableImage>& out) const;
  bool sessionRunning() const { return m_sessionRunning; }
  // The shared configuration record: change it, then apply it.
  SessionConfig& sessionConfig() { return m_config; }
  // Applies the record as it is now, after the delay the runtime takes.
  ConfigurationApply ApplyConfiguration();
  bool imageTrackingActive() const { return m_applied.imageTrackingMode == ImageTrackingMode::ENABLE; }

  // ------------------------------------------------------------ anchors
  void ShowMappingQualityGuide(WorldAnchor& anchor, bool isRemapping);

  // ------------------------------------------------------------ system services
  // Shows the system home menu: an object tagged "arhomemenu" with one child,
  // created in the active scene on the first call (and again after a scene change).
  void ShowHomeMenu();
  void SetControllerDisplayMode(ControllerDisplayMode mode);
  // The runtime's logger: the log's Runtime channel.
  void LogInfo(std::string_view text);
  void LogWarning(std::string_view text);
  void LogError(std::string_view text);

 private:
  // The driver plays the wearer and the world through the state below, and reads
  // back what components asked (platform/xr/driver/driver.h).
  friend class Driver;
  // An anchor's requests and events go through the runtime that gave it its id.
  friend class WorldAnchor;

  struct PadState {
    Vec2 position{0};
    bool touching = false;
  };
  // A slide the driver started: the touch goes from `from` to `to` in a straight line
  // over `seconds` of real time, from the first frame that latches it (start < 0 until then).
  struct PadSlide {
    Vec2 from{0}, to{0};
    double seconds = 0, start = -1;
    bool active = false;
  };
  struct ClickListener {
    EventToken token = 0;
    std::function<void()> fn;
    bool removed = false;
  };
  struct AnchorEvent {
    Ref<WorldAnchor> anchor;
    bool tracking = true;
    int value = 0;
  };
  static std::size_t Index(ControllerHand h) { return h == ControllerHand::Left ? 1 : 0; }
  void BeginFrame();
  // Sets the head pose of this frame from the running head motion, if any.
  void PlayHeadMotion(double now);
  void BuildRig();
  void ApplyRaycasterSwitches();
  bool AnswerAnchor(WorldAnchor& a, AnchorRequest::Kind kind);
  std::string NewAnchorId();
  void FireClicks();

  Engine& m_engine;
  std::unique_ptr<InputModule> m_module;

  // ---- the rig
  Ref<GameObject> m_rig;
  Ref<GameObject> m_head;
  std::array<Ref<GameObject>, 3> m_anchors{};  // gaze, right laser, left laser
  Registry<PointerRaycaster> m_raycasters;

  // ---- settings (the driver's, acting at once)
  RaycastMode m_raycastMode = RaycastMode::Laser;
  ControllerHand m_domainHand = ControllerHand::Right;
  InputSourceEnum m_inputSource = InputSourceEnum::Controller;
  std::array<ControllerType, 2> m_controllerType{ControllerType::HANDHELD, ControllerType::HANDHELD};
  float m_clickInterval = 0.3f;
  int m_referenceImageCount = 11;
  bool m_sessionRunning = true;
  int m_applyDelayFrames = 1;  // 0: at once
  bool m_applyFails = false;
  std::string m_applyError = "the session refused the configuration";
  std::array<bool, 4> m_anchorAnswers{true, true, true, true};  // by AnchorRequest::Kind

  // ---- the wearer: m_next* as the driver set it, latched at the start of each frame
  std::array<int, 2> m_buttons{}, m_prevButtons{}, m_nextButtons{};
  std::array<PadState, 2> m_pad{}, m_prevPad{}, m_nextPad{};
  std::array<PadSlide, 2> m_slides{};
  std::array<std::array<double, 5>, 2> m_pressedAt{};    // per button bit, real time of the last down
  std::vector<std::pair<ControllerHand, int>> m_clicks;  // clicks of this frame, by button flag
  // By (hand index, button flag); shared so that a click's dispatch keeps what it calls.
  std::map<std::pair<int, int>, std::vector<std::shared_ptr<ClickListener>>> m_clickListeners;
  EventToken m_nextClickToken = 0;
  std::optional<Pose> m_headPose;  // the driver's latest
  // A head motion the driver started: its keys, and the real time of its first frame
  // (negative until that frame begins).
  std::vector<PoseKey> m_headMotion;
  double m_headMotionStart = -1;
  std::array<std::optional<Pose>, 2> m_controllerPose;
  bool m_headPoseDirty = false;
  std::array<bool, 2> m_controllerPoseDirty{};
  std::array<HandState, 2> m_hands{}, m_nextHands{};
  std::vector<TrackableImage> m_pictures, m_nextPictures;

  // ---- the session
  SessionConfig m_config, m_applied;
  std::vector<SessionConfig> m_appliedHistory;
  std::vector<std::shared_ptr<ConfigurationApply::State>> m_applies;

  // ---- anchors
  std::vector<AnchorEvent> m_anchorEvents;
  std::vector<AnchorRequest> m_anchorRequests;
  MappingQualityGuide m_guide;
  int m_nextAnchorId = 0;

  // ---- what components asked
  std::vector<HapticPulse> m_haptics;
  Ref<GameObject> m_homeMenu;
  int m_homeMenuCalls = 0;
  std::vector<ControllerDisplayMode> m_displayModes;
};

}  // namespace arhome::xr
