#pragma once
// The media layer: textures and sprites, audio, video, render state, particles,
// animators and cameras.

#include "platform/media/audio.h"
#include "platform/media/camera.h"
#include "platform/media/effects.h"
#include "platform/media/rect.h"
#include "platform/media/render.h"
#include "platform/media/texture.h"
#include "platform/media/video.h"
