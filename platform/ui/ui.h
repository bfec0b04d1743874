#pragma once
// The UI layer: rect transforms, graphics, text, canvas groups, controls, layout
// groups, vertex streams and mesh effects, the immediate-mode GUI.

#include "platform/ui/canvas_group.h"
#include "platform/ui/controls.h"
#include "platform/ui/gradient.h"
#include "platform/ui/graphic.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mesh_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/vertex_helper.h"
