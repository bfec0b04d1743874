#pragma once
// What components use of the glasses runtime: `engine.Service<xr::Runtime>()`, its
// raycasters and reticle, world anchors and the value types. The input module
// (input_module.h) is the runtime's own; the driver (driver/driver.h) is for the
// simulator and the tests only.

#include "platform/xr/anchor.h"
#include "platform/xr/pointer.h"
#include "platform/xr/runtime.h"
#include "platform/xr/types.h"
