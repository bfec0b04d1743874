#pragma once
// Shared by the widget tests: the headset frame rates that timing tests run at,
// table rows that print as their names (and are named by RowName), and an engine with the glasses runtime's
// rig whose laser points at boxes in front of the wearer.

#include <ostream>
#include <string>

#include "platform/physics/physics.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome::widgets {

// Table rows print as their names (in the including file's own unnamed namespace,
// where the rows are declared, so that the test framework finds it).
namespace {
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
}  // namespace

class WidgetFixture : public XrFixture {
 protected:
  // A box the laser can hit, at `position` in the world.
  GameObject& Box(const std::string& name, Vec3 position, Transform* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>();
    return o;
  }
  // The right laser from the rig's origin at `target`, or off to the side at nothing.
  void Aim(Vec3 target) { PointLaser(Vec3(0), target); }
  void AimAway() { PointLaser(Vec3(0), Vec3(0, 100, 1)); }
};

}  // namespace arhome::widgets
