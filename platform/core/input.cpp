/*
 * Turns what the driver set into stable per-frame input. At the engine's keyboard-and-mouse hook
 * each state moves one step, from next to current and from current to previous, and key edges and
 * mouse axes come from comparing the last two.
 */
#include "platform/core/input.h"

namespace arhome {

Input::Input(Engine& engine) {
  engine.SetHook(FrameHook::KeyboardAndMouse, [this] { BeginFrame(); });
}

void Input::BeginFrame() {
  // Save the previous state before overwriting the current one, or no edge would ever show.
  m_prevKeys = m_keys;
  m_keys = m_nextKeys;
  m_prevMouse = m_mouse;
  m_mouse = m_nextMouse;
  m_prevMousePos = m_mousePos;
  m_mousePos = m_nextMousePos;
}

float Input::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return (m_mousePos.x - m_prevMousePos.x) * mouseSensitivity;
  if (name == "Mouse Y") return (m_mousePos.y - m_prevMousePos.y) * mouseSensitivity;
  auto axis = [this](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    float v = 0;
    // Opposite keys cancel to 0, and two keys for the same side count once.
    if (GetKey(neg1) || GetKey(neg2)) v -= 1;
    if (GetKey(pos1) || GetKey(pos2)) v += 1;
    return v;
  };
  if (name == "Horizontal") return axis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  if (name == "Vertical") return axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  return 0;
}

}  // namespace arhome
