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

}  // namespace

float EaseValue(Ease ease, float t) {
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

// ---------------------------------------------------------------- targets and handles

TweenTarget::TweenTarget(const Transform* t) : key(t), life(t ? t->gameObject().lifeline() : nullptr) {}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) s.r->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) {
    s.r->loops = count < 0 ? -1 : std::max(count, 1);
    s.r->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) s.r->relative = relative;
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
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) s.r->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) {
    s.r->hasId = !id.empty();
    s.r->idHash = std::hash<std::string_view>{}(id);
    s.x->id = std::move(id);
  }
  return *this;
}

TweenHandle TweenHandle::SetTarget(TweenTarget target) const {
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) {
    s.r->key = target.key;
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
  if (auto s = m_engine ? m_engine->Find(m_serial) : TweenEngine::Slot{}) s.r->delay = std::max(seconds, 0.0f);
  return *this;
}

bool TweenHandle::IsActive() const { return m_engine && m_engine->Find(m_serial); }

void TweenHandle::Kill(bool complete) const {
  if (m_engine) m_engine->End(m_engine->Find(m_serial), complete);
}

// ---------------------------------------------------------------- the engine

TweenEngine::TweenEngine(Engine& engine) : m_engine(engine) {
  engine.SetHook(FrameHook::Tweens, [this] { Update(); });
  m_unloadToken = engine.sceneUnloaded.Subscribe([this](const SceneInfo&) { KillAll(); });
}

TweenEngine::~TweenEngine() { m_engine.sceneUnloaded.Unsubscribe(m_unloadToken); }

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
  r.key = &t;
  r.end = to;
  r.duration = duration;
  r.axis = static_cast<std::uint8_t>(std::clamp(axis, 0, 2));
  Extra x;
  x.life = t.gameObject().lifeline();
  return Add(r, std::move(x));
}

TweenHandle TweenEngine::AddCustom(TweenTarget target, std::function<Vec4()> get, std::function<void(const Vec4&)> set,
                                   Vec4 to, float duration) {
  Record r;
  r.prop = Prop::Custom;
  r.key = target.key;
  r.end = to;
  r.duration = duration;
  Extra x;
  x.life = std::move(target.life);
  x.get = std::move(get);
  x.set = std::move(set);
  return Add(r, std::move(x));
}

TweenHandle TweenEngine::Add(Record r, Extra x) {
  r.serial = ++m_nextSerial;
  r.life = x.life.get();
  r.link = x.link.get();
  if (m_busy) {
    m_pendingRecords.push_back(r);
    m_pendingExtras.push_back(std::move(x));
  } else {
    m_records.push_back(r);
    m_extras.push_back(std::move(x));
  }
  return TweenHandle(this, r.serial);
}

TweenEngine::Slot TweenEngine::At(bool pending, std::size_t i) {
  return pending ? Slot{&m_pendingRecords[i], &m_pendingExtras[i]} : Slot{&m_records[i], &m_extras[i]};
}

namespace {
// Position of `serial` in a list kept in creation (serial) order, or -1.
template <class List>
std::ptrdiff_t IndexOf(const List& records, std::uint64_t serial) {
  if (records.empty() || serial < records.front().serial || serial > records.back().serial) return -1;
  // The newest tween, the usual one to be configured, is looked at first.
  auto it = records.back().serial == serial
                ? records.end() - 1
                : std::lower_bound(records.begin(), records.end(), serial,
                                   [](const auto& r, std::uint64_t s) { return r.serial < s; });
  return it != records.end() && it->serial == serial ? it - records.begin() : -1;
}
}  // namespace

TweenEngine::Slot TweenEngine::Find(std::uint64_t serial) {
  for (bool pending : {true, false}) {
    std::ptrdiff_t i = pending ? IndexOf(m_pendingRecords, serial) : IndexOf(m_records, serial);
    if (i < 0) continue;
    Slot s = At(pending, static_cast<std::size_t>(i));
    return s.r->state == State::Live ? s : Slot{};
  }
  return {};
}

Vec4 TweenEngine::Read(const Record& r, const Extra& x) const {
  if (r.prop == Prop::Custom) return x.get ? x.get() : Vec4(0);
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
    case Prop::Custom:
      break;
  }
  return Vec4(0);
}

