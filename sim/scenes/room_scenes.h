#pragma once
// The room scenes of the simulator, each with the watches its scripts show:
//
// - "Room": the home content (light controller) with the virtual content's centre
//   trailing the head and re-centred on APP (two layouts that swap), the room's
//   atmosphere switches (right hand, gazed switch and model), and the anchored room
//   with its mode and anchor buttons.
// - "RoomSearch": the same room, where APP reloads the scene instead of re-centring.
// - "RoomVideo": the video wall whose clips cycle on a click, the TV light and the
//   particles that follow it, and a gazed switch that fades the video's sound in.

#include "platform/core/engine.h"

namespace arhome::sim {

inline constexpr const char* kRoomSceneName = "Room";
inline constexpr const char* kRoomSearchSceneName = "RoomSearch";
inline constexpr const char* kRoomVideoSceneName = "RoomVideo";

void BuildRoomScene(Engine& engine);
void BuildRoomSearchScene(Engine& engine);
void BuildRoomVideoScene(Engine& engine);

}  // namespace arhome::sim
