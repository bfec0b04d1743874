#pragma once
// One component that gives a whole list of interactive items a hover: each item whose
// `ishoverrscale` is set grows to its own factor times its start scale, each whose
// `ishoverrmove` is set moves its own distance along its forward, both over 1.5 s with
// the default ease, and both go back on out. Running tweens are never stopped, so when
// a hover and an out overlap the later one prevails and the item ends where it sends it.
//
// The factor and the distance of item i are entries i of `allscaletimes` and
// `allmovedist`. An item that either list has no entry for is left alone (no hover, no
// out), and one error line at start says how many entries the lists hold.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome::interaction {
class ARInteractiveItem;
}

namespace arhome::widgets {

class ALLhoverobjectscale : public Component {
 public:
  std::vector<Ref<interaction::ARInteractiveItem>> allinteractiveobjs;
  std::vector<float> allscaletimes;
  std::vector<float> allmovedist;
  std::vector<Vec3> allstartscales;
  std::vector<Vec3> allstartpos;

  void Start() override;

 private:
  void Hover(interaction::ARInteractiveItem& item, float scaletimes, float movedist, Vec3 startScale, Vec3 startPos);
  void Out(interaction::ARInteractiveItem& item, Vec3 startScale, Vec3 startPos);
};

}  // namespace arhome::widgets
