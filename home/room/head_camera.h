#pragma once
// The wearer's head as the room components read it: the glasses runtime's head
// camera, or a MissingReference when the runtime has no rig.

#include "platform/xr/head_camera.h"

namespace arhome::home {

using xr::HeadCamera;

}  // namespace arhome::home
