#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/gameobject.h"
#include "platform/core/timing.h"

namespace arhome {

// ---------------------------------------------------------------- eases

namespace {

float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// The rotation of Euler angles in degrees (z, then x, then y), as math::Euler, in
// closed form: the tween phase turns thousands of transforms a frame.
Quat EulerRotation(Vec3 degrees) {
  const Vec3 h = degrees * (math::kDeg2Rad * 0.5f);
  const float sx = std::sin(h.x), cx = std::cos(h.x);
  const float sy = std::sin(h.y), cy = std::cos(h.y);
  const float sz = std::sin(h.z), cz = std::cos(h.z);
  return Quat(cy * cx * cz + sy * sx * sz, cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
              cy * cx * sz - sy * sx * cz);
}

// EaseValue, inlined where the tween phase eases thousands of values.
[[gnu::always_inline]] inline float Eased(Ease ease, float t) {
  // Both ends are exact whatever the curve, so a finished tween lands on its value.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::kCount:
      break;
  }
  return t;
}

}  // namespace

float EaseValue(Ease ease, float t) { return Eased(ease, t); }

// ---------------------------------------------------------------- targets and handles

TweenTarget::TweenTarget(const Transform* t) : key(t), life(t ? t->gameObject().lifeline() : nullptr) {}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) {
    m_engine->Undefer(*s.r);
    s.r->ease = ease;
  }
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) {
    m_engine->Undefer(*s.r);
    s.r->loops = count < 0 ? -1 : std::max(count, 1);
    s.r->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) s.x->relative = relative;
  return *this;
}

TweenHandle TweenHandle::From() const {
  if (m_engine) m_engine->From(m_engine->Find(m_serial), std::nullopt);
  return *this;
}
TweenHandle TweenHandle::From(float value) const {
  if (m_engine) m_engine->From(m_engine->Find(m_serial), Vec4(value, 0, 0, 0));
  return *this;
}
TweenHandle TweenHandle::From(Vec2 value) const {
  if (m_engine) m_engine->From(m_engine->Find(m_serial), Vec4(value, 0, 0));
  return *this;
}
TweenHandle TweenHandle::From(Vec3 value) const {
  if (m_engine) m_engine->From(m_engine->Find(m_serial), Vec4(value, 0));
  return *this;
}
TweenHandle TweenHandle::From(const Color& value) const {
  if (m_engine) m_engine->From(m_engine->Find(m_serial), Vec4(value.r, value.g, value.b, value.a));
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) {
    s.r->ignoreTimeScale = ignoreTimeScale;
  }
  return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) {
    if (s.x->id.empty() && !id.empty()) ++m_engine->m_withId;
    s.x->idHash = std::hash<std::string_view>{}(id);
    s.x->id = std::move(id);
  }
  return *this;
}

TweenHandle TweenHandle::SetTarget(TweenTarget target) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) {
    s.x->key = target.key;
    m_engine->Index(target.key, m_serial);
    if (target.life) {
      s.x->link = std::move(target.life);
      s.r->link = s.x->link.get();
    }
  }
  return *this;
}

TweenHandle TweenHandle::SetLifeline(const Object& owner) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) {
    s.x->link = owner.lifeline();
    s.r->link = s.x->link.get();
  }
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) {
    s.r->hasCallback = static_cast<bool>(fn);
    s.x->onComplete = std::move(fn);
  }
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) {
    m_engine->Undefer(*s.r);
    s.r->delay = std::max(seconds, 0.0f);
    s.r->plain = TweenEngine::IsPlain(*s.r);
  }
  return *this;
}

bool TweenHandle::IsActive() const { return m_engine && m_engine->Find(m_serial); }

void TweenHandle::Kill(bool complete) const {
  if (m_engine) m_engine->End(m_engine->Find(m_serial), complete);
}

// ---------------------------------------------------------------- the engine

TweenEngine::TweenEngine(Engine& engine) : m_engine(engine) {
  engine.SetHook(FrameHook::Tweens, [this] { Update(); });
  engine.SetDeferredTransformWriter(this);
  m_unloadToken = engine.sceneUnloaded.Subscribe([this](const SceneInfo&) { KillAll(); });
}

