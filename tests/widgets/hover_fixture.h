#pragma once
// What the hover widgets' tests (buttons, cards, views) add to the widget fixture: objects
// placed in a parent's units, a reticle the test places where it wants the widget to lean,
// the haptic pulses, and tween values worked out with the eases written out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "interaction/laser/bright_laser_reticle.h"
#include "platform/core/format.h"
#include "tests/support/frame_rates.h"
#include "tests/widgets/widget_fixture.h"

namespace arhome::widgets {

// Frames enough for a tween of `seconds` started once, before or in the first of them, to end.
inline int FramesFor(double seconds, double dt) { return static_cast<int>(std::ceil(seconds / dt)) + 1; }

// Where a value stands one frame into a tween from `from` to `to` over `seconds`.
inline Vec3 OneFrame(Vec3 from, Vec3 to, double seconds, double dt, float (*ease)(double) = OutExpo) {
  return from + (to - from) * ease(dt / seconds);
}

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(actual[a], expected[a], tolerance) << what << ", axis " << a;
}
// A value that a new tween every frame eases toward: it settles within a few float steps
// of the target (a step smaller than half the float spacing there no longer moves it).
inline void ExpectSettled(Vec3 actual, Vec3 target, const std::string& what) {
  for (int a = 0; a < 3; ++a)
    EXPECT_NEAR(actual[a], target[a], 1e-5f + 1e-6f * std::abs(target[a])) << what << ", axis " << a;
}
// Euler angles compared the short way round (read back they lie in [0, 360)).
inline void ExpectAngles(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  for (int a = 0; a < 3; ++a)
    EXPECT_NEAR(math::DeltaAngle(expected[a], actual[a]), 0, tolerance) << what << ", axis " << a;
}
inline void ExpectColor(Color actual, Color expected, const std::string& what) {
  EXPECT_EQ(actual, expected) << what << ": " << fmt::ColorText(actual) << " instead of " << fmt::ColorText(expected);
}

class HoverFixture : public WidgetFixture {
 protected:
  GameObject& Object(const std::string& name, Vec3 localPosition, Vec3 localScale = Vec3(1),
                     Transform* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().SetLocalPosition(localPosition);
    o.transform().SetLocalScale(localScale);
    return o;
  }

  // A BrightLaserReticle with its three looks under the pointer anchor, showing the hits
  // of the anchor's raycaster.
  interaction::BrightLaserReticle& Reticle(xr::ControllerAnchor anchor, const std::string& name) {
    Transform& a = *runtime().GetAnchor(anchor);
    GameObject& r = engine.CreateObject(name, &a);
    r.SetActive(false);
    auto& reticle = r.AddComponent<interaction::BrightLaserReticle>();
    reticle.m_Raycaster = a.gameObject().GetComponentInChildren<xr::PointerRaycaster>(true);
    reticle.m_DefaultVisual = &engine.CreateObject("Default", &r.transform());
    reticle.m_HoverVisual = &engine.CreateObject("Hover", &r.transform());
    reticle.m_IBeamVisual = &engine.CreateObject("IBeam", &r.transform());
    r.SetActive(true);
    return reticle;
  }

  // A reticle that stays where the test puts it: its own per-frame step is switched off,
  // as the widgets only read its position.
  Transform& PlacedReticle(xr::ControllerAnchor anchor) {
    auto& reticle = Reticle(anchor, "PlacedReticle");
    reticle.SetEnabled(false);
    return reticle.transform();
  }

  const std::vector<xr::HapticPulse>& pulses() { return driver().hapticPulses(); }
  std::size_t ErrorLines() { return log().Texts(LogLevel::Error).size(); }
  // The lines logged from line `from` on (none when the log is shorter).
  std::vector<std::string> LinesSince(std::size_t from) {
    std::vector<std::string> all = log().Texts();
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())));
    return all;
  }
};

}  // namespace arhome::widgets
