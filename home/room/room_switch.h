#pragma once
// Room atmospheres: switches between the room's plain look and its atmosphere look
// (an animated frame, rocks, mist, the room video's sound, a flying creature).
//
// - RoomSwitch: the right hand switches it, an open hand on and a grab off; it
//   writes the matching light state into the light controller without sending it.
// - RoomSwitchGaze: a pointer switch on a picture; a press toggles the atmosphere,
//   entering, leaving and pressing give scale and fade feedback.
// - RoomBasicGaze: the same pointer look, switching nothing.
// - RoomSwitchV1: a pointer switch on a model; hovering grows it, pressing shrinks
//   it, a release toggles the animator's "switch2".
//
// The pointer switches take the engine's pointer events directly. Routines and
// animations they start run to their end whatever comes later: a switch-off does not
// stop the creature's flight that a switch-on scheduled.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/handlers.h"
#include "platform/core/routine.h"

namespace arhome {
class Animator;
class AudioClip;
class AudioSource;
class VideoPlayer;
}  // namespace arhome

namespace arhome::home {

class HueController;

class RoomSwitch : public Component {
 public:
  bool switched = false;
  Ref<Animator> roomswitch_ani;  // the animator on the component's own object, taken at start
  Ref<Animator> Banshee_ani;     // the animator on `Atmsphere`, taken at start
  Ref<GameObject> Atmsphere;
  Ref<VideoPlayer> videoPlayer;  // the video player on `Video`, taken at start
  Ref<GameObject> Video;
  Ref<GameObject> Rock1, Rock2;
  Ref<GameObject> frame;  // holds the canvas group that fades the frame
  Ref<GameObject> mist;
  Ref<HueController> hueController;

  void Start() override;
  void Update() override;

 private:
  Routine WaitandFly();
  void SwitchOff();
};

// The pointer look that the gaze switches share, while not `Clicked`: entering grows the
// picture by `ratio`; leaving, and a release, take it back to its start scale and fade it
// to alpha 0.9. Each switch adds what a press does. Not a component of its own.
class RoomGazePicture : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler {
 public:
  bool Clicked = false;
  Ref<GameObject> image;  // scaled by its transform, coloured and faded by its UI graphic
  Vec3 startScale{1};     // taken at start
  float ratio = 1.3f;

  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
};

class RoomSwitchGaze : public RoomGazePicture {
 public:
  Color smartcolor;  // after switching off
  Color startcolor;  // after switching on
  Ref<Animator> roomswitch_ani;
  Ref<Animator> Banshee_ani;
  Ref<GameObject> Atmsphere;
  Ref<VideoPlayer> videoPlayer;
  Ref<GameObject> Video;

  void Start() override;
  void OnPointerDown(const PointerEventData& eventData) override;

 private:
  Routine WaitandFly();
};

class RoomBasicGaze : public RoomGazePicture {
 public:
  Color startcolor;

  void Start() override;
  void OnPointerDown(const PointerEventData& eventData) override;
};

class RoomSwitchV1 : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler {
 public:
  float ratio_1 = 1.3f;
  float ratio_2 = 0.9f;
  bool Hovered = false;
  bool Clicked = false;
  Ref<AudioSource> icon_sound;  // the audio source on the component's own object, taken at start
  std::shared_ptr<AudioClip> hoversound;
  Ref<GameObject> mainmodel;
  Ref<GameObject> Ani_model;
  Vec3 startScale{1};            // taken at start
  Ref<Animator> roomswitch_ani;  // the animator on `Ani_model`, taken at start

  void Start() override;
  void Update() override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
};

}  // namespace arhome::home