TweenEngine::~TweenEngine() {
  m_engine.SetDeferredTransformWriter(nullptr);
  m_engine.sceneUnloaded.Unsubscribe(m_unloadToken);
}

TweenHandle TweenEngine::LocalPosition(Transform& t, Vec3 to, float duration) {
  return AddTransform(Prop::LocalPosition, t, Vec4(to, 0), duration);
}
TweenHandle TweenEngine::Position(Transform& t, Vec3 to, float duration) {
  return AddTransform(Prop::Position, t, Vec4(to, 0), duration);
}
TweenHandle TweenEngine::LocalPositionAxis(Transform& t, int axis, float to, float duration) {
  return AddTransform(Prop::LocalPositionAxis, t, Vec4(to, 0, 0, 0), duration, axis);
}
TweenHandle TweenEngine::PositionAxis(Transform& t, int axis, float to, float duration) {
  return AddTransform(Prop::PositionAxis, t, Vec4(to, 0, 0, 0), duration, axis);
}
TweenHandle TweenEngine::LocalScale(Transform& t, Vec3 to, float duration) {
  return AddTransform(Prop::LocalScale, t, Vec4(to, 0), duration);
}
TweenHandle TweenEngine::Rotation(Transform& t, Vec3 eulerTo, float duration) {
  return AddTransform(Prop::Rotation, t, Vec4(eulerTo, 0), duration);
}
TweenHandle TweenEngine::LocalRotation(Transform& t, Vec3 eulerTo, float duration) {
  return AddTransform(Prop::LocalRotation, t, Vec4(eulerTo, 0), duration);
}
TweenHandle TweenEngine::RotateBy(Transform& t, Vec3 eulerDelta, float duration, bool local) {
  return AddTransform(local ? Prop::LocalRotation : Prop::Rotation, t, Vec4(eulerDelta, 0), duration).SetRelative(true);
}

TweenHandle TweenEngine::AddTransform(Prop prop, Transform& t, Vec4 to, float duration, int axis) {
  Record r;
  r.prop = prop;
  r.transform = &t;
  r.end = to;
  r.duration = duration;
  r.axis = static_cast<std::uint8_t>(std::clamp(axis, 0, 2));
  Extra x;
  x.key = &t;
  x.life = t.gameObject().lifeline();
  return Add(r, std::move(x));
}

TweenHandle TweenEngine::AddCustom(TweenTarget target, std::function<Vec4()> get, Setter set, Vec4 to, float duration) {
  Record r;
  r.prop = set.scalar ? Prop::Float : Prop::Custom;
  r.end = to;
  r.duration = duration;
  r.setCallable = set.callable.get();
  r.setScalar = set.scalar;
  Extra x;
  x.key = target.key;
  x.setVector = set.vector;
  x.life = std::move(target.life);
  x.get = std::move(get);
  x.setter = std::move(set.callable);
  return Add(r, std::move(x));
}

TweenHandle TweenEngine::Add(Record r, Extra x) {
  x.serial = ++m_nextSerial;
  r.life = x.life.get();
  r.link = x.link.get();
  Index(x.key, x.serial);
  const std::uint64_t serial = x.serial;
  if (m_busy) {
    m_pendingRecords.push_back(r);
    m_pendingExtras.push_back(std::move(x));
  } else {
    m_records.push_back(r);
    m_extras.push_back(std::move(x));
  }
  return TweenHandle(this, serial);
}

TweenEngine::Slot TweenEngine::At(bool pending, std::size_t i) {
  return pending ? Slot{&m_pendingRecords[i], &m_pendingExtras[i]} : Slot{&m_records[i], &m_extras[i]};
}

namespace {
// Position of `serial` in a list kept in creation (serial) order, or -1.
template <class List>
std::ptrdiff_t IndexOf(const List& extras, std::uint64_t serial) {
  if (extras.empty() || serial < extras.front().serial || serial > extras.back().serial) return -1;
  // The newest tween, the usual one to be configured, is looked at first.
  auto it = extras.back().serial == serial
                ? extras.end() - 1
                : std::lower_bound(extras.begin(), extras.end(), serial,
                                   [](const auto& x, std::uint64_t s) { return x.serial < s; });
  return it != extras.end() && it->serial == serial ? it - extras.begin() : -1;
}
}  // namespace

