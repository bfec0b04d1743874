#pragma once
// The tween engine: animates one property from its value at the start to an end
// value over a duration, through an ease curve, once per frame in the engine's
// tween phase.
//
//   auto& tw = engine.Service<TweenEngine>();
//   tw.LocalScale(card.transform(), Vec3(1.1f), 0.7f).SetEase(Ease::OutExpo);
//   tw.Kill(&card.transform());            // stops it where it stands
//
// Timing. A tween captures its start value and advances by the frame's delta at
// the first tween phase after its creation, so a tween created in a frame's Update
// has already moved by one delta in that frame; one created during the tween phase
// (from a completion callback) starts in the next frame. Tweens update in creation
// order: when several drive one property, the newest writes last. Ignore-time-scale
// tweens advance by the unscaled delta.
//
// Loops. SetLoops(n) plays the tween n times (n < 0: for ever). Restart jumps back
// to the start value at each new loop; Yoyo plays every second loop backwards, so an
// even count ends at the start value. The completion callback runs once, after the
// last loop; an endless tween never completes on its own. A zero duration applies
// the end value (ignoring loops) and completes at the first update.
//
// Ending. Kill stops a tween where it stands without its callback; Kill(true)
// applies the final value (for an endless tween: the end value) and runs the
// callback. A tween whose lifeline object (the transform's scene object, or the
// Object given as target) is destroyed ends silently; a tween on an inactive object
// keeps running. All tweens end when a scene is unloaded.
//
// Callbacks and setters may start and kill tweens while the engine updates; an
// exception from them goes to the engine's log and ends that tween.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace arhome {

// The eases the components use; out-quad is the default.
enum class Ease : std::uint8_t { Linear, OutQuad, InOutQuad, OutExpo, OutBounce, kCount };

// Eased progress of `t` (clamped to 0..1); 0 and 1 map exactly onto 0 and 1.
float EaseValue(Ease ease, float t);

enum class LoopType : std::uint8_t { Restart, Yoyo };

class TweenEngine;

// What a tween belongs to: the key that Kill(target) matches and, for engine
// objects and transforms, the lifeline whose end ends the tween silently.
struct TweenTarget {
  TweenTarget(std::nullptr_t) {}          // NOLINT(google-explicit-constructor)
  TweenTarget(const void* k) : key(k) {}  // NOLINT(google-explicit-constructor)
  TweenTarget(const Object* object)       // NOLINT(google-explicit-constructor)
      : key(object), life(object ? object->lifeline() : nullptr) {}
  TweenTarget(const Transform* t);  // NOLINT(google-explicit-constructor)

  const void* key = nullptr;
  std::shared_ptr<Lifeline> life;
};

// A small value naming one tween; safe to keep. Everything done through a handle
// whose tween has ended does nothing. Setters chain and are meant for right after
// creation (SetRelative and From act when the start value is captured).
class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle SetEase(Ease ease) const;
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
  // The end value is taken as an offset from the start value.
  TweenHandle SetRelative(bool relative = true) const;
  // Jumps to the end value at once and tweens back to the current value.
  TweenHandle From() const;
  // Jumps to `value` at once and tweens to the end value.
  TweenHandle From(float value) const;
  TweenHandle From(Vec2 value) const;
  TweenHandle From(Vec3 value) const;
  TweenHandle From(const Color& value) const;
  TweenHandle SetUpdate(bool ignoreTimeScale) const;
  TweenHandle SetId(std::string id) const;
  // The key that Kill(target) matches; an engine object given here also ends the
  // tween when it is destroyed.
  TweenHandle SetTarget(TweenTarget target) const;
  // The tween also ends silently when `owner` is destroyed.
  TweenHandle SetLifeline(const Object& owner) const;
  TweenHandle OnComplete(std::function<void()> fn) const;
  // Seconds before the tween captures its start value and begins to move.
  TweenHandle SetDelay(float seconds) const;

  bool IsActive() const;
  // There is no pausing: a tween plays for as long as it is active.
  bool IsPlaying() const { return IsActive(); }
  void Kill(bool complete = false) const;

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend class TweenEngine;
  TweenHandle(TweenEngine* engine, std::uint64_t serial) : m_engine(engine), m_serial(serial) {}
  TweenEngine* m_engine = nullptr;
  std::uint64_t m_serial = 0;
};

