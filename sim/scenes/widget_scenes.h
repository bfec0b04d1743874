#pragma once
// The simulator's widget scenes, each played by the script of its name (tiles.json,
// grid.json, layout.json), whose watch lines show what the widgets show:
//
//   "Tiles"   the icon wall of 94 tiles from the template "image1", the exit button
//             that opens the home menu, an icon tile that takes its icon's most
//             frequent colour, a sound-test tile, an animated icon and the
//             stand-alone colour analyser with its swatch
//   "Grid"    three grid image tiles ("Portrait", "Tall", "Landscape") and, far
//             ahead at one world unit per screen pixel, the widget docking board
//             with the widgets "Clock" (1 x 1), "Notes" (2 x 1) and "Weather" (2 x 2)
//   "Layout"  a flexible grid "FlexGrid" and a radial layout "Ring" that children
//             are added to, the gradient banners, a strip that snaps back, a pinned
//             rectangle and a screen-sized backdrop

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace arhome::sim {

inline constexpr const char* kTilesSceneName = "Tiles";
inline constexpr const char* kGridSceneName = "Grid";
inline constexpr const char* kLayoutSceneName = "Layout";

void BuildTilesScene(Engine& engine);
void BuildGridScene(Engine& engine);
void BuildLayoutScene(Engine& engine);

// The docking board's cells on the screen: cell c is centred on this pixel.
Vec2 BoardCellPixel(int cell);

}  // namespace arhome::sim
