#pragma once
// Timed routines: C++20 coroutines started on a component. The first segment runs
// synchronously inside StartCoroutine; later segments resume in the engine's
// routine phase (or at the end of the frame). All of a component's routines stop
// when its object leaves the active hierarchy or the component is destroyed.
// A task (StartTask) is the same coroutine as an asynchronous main-thread job: it
// goes on while its owner's object is inactive and ends, quietly, only when the
// owner is destroyed; what it awaits it starts as a task too.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace arhome {

class Component;
class Engine;
struct RoutineRecord;
struct RoutineClock;

// Identifies a started routine; stays valid (and reads as finished) after it ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Routine };

class Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;
    RoutineClock* clock = nullptr;  // the engine's, next to the record pointer: a suspend reads both
    // What the routine phase's walk reads, written here by the suspend itself. None
    // while its segment runs.
    WaitKind wait{};
    bool atEndPhase = false;  // suspended during the end-of-frame phase
    bool ends = false;        // finished, or stopped as it ran: it ends as its segment returns
    std::int64_t frame = 0;   // frame in which it suspended
    std::exception_ptr error;

    struct Finish {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) const noexcept { h.promise().ends = true; }
      void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    Finish final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_h(h) {}
  Routine(Routine&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (m_h) m_h.destroy();
      m_h = std::exchange(o.m_h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (m_h) m_h.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(m_h, {}); }

  // `co_await SubRoutine()` starts it on the same component and waits until it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle m_h;
};

// What a suspending routine reads and counts of its engine, in one place.
struct RoutineClock {
  std::int64_t frame = 0;  // the engine's frame count
  bool inEndPhase = false;
  std::size_t endOfFrameWaits = 0;  // at least as many as wait for the end of a frame
};

// Scheduler bookkeeping of one started routine; its waiting state is in its promise
// (Wait()) while it has not ended.
struct RoutineRecord {
  Routine::Handle h;
  double until = 0;  // Seconds / RealSeconds: the clock value that ends the wait
  bool stopped = false;
  bool done = false;
  bool task = false;  // goes on while its owner is inactive (Engine::StartTask)
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Engine* engine = nullptr;
  std::uint64_t waitFor = 0;        // Routine
  std::function<bool()> predicate;  // Until

  Routine::promise_type& Wait() const { return h.promise(); }
};

namespace detail {
// Inline: a routine that waits a frame at a time does this once a frame.
inline void Suspend(Routine::Handle h, WaitKind kind) {
  Routine::promise_type& p = h.promise();
  p.wait = kind;
  p.frame = p.clock->frame;
  if (kind == WaitKind::EndOfFrame) {  // the only wait that asks in which phase it began
    p.atEndPhase = p.clock->inEndPhase;
    ++p.clock->endOfFrameWaits;
  }
}
}  // namespace detail

// Resumes in the routine phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};

// Resumes in the first routine phase in which `seconds` of scaled time have passed.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// The same with unscaled (real) time.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the end-of-frame phase of this frame (of the next frame when already in it).
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

// Resumes in the first routine phase (from the next frame on) in which the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
  explicit WaitWhile(std::function<bool()> p) : WaitUntil([q = std::move(p)] { return !q(); }) {}
};

// Waits for a routine started earlier to end.
struct WaitForRoutine {
  RoutineHandle routine;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace arhome
