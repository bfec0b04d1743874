#pragma once
// The desk's small widgets as scenes of their own:
//   "Scrollers"  touchpad slides and the open hand's height turning and sliding content, and a helix
//   "Touchpad"   touchpad swipes and double clicks, reported in the timeline
//   "Clock"      the ticking clock, hour and minute labels, the frame rate, a distance readout and
//                a number counter with its input field and set button
// Each scene's watch lines show the values that change.

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace arhome::sim {

inline constexpr const char* kScrollerSceneName = "Scrollers";
inline constexpr const char* kTouchpadSceneName = "Touchpad";
inline constexpr const char* kClockSceneName = "Clock";

void BuildScrollerScene(Engine& engine);
void BuildTouchpadScene(Engine& engine);
// The wall clock starts at kClockSceneStart unless a script sets it.
void BuildClockScene(Engine& engine);

inline constexpr LocalDateTime kClockSceneStart{2024, 3, 14, 9, 41, 0, 0, 4};

}  // namespace arhome::sim
