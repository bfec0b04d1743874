#include "home/room/head_follow.h"

#include "home/room/head_camera.h"
#include "platform/tween/tween.h"

namespace arhome::home {

void head_follow::Update() {
  const Transform& head = HeadCamera(engine());
  Transform& center = HeadCenter->transform();
  // Two new animations every frame, none stopped: the newest aims at the current head
  // pose and writes last. Only the heading is followed, so the content stays level.
  auto& tweens = engine().Service<TweenEngine>();
  tweens.Position(center, head.position(), kMoveSeconds).SetEase(Ease::OutExpo);
  tweens.Rotation(center, Vec3(0, head.eulerAngles().y, 0), kTurnSeconds).SetEase(Ease::OutExpo);
}

}  // namespace arhome::home