TweenEngine::Slot TweenEngine::Find(std::uint64_t serial) {
  for (bool pending : {true, false}) {
    std::ptrdiff_t i = pending ? IndexOf(m_pendingExtras, serial) : IndexOf(m_extras, serial);
    if (i < 0) continue;
    Slot s = At(pending, static_cast<std::size_t>(i));
    return s.r->state == State::Live ? s : Slot{};
  }
  return {};
}

Vec4 TweenEngine::Read(const Record& r, const Extra& x) const {
  if (r.prop == Prop::Float || r.prop == Prop::Custom) return x.get();
  // Every other property is one of a transform's.
  const Transform& t = *r.transform;
  switch (r.prop) {
    case Prop::LocalPosition:
      return Vec4(t.localPosition(), 0);
    case Prop::Position:
      return Vec4(t.position(), 0);
    case Prop::LocalPositionAxis:
      return Vec4(t.localPosition()[r.axis], 0, 0, 0);
    case Prop::PositionAxis:
      return Vec4(t.position()[r.axis], 0, 0, 0);
    case Prop::LocalScale:
      return Vec4(t.localScale(), 0);
    case Prop::LocalRotation:
      return Vec4(t.localEulerAngles(), 0);
    case Prop::Rotation:
      return Vec4(t.eulerAngles(), 0);
    case Prop::Float:
    case Prop::Custom:
      break;
  }
  return Vec4(0);
}

void TweenEngine::Write(Record& r, Extra& x, float w) {
  // The ends are written exactly; in between, start + (end - start) * w.
  const Vec4 v = w == 0 ? r.start : w == 1 ? r.end : r.start + (r.end - r.start) * w;
  if (r.prop == Prop::Float) {
    r.setScalar(r.setCallable, v.x);
    return;
  }
  if (r.prop == Prop::Custom) {
    x.setVector(r.setCallable, v);
    return;
  }
  Transform& t = *r.transform;
  switch (r.prop) {
    case Prop::LocalPosition:
      t.SetLocalPosition(Vec3(v));
      return;
    case Prop::Position:
      t.SetPosition(Vec3(v));
      return;
    case Prop::LocalPositionAxis: {
      Vec3 p = t.localPosition();
      p[r.axis] = v.x;
      t.SetLocalPosition(p);
      return;
    }
    case Prop::PositionAxis: {
      Vec3 p = t.position();
      p[r.axis] = v.x;
      t.SetPosition(p);
      return;
    }
    case Prop::LocalScale:
      t.SetLocalScale(Vec3(v));
      return;
    case Prop::LocalRotation:
      t.SetLocalRotation(w == 0 ? x.qStart : w == 1 ? x.qEnd : EulerRotation(Vec3(v)));
      return;
    case Prop::Rotation:
      t.SetRotation(w == 0 ? x.qStart : w == 1 ? x.qEnd : EulerRotation(Vec3(v)));
      return;
    case Prop::Float:
    case Prop::Custom:
      return;
  }
}

void TweenEngine::Capture(Record& r, Extra& x, bool from, std::optional<Vec4> fromValue) {
  const Vec4 cur = Read(r, x);
  const Vec4 to = r.end;
  const bool rel = x.relative;
  if (!from) {
    r.start = cur;
    r.end = rel ? cur + to : to;
  } else if (fromValue) {
    r.start = rel ? cur + *fromValue : *fromValue;
    r.end = rel ? cur + to : to;
  } else {
    r.start = rel ? cur + to : to;
    r.end = cur;
  }
  if (r.prop == Prop::LocalRotation || r.prop == Prop::Rotation) {
    // The current pose is kept exactly where the tween starts or ends on it; a
    // relative turn keeps its amount, any other turns each angle the shorter way.
    const Quat q = r.prop == Prop::LocalRotation ? r.transform->localRotation() : r.transform->rotation();
    x.qStart = from ? math::Euler(Vec3(r.start)) : q;
    x.qEnd = from && !fromValue ? q : math::Euler(Vec3(r.end));
    if (!rel)
      for (int i = 0; i < 3; ++i) r.end[i] = r.start[i] + math::DeltaAngle(r.start[i], r.end[i]);
  }
  r.captured = true;
  r.plain = IsPlain(r);
}

