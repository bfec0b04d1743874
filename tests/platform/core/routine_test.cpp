/*
 * Tests coroutines that belong to components and are resumed by the engine's Step. Starting one
 * runs it up to its first wait at once; from then on each Step resumes those whose wait is over,
 * in the order they were started. The routines write to a trace or note the frame number, which
 * the tests compare after a known number of steps. Besides timing, the cases cover how routines
 * end: normally, by being stopped, by an exception, or with the object they belong to. Tasks,
 * started by StartTask, are held against ordinary routines, which end when their object is
 * deactivated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

struct Waiter : Component {
  std::vector<std::string> trace;
  // Stays -1 until a Wait has resumed, so a test can tell "not yet" from any real frame number.
  std::int64_t resumedFrame = -1;
  Routine Wait(float seconds) {
    trace.push_back("first");
    co_await WaitForSeconds(seconds);
    resumedFrame = time().frameCount;
    trace.push_back("after");
  }
  Routine Inner() {
    trace.push_back("inner");
    co_await NextFrame();
    trace.push_back("inner done");
  }
  Routine Outer() {
    // Starts Inner as part of this routine, so "inner" is recorded before StartCoroutine returns.
    co_await Inner();
    trace.push_back("outer done");
  }
  Routine Forever() {
    for (;;) {
      trace.push_back("tick");
      co_await NextFrame();
    }
  }
  Routine Throws() {
    // Moves the throw out of the first segment, so that it happens inside a Step and not in the
    // StartCoroutine call.
    co_await NextFrame();
    Ref<GameObject> none;
    none->SetActive(false);
  }
};

class Routines : public ::testing::Test {
 protected:
  Engine engine;
  // Initialised from the engine, which must therefore stay declared above it.
  Waiter& w = engine.CreateObject("w").AddComponent<Waiter>();
};

TEST_F(Routines, FirstSegmentRunsSynchronously) {
  w.StartCoroutine(w.Wait(1));
  EXPECT_EQ(w.trace, (std::vector<std::string>{"first"}));
}

TEST_F(Routines, WaitResumesInTheFirstFrameWhoseTimeReachesTheTarget) {
  engine.Step(0.1f);  // frame 1, time 0.1
  // Started at time 0.1, the wait is up at 0.6. Frame 5 ends the loop at 0.5, still too early, and
  // frame 6 reaches it.
  w.StartCoroutine(w.Wait(0.5f));
  for (int f = 2; f <= 5; ++f) engine.Step(0.1f);
  EXPECT_EQ(w.resumedFrame, -1);
  engine.Step(0.1f);  // frame 6, time 0.6
  EXPECT_EQ(w.resumedFrame, 6);
}

struct WaitCase {
  const char* name;
  double dt;
  float seconds;
  int frames;  // after the starting frame: seconds / dt, rounded up
};

class WaitAtRate : public Routines, public ::testing::WithParamInterface<WaitCase> {};

// The first Step makes the start fall in frame 1. For 18 frames the loop then runs 17 steps
// without a resume, and the next one resumes in frame 19, which is 1 + 18.
TEST_P(WaitAtRate, ResumesInTheFrameTheWaitIsUp) {
  const WaitCase& c = GetParam();
  engine.Step(c.dt);
  w.StartCoroutine(w.Wait(c.seconds));
  for (int i = 1; i < c.frames; ++i) engine.Step(c.dt);
  EXPECT_EQ(w.resumedFrame, -1);
  engine.Step(c.dt);
  EXPECT_EQ(w.resumedFrame, 1 + c.frames);
}

// Each wait is a whole number of frames on paper, such as 0.6 * 90 = 54, but its float value lies
// slightly above the decimal one. A bare comparison in double precision would resume one frame
// late.
INSTANTIATE_TEST_SUITE_P(Rates, WaitAtRate,
                         ::testing::Values(WaitCase{"60HzFor03s", 1.0 / 60, 0.3f, 18},
                                           WaitCase{"60HzFor015s", 1.0 / 60, 0.15f, 9},
                                           WaitCase{"90HzFor06s", 1.0 / 90, 0.6f, 54},
                                           WaitCase{"120HzFor03s", 1.0 / 120, 0.3f, 36},
                                           WaitCase{"Dt003For015s", 0.03, 0.15f, 5}),
                         RowName());

TEST_F(Routines, AwaitingASubRoutineWaitsForItsEnd) {
  w.StartCoroutine(w.Outer());
  EXPECT_EQ(w.trace, (std::vector<std::string>{"inner"}));
  engine.Step(0.1f);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"inner", "inner done"}));
  // Inner ended in the previous Step, but the routine awaiting it goes on only one frame later.
  engine.Step(0.1f);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(Routines, StopWhenObjectIsDeactivatedAndDoNotComeBack) {
  auto h = w.StartCoroutine(w.Forever());
  engine.Step(0.1f);
  // One tick from the start and one from the frame. The same count at the end shows that
  // reactivating neither resumes nor restarts the routine.
  EXPECT_EQ(w.trace.size(), 2u);
  w.gameObject().SetActive(false);
  EXPECT_FALSE(w.IsRunning(h));
  w.gameObject().SetActive(true);
  engine.Step(0.1f);
  EXPECT_EQ(w.trace.size(), 2u);
}

// Unlike deactivating the object, switching off just the component leaves its routines alive.
TEST_F(Routines, DisablingTheComponentAloneKeepsThemRunning) {
  w.StartCoroutine(w.Forever());
  w.SetEnabled(false);
  engine.Step(0.1f);
  EXPECT_EQ(w.trace.size(), 2u);
}

TEST_F(Routines, StopCoroutineEndsOnlyThatRoutine) {
  auto a = w.StartCoroutine(w.Forever());
  auto b = w.StartCoroutine(w.Wait(0.2f));
  w.StopCoroutine(a);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_FALSE(w.IsRunning(a));
  EXPECT_FALSE(w.IsRunning(b));  // ended normally
  // The single "tick" is from the first segment of a, run before it was stopped. The wait of 0.2
  // in b is up after two steps of 0.1.
  EXPECT_EQ(w.trace, (std::vector<std::string>{"tick", "first", "after"}));
}

TEST_F(Routines, ExceptionInARoutineIsLoggedAndEndsIt) {
  w.StartCoroutine(w.Throws());
  engine.Step(0.1f);
  auto errors = engine.log().Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  // A search backwards from position 0 can match only at the very start, so this checks the
  // beginning of the message.
  EXPECT_EQ(errors[0].rfind("MissingReference in Waiter on \"w\" (routine)", 0), 0u) << errors[0];
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Routines, InvokeCallsAfterTheDelayOfScaledTime) {
  int calls = 0;
  w.Invoke([&] { ++calls; }, 0.25f);
  engine.Step(0.125f);
  EXPECT_EQ(calls, 0);
  engine.Step(0.125f);
  EXPECT_EQ(calls, 1);
}

// Sleepers wait apart from the others; in the frame their time is up they take their
// place among them again.
TEST_F(Routines, RoutinesReadyInOneFrameResumeInTheOrderTheyStarted) {
  struct Mixed : Component {
    std::vector<std::string> trace;
    bool flag = false;
    Routine Sleep() {
      co_await WaitForSeconds(0.25f);
      trace.push_back("slept");
    }
    Routine Frames() {
      for (;;) {
        co_await NextFrame();
        if (flag) trace.push_back("frame");
      }
    }
    Routine Until() {
      co_await WaitUntil([this] { return flag; });
      trace.push_back("until");
    }
  };
  auto& m = engine.CreateObject("m").AddComponent<Mixed>();
  // The start order is the order expected below, though the three wait in different ways.
  m.StartCoroutine(m.Sleep());
  m.StartCoroutine(m.Frames());
  m.StartCoroutine(m.Until());
  // In this frame the flag is still down: Frames passes through without a trace and waits again,
  // Until stays waiting. The sleeper's 0.25 is up in the second frame, where all three are ready
  // together.
  engine.Step(0.125);
  m.flag = true;
  engine.Step(0.125);
  EXPECT_EQ(m.trace, (std::vector<std::string>{"slept", "frame", "until"}));
}

TEST_F(Routines, StoppedSleeperNeverResumesAndNewOnesStillDo) {
  auto a = w.StartCoroutine(w.Wait(0.25f));
  w.StopCoroutine(a);
  engine.Step(0.125);
  // Started at time 0.125, this wait is due at 0.25, the same moment as the stopped one. Only one
  // "after" may appear, in frame 2, and the third step must add nothing.
  w.StartCoroutine(w.Wait(0.125f));
  engine.Step(0.125);
  engine.Step(0.125);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"first", "first", "after"}));
  EXPECT_EQ(w.resumedFrame, 2);
}

// In the routine phase, one routine stops the next one, which is ready in that frame
// whatever it waits for, and starts a new one: the stopped one never resumes, the new
// one runs its first segment at once and the rest of it in the next frame.
enum class ReadyBy { NextFrame, ScaledTime, RealTime, Predicate };
struct StopInTheWalkCase {
  const char* name;
  ReadyBy ready;
  double dt;
};

class StopInTheWalk : public ::testing::TestWithParam<StopInTheWalkCase> {};

TEST_P(StopInTheWalk, TheStoppedOneNeverResumesAndTheNewOneWaitsForTheNextFrame) {
  struct Pair : Component {
    std::vector<std::string> trace;
    RoutineHandle victim;
    ReadyBy ready{};
    float wait = 0;
    Routine Stopper() {
      co_await WaitForSeconds(wait);
      StopCoroutine(victim);
      StartCoroutine(Started());
      trace.push_back("stopper");
    }
    Routine Victim() {
      switch (ready) {
        case ReadyBy::NextFrame:
          // Never leaves the loop, so this victim is ready in every frame and needs no break.
          for (;;) co_await NextFrame();
        case ReadyBy::ScaledTime:
          co_await WaitForSeconds(wait);
          break;
        case ReadyBy::RealTime:
          co_await WaitForSecondsRealtime(wait);
          break;
        case ReadyBy::Predicate:
          co_await WaitUntil([this] { return time().time >= wait; });
          break;
      }
      trace.push_back("victim");
    }
    Routine Started() {
      trace.push_back("started " + std::to_string(time().frameCount));
      co_await NextFrame();
      trace.push_back("started again " + std::to_string(time().frameCount));
    }
  };
  Engine engine;
  const auto& c = GetParam();
  auto& p = engine.CreateObject("p").AddComponent<Pair>();
  p.ready = c.ready;
  // Makes the waits end in frame 3. It must be set before the routines start, since Stopper reads
  // it in its first segment.
  p.wait = static_cast<float>(3 * c.dt);
  p.StartCoroutine(p.Stopper());
  // Started second, so its turn comes after Stopper's in a shared frame. The handle is stored in
  // time because Stopper does not use it before frame 3.
  p.victim = p.StartCoroutine(p.Victim());
  // Three frames more than the waits need, so that a victim resuming late would still show up.
  for (int i = 0; i < 6; ++i) engine.Step(c.dt);
  // "started 3" precedes "stopper" because StartCoroutine runs the new routine's first segment
  // before it returns to Stopper.
  EXPECT_EQ(p.trace, (std::vector<std::string>{"started 3", "stopper", "started again 4"}));
  EXPECT_FALSE(p.IsRunning(p.victim));
  EXPECT_EQ(engine.routineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rates, StopInTheWalk,
                         ::testing::Values(StopInTheWalkCase{"NextFrameAt60Hz", ReadyBy::NextFrame, 1.0 / 60},
                                           StopInTheWalkCase{"ScaledTimeAt72Hz", ReadyBy::ScaledTime, 1.0 / 72},
                                           StopInTheWalkCase{"RealTimeAt90Hz", ReadyBy::RealTime, 1.0 / 90},
                                           StopInTheWalkCase{"PredicateAt60Hz", ReadyBy::Predicate, 1.0 / 60},
                                           StopInTheWalkCase{"ScaledTimeAt90Hz", ReadyBy::ScaledTime, 1.0 / 90}),
                         RowName());

// A predicate may end its own wait by stopping the routine that waits (here through
// its owner's StopAllCoroutines) and still answer yes: the routine never resumes.
TEST_F(Routines, APredicateThatStopsItsOwnRoutineLeavesItStopped) {
  struct GivesUp : Component {
    std::vector<std::string> trace;
    Routine Wait() {
      co_await WaitUntil([this] {
        StopAllCoroutines();
        return true;
      });
      trace.push_back("resumed");
    }
  };
  auto& g = engine.CreateObject("g").AddComponent<GivesUp>();
  auto h = g.StartCoroutine(g.Wait());
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 72);
  EXPECT_TRUE(g.trace.empty());
  EXPECT_FALSE(g.IsRunning(h));
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Routines, EndOfFrameWaitInsideEndPhaseResumesNextFrame) {
  struct Ticker : Component {
    std::vector<std::int64_t> frames;
    Routine Loop() {
      // Each wait is begun inside the end phase that ended the one before. If that same phase
      // could satisfy it, all three numbers would be 2.
      for (int i = 0; i < 3; ++i) {
        co_await WaitForEndOfFrame();
        frames.push_back(time().frameCount);
      }
    }
  };
  auto& t = engine.CreateObject("t").AddComponent<Ticker>();
  engine.Step(0.1f);
  t.StartCoroutine(t.Loop());  // outside a frame: the next end phase is frame 2's
  engine.Step(0.1f);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(t.frames, (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_F(Routines, ATaskAndWhatItAwaitsGoOnWhileTheObjectIsInactive) {
  auto h = w.StartTask(w.Outer());
  w.gameObject().SetActive(false);
  // Neither the deactivation nor this call ends a task; both would end an ordinary routine.
  w.StopAllCoroutines();
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"inner", "inner done", "outer done"}));
  EXPECT_FALSE(w.IsRunning(h));
  // Even started there.
  w.StartTask(w.Wait(0.1f));
  engine.Step(0.1f);
  EXPECT_EQ(w.trace.back(), "after");
  // Starting a task on an inactive object is allowed and leaves no log entry.
  EXPECT_TRUE(engine.log().Entries().empty());
}

TEST_F(Routines, ATaskEndsQuietlyWithItsComponent) {
  auto h = w.StartTask(w.Outer());
  engine.Destroy(w.gameObject());
  // The handle reads as ended as soon as Destroy is called, before the frame that finishes the
  // object. The engine is asked because the component is on its way out.
  EXPECT_FALSE(engine.IsRunning(h));
  engine.Step(0.1f);
  EXPECT_EQ(engine.routineCount(), 0u);
  EXPECT_TRUE(engine.log().Entries().empty());
}

}  // namespace
}  // namespace arhome
