// Light controller: the picture-tracking restart on resume. When the app comes back,
// a task waits up to 10 x 500 ms for the glasses session to run, then switches
// picture tracking off (when it is on) and on again, each by applying the session's
// shared configuration. Nobody waits for the task, so it reports its own failure.

#include <exception>
#include <string>

#include "home/hue_controller.h"
#include "platform/core/engine.h"

namespace arhome::home {

namespace {

constexpr const char* kTag = "[TrackingImageExampleController] ";
constexpr int kMaxSessionWaits = 10;
constexpr float kSessionWaitSeconds = 0.5f;

std::string Tagged(const std::string& text) { return kTag + text; }

}  // namespace

void HueController::OnApplicationPause(bool paused) {
  if (!paused) StartTask(EnableImageTrackingAsync());
}

xr::ConfigurationApply HueController::DisableImageTracking() {
  xr::Runtime& xr = engine().Service<xr::Runtime>();
  xr.LogInfo(Tagged("DisableImageTracking"));
  xr.sessionConfig().imageTrackingMode = xr::ImageTrackingMode::DISABLE;
  return xr.ApplyConfiguration();
}

xr::ConfigurationApply HueController::EnableImageTracking() {
  xr::Runtime& xr = engine().Service<xr::Runtime>();
  xr.LogInfo(Tagged("EnableImageTracking"));
  xr.sessionConfig().imageTrackingMode = xr::ImageTrackingMode::ENABLE;
  return xr.ApplyConfiguration();
}

// A task of this component: it ends with the component (a scene reload destroys the
// controller), quietly, wherever it waits; and it is never left half done without a
// word: an error ends it with one line naming the step it stopped at.
Routine HueController::EnableImageTrackingAsync() {
  auto runtime = [this]() -> xr::Runtime& { return engine().Service<xr::Runtime>(); };
  runtime().LogInfo(Tagged("EnableImageTrackingAsync"));
  const char* step = "waiting for the session";
  try {
    int tries = 0;
    while (!runtime().sessionRunning() && tries < kMaxSessionWaits) {
      tries += 1;
      co_await WaitForSecondsRealtime(kSessionWaitSeconds);
    }
    if (!runtime().sessionRunning()) {
      runtime().LogWarning(Tagged("Session is not running after 5 seconds"));
      co_return;
    }
    if (runtime().sessionConfig().imageTrackingMode == xr::ImageTrackingMode::ENABLE) {
      step = "DisableImageTracking";
      co_await DisableImageTracking();
    }
    step = "EnableImageTracking";
    co_await EnableImageTracking();
  } catch (const std::exception& e) {
    runtime().LogError(Tagged("EnableImageTrackingAsync stopped at ") + step + ": " + e.what());
  }
}

}  // namespace arhome::home