void TweenEngine::From(Slot s, std::optional<Vec4> fromValue) {
  if (!s || s.r->captured) return;
  Busy busy(*this);
  if ((s.r->life && !s.r->life->self) || (s.r->link && !s.r->link->self)) return;
  Capture(*s.r, *s.x, true, fromValue);
  Write(*s.r, *s.x, 0);
}

// The transform channel (position 0, rotation 1, scale 2) of a local property, or -1.
inline int TweenEngine::LocalChannel(Prop p) {
  return p == Prop::LocalPosition ? 0 : p == Prop::LocalRotation ? 1 : p == Prop::LocalScale ? 2 : -1;
}
inline int TweenEngine::WorldChannel(Prop p) { return p == Prop::Position ? 0 : p == Prop::Rotation ? 1 : -1; }

namespace {

// The first time whose division by `d` rounds to `m` or more: division rounds
// monotonically, so from there on int64(e / d) is at least m.
std::optional<double> FirstReaching(double m, double d) {
  double x = m * d;
  for (int i = 0; i < 8 && std::isfinite(x); ++i) {
    if (x / d < m) {
      x = std::nextafter(x, HUGE_VAL);
    } else if (const double below = std::nextafter(x, -HUGE_VAL); below / d >= m) {
      x = below;
    } else {
      return x;
    }
  }
  return std::nullopt;
}

}  // namespace

[[gnu::always_inline]] inline TweenEngine::Step::Kind TweenEngine::Classify(const Timing& t, double elapsed,
                                                                            double& e) {
  e = elapsed;
  if (t.delay > 0) {
    if (!timing::Reached(elapsed, t.delay)) return Step::Waiting;
    e = std::max(elapsed - static_cast<double>(t.delay), 0.0);
  }
  const double d = t.duration;
  if (d <= 0 || (t.loops > 0 && timing::Reached(e, d * t.loops))) return Step::Finished;
  return Step::Moving;
}

[[gnu::noinline]] TweenEngine::LoopRange TweenEngine::RangeAt(double e, double d) {
  const std::int64_t k = static_cast<std::int64_t>(e / d);
  LoopRange range;
  range.loop = k;
  range.begin = static_cast<double>(k) * d;
  range.next = static_cast<double>(k + 1) * d;
  range.nextTolerance = timing::Tolerance(range.next);
  // Within the first loop e / d rounds below 1; the range of a later one is found
  // where the division's rounding crosses it.
  if (k == 0 && e >= 0) {
    if (const auto hi = FirstReaching(1, d)) {
      range.from = 0;
      range.to = *hi;
    }
  } else if (k >= 1 && k < (std::int64_t{1} << 52)) {
    const auto lo = FirstReaching(static_cast<double>(k), d);
    const auto hi = FirstReaching(static_cast<double>(k + 1), d);
    if (lo && hi) {
      range.from = *lo;
      range.to = *hi;
    }
  }
  return range;
}

[[gnu::always_inline]] inline float TweenEngine::Progress(const Timing& t, Step::Kind kind, double e,
                                                          LoopRange& range) {
  const double d = t.duration;
  if (kind == Step::Finished) return d > 0 && t.loopType == LoopType::Yoyo && t.loops % 2 == 0 ? 0.0f : 1.0f;
  // The loops done, int64(e / d): known without dividing while e stays in the
  // loop's range.
  if (!(e >= range.from && e < range.to)) range = RangeAt(e, d);
  std::int64_t k = range.loop;
  double begin = range.begin;
  // One that ends within the rounding counts as done (a single loop that had would
  // have finished above).
  if (t.loops != 1 && e + range.nextTolerance >= range.next) {
    ++k;
    begin = range.next;
  }
  // The time into the loop, as a fraction.
  const double f = (e - begin) / d;
  const float u = std::clamp(static_cast<float>(f), 0.0f, 1.0f);
  const bool backward = t.loopType == LoopType::Yoyo && (k & 1) != 0;
  return backward ? 1 - u : u;
}