class TweenEngine : public EngineService, private DeferredTransformWriter {
 public:
  explicit TweenEngine(Engine& engine);
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;
  ~TweenEngine() override;

  // Transform tweens: the transform is the kill target, its scene object the lifeline.
  TweenHandle LocalPosition(Transform& t, Vec3 to, float duration);
  TweenHandle Position(Transform& t, Vec3 to, float duration);
  TweenHandle LocalPositionAxis(Transform& t, int axis, float to, float duration);
  TweenHandle PositionAxis(Transform& t, int axis, float to, float duration);
  TweenHandle LocalScale(Transform& t, Vec3 to, float duration);
  TweenHandle Scale(Transform& t, Vec3 to, float duration) { return LocalScale(t, to, duration); }
  // To Euler angles (degrees), each angle turning the shorter way.
  TweenHandle Rotation(Transform& t, Vec3 eulerTo, float duration);
  TweenHandle LocalRotation(Transform& t, Vec3 eulerTo, float duration);
  // By Euler angles added to the current ones (no wrapping: 360 is a full turn).
  TweenHandle RotateBy(Transform& t, Vec3 eulerDelta, float duration, bool local);

  // Any value through a getter and a setter.
  template <class G, class S>
  TweenHandle Float(const TweenTarget& target, G getter, S setter, float to, float duration) {
    return AddCustom(
        target, [g = std::move(getter)]() mutable { return Vec4(static_cast<float>(g()), 0, 0, 0); },
        Setter::Of<float>(std::move(setter)), Vec4(to, 0, 0, 0), duration);
  }
  template <class G, class S>
  TweenHandle Vector2(const TweenTarget& target, G getter, S setter, Vec2 to, float duration) {
    return AddCustom(
        target, [g = std::move(getter)]() mutable { return Vec4(Vec2(g()), 0, 0); },
        Setter::Of<Vec2>(std::move(setter)), Vec4(to, 0, 0), duration);
  }
  template <class G, class S>
  TweenHandle Vector3(const TweenTarget& target, G getter, S setter, Vec3 to, float duration) {
    return AddCustom(
        target, [g = std::move(getter)]() mutable { return Vec4(Vec3(g()), 0); }, Setter::Of<Vec3>(std::move(setter)),
        Vec4(to, 0), duration);
  }
  template <class G, class S>
  TweenHandle Color(const TweenTarget& target, G getter, S setter, const arhome::Color& to, float duration) {
    return AddCustom(
        target,
        [g = std::move(getter)]() mutable {
          arhome::Color c = g();
          return Vec4(c.r, c.g, c.b, c.a);
        },
        Setter::Of<arhome::Color>(std::move(setter)), Vec4(to.r, to.g, to.b, to.a), duration);
  }

  // Stops the tweens of a target or an id where they stand (`complete`: at their
  // final value, with their callbacks). Returns how many were stopped. Killing a
  // target's tweens without completing them costs what it finds, not what is live.
  int Kill(const void* target, bool complete = false);
  int Kill(std::string_view id, bool complete = false);
  int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
  int Kill(const std::string& id, bool complete = false) { return Kill(std::string_view(id), complete); }
  void KillAll();

  std::size_t ActiveCount() const { return m_records.size() + m_pendingRecords.size() - m_deadCount; }

 private:
  friend class TweenHandle;

  enum class Prop : std::uint8_t {
    LocalPosition,
    Position,
    LocalPositionAxis,
    PositionAxis,
    LocalScale,
    LocalRotation,
    Rotation,
    Float,  // a float through a getter and a setter
    Custom  // a vector or colour through a getter and a setter
  };
  enum class State : std::uint8_t { Live, Dead };

  // A custom property's setter, called as a plain function on the callable that the
  // tween owns: thousands of them run a frame, and a float goes in a register.
  struct Setter {
    template <class T, class S>
    static Setter Of(S s) {
      auto callable = std::make_shared<S>(std::move(s));
      Setter out;
      if constexpr (std::is_same_v<T, float>) {
        out.scalar = [](void* c, float v) { (*static_cast<S*>(c))(v); };
      } else {
        out.vector = [](void* c, const Vec4& v) {
          if constexpr (std::is_same_v<T, arhome::Color>)
            (*static_cast<S*>(c))(arhome::Color(v.x, v.y, v.z, v.w));
          else
            (*static_cast<S*>(c))(T(v));
        };
      }
      out.callable = std::move(callable);
      return out;
    }
    std::shared_ptr<void> callable;
    void (*scalar)(void*, float) = nullptr;        // Float
    void (*vector)(void*, const Vec4&) = nullptr;  // Custom
  };

