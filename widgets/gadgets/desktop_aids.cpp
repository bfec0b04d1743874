/*
 * Steers a camera from mouse input and switches cameras from an on-screen button. MouseTest keeps
 * the held buttons as flags between frames and applies reset, turn and move in that order, so a
 * drag in the reset frame starts from the origin. CameraController applies its index through
 * EnableCurrent, both at creation and on a click.
 */
#include "widgets/gadgets/desktop_aids.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/media/camera.h"
#include "platform/ui/gui.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- MouseTest

void MouseTest::Update() {
  const Input& input = engine().Service<Input>();
  Transform& camera = m_CameraTran->transform();
  if (input.GetKeyUp(KeyCode::R)) {
    camera.SetLocalPosition(Vec3(0));
    camera.SetLocalRotation(math::Identity());
  }

  if (input.GetMouseButtonDown(1)) m_NeedUpdateRotation = true;
  // Tested after the press, so a press and release within one frame leave the flag off.
  if (input.GetMouseButtonUp(1)) m_NeedUpdateRotation = false;
  if (m_NeedUpdateRotation) {
    m_MouseX = input.GetAxis("Mouse X") * m_MoveSpeed;
    m_MouseY = input.GetAxis("Mouse Y") * m_MoveSpeed;
    const Vec3 e = camera.localEulerAngles();
    // A "Mouse X" of 2 at speed 5 turns y by 10 degrees.
    camera.SetLocalEulerAngles({e.x - m_MouseY, e.y + m_MouseX, e.z});
  }

  if (input.GetMouseButtonDown(0)) m_NeedUpdatePosition = true;
  if (input.GetMouseButtonUp(0)) m_NeedUpdatePosition = false;
  if (m_NeedUpdatePosition) {
    // Overwrites the scaled values of the turn above, so with both buttons held `mouseX()` and
    // `mouseY()` report the unscaled movement.
    m_MouseX = input.GetAxis("Mouse X");
    m_MouseY = input.GetAxis("Mouse Y");
    camera.SetLocalPosition(camera.localPosition() + camera.forward() * m_MouseY + camera.right() * m_MouseX);
  }
}

// ---------------------------------------------------------------- CameraController

Rect CameraController::ButtonRect(int screenWidth, int screenHeight) {
  // The position scales with the screen but the size is fixed: 1920 x 1080 puts the corner near
  // (835, 939).
  return {static_cast<float>(screenWidth) / 2.3f, static_cast<float>(screenHeight) / 1.15f, 150, 40};
}

void CameraController::Awake() { EnableCurrent(); }

void CameraController::OnGUI() {
  Engine& e = engine();
  if (!gui::Button(e, ButtonRect(Screen::width(e), Screen::height(e)), kLabel)) return;
  // With three cameras, index 2 goes back to 0.
  m_CurrentIndex = m_CurrentIndex + 1 >= static_cast<int>(Cameras.size()) ? 0 : m_CurrentIndex + 1;
  EnableCurrent();
}

void CameraController::EnableCurrent() {
  if (Cameras.empty()) return;  // nothing to switch: the index alone moves on
  for (const Ref<Camera>& c : Cameras) c->SetEnabled(false);
  if (m_CurrentIndex < 0 || static_cast<std::size_t>(m_CurrentIndex) >= Cameras.size())
    throw MissingReference("Cameras has no camera " + std::to_string(m_CurrentIndex) + " (it holds " +
                           std::to_string(Cameras.size()) + ")");
  Cameras[static_cast<std::size_t>(m_CurrentIndex)]->SetEnabled(true);
}

}  // namespace arhome::widgets
