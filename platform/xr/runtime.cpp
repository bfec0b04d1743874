// The simulated glasses runtime. Sections, in order: rig; frame (the start-of-frame
// latch of what the driver set); controller; pictures and session; anchors; system
// services. The driver's writes are in platform/xr/driver/driver.cpp.

#include "platform/xr/runtime.h"

#include <algorithm>
#include <cstdio>

#include "platform/media/camera.h"
#include "platform/xr/input_module.h"

namespace arhome::xr {

namespace {
// One bit per button. The position in this array indexes the press times, while the flag itself is
// part of the key of the click listeners.
constexpr int kButtonFlags[] = {1, 2, 4, 8, 16};
// Slots in m_anchors. The laser of hand h (0 right, 1 left) is at h + 1, which BuildRig and
// BeginFrame rely on.
constexpr std::size_t kGaze = 0, kRightLaser = 1, kLeftLaser = 2;

std::size_t Slot(ControllerAnchor a) {
  switch (a) {
    case ControllerAnchor::GazePoseTrackerAnchor:
      return kGaze;
    case ControllerAnchor::RightLaserAnchor:
      return kRightLaser;
    case ControllerAnchor::LeftLaserAnchor:
      return kLeftLaser;
  }
  // Past the three anchors, so that GetAnchor's range check can answer null.
  return 3;
}
}  // namespace

const char* ToString(InputSourceEnum source) { return source == InputSourceEnum::Hands ? "Hands" : "Controller"; }

// Waits by way of WaitUntil. The predicate holds its own share of the state, so it does not depend
// on m_applies, which drops the entry once it is done.
void ConfigurationApply::await_suspend(Routine::Handle h) const {
  WaitUntil wait([s = m_state] { return s->done; });
  wait.await_suspend(h);
}

// A refusal surfaces here, as an exception thrown into the awaiting routine.
void ConfigurationApply::await_resume() const {
  if (m_state->failed) throw ConfigurationError(m_state->error);
}

Runtime::Runtime(Engine& engine) : m_engine(engine) {
  // Gives the applied configuration a value before the first apply; the history does not record
  // this one.
  m_applied = m_config;
  m_module = std::make_unique<InputModule>(engine, *this);
  // Both hooks capture this runtime, so it must still exist whenever they run.
  engine.SetHook(FrameHook::GlassesRuntime, [this] { BeginFrame(); });
  // BeginFrame collected the clicks, and their listeners run before the pointer events of the same
  // frame.
  engine.SetHook(FrameHook::PointerInput, [this] {
    FireClicks();
    m_module->Process();
  });
}

Runtime::~Runtime() = default;

// ---------------------------------------------------------------- rig

// The driver's BuildRig (driver.h) says what the rig holds.
void Runtime::BuildRig() {
  if (m_rig) return;
  GameObject& rig = m_engine.CreateObject("XRRig");
  GameObject& head = m_engine.CreateObject("Head", &rig.transform());
  head.SetTag("MainCamera");
  head.AddComponent<Camera>();
  struct Spec {
    const char* name;
    Transform* parent;
    ControllerHand hand;
  };
  // The order must match the slot constants. The gaze anchor hangs under the head and so follows
  // it, while the lasers hang under the rig and are moved by the controller poses.
  const Spec specs[3] = {{"GazePoseTrackerAnchor", &head.transform(), ControllerHand::Right},
                         {"RightLaserAnchor", &rig.transform(), ControllerHand::Right},
                         {"LeftLaserAnchor", &rig.transform(), ControllerHand::Left}};
  for (std::size_t i = 0; i < 3; ++i) {
    GameObject& anchor = m_engine.CreateObject(specs[i].name, specs[i].parent);
    auto& raycaster = anchor.AddComponent<PointerRaycaster>();
    raycaster.hand = specs[i].hand;
    GameObject& reticle = m_engine.CreateObject("Reticle", &anchor.transform());
    reticle.AddComponent<LaserReticle>().raycaster = Ref<PointerRaycaster>(raycaster);
    m_anchors[i] = Ref<GameObject>(anchor);
  }
  m_rig = Ref<GameObject>(rig);
  m_head = Ref<GameObject>(head);
  // A rig built after the wearer moved starts where the wearer is.
  if (m_headPose) head.transform().SetPositionAndRotation(m_headPose->position, m_headPose->rotation);
  for (std::size_t h = 0; h < 2; ++h)
    if (m_controllerPose[h])
      m_anchors[h + 1]->transform().SetPositionAndRotation(m_controllerPose[h]->position,
                                                           m_controllerPose[h]->rotation);
  // Leaves at most one of the three new raycasters on.
  ApplyRaycasterSwitches();
}

Transform* Runtime::headCamera() const {
  GameObject* h = m_head.get();
  return h ? &h->transform() : nullptr;
}

Transform* Runtime::GetAnchor(ControllerAnchor anchor) const {
  std::size_t i = Slot(anchor);
  GameObject* o = i < m_anchors.size() ? m_anchors[i].get() : nullptr;
  return o ? &o->transform() : nullptr;
}

// Sets all three raycasters, overriding what a component chose for them. With a mode that is
// neither gaze nor laser, all three go off.
void Runtime::ApplyRaycasterSwitches() {
  const bool gaze = m_raycastMode == RaycastMode::Gaze;
  const bool laser = m_raycastMode == RaycastMode::Laser;
  const bool on[3] = {gaze, laser && m_domainHand == ControllerHand::Right,
                      laser && m_domainHand == ControllerHand::Left};
  for (std::size_t i = 0; i < 3; ++i)
    if (GameObject* a = m_anchors[i].get())
      if (auto* r = a->GetComponentInChildren<PointerRaycaster>(true)) r->SetEnabled(on[i]);
}

// ---------------------------------------------------------------- frame

void Runtime::BeginFrame() {
  // Real time, so that clicks, slides and head motions do not depend on the time scale.
  const double now = m_engine.time().unscaledTime;
  m_clicks.clear();
  for (std::size_t h = 0; h < 2; ++h) {
    // Shifting current to previous makes an edge last one frame. Only the last value set between
    // two frames is latched, so a press and release both set in that gap leave no edge.
    m_prevButtons[h] = m_buttons[h];
    m_buttons[h] = m_nextButtons[h];
    for (std::size_t b = 0; b < std::size(kButtonFlags); ++b) {
      const int f = kButtonFlags[b];
      const bool down = (m_buttons[h] & f) && !(m_prevButtons[h] & f);
      const bool up = !(m_buttons[h] & f) && (m_prevButtons[h] & f);
      if (down) m_pressedAt[h][b] = now;
      // The hold is measured between the frames that latched the edges: with an interval of 0.3,
      // down at 10.0 and up at 10.25 is a click, up at 10.5 is not.
      if (up && now - m_pressedAt[h][b] < m_clickInterval)
        m_clicks.emplace_back(h == 1 ? ControllerHand::Left : ControllerHand::Right, f);
    }
    if (PadSlide& slide = m_slides[h]; slide.active) {
      // A negative start marks a slide that has not begun. Its clock starts in the first frame
      // that sees it, so that a slide with a duration reports `from` first.
      if (slide.start < 0) slide.start = now;
      // A slide from (0, 0) to (1, 0) over 0.5 s that began at 2.0 gives t = 0.5 and the position
      // (0.5, 0) at 2.25. A duration of zero goes straight to `to` and avoids the division.
      const double t = slide.seconds > 0 ? std::min(1.0, (now - slide.start) / slide.seconds) : 1.0;
      // Written to the pending pad, so it is latched just below like any other touch and the
      // finger stays at `to` once the slide ends.
      m_nextPad[h] = {slide.from + (slide.to - slide.from) * static_cast<float>(t), true};
      slide.active = t < 1;
    }
    m_prevPad[h] = m_pad[h];
    m_pad[h] = m_nextPad[h];
    m_hands[h] = m_nextHands[h];
    // A lost hand has no gesture: what it did before it was lost is stale.
    if (!m_hands[h].isTracked) {
      // Only the reported copy is cleared; the pending hand keeps its gesture and pinch, which
      // show again once it is tracked.
      m_hands[h].currentGesture = HandGesture::None;
      m_hands[h].isPinching = false;
    }
    // Poses are written only when the driver set a new one, so that a component may
    // steer the rig in between.
    if (m_controllerPoseDirty[h] && m_controllerPose[h])
      if (GameObject* a = m_anchors[h + 1].get())
        a->transform().SetPositionAndRotation(m_controllerPose[h]->position, m_controllerPose[h]->rotation);
    // Cleared even without an anchor to move: the pose itself is kept, and BuildRig applies it
    // later.
    m_controllerPoseDirty[h] = false;
  }
  // Must come before the head is written, because it sets the pose and the dirty flag that the
  // next lines use.
  PlayHeadMotion(now);
  if (m_headPoseDirty && m_headPose)
    if (Transform* head = headCamera()) head->SetPositionAndRotation(m_headPose->position, m_headPose->rotation);
  m_headPoseDirty = false;
  m_pictures = m_nextPictures;

  const std::int64_t frame = m_engine.time().frameCount;
  for (auto& s : m_applies) {
    // An apply made in frame 10 with a delay of 1 is due in frame 11.
    if (s->dueFrame > frame) continue;
    s->done = true;
    if (s->fails) {
      s->failed = true;
    } else {
      // Takes the configuration as it was when the apply was requested. When several fall due
      // together, the last one stays applied and each is in the history.
      m_applied = s->config;
      m_appliedHistory.push_back(s->config);
    }
  }
  std::erase_if(m_applies, [](const auto& s) { return s->done; });

  // Taking the list first lets listeners queue further events safely; those wait for the next
  // frame.
  auto events = std::exchange(m_anchorEvents, {});
  for (auto& ev : events) {
    WorldAnchor* a = ev.anchor.get();
    // An event for an anchor destroyed since it was queued is dropped.
    if (!a) continue;
    if (ev.tracking) {
      // Stored before the listeners run, so that they read the new state from the anchor as well.
      a->m_trackingState = static_cast<TrackingState>(ev.value);
      m_engine.Guard(*a, "OnTrackingChanged", [&] { a->OnTrackingChanged.Invoke(*a, a->m_trackingState); });
    } else {
      a->m_mappingState = static_cast<MappingState>(ev.value);
      m_engine.Guard(*a, "OnMappingStateChanged", [&] { a->OnMappingStateChanged.Invoke(*a, a->m_mappingState); });
    }
  }
}

void Runtime::PlayHeadMotion(double now) {
  if (m_headMotion.empty()) return;
  // As with a slide, the clock starts in the first frame that plays the motion, not when it was
  // set.
  if (m_headMotionStart < 0) m_headMotionStart = now;
  const double t = now - m_headMotionStart;
  // The first key at or after t, and the one before it.
  auto next = std::find_if(m_headMotion.begin(), m_headMotion.end(), [t](const PoseKey& k) { return k.seconds >= t; });
  if (next == m_headMotion.end()) {
    m_headPose = m_headMotion.back().pose;
    // With the keys gone, later frames no longer write the head, and a component may move it
    // again.
    m_headMotion.clear();
  } else if (next == m_headMotion.begin()) {
    // The head takes the first key's pose at once, even if that key's time is still ahead.
    m_headPose = next->pose;
  } else {
    const PoseKey& prev = *(next - 1);
    // The key found is the first at or after t, so the one before it lies strictly earlier and the
    // divisor is above zero. With keys at 0 and 2 s, t = 0.5 gives f = 0.25.
    const auto f = static_cast<float>((t - prev.seconds) / (next->seconds - prev.seconds));
    m_headPose = Pose{math::Lerp(prev.pose.position, next->pose.position, f),
                      math::Slerp(prev.pose.rotation, next->pose.rotation, f)};
  }
  m_headPoseDirty = true;
}

// ---------------------------------------------------------------- controller

namespace {
int Flag(ControllerButton b) { return static_cast<int>(b); }
}  // namespace

bool Runtime::GetButtonDown(ControllerButton b, ControllerHand hand) const {
  const std::size_t h = Index(hand);
  return (m_buttons[h] & Flag(b)) && !(m_prevButtons[h] & Flag(b));
}

bool Runtime::GetButton(ControllerButton b, ControllerHand hand) const { return m_buttons[Index(hand)] & Flag(b); }

bool Runtime::GetButtonUp(ControllerButton b, ControllerHand hand) const {
  const std::size_t h = Index(hand);
  return !(m_buttons[h] & Flag(b)) && (m_prevButtons[h] & Flag(b));
}

Vec2 Runtime::GetDeltaTouch(ControllerHand hand) const {
  const std::size_t h = Index(hand);
  // A finger must touch in both frames, or landing and lifting would read as a jump. Moving from
  // (0.2, 0) to (0.5, 0) gives (0.3, 0).
  if (!m_pad[h].touching || !m_prevPad[h].touching) return Vec2(0);
  return m_pad[h].position - m_prevPad[h].position;
}

EventToken Runtime::AddClickListener(ControllerHand hand, ControllerButton button, std::function<void()> listener) {
  auto l = std::make_shared<ClickListener>();
  // One counter serves every hand and button, so a token is not reused between them.
  l->token = ++m_nextClickToken;
  l->fn = std::move(listener);
  m_clickListeners[{static_cast<int>(Index(hand)), Flag(button)}].push_back(l);
  return l->token;
}

void Runtime::RemoveClickListener(ControllerHand hand, ControllerButton button, EventToken token) {
  auto it = m_clickListeners.find({static_cast<int>(Index(hand)), Flag(button)});
  if (it == m_clickListeners.end()) return;
  // Marked as well as dropped: a dispatch under way holds it and must skip it now.
  std::erase_if(it->second, [token](const std::shared_ptr<ClickListener>& l) {
    if (l->token != token) return false;
    l->removed = true;
    return true;
  });
}

void Runtime::FireClicks() {
  for (auto [hand, flag] : m_clicks) {
    auto it = m_clickListeners.find({static_cast<int>(Index(hand)), flag});
    if (it == m_clickListeners.end()) continue;
    // A listener may add or remove listeners (its own owner's included) while it runs.
    const auto listeners = it->second;
    for (const auto& l : listeners) {
      // The copied list still holds listeners removed during this dispatch, so the mark is what
      // stops them. One added meanwhile is not in the copy and waits for a later click.
      if (l->removed || !l->fn) continue;
      // A listener is not a component, so its faults are caught here and logged.
      try {
        l->fn();
      } catch (const std::exception& e) {
        m_engine.log().Error(std::string("Exception in a click listener: ") + e.what());
      }
    }
  }
}

// Nothing vibrates: the pulse is recorded with its frame number for the driver to read.
void Runtime::TriggerHapticVibration(ControllerHand hand, float duration, float frequency, float amplitude) {
  m_haptics.push_back({hand, duration, frequency, amplitude, m_engine.time().frameCount});
}

// ---------------------------------------------------------------- pictures and session

void Runtime::GetTrackables(std::vector<TrackableImage>& out) const {
  // Cleared before the test, so a stopped session or inactive image tracking gives an empty list,
  // not the caller's old entries.
  out.clear();
  if (!m_sessionRunning || !imageTrackingActive()) return;
  out.insert(out.end(), m_pictures.begin(), m_pictures.end());
}

ConfigurationApply Runtime::ApplyConfiguration() {
  auto s = std::make_shared<ConfigurationApply::State>();
  // The configuration and the scripted answer are both fixed now; changes made while the apply is
  // pending do not affect it.
  s->config = m_config;
  s->fails = m_applyFails;
  s->error = m_applyError;
  s->dueFrame = m_engine.time().frameCount + std::max(0, m_applyDelayFrames);
  // Without a delay the result is settled before the call returns, so the state is not queued and
  // the new configuration can be read at once.
  if (m_applyDelayFrames <= 0) {
    s->done = true;
    s->failed = s->fails;
    if (!s->failed) {
      m_applied = s->config;
      m_appliedHistory.push_back(s->config);
    }
  } else {
    m_applies.push_back(s);
  }
  // The scripted error text is kept only for a refusal, where await_resume throws it.
  if (!s->fails) s->error.clear();
  return ConfigurationApply(s);
}

// ---------------------------------------------------------------- anchors

std::string Runtime::NewAnchorId() {
  char buf[40];
  // The counter is padded to twelve digits, so 7 ends in 000000000007. The 36 characters and the
  // terminator fit the buffer.
  std::snprintf(buf, sizeof buf, "00000000-0000-4000-8000-%012d", ++m_nextAnchorId);
  return buf;
}

bool Runtime::AnswerAnchor(WorldAnchor& a, AnchorRequest::Kind kind) {
  // The kind is used as an index, so m_anchorAnswers must follow the order of the enum. Refused
  // requests are recorded too.
  const bool answer = m_anchorAnswers[static_cast<std::size_t>(kind)];
  m_anchorRequests.push_back({kind, a.uuid(), answer});
  return answer;
}

void Runtime::ShowMappingQualityGuide(WorldAnchor& anchor, bool isRemapping) {
  // Only the latest call is kept; it replaces the anchor and flag of the one before.
  m_guide.anchor = Ref<WorldAnchor>(anchor);
  m_guide.isRemapping = isRemapping;
}

// ---------------------------------------------------------------- system services

void Runtime::ShowHomeMenu() {
  ++m_homeMenuCalls;
  // A menu that still exists is shown again, not duplicated; one that was destroyed reads null and
  // is built anew below.
  if (GameObject* menu = m_homeMenu.get()) {
    menu->SetActive(true);
    return;
  }
  GameObject& menu = m_engine.CreateObject("HomeMenu");
  menu.SetTag("arhomemenu");
  m_engine.CreateObject("MenuPanel", &menu.transform());
  m_homeMenu = Ref<GameObject>(menu);
}

void Runtime::SetControllerDisplayMode(ControllerDisplayMode mode) { m_displayModes.push_back(mode); }

void Runtime::LogInfo(std::string_view text) { m_engine.log().Write(LogLevel::Info, LogChannel::Runtime, text); }
void Runtime::LogWarning(std::string_view text) { m_engine.log().Write(LogLevel::Warning, LogChannel::Runtime, text); }
void Runtime::LogError(std::string_view text) { m_engine.log().Write(LogLevel::Error, LogChannel::Runtime, text); }

}  // namespace arhome::xr
