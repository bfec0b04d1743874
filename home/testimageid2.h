#pragma once
// Debug aid: shows the index of every reference picture the runtime reports, and
// turns its own mesh blue while picture 3 is tracked.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/xr/xr.h"

namespace arhome {
class Text;
}

namespace arhome::home {

class testimageid2 : public Component {
 public:
  Ref<Text> imageid;
  void Update() override;

 private:
  std::vector<xr::TrackableImage> m_Images;
};

}  // namespace arhome::home
