/*
 * Start records where each item stands and how large it is, then subscribes hover and out handlers
 * that carry their own copies of those values. The handlers aim their tweens at targets worked out
 * from these copies and not from the item's present state, so repeated or interrupted hovers do
 * not add up. Changing the public lists after Start does not alter those targets.
 */
#include "widgets/buttons/allhoverobjectscale.h"

#include <algorithm>
#include <string>

#include "interaction/ar_interactive_item.h"
#include "platform/tween/tween.h"
#include "widgets/hover_support.h"

namespace arhome::widgets {

using interaction::ARInteractiveItem;

void ALLhoverobjectscale::Start() {
  const std::size_t items = allinteractiveobjs.size();
  log().Info(std::to_string(items) + "allstartscales1");
  log().Info(std::to_string(allscaletimes.size()) + "allstartscales2");
  // Entries are appended, so index i matches item i only if both start lists are empty beforehand.
  for (const auto& item : allinteractiveobjs) allstartscales.push_back(item->transform().localScale());
  for (const auto& item : allinteractiveobjs) allstartpos.push_back(item->transform().position());
  log().Info(std::to_string(allstartscales.size()) + "allstartscales");

  // Only the items that both lists have an entry for get the hover.
  const std::size_t covered = std::min({items, allscaletimes.size(), allmovedist.size()});
  // With 5 items, 4 factors and 3 distances, covered is 3 and the items at 3 and 4 get no
  // handlers. Surplus factors or distances are not reported.
  if (covered < items)
    log().Error("ALLhoverobjectscale on \"" + name() + "\": allscaletimes has " + std::to_string(allscaletimes.size()) +
                " and allmovedist " + std::to_string(allmovedist.size()) + " entries for " + std::to_string(items) +
                " items; the items from index " + std::to_string(covered) + " on are left alone");
  for (std::size_t i = 0; i < covered; ++i) {
    Ref<ARInteractiveItem> item = allinteractiveobjs[i];
    Listen(*this, item->OnHover, "OnHover",
           [this, item, scaletimes = allscaletimes[i], movedist = allmovedist[i], scale = allstartscales[i],
            pos = allstartpos[i]] { Hover(*item, scaletimes, movedist, scale, pos); });
  }
  for (std::size_t i = 0; i < covered; ++i) {
    Ref<ARInteractiveItem> item = allinteractiveobjs[i];
    Listen(*this, item->OnOut, "OnOut",
           [this, item, scale = allstartscales[i], pos = allstartpos[i]] { Out(*item, scale, pos); });
  }
}

void ALLhoverobjectscale::Hover(ARInteractiveItem& item, float scaletimes, float movedist, Vec3 startScale,
                                Vec3 startPos) {
  auto& tweens = engine().Service<TweenEngine>();
  Transform& t = item.transform();
  if (item.ishoverrscale) tweens.LocalScale(t, startScale * scaletimes, 1.5f);
  // The forward direction is read at hover time, while the distance is measured from the start
  // position. An item turned since the start therefore moves along its new facing.
  if (item.ishoverrmove) tweens.Position(t, startPos + t.forward() * movedist, 1.5f);
}

void ALLhoverobjectscale::Out(ARInteractiveItem& item, Vec3 startScale, Vec3 startPos) {
  log().Info(std::to_string(allinteractiveobjs.size()) + "iiiiiiii");
  auto& tweens = engine().Service<TweenEngine>();
  Transform& t = item.transform();
  if (item.ishoverrscale) tweens.LocalScale(t, startScale, 1.5f);
  if (item.ishoverrmove) tweens.Position(t, startPos, 1.5f);
}

}  // namespace arhome::widgets
