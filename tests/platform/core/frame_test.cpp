/*
 * Runs Engine::Step on small scenes and checks what happens within a frame and in which order.
 * Components and hooks append their names to a shared trace, which is then compared with the
 * expected sequence. Further tests cover scaled and unscaled time, the carry-over of fixed steps,
 * and input that is set between frames and read after the next Step.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace arhome {
namespace {

// Writes each callback it receives to the trace. The pointer must be set before the first Step,
// since every callback dereferences it; setting it after AddComponent is early enough because
// Start runs inside the Step.
struct PhaseRecorder : Component {
  std::vector<std::string>* out = nullptr;
  void Start() override { out->push_back("Start"); }
  void FixedUpdate() override { out->push_back("FixedUpdate"); }
  // Two new routines start in every Update. One resumes later in the same frame, after OnGUI, and
  // the other only after the Update of the following frame.
  void Update() override {
    out->push_back("Update");
    StartCoroutine(EndOfFrame());
    StartCoroutine(Next());
  }
  void LateUpdate() override { out->push_back("LateUpdate"); }
  void OnGUI() override { out->push_back("OnGUI"); }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    out->push_back("EndOfFrame");
  }
  Routine Next() {
    co_await NextFrame();
    out->push_back("NextFrame");
  }
};

TEST(Frame, PhasesRunInTheDocumentedOrder) {
  Engine engine;
  std::vector<std::string> trace;
  // Each hook copies its name, because the loop's own variable is gone by the time Step calls the
  // hook.
  for (auto [phase, name] : {std::pair{Phase::FrameBegin, "hook:FrameBegin"},
                             {Phase::FixedStep, "hook:FixedStep"},
                             {Phase::Input, "hook:Input"},
                             {Phase::BeforeRoutines, "hook:BeforeRoutines"},
                             {Phase::Tweens, "hook:Tweens"},
                             {Phase::BeforeGui, "hook:BeforeGui"},
                             {Phase::FrameEnd, "hook:FrameEnd"}})
    engine.AddHook(phase, [&trace, n = name] { trace.push_back(n); });
  engine.CreateObject("r").AddComponent<PhaseRecorder>().out = &trace;
  engine.Step(0.02f);
  EXPECT_EQ(trace, (std::vector<std::string>{"hook:FrameBegin", "Start", "FixedUpdate", "hook:FixedStep", "hook:Input",
                                             "Update", "hook:BeforeRoutines", "hook:Tweens", "LateUpdate",
                                             "hook:BeforeGui", "OnGUI", "EndOfFrame", "hook:FrameEnd"}));
  // Start does not run again, so the second trace opens with hook:FrameBegin, FixedUpdate,
  // hook:FixedStep and hook:Input. That puts Update at index 4, hook:BeforeRoutines at 5 and the
  // resumed routine at 6.
  trace.clear();
  engine.Step(0.02f);
  // The routine that waited for the next frame resumes after this frame's Update.
  EXPECT_EQ(trace[4], "Update");
  EXPECT_EQ(trace[6], "NextFrame");
}

TEST(Frame, ServiceHooksRunInTheWrittenOrderWhicheverServiceCameFirst) {
  // Listed in the order in which they must run. The loop below registers them backwards, so the
  // trace can match only if the slot, and not the time of registration, decides the order.
  const std::pair<FrameHook, const char*> slots[] = {{FrameHook::MediaClock, "MediaClock"},
                                                     {FrameHook::KeyboardAndMouse, "KeyboardAndMouse"},
                                                     {FrameHook::GlassesRuntime, "GlassesRuntime"},
                                                     {FrameHook::Physics, "Physics"},
                                                     {FrameHook::PointerInput, "PointerInput"},
                                                     {FrameHook::HttpPump, "HttpPump"},
                                                     {FrameHook::Tweens, "Tweens"},
                                                     {FrameHook::UiRebuild, "UiRebuild"}};
  Engine engine;
  std::vector<std::string> trace;
  engine.AddHook(Phase::FrameBegin, [&trace] { trace.push_back("observer"); });  // added before any service
  for (auto it = std::rbegin(slots); it != std::rend(slots); ++it)               // the last service first
    engine.SetHook(it->first, [&trace, name = it->second] { trace.push_back(name); });
  engine.CreateObject("r").AddComponent<PhaseRecorder>().out = &trace;
  engine.Step(0.02f);
  // The observer was added first, yet it runs after the three service slots at the start of the
  // frame and before Start.
  EXPECT_EQ(trace, (std::vector<std::string>{"MediaClock", "KeyboardAndMouse", "GlassesRuntime", "observer", "Start",
                                             "FixedUpdate", "Physics", "PointerInput", "Update", "HttpPump", "Tweens",
                                             "LateUpdate", "UiRebuild", "OnGUI", "EndOfFrame"}));
}

// Two frames of 0.1 s at half speed give 0.2 s of unscaled time but 0.1 s of game time, with a
// scaled delta of 0.05 s per frame.
TEST(Frame, TimeAdvancesScaledAndUnscaled) {
  Engine engine;
  engine.SetTimeScale(0.5f);
  engine.Step(0.1);
  engine.Step(0.1);
  EXPECT_EQ(engine.time().frameCount, 2);
  EXPECT_NEAR(engine.time().unscaledTime, 0.2, 1e-12);
  EXPECT_NEAR(engine.time().time, 0.1, 1e-12);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.05f);
}

// The remainder must carry over between frames: if the 0.01 s left by the first frame were
// dropped, the second frame would be too short for a step and the count would stay at 2.
TEST(Frame, FixedStepsFollowTheAccumulator) {
  Engine engine;
  struct Counter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto& c = engine.CreateObject("c").AddComponent<Counter>();
  engine.Step(0.05);  // 2 steps of 0.02, 0.01 left
  EXPECT_EQ(c.n, 2);
  engine.Step(0.01);  // 0.02 now
  EXPECT_EQ(c.n, 3);
}

}  // namespace
}  // namespace arhome

#include "platform/core/input.h"

namespace arhome {
namespace {

// A key change waits for the next Step, which raises the down or up edge; the Step after that
// clears the edge, while GetKey stays true for as long as the key is held.
TEST(InputTest, KeyEdgesAreVisibleForExactlyOneFrame) {
  Engine engine;
  auto& in = engine.Service<Input>();
  in.SetKey(KeyCode::Space, true);
  EXPECT_FALSE(in.GetKey(KeyCode::Space));  // takes effect with the next frame
  engine.Step(0.1);
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
  engine.Step(0.1);
  EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(in.GetKey(KeyCode::Space));
  in.SetKey(KeyCode::Space, false);
  in.SetMousePosition({10, 0});
  engine.Step(0.1);
  EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
  // The axis reports movement during the frame, not position: 10 units of travel read as 1, and a
  // frame without movement reads as 0.
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 1.0f);
  engine.Step(0.1);
  EXPECT_FALSE(in.GetKeyUp(KeyCode::Space));
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);
}

}  // namespace
}  // namespace arhome
