/*
 * Start ties the item's hover event to a tween with an absolute target, so repeated hovers do not
 * compound the size.
 */
#include "widgets/buttons/hovertext.h"

#include "interaction/ar_interactive_item.h"
#include "platform/tween/tween.h"
#include "widgets/hover_support.h"

namespace arhome::widgets {

void hovertext::Start() {
  Listen(*this, aRInteractiveItem->OnHover, "OnHover",
         [this] { engine().Service<TweenEngine>().LocalScale(aRInteractiveItem->transform(), Vec3(2), 2); });
}

}  // namespace arhome::widgets
