#pragma once
// The engine's keyboard and mouse: held states set by the driver (a test or the
// simulator), edges derived once per frame so that each is visible for exactly
// one frame, and the screen the mouse moves on.

#include <array>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace arhome {

enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  kCount
};

class Input : public EngineService {
 public:
  explicit Input(Engine& engine);

  // Queries, as components see them during a frame.
  bool GetKey(KeyCode k) const { return m_keys[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return m_keys[Index(k)] && !m_prevKeys[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return !m_keys[Index(k)] && m_prevKeys[Index(k)]; }
  bool GetMouseButton(int b) const { return Valid(b) && m_mouse[b]; }
  bool GetMouseButtonDown(int b) const { return Valid(b) && m_mouse[b] && !m_prevMouse[b]; }
  bool GetMouseButtonUp(int b) const { return Valid(b) && !m_mouse[b] && m_prevMouse[b]; }
  Vec2 mousePosition() const { return m_mousePos; }
  // "Mouse X" / "Mouse Y": mouse movement of this frame, in pixels times the sensitivity;
  // "Horizontal" / "Vertical": arrow keys and A/D, W/S as -1, 0 or 1. Other names give 0.
  float GetAxis(std::string_view name) const;
  float mouseSensitivity = 0.1f;

  int screenWidth = 1920;
  int screenHeight = 1080;

  // Driver side: takes effect at the start of the next frame.
  void SetKey(KeyCode k, bool down) { m_nextKeys[Index(k)] = down; }
  void SetMouseButton(int b, bool down) {
    if (Valid(b)) m_nextMouse[b] = down;
  }
  void SetMousePosition(Vec2 pixels) { m_nextMousePos = pixels; }
  // The position set last, for a move relative to it before the next frame takes it.
  Vec2 nextMousePosition() const { return m_nextMousePos; }

 private:
  static constexpr std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
  static constexpr bool Valid(int b) { return b >= 0 && b < 3; }
  void BeginFrame();

  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::kCount);
  std::array<bool, kKeys> m_keys{}, m_prevKeys{}, m_nextKeys{};
  std::array<bool, 3> m_mouse{}, m_prevMouse{}, m_nextMouse{};
  Vec2 m_mousePos{0}, m_prevMousePos{0}, m_nextMousePos{0};
};

}  // namespace arhome
