// The desktop aids (the mouse-steered camera, the "NEXT" camera button) and the
// slogan text, driven through the engine's keyboard and mouse.

#include "widgets/gadgets/desktop_aids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/media/camera.h"
#include "platform/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/row_name.h"
#include "tests/widgets/built_scene.h"
#include "widgets/gadgets/vavaz.h"

namespace arhome {
namespace {

using widgets::CameraController;
using widgets::MouseTest;
using widgets::Vavaz_AR_Jam;

void ExpectVec(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = 1e-4f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", axis " << i;
}

// Button numbers as the engine's input takes them; `ClickAt` further down passes the left one as a
// plain 0.
constexpr int kRight = 1, kLeft = 0;

// ---------------------------------------------------------------- MouseTest

class MouseCamera : public EngineFixture {
 protected:
  void Build(Vec3 position, Vec3 euler) {
    GameObject& cam = engine.CreateObject("DeskCamera");
    cam.transform().SetLocalPosition(position);
    cam.transform().SetLocalEulerAngles(euler);
    camera = cam;
    auto& m = engine.CreateObject("Steer").AddComponent<MouseTest>();
    m.m_CameraTran = cam;
    // Sets the point from which the first movement is measured. The step makes it the previous
    // position, so a move to (110, 96) in the next frame reads as (10, −4) pixels.
    input().SetMousePosition({100, 100});
    Step();
  }
  Input& input() { return engine.Service<Input>(); }
  // One frame with the mouse at `at` (pixels) and the button as given.
  void Frame(int button, bool down, Vec2 at) {
    // Button and position are both set before the step, so a press or release and the movement
    // belonging to it arrive in the same frame.
    input().SetMouseButton(button, down);
    input().SetMousePosition(at);
    Step();
  }
  Transform& cam() { return camera->transform(); }
  Ref<GameObject> camera;
};

// Mouse movement reads as pixels × 0.1; the turn is that × 5 degrees.
TEST_F(MouseCamera, TheRightButtonTurnsFromItsPressFrameUntilItsReleaseFrame) {
  Build({0, 1.6f, 0}, {0, 0, 0});
  Frame(kRight, true, {110, 96});  // press: (1, -0.4) × 5 = (5, -2)
  // Sideways movement adds to the turn around y, while the vertical part is subtracted from the
  // tilt: −2 upwards becomes +2 around x.
  ExpectVec(cam().localEulerAngles(), {2, 5, 0}, "the press frame turns");
  Frame(kRight, true, {120, 96});  // held: (5, 0)
  ExpectVec(cam().localEulerAngles(), {2, 10, 0}, "held");
  // The mouse moves 80 pixels across and 46 down in the release frame, so a turn made in that
  // frame would be plain to see.
  Frame(kRight, false, {200, 50});  // release
  ExpectVec(cam().localEulerAngles(), {2, 10, 0}, "the release frame does not turn");
  Frame(kRight, false, {300, 10});
  ExpectVec(cam().localEulerAngles(), {2, 10, 0}, "nor later moves");
  ExpectVec(cam().localPosition(), {0, 1.6f, 0}, "the turn moves nothing");
}

// Turned 90 degrees right, the camera's forward is +x and its right is -z.
TEST_F(MouseCamera, TheLeftButtonMovesAlongForwardAndRightWithoutTheSpeed) {
  Build({0, 1.6f, 0}, {0, 90, 0});
  Frame(kLeft, true, {110, 120});  // press: (1, 2)
  // The movement (1, 2) gives 2 × forward + 1 × right = (2, 0, 0) + (0, 0, −1), added to the start
  // at height 1.6. The factor 5 used for turning plays no part here.
  ExpectVec(cam().localPosition(), {2, 1.6f, -1}, "the press frame moves");
  Frame(kLeft, true, {110, 110});  // held: (0, -1)
  // The movement (0, −1) takes the camera one unit back along forward, from x = 2 to x = 1.
  ExpectVec(cam().localPosition(), {1, 1.6f, -1}, "held");
  Frame(kLeft, false, {500, 500});
  ExpectVec(cam().localPosition(), {1, 1.6f, -1}, "the release frame does not move");
  ExpectVec(cam().localEulerAngles(), {0, 90, 0}, "the move turns nothing");
}

TEST_F(MouseCamera, ReleasingRResetsTheLocalPoseOnlyInThatFrame) {
  Build({1, 2, 3}, {10, 20, 0});
  input().SetKey(KeyCode::R, true);
  Step();
  ExpectVec(cam().localPosition(), {1, 2, 3}, "pressing R does nothing");
  // A second frame with R still held, so the reset in the next one can only come from the release.
  Step();
  input().SetKey(KeyCode::R, false);
  Step();
  ExpectVec(cam().localPosition(), {0, 0, 0}, "released");
  EXPECT_NEAR(math::Angle(cam().localRotation(), math::Identity()), 0, 1e-3f);
  // Moves the camera again after the reset; a reset repeated in every frame with the key up would
  // pull it back to the origin.
  cam().SetLocalPosition({4, 4, 4});
  Step();
  ExpectVec(cam().localPosition(), {4, 4, 4}, "only in the release frame");
}

// ---------------------------------------------------------------- CameraController

class CameraButton : public EngineFixture {
 protected:
  void Build(int cameras) {
    LoadBuiltScene(engine, [&] {
      auto& c = engine.CreateObject("Cameras").AddComponent<CameraController>();
      for (int i = 0; i < cameras; ++i) {
        auto& cam = engine.CreateObject("Camera" + std::to_string(i)).AddComponent<Camera>();
        c.Cameras.emplace_back(cam);
        // A second list of the same cameras, so that `Enabled` reads their state without going
        // through the controller under test.
        all.emplace_back(cam);
      }
      controller = c;
    });
    Step();
  }
  // Presses and releases the left mouse button at a GUI point (y down from the top).
  void ClickAt(Vec2 gui) {
    Input& in = engine.Service<Input>();
    // The mouse counts y up from the bottom, so the value is flipped: GUI y 950 on a screen 1080
    // high becomes 130.
    in.SetMousePosition({gui.x, static_cast<float>(in.screenHeight) - gui.y});
    in.SetMouseButton(0, true);
    // The press and the release each get a frame of their own, so a click takes two frames.
    Step();
    in.SetMouseButton(0, false);
    Step();
  }
  std::string Enabled() const {
    std::string s;
    for (const Ref<Camera>& c : all) s += c->enabled() ? '1' : '0';
    return s;
  }
  std::vector<Ref<Camera>> all;
  Ref<CameraController> controller;
};

// On a 1920 × 1080 screen the button spans x 834.8 .. 984.8 and y 939.1 .. 979.1.
TEST_F(CameraButton, NextEnablesTheCamerasInTurnAfterOnlyTheFirstAtCreation) {
  Build(3);
  const Rect r = CameraController::ButtonRect(1920, 1080);
  EXPECT_NEAR(r.x, 1920 / 2.3f, 1e-3f);
  EXPECT_NEAR(r.y, 1080 / 1.15f, 1e-3f);
  EXPECT_EQ(r.width, 150);
  EXPECT_EQ(r.height, 40);
  // This state comes from the controller's start, before any click.
  EXPECT_EQ(Enabled(), "100");
  // Three cameras and three clicks: the third click wraps from the last camera back to the first.
  for (const char* shown : {"010", "001", "100"}) {
    ClickAt({900, 950});
    EXPECT_EQ(Enabled(), shown);
  }
  // (900, 900) lies above the top edge at 939.1 and (830, 950) just left of the edge at 834.8.
  // Neither may advance the index, which is still 0 from the wrap.
  ClickAt({900, 900});  // above the button
  ClickAt({830, 950});  // left of it
  EXPECT_EQ(Enabled(), "100");
  EXPECT_EQ(controller->currentIndex(), 0);
}

// Each click must bring the index back to 0 without touching the first camera, as there is none to
// enable. The empty log shows that this is not treated as an error.
TEST_F(CameraButton, WithNoCamerasAClickOnlySetsTheIndex) {
  Build(0);
  ClickAt({900, 950});
  ClickAt({900, 950});
  EXPECT_EQ(controller->currentIndex(), 0);
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

// ---------------------------------------------------------------- Vavaz_AR_Jam

struct SloganCase {
  const char* name;
  bool passion;
  const char* text;
};

class Slogan : public EngineFixture, public ::testing::WithParamInterface<SloganCase> {};

TEST_P(Slogan, IsWrittenOnlyWithPassion) {
  auto& text = engine.CreateObject("Message").AddComponent<Text>();
  // Earlier text that must survive when `HavePassion` is false, so the unwritten case can be told
  // from one that clears the message.
  text.text = "Welcome";
  auto& jam = engine.CreateObject("Jam").AddComponent<Vavaz_AR_Jam>();
  // The references and the flag are set before the first step, the only frame in which the
  // component gets to write.
  jam.Message = text;
  jam.HavePassion = GetParam().passion;
  Step();
  EXPECT_EQ(text.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Passion, Slogan,
                         ::testing::Values(SloganCase{"WithPassion", true, "Create the next big thing in AR!!"},
                                           SloganCase{"WithoutPassion", false, "Welcome"}),
                         RowName());

}  // namespace
}  // namespace arhome