TweenEngine::Step TweenEngine::StepAt(Record& r, double elapsed) {
  Step s;
  s.elapsed = elapsed;
  double e = 0;
  const Timing t = TimingOf(r);
  s.kind = Classify(t, elapsed, e);
  if (s.kind != Step::Waiting) s.progress = Progress(t, s.kind, e, r.range);
  return s;
}

[[gnu::always_inline]] inline int TweenEngine::DeferredChannel(const Record& r) {
  // A channel that the next tweens on it overwrite wholly, whatever it held: the local
  // pose, and the world pose of a transform without a parent.
  const int local = LocalChannel(r.prop);
  if (local >= 0) return local;
  if (r.prop == Prop::Position || r.prop == Prop::Rotation) return r.transform->m_parent ? -1 : WorldChannel(r.prop);
  return -1;
}

[[gnu::always_inline]] inline TweenEngine::Step TweenEngine::Plan(Record& r, double dt, double unscaledDt) {
  // Only a tween whose value is written at its turn needs its progress now (a
  // division); one on a local channel may be deferred and needs only to know whether
  // it has finished: its progress is worked out if its value is ever written.
  Step s;
  s.elapsed = r.elapsed + (r.ignoreTimeScale ? unscaledDt : dt);
  const Timing t = TimingOf(r);
  double e = 0;
  s.kind = Classify(t, s.elapsed, e);
  if (s.kind != Step::Waiting && LocalChannel(r.prop) < 0) s.progress = Progress(t, s.kind, e, r.range);
  return s;
}

[[gnu::always_inline]] inline bool TweenEngine::StepFloat(Record& r, double dt, double unscaledDt) {
  const double e = r.elapsed + (r.ignoreTimeScale ? unscaledDt : dt);
  if (r.loops > 0 && timing::Reached(e, static_cast<double>(r.duration) * r.loops)) return false;
  r.elapsed = e;
  const float w = Eased(r.ease, Progress(TimingOf(r), Step::Moving, e, r.range));
  try {
    // The ends are written exactly, as Write does.
    r.setScalar(r.setCallable, w == 0 ? r.start.x : w == 1 ? r.end.x : r.start.x + (r.end.x - r.start.x) * w);
  } catch (const std::exception& ex) {
    ReportException("update", &ex);
    MarkDead(r);
  } catch (...) {
    ReportException("update", nullptr);
    MarkDead(r);
  }
  return true;
}

// The rare turn: a tween that has yet to capture its start value.
[[gnu::noinline]] bool TweenEngine::Advance(std::size_t i, double dt, double unscaledDt) {
  Record& r = m_records[i];
  if ((r.life && !r.life->self) || (r.link && !r.link->self)) {
    MarkDead(r);  // its object is gone: end silently
    return false;
  }
  // Frame times are summed in double and the durations, floats, compared within
  // their rounding, so a tween ends in the frame in which its time is up.
  r.elapsed += r.ignoreTimeScale ? unscaledDt : dt;
  if (r.delay > 0 && !timing::Reached(r.elapsed, r.delay)) return false;
  try {
    Capture(r, m_extras[i], false, std::nullopt);
  } catch (const std::exception& ex) {
    ReportException("update", &ex);
    MarkDead(r);
    return false;
  } catch (...) {
    ReportException("update", nullptr);
    MarkDead(r);
    return false;
  }
  return Apply(i, StepAt(r, r.elapsed));
}

[[gnu::always_inline]] inline bool TweenEngine::Apply(std::size_t i, const Step& step) {
  Record& r = m_records[i];
  r.elapsed = step.elapsed;
  if (step.kind == Step::Waiting) return false;
  try {
    Put(i, r, m_extras[i], step);
    if (step.kind != Step::Finished) return false;
    MarkDead(r);
    return r.hasCallback;
  } catch (const std::exception& ex) {
    ReportException("update", &ex);
  } catch (...) {
    ReportException("update", nullptr);
  }
  MarkDead(r);
  return false;
}

