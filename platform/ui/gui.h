#pragma once
// The immediate-mode GUI: controls drawn and answered in the same call, from a
// component's OnGUI. GUI rectangles are in screen pixels with the origin at the
// top-left corner and y running down; the mouse (Input service) has y up from the
// bottom, so a point is converted as y_gui = screen height − y_mouse.

#include <string_view>

#include "platform/core/engine.h"
#include "platform/media/rect.h"

namespace arhome::gui {

// True in the frame in which mouse button 0 is released with the mouse over the
// rectangle (edges included).
bool Button(Engine& engine, Rect rect, std::string_view label);

}  // namespace arhome::gui
