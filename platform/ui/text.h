#pragma once
// Text: a UI text graphic, and the 3D text mesh that sits in the world.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/graphic.h"

namespace arhome {

class Text : public Graphic {
 public:
  std::string text;
  void SetText(std::string t) { text = std::move(t); }
};

class TextMesh : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  void SetText(std::string t) { text = std::move(t); }
};

}  // namespace arhome
