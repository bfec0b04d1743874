#pragma once
// Small readouts of the desk: the frame rate, measured over windows of at least
// 0.2 s, and the distance from the head and the scale of a placed object.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/physics/physics.h"

namespace arhome {
class Text;
}

namespace arhome::widgets {

class fps : public Component {
 public:
  Ref<Text> FPS_Text;

  void Update() override;

 private:
  // The window's length, summed on the engine's double clock so that 12 frames of
  // 1/60 s close a window of 0.2 s.
  double m_UpdateShowDeltaTime = 0;
  int m_FrameUpdate = 0;
  float m_FPS = 0;
};

class InfoDisplay : public Component {
 public:
  Ref<Text> DistanceInfo;
  Ref<Text> SizeInfo;
  TransformRef HeadCenter;

  void Start() override;
  void Update() override;

 private:
  void ShowScale();
};

}  // namespace arhome::widgets
