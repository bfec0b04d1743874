#include "widgets/scrollers/spiral_creater.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/timing.h"
#include "platform/xr/xr.h"

namespace arhome::widgets {

void SpiralCreater::Start() {
  // Recorded first, so that a helix whose template is missing still turns where it stands.
  rootPosition = transform().position();
  Build();
}

void SpiralCreater::Build() {
  if (amount < 1) return;
  const float end = static_cast<float>(amount);
  // The angle advances by `step` from one item to the next: a step that is not
  // positive, or too small to change an angle near `end` in float, would never
  // reach the end.
  if (!(step > 0) || !(end + step > end)) {
    log().Error("SpiralCreater: step " + fmt::Float(step) + " cannot reach the angle " + fmt::Int(amount) +
                "; no items made");
    return;
  }
  const GameObject& item = p->gameObject();
  const Vec3 own = transform().position();
  int i = 0;
  for (;; ++i) {
    // The first angle is 0 whatever the step (an endless one would make 0 x step NaN).
    const float t = i == 0 ? 0.0f : static_cast<float>(i) * step;
    if (!(t < end)) break;
    if (i == MAX_ITEMS) {
      log().Error("SpiralCreater: the helix stops at " + fmt::Int(MAX_ITEMS) + " items");
      break;
    }
    GameObject& copy = engine().Instantiate(item, &transform(), true);
    x = a * std::cos(t);
    y = b * t;
    z = a * std::sin(t);
    Transform& c = copy.transform();
    c.SetLocalPosition(Vec3(x, y, z));
    // The helix height serves as a world height here, as the scene was laid out for.
    c.LookAt(Vec3(own.x, y, own.z));
    c.SetLocalEulerAngles(Vec3(0, c.localEulerAngles().y + 90, 0));
  }
}

void SpiralCreater::Update() {
  const auto& xr = engine().Service<xr::Runtime>();
  if (xr.IsTouching()) {
    const float dx = xr.GetDeltaTouch().x;
    timer += time().deltaTimeAsDouble;
    if (timing::After(timer, threahold)) {
      yRotation -= dx * yRotCoefficient;
      angle.y = yRotation;
      rootPosition.y += dx * yPosCofficient;
      transform().SetPosition(rootPosition);
      transform().SetLocalEulerAngles(angle);
    }
    if (dx > 0) {
      _tmp = std::max(rotationDamp, dx);
      rotationDamp = dx;
    } else if (dx < 0) {
      _tmp = std::min(rotationDamp, dx);
      rotationDamp = dx;
    }
    return;
  }
  const float slow = time().deltaTime * dampRotCoefficient;
  if (_tmp > 0) {
    Coast(_tmp);
    _tmp -= slow;
    if (_tmp > 0) {
      timer = 0;
    } else {
      _tmp = 0;
      rotationDamp = 0;
    }
  }
  if (_tmp < 0) {
    Coast(_tmp);
    _tmp += slow;
    if (_tmp < 0) {
      timer = 0;
    } else {
      _tmp = 0;
      rotationDamp = 0;
    }
  }
  if (_tmp == 0) timer = 0;
}

void SpiralCreater::Coast(float degrees) {
  yRotation -= degrees;
  angle.y = yRotation;
  transform().SetLocalEulerAngles(angle);
  rootPosition.y += degrees * dampPosCoefficient;
  transform().SetPosition(rootPosition);
}

}  // namespace arhome::widgets
