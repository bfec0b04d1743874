#pragma once
// Aids for running a scene on a desktop: a camera steered with the mouse, an
// on-screen button that switches cameras, and a box marker for the scene editor.
//
// MouseTest, each frame:
//   R released            the camera's local pose goes back to the origin, unturned
//   right button held     the camera turns by "Mouse X" and "Mouse Y" × `m_MoveSpeed`
//                         degrees (y by x, x against y)
//   left button held      the camera moves along its forward by "Mouse Y" and along
//                         its right by "Mouse X"
// A button's press frame already turns or moves the camera; its release frame does not.
//
// CameraController: at creation every camera is switched off but the one at
// `m_CurrentIndex`; the on-screen button "NEXT" moves on to the next camera (after
// the last, the first). With no cameras a click only sets the index to 0.
//
// Visual: the editor draws a half-transparent white box, 15 wide, `DontChangeThis`
// high and 15 deep, around the object while it is selected. There is no editor here,
// so it is the component and its setting, and nothing is drawn.

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/media/rect.h"

namespace arhome {
class Camera;
}

namespace arhome::widgets {

class MouseTest : public Component {
 public:
  Ref<GameObject> m_CameraTran;  // the camera to steer
  float m_MoveSpeed = 5;         // degrees per unit of mouse movement

  void Update() override;

  float mouseX() const { return m_MouseX; }
  float mouseY() const { return m_MouseY; }
  bool turning() const { return m_NeedUpdateRotation; }
  bool moving() const { return m_NeedUpdatePosition; }

 private:
  float m_MouseX = 0;
  float m_MouseY = 0;
  bool m_NeedUpdateRotation = false;  // right button held
  bool m_NeedUpdatePosition = false;  // left button held
};

class CameraController : public Component {
 public:
  std::vector<Ref<Camera>> Cameras;

  static constexpr std::string_view kLabel = "NEXT";

  void Awake() override;
  void OnGUI() override;

  int currentIndex() const { return m_CurrentIndex; }
  // Where the button sits on a screen of that size (GUI pixels, origin top left).
  static Rect ButtonRect(int screenWidth, int screenHeight);

 private:
  void EnableCurrent();

  int m_CurrentIndex = 0;
};

class Visual : public Component {
 public:
  float DontChangeThis = 0;  // height of the editor's marker box
};

}  // namespace arhome::widgets