void TweenEngine::Write(Record& r, Extra& x, float w) {
  // The ends are written exactly; in between, start + (end - start) * w.
  const Vec4 v = w == 0 ? r.start : w == 1 ? r.end : r.start + (r.end - r.start) * w;
  if (r.prop == Prop::Custom) {
    if (x.set) x.set(v);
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
      t.SetLocalRotation(w == 0 ? r.qStart : w == 1 ? r.qEnd : EulerRotation(Vec3(v)));
      return;
    case Prop::Rotation:
      t.SetRotation(w == 0 ? r.qStart : w == 1 ? r.qEnd : EulerRotation(Vec3(v)));
      return;
    case Prop::Custom:
      return;
  }
}

void TweenEngine::Capture(Record& r, Extra& x, bool from, std::optional<Vec4> fromValue) {
  const Vec4 cur = Read(r, x);
  const Vec4 to = r.end;
  const bool rel = r.relative;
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
    r.qStart = from ? math::Euler(Vec3(r.start)) : q;
    r.qEnd = from && !fromValue ? q : math::Euler(Vec3(r.end));
    if (!rel)
      for (int i = 0; i < 3; ++i) r.end[i] = r.start[i] + math::DeltaAngle(r.start[i], r.end[i]);
  }
  r.captured = true;
}

void TweenEngine::From(Slot s, std::optional<Vec4> fromValue) {
  if (!s || s.r->captured) return;
  Busy busy(*this);
  if ((s.r->life && !s.r->life->self) || (s.r->link && !s.r->link->self)) return;
  Capture(*s.r, *s.x, true, fromValue);
  Write(*s.r, *s.x, 0);
}

bool TweenEngine::Advance(Record& r, Extra& x, double dt, double unscaledDt) {
  if (r.state != State::Live) return false;
  if ((r.life && !r.life->self) || (r.link && !r.link->self)) {
    MarkDead(r);  // its object is gone: end silently
    return false;
  }
  // Frame times are summed in double and the durations, floats, compared within
  // their rounding, so a tween ends in the frame in which its time is up.
  r.elapsed += r.ignoreTimeScale ? unscaledDt : dt;
  if (r.delay > 0 && !timing::Reached(r.elapsed, r.delay)) return false;
  const double e = r.delay > 0 ? std::max(r.elapsed - static_cast<double>(r.delay), 0.0) : r.elapsed;
  try {
    if (!r.captured) Capture(r, x, false, std::nullopt);
    bool finished = false;
    float w = 1;
    const double d = r.duration;
    if (d <= 0) {
      finished = true;
    } else if (r.loops > 0 && timing::Reached(e, d * r.loops)) {
      finished = true;
      w = r.loopType == LoopType::Yoyo && r.loops % 2 == 0 ? 0.0f : 1.0f;
    } else {
      auto k = static_cast<std::int64_t>(e / d);  // loops done
      // One that ends within the rounding counts as done (a single loop that had
      // would have finished above).
      if (r.loops != 1 && timing::Reached(e, static_cast<double>(k + 1) * d)) ++k;
      const float t = std::clamp(static_cast<float>((e - static_cast<double>(k) * d) / d), 0.0f, 1.0f);
      const bool backward = r.loopType == LoopType::Yoyo && (k & 1) != 0;
      w = EaseValue(r.ease, backward ? 1 - t : t);
    }
    Write(r, x, w);
    if (!finished) return false;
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

void TweenEngine::Update() {
  const TimeState& time = m_engine.time();
  {
    Busy busy(*this);
    // The lists do not move during the walk: tweens started meanwhile wait in the
    // pending lists and begin in the next frame.
    for (std::size_t i = 0, n = m_records.size(); i < n; ++i) {
      if (Advance(m_records[i], m_extras[i], time.deltaTimeAsDouble, time.unscaledDeltaTimeAsDouble)) {
        std::function<void()> fn = std::move(m_extras[i].onComplete);
        RunCallback(fn);
      }
    }
  }
  Compact();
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
      const bool atStart = r.duration > 0 && r.loops > 0 && r.loopType == LoopType::Yoyo && r.loops % 2 == 0;
      Write(r, *s.x, atStart ? 0.0f : 1.0f);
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
  return KillWhere([target](const Record& r, const Extra&) { return r.key == target; }, complete);
}

int TweenEngine::Kill(std::string_view id, bool complete) {
  if (id.empty()) return 0;
  const std::size_t h = std::hash<std::string_view>{}(id);
  return KillWhere([&](const Record& r, const Extra& x) { return r.hasId && r.idHash == h && x.id == id; }, complete);
}

void TweenEngine::KillAll() {
  for (Record& r : m_records) MarkDead(r);
  for (Record& r : m_pendingRecords) MarkDead(r);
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
}

}  // namespace arhome
