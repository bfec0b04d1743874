/*
 * Answers a button from the input service: on a 1080-pixel-high screen, mouse y 1000 is tested as
 * y 80.
 */
#include "platform/ui/gui.h"

#include "platform/core/input.h"

namespace arhome::gui {

bool Button(Engine& engine, Rect rect, std::string_view /*label*/) {
  auto& input = engine.Service<Input>();
  if (!input.GetMouseButtonUp(0)) return false;
  Vec2 mouse = input.mousePosition();
  return rect.Contains({mouse.x, static_cast<float>(input.screenHeight) - mouse.y});
}

}  // namespace arhome::gui
