/*
 * Writes the slogan again on every frame in which the flag holds.
 */
#include "widgets/gadgets/vavaz.h"

#include <string>

#include "platform/ui/text.h"

namespace arhome::widgets {

void Vavaz_AR_Jam::Update() {
  if (HavePassion) Message->text = std::string(kSlogan);
}

}  // namespace arhome::widgets