[[gnu::always_inline]] inline void TweenEngine::Put(std::size_t i, Record& r, Extra& x, const Step& step) {
  const int channel = DeferredChannel(r);
  if (channel < 0)
    Write(r, x, Eased(r.ease, step.progress));
  else
    Defer(i, r, channel);
}

[[gnu::always_inline]] inline void TweenEngine::Defer(std::size_t i, const Record& r, int channel) {
  Transform& t = *r.transform;
  const std::uint32_t ticket = t.m_deferred != 0 ? t.m_deferred : NewDeferral(t);
  // A value deferred before on this channel is overwritten: it is never written.
  m_deferrals[ticket - 1].records[channel] = static_cast<std::uint32_t>(i + 1);
}

[[gnu::noinline]] std::uint32_t TweenEngine::NewDeferral(Transform& t) {
  Deferral& d = m_deferrals.emplace_back();
  d.transform = &t;
  for (std::uint32_t& record : d.records) record = 0;
  t.m_deferred = static_cast<std::uint32_t>(m_deferrals.size());
  return t.m_deferred;
}

void TweenEngine::Undefer(const Record& r) {
  // Writing whatever the transform holds deferred is exact at any time.
  if (r.transform && r.transform->m_deferred != 0) r.transform->Settle();
}

void TweenEngine::WriteDeferral(const Deferral& d) {
  // Each channel on its own: none of these writes reads another channel.
  for (const std::uint32_t record : d.records) {
    if (record == 0) continue;
    Record& r = m_records[record - 1];
    double e = 0;
    const Timing t = TimingOf(r);
    const Step::Kind kind = Classify(t, r.elapsed, e);
    Write(r, m_extras[record - 1], Eased(r.ease, Progress(t, kind, e, r.range)));
  }
}

void TweenEngine::Settle(Transform&, std::uint32_t ticket) { WriteDeferral(m_deferrals[ticket - 1]); }

void TweenEngine::SettleAll() {
  for (std::size_t i = 0; i < m_deferrals.size(); ++i) {
    Transform& t = *m_deferrals[i].transform;
    if (t.m_deferred != i + 1) continue;  // written already, when something touched it
    t.m_deferred = 0;
    WriteDeferral(m_deferrals[i]);
  }
  m_deferrals.clear();
}

void TweenEngine::Update() {
  const TimeState& time = m_engine.time();
  {
    Busy busy(*this);
    // The lists do not move during the walk: tweens started meanwhile wait in the
    // pending lists and begin in the next frame.
    const double dt = time.deltaTimeAsDouble, unscaledDt = time.unscaledDeltaTimeAsDouble;
    for (std::size_t i = 0, n = m_records.size(); i < n; ++i) {
      Record& r = m_records[i];
      if (r.state != State::Live) continue;
      bool completed = false;
      if (!r.captured)
        completed = Advance(i, dt, unscaledDt);
      else if ((r.life && !r.life->self) || (r.link && !r.link->self))
        MarkDead(r);  // its object is gone: end silently
      else if (!r.plain || !StepFloat(r, dt, unscaledDt))
        completed = Apply(i, Plan(r, dt, unscaledDt));
      if (completed) {
        std::function<void()> fn = std::move(m_extras[i].onComplete);
        RunCallback(fn);
      }
    }
    SettleAll();
  }
  if (WorthCompacting()) Compact();
}

void TweenEngine::End(Slot s, bool complete) {
  if (!s) return;
  Record& r = *s.r;
  if (!complete || (r.life && !r.life->self) || (r.link && !r.link->self)) {
    MarkDead(r);
    return;
  }
  std::function<void()> fn;
  {
    Busy busy(*this);
    try {
      if (!r.captured) Capture(r, *s.x, false, std::nullopt);
      Write(r, *s.x, Progress(TimingOf(r), Step::Finished, 0, r.range));
      fn = std::move(s.x->onComplete);
    } catch (const std::exception& ex) {
      ReportException("update", &ex);
    } catch (...) {
      ReportException("update", nullptr);
    }
    MarkDead(r);
  }
  if (fn) RunCallback(fn);
}

