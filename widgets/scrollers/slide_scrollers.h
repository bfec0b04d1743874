#pragma once
// Content that the thumb on the touchpad (or the height of the open right hand)
// turns or slides. Each frame a scroller adds its input times a factor to its total,
// bounds the total, and starts a new 6 s out-expo tween of its own object toward the
// total; the tweens of earlier frames keep running, so the newest one writes last.
//
//   scroller           mode        input                   factor  low   above -> to  tween
//   SlideRotate        vertical    touch movement y        20      -10   90 -> 90     world rotation (-total, 0, 0)
//   SlideRotate        horizontal  touch movement x        20      -180  180 -> 180   world rotation (0, total, 0)
//   SlideSimple        vertical    touch movement y        5       -10   90 -> 90     local position (0, total, 0)
//   SlideSimple        horizontal  touch movement x        15      -180  180 -> 180   local position (total, 0, 0)
//   YoutubeHandScroll  vertical    hand height above head  20      -10   90 -> 90     world rotation (-total, 0, 0)
//   YoutubeHandScroll  horizontal  touch movement x        20      -10   100 -> 10    world rotation (0, total, 0)
//
// A total above 100 in the last row goes back to 10, not to 100: the list swings
// back to its start. The hand's height only counts while the right hand is open, and
// it sets the speed of the scroll: a hand held at head height holds it still.

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace arhome::widgets {

class SlideRotate : public Component {
 public:
  // The last raw input added, by any instance.
  static inline float _TouchVal = 0;
  float _TotalRotateVal = 0;  // degrees
  bool VerticalOn = false;

  void Update() override;
};

class SlideSimple : public Component {
 public:
  static inline float _TouchVal = 0;
  float _TotalRotateVal = 0;  // local-position units
  bool VerticalOn = false;

  void Update() override;
};

class YoutubeHandScroll : public Component {
 public:
  static inline float _TouchVal = 0;
  float _TotalRotateVal = 0;  // degrees
  bool VerticalOn = false;
  // The object whose world height stands for the right hand's.
  Ref<GameObject> HandPos;
  float deltaX = 0;
  float deltaY = 0;  // the last hand height above the head camera
  Vec3 lastHandPos{0};

  void Start() override;
  void Update() override;
  // One step of the hand mode: the hand's height above the head, added and bounded,
  // and the tween toward the new pitch.
  void slide();

 private:
  float HandHeightAboveHead() const;
};

}  // namespace arhome::widgets
