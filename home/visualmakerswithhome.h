#pragma once
// Holder of a marker visual's title and rings; the picture director colours them.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace arhome {
class Text;
class Image;
}  // namespace arhome

namespace arhome::home {

class Visualmakerswithhome : public Component {
 public:
  Ref<Text> title;
  Ref<Image> aroundimage1;
  Ref<Image> aroundimage2;
};

}  // namespace arhome::home