template <class Match>
int TweenEngine::KillWhere(Match match, bool complete) {
  // Callbacks of completed tweens run inside the walk, so the tweens they start
  // wait in the pending list and are not matched.
  Busy busy(*this);
  int count = 0;
  const std::size_t n[2] = {m_records.size(), m_pendingRecords.size()};
  for (bool pending : {false, true}) {
    for (std::size_t i = 0; i < n[pending]; ++i) {
      Slot s = At(pending, i);
      if (s.r->state != State::Live || !match(*s.r, *s.x)) continue;
      ++count;
      End(s, complete);
    }
  }
  return count;
}

int TweenEngine::Kill(const void* target, bool complete) {
  if (!target) return 0;
  // Completing runs callbacks that may start, kill and retarget tweens as the walk
  // goes: that takes the walk over every tween in creation order.
  if (complete) return KillWhere([target](const Record&, const Extra& x) { return x.key == target; }, complete);
  auto it = m_byKey.find(target);
  if (it == m_byKey.end()) return 0;
  int count = 0;
  for (std::uint64_t serial : it->second) {
    Slot s = Find(serial);
    if (!s || s.x->key != target) continue;  // ended, or retargeted since
    ++count;
    MarkDead(*s.r);
  }
  m_byKey.erase(it);
  return count;
}

int TweenEngine::Kill(std::string_view id, bool complete) {
  if (id.empty() || m_withId == 0) return 0;
  const std::size_t h = std::hash<std::string_view>{}(id);
  return KillWhere([&](const Record&, const Extra& x) { return !x.id.empty() && x.idHash == h && x.id == id; },
                   complete);
}

void TweenEngine::KillAll() {
  for (Record& r : m_records) MarkDead(r);
  for (Record& r : m_pendingRecords) MarkDead(r);
  m_byKey.clear();
}

void TweenEngine::Index(const void* key, std::uint64_t serial) {
  if (key) m_byKey[key].push_back(serial);
}

void TweenEngine::RunCallback(std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& ex) {
    ReportException("OnComplete", &ex);
  } catch (...) {
    ReportException("OnComplete", nullptr);
  }
}

void TweenEngine::ReportException(const char* step, const std::exception* e) {
  const char* kind = dynamic_cast<const MissingReference*>(e) ? "MissingReference" : "Exception";
  std::string text = std::string(kind) + " in a tween (" + step + ")";
  if (e) text += std::string(": ") + e->what();
  m_engine.log().Error(text);
}

void TweenEngine::MarkDead(Record& r) {
  if (r.state == State::Dead) return;
  r.state = State::Dead;
  ++m_deadCount;
}

void TweenEngine::FlushPending() {
  if (m_pendingRecords.empty()) return;
  m_records.insert(m_records.end(), m_pendingRecords.begin(), m_pendingRecords.end());
  for (Extra& x : m_pendingExtras) m_extras.push_back(std::move(x));
  m_pendingRecords.clear();
  m_pendingExtras.clear();
}

void TweenEngine::Compact() {
  if (m_deadCount == 0 || m_busy) return;
  std::size_t w = 0;
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    if (m_records[i].state == State::Dead) continue;
    if (w != i) {
      m_records[w] = m_records[i];
      m_extras[w] = std::move(m_extras[i]);
    }
    ++w;
  }
  m_records.resize(w);
  m_extras.resize(w);
  m_deadCount = 0;
  // The indexes keep only what is live.
  for (auto& [key, serials] : m_byKey) serials.clear();
  m_withId = 0;
  for (const Extra& x : m_extras) {
    if (x.key) m_byKey[x.key].push_back(x.serial);
    if (!x.id.empty()) ++m_withId;
  }
  std::erase_if(m_byKey, [](const auto& entry) { return entry.second.empty(); });
}

}  // namespace arhome
