#include "home/room/reload_search_scene.h"

#include "platform/core/engine.h"
#include "platform/xr/runtime.h"

namespace arhome::home {

void ReloadSearchScene::Update() {
  if (!engine().Service<xr::Runtime>().GetButtonUp(xr::ControllerButton::APP)) return;
  log().Info("APPAPP");
  // The load happens at the end of this frame and replaces this scene, this component included.
  engine().LoadScene(engine().ActiveScene().buildIndex);
}

}  // namespace arhome::home
