#pragma once
// The wearer's head as components read it: the glasses runtime's head camera, or a
// MissingReference when the runtime has no rig (the engine's error line names the
// component that needed it).

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/xr/runtime.h"

namespace arhome::xr {

inline Transform& HeadCamera(Engine& engine) {
  Transform* head = engine.Service<Runtime>().headCamera();
  if (!head) throw MissingReference("the glasses runtime has no head camera");
  return *head;
}

}  // namespace arhome::xr