  // The loop a tween was in at its last step, the times (after the delay) within
  // which e / d still rounds into it, and the times at which it began and the next
  // loop is reached, so that a step within the loop divides once.
  struct LoopRange {
    std::int64_t loop = 0;
    double from = 1;
    double to = 0;             // empty: worked out at the next step
    double begin = 0;          // loop * d
    double next = 0;           // (loop + 1) * d
    double nextTolerance = 0;  // timing::Tolerance(next)
  };
  // What the per-frame walk reads, kept together; the timing first.
  struct Record {
    double elapsed = 0;
    LoopRange range;
    float duration = 0;
    float delay = 0;
    std::int32_t loops = 1;  // < 0: endless
    State state = State::Live;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool captured = false;
    Prop prop = Prop::Custom;
    Ease ease = Ease::OutQuad;
    std::uint8_t axis = 0;
    bool hasCallback = false;
    bool plain = false;              // a captured float tween without a delay: StepFloat's
    const Lifeline* life = nullptr;  // kept alive by Extra::life
    const Lifeline* link = nullptr;  // kept alive by Extra::link
    Transform* transform = nullptr;
    // A custom property's setter (Setter), on the callable that Extra::setter owns.
    void* setCallable = nullptr;
    void (*setScalar)(void*, float) = nullptr;
    Vec4 start{0};
    Vec4 end{0};  // the given end value until the start is captured
  };
  // Owned parts, and what only custom vectors, ids, callbacks, kills, handles and the
  // ends of rotations touch.
  struct Extra {
    std::uint64_t serial = 0;
    const void* key = nullptr;
    bool relative = false;
    std::shared_ptr<Lifeline> life;
    std::shared_ptr<Lifeline> link;
    std::function<Vec4()> get;
    std::shared_ptr<void> setter;
    void (*setVector)(void*, const Vec4&) = nullptr;
    std::function<void()> onComplete;
    std::string id;
    std::size_t idHash = 0;
    Quat qStart{1, 0, 0, 0};  // rotations: exact poses at both ends
    Quat qEnd{1, 0, 0, 0};
  };
  // Where a tween stands after this frame's time.
  struct Step {
    enum Kind : std::uint8_t { Waiting, Moving, Finished };
    Kind kind = Waiting;
    // The ease's input; Plan leaves it out for a local channel, whose value is always
    // deferred and has its progress worked out when it is written.
    float progress = 0;
    double elapsed = 0;
  };
  // What a tween's progress depends on besides its time.
  struct Timing {
    float duration;
    float delay;
    std::int32_t loops;
    LoopType loopType;
  };
  static Timing TimingOf(const Record& r) { return {r.duration, r.delay, r.loops, r.loopType}; }

  TweenHandle AddTransform(Prop prop, Transform& t, Vec4 to, float duration, int axis = 0);
  TweenHandle AddCustom(TweenTarget target, std::function<Vec4()> get, Setter set, Vec4 to, float duration);
  TweenHandle Add(Record r, Extra x);

  struct Slot {
    Record* r = nullptr;
    Extra* x = nullptr;
    explicit operator bool() const { return r != nullptr; }
  };
  // While the engine calls out (setters, getters, callbacks), new tweens wait in the
  // pending lists, so that the lists being walked never move.
  class Busy {
   public:
    explicit Busy(TweenEngine& e) : m_e(e) { ++m_e.m_busy; }
    ~Busy() {
      if (--m_e.m_busy == 0) m_e.FlushPending();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TweenEngine& m_e;
  };

  // The newest value of each of a transform's three channels (position, rotation,
  // scale) that the walk left for later: only the last of several tweens on a channel
  // in one frame is ever seen, so the ones before it are neither eased nor written.
  // Anything that touches the transform in between has it written first (transform.h),
  // and the walk writes what is left when it ends, so a tween's time is still the one
  // of its turn when its value is worked out.
  struct Deferral {
    Transform* transform;
    std::uint32_t records[3];  // per channel, the tween's index in m_records + 1; 0: none
  };

