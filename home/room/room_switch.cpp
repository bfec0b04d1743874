#include "home/room/room_switch.h"

#include "home/hue_controller.h"
#include "platform/core/engine.h"
#include "platform/media/media.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tweens.h"
#include "platform/xr/runtime.h"

namespace arhome::home {

namespace {

constexpr const char* kSwitch = "switch";
constexpr const char* kFly = "BansheeFly";
constexpr float kVolumeSeconds = 2;
constexpr float kFrameSeconds = 0.1f;
constexpr float kPictureSeconds = 0.5f;

// The component of type T on `o`, or a MissingReference naming what is missing.
template <class T>
T& On(const Ref<GameObject>& o) {
  T* c = o->GetComponent<T>();
  if (!c) throw MissingReference("\"" + o->name() + "\" has no " + ShortTypeName(typeid(T)));
  return *c;
}

// The room video's sound: its direct audio volume of track 0, out-quad over 2 s.
void FadeVolume(VideoPlayer& player, float to) {
  Ref<VideoPlayer> p(player);
  player.engine().Service<TweenEngine>().Float(
      &player, [p] { return p ? p->GetDirectAudioVolume(0) : 0.0f; },
      [p](float v) {
        if (VideoPlayer* q = p.get()) q->SetDirectAudioVolume(0, v);
      },
      to, kVolumeSeconds);
}

void FadeFrame(const Ref<GameObject>& frame, float to) {
  tween::Fade(On<CanvasGroup>(frame), to, kFrameSeconds).SetEase(Ease::OutExpo);
}

// The pointer look of the gaze switches: scale animations of the picture.
void ScalePicture(const Ref<GameObject>& image, Vec3 to) {
  image->engine().Service<TweenEngine>().LocalScale(image->transform(), to, kPictureSeconds).SetEase(Ease::OutExpo);
}

// Leaving (and releasing while off): back to the start scale, the picture faded to 0.9.
void RestPicture(const Ref<GameObject>& image, Vec3 startScale) {
  tween::Fade(On<Graphic>(image), 0.9f, kPictureSeconds).SetEase(Ease::OutExpo);
  ScalePicture(image, startScale);
}

}  // namespace

// ---------------------------------------------------------------- RoomSwitch

void RoomSwitch::Start() {
  roomswitch_ani = GetComponent<Animator>();
  Banshee_ani = Atmsphere->GetComponent<Animator>();
  videoPlayer = Video->GetComponent<VideoPlayer>();
}

void RoomSwitch::Update() {
  const xr::HandGesture gesture =
      engine().Service<xr::Runtime>().GetHandState(xr::ControllerHand::Right).currentGesture;
  if (gesture == xr::HandGesture::OpenHand && !switched) {
    HueController& lights = *hueController;
    lights.hue = 41473;
    lights.saturation = 254;
    lights.brightness = 200;
    // Its first step sets `switched` in this frame, so a held open hand switches once.
    StartCoroutine(WaitandFly());
  } else if (gesture == xr::HandGesture::Grab && switched) {
    SwitchOff();
  }
}

Routine RoomSwitch::WaitandFly() {
  roomswitch_ani->SetBool(kSwitch, true);
  Rock1->SetActive(true);
  Rock2->SetActive(true);
  mist->SetActive(true);
  FadeFrame(frame, 1);
  switched = true;
  FadeVolume(*videoPlayer, 1);
  co_await WaitForSeconds(1);
  Banshee_ani->Play(kFly);
}

void RoomSwitch::SwitchOff() {
  roomswitch_ani->SetBool(kSwitch, false);
  Rock1->SetActive(false);
  Rock2->SetActive(false);
  mist->SetActive(false);
  // Written, not sent: the values reach the lights only where the controller later uses its fields.
  HueController& lights = *hueController;
  lights.hue = 33397;
  lights.saturation = 254;
  lights.brightness = 254;
  FadeFrame(frame, 0);
  switched = false;
  FadeVolume(*videoPlayer, 0);
}

// ---------------------------------------------------------------- RoomGazePicture

void RoomGazePicture::OnPointerEnter(const PointerEventData&) {
  if (!Clicked) ScalePicture(image, startScale * ratio);
}

void RoomGazePicture::OnPointerExit(const PointerEventData&) {
  if (!Clicked) RestPicture(image, startScale);
}

void RoomGazePicture::OnPointerUp(const PointerEventData&) {
  if (!Clicked) RestPicture(image, startScale);
}

// ---------------------------------------------------------------- RoomSwitchGaze

void RoomSwitchGaze::Start() {
  roomswitch_ani = GetComponent<Animator>();
  Banshee_ani = Atmsphere->GetComponent<Animator>();
  videoPlayer = Video->GetComponent<VideoPlayer>();
  startScale = image->transform().localScale();
}

void RoomSwitchGaze::OnPointerDown(const PointerEventData&) {
  if (Clicked) {
    On<Graphic>(image).color = smartcolor;
    roomswitch_ani->SetBool(kSwitch, false);
    Clicked = false;
    FadeVolume(*videoPlayer, 0);
  } else {
    Clicked = true;
    On<Graphic>(image).color = startcolor;
    // A switch-off within its wait does not stop it: the atmosphere still comes on.
    StartCoroutine(WaitandFly());
  }
  ScalePicture(image, startScale * 0.9f);
}

Routine RoomSwitchGaze::WaitandFly() {
  Banshee_ani->Play(kFly);
  co_await WaitForSeconds(2);
  roomswitch_ani->SetBool(kSwitch, true);
  FadeVolume(*videoPlayer, 1);
}

// ---------------------------------------------------------------- RoomBasicGaze

void RoomBasicGaze::Start() { startScale = image->transform().localScale(); }

void RoomBasicGaze::OnPointerDown(const PointerEventData&) {
  Clicked = !Clicked;
  if (Clicked) On<Graphic>(image).color = startcolor;
  ScalePicture(image, startScale * 0.9f);
}

// ---------------------------------------------------------------- RoomSwitchV1

void RoomSwitchV1::Start() {
  icon_sound = GetComponent<AudioSource>();
  startScale = mainmodel->transform().localScale();
  roomswitch_ani = Ani_model->GetComponent<Animator>();
}

void RoomSwitchV1::Update() {
  // A new animation every frame, none stopped: it runs beside a press's shrink.
  engine()
      .Service<TweenEngine>()
      .LocalScale(mainmodel->transform(), Hovered ? startScale * ratio_1 : startScale, 1)
      .SetEase(Ease::OutExpo);
}

void RoomSwitchV1::OnPointerEnter(const PointerEventData&) {
  Hovered = true;
  icon_sound->PlayOneShot(hoversound, 0.9f);
}

void RoomSwitchV1::OnPointerExit(const PointerEventData&) { Hovered = false; }

void RoomSwitchV1::OnPointerDown(const PointerEventData&) {
  engine().Service<TweenEngine>().LocalScale(mainmodel->transform(), startScale * ratio_2, 1).SetEase(Ease::OutExpo);
}

void RoomSwitchV1::OnPointerUp(const PointerEventData&) {
  Clicked = !Clicked;
  roomswitch_ani->SetBool("switch2", Clicked);
}

}  // namespace arhome::home
