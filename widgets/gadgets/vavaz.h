#pragma once
// Two small pieces of a showcase scene: a text that shows the slogan while
// `HavePassion` holds (and is left as the scene set it otherwise), and a finger-pinch
// placeholder whose start and per-frame steps are empty.

#include <string_view>

#include "platform/core/component.h"

namespace arhome {
class Text;
}

namespace arhome::widgets {

class Vavaz_AR_Jam : public Component {
 public:
  Ref<Text> Message;
  bool HavePassion = false;

  static constexpr std::string_view kSlogan = "Create the next big thing in AR!!";

  void Update() override;
};

// Nothing to do: the engine need not call it at all.
class Vavaz_FingerPinch : public Component {};

}  // namespace arhome::widgets