  // A live tween, or none.
  Slot Find(std::uint64_t serial);
  Slot At(bool pending, std::size_t i);
  void Update();
  // Whether a tween waits, moves or has finished after `elapsed` seconds; `e` gets
  // the time since its delay.
  static Step::Kind Classify(const Timing& t, double elapsed, double& e);
  // The loop range of a tween `e` seconds after its delay.
  static LoopRange RangeAt(double e, double d);
  // Whether StepFloat takes the tween's turns.
  static bool IsPlain(const Record& r) { return r.captured && r.prop == Prop::Float && r.delay == 0 && r.duration > 0; }
  // The ease's input of a tween that moves or has finished `e` seconds after its delay.
  static float Progress(const Timing& t, Step::Kind kind, double e, LoopRange& range);
  static Step StepAt(Record& r, double elapsed);
  static int LocalChannel(Prop p);
  static int WorldChannel(Prop p);
  // Whether the tween's value may wait in a deferral: -1, or its channel.
  static int DeferredChannel(const Record& r);
  // Leaves the value of m_records[i] to be written later on `channel`.
  void Defer(std::size_t i, const Record& r, int channel);
  // The deferral of a transform that has none yet this frame.
  std::uint32_t NewDeferral(Transform& t);
  // Writes a deferred value now, before what it is worked out from changes.
  void Undefer(const Record& r);
  // Where a captured tween stands after this frame's time.
  static Step Plan(Record& r, double dt, double unscaledDt);
  // The usual turn of a plain tween (IsPlain), within its loops:
  // Plan, Apply and Put in one. False, with nothing changed, for any other turn.
  bool StepFloat(Record& r, double dt, double unscaledDt);
  // Advances the live tween m_records[i], which has yet to capture its start value.
  bool Advance(std::size_t i, double dt, double unscaledDt);
  // Applies what Plan found; true when the tween completed and has a callback to run.
  bool Apply(std::size_t i, const Step& step);
  Vec4 Read(const Record& r, const Extra& x) const;
  void Write(Record& r, Extra& x, float w);
  // Writes the tween's value now, or leaves it for later when only the transform's
  // newest value of that channel can matter.
  void Put(std::size_t i, Record& r, Extra& x, const Step& step);
  void Settle(Transform& t, std::uint32_t ticket) override;
  void WriteDeferral(const Deferral& d);
  void SettleAll();
  // Takes the start value from the property (`from`: the property jumps to the
  // given or the end value and the tween runs back to the current value).
  void Capture(Record& r, Extra& x, bool from, std::optional<Vec4> fromValue);
  void From(Slot s, std::optional<Vec4> fromValue);
  // Ends a tween; with `complete`, at its final value and with its callback.
  void End(Slot s, bool complete);
  template <class Match>
  int KillWhere(Match match, bool complete);
  void RunCallback(std::function<void()>& fn);
  void ReportException(const char* step, const std::exception* e);
  void MarkDead(Record& r);
  void FlushPending();
  // Dead tweens stay in the list until they are a good share of it, so that the
  // frames in which a few end do not move all the others.
  bool WorthCompacting() const { return m_deadCount > 0 && m_deadCount * 4 >= m_records.size(); }
  void Compact();
  void Index(const void* key, std::uint64_t serial);

  Engine& m_engine;
  std::vector<Record> m_records;        // creation order
  std::vector<Extra> m_extras;          // parallel to m_records
  std::deque<Record> m_pendingRecords;  // a deque: adding never moves the others
  std::deque<Extra> m_pendingExtras;
  std::size_t m_deadCount = 0;  // dead ones in both lists
  // The serials of every live tween with a kill target, and maybe some that ended:
  // Kill(target) looks only at these. Rebuilt when the list is compacted.
  std::unordered_map<const void*, std::vector<std::uint64_t>> m_byKey;
  std::size_t m_withId = 0;  // tweens with an id, ended ones included until compacted
  std::vector<Deferral> m_deferrals;
  std::uint64_t m_nextSerial = 0;
  int m_busy = 0;
  EventToken m_unloadToken = 0;
};

}  // namespace arhome
