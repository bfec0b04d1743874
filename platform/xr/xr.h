#pragma once
// The glasses runtime, all of it: `engine.Service<xr::Runtime>()`.

#include "platform/xr/anchor.h"
#include "platform/xr/input_module.h"
#include "platform/xr/pointer.h"
#include "platform/xr/runtime.h"
#include "platform/xr/types.h"
