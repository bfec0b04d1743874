#pragma once
// The tiles of the home and work panels. Each of the six components sits on one tile
// and answers three pointer events: the pointer enters the tile, leaves it, or is
// pressed on it (everything a press does happens when the trigger goes down; a click
// does nothing). The answers are short tweens on the default ease (out-quad), children
// shown or hidden, sounds, and panels opened. The table-home icons also set the real
// lights: by the icon's name and the second-level content the light controller reports
// as current, they write a hue, saturation 254 and brightness 254 into the controller
// and send that state to every configured light.
//
// "Child n" is the tile's n-th child at the time of the event. Tweens on one target are
// not stopped when another starts (the newest writes last), except that a table icon
// stops the tweens of its child 0 when the pointer leaves. A child, a list item or a
// reference that a tile needs but the scene lacks is a MissingReference: one error line,
// and that event goes no further.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/handlers.h"

namespace arhome {
class AudioSource;
class CanvasGroup;
class Image;
class Text;
class VideoPlayer;
}  // namespace arhome

namespace arhome::home {
class HueController;
}

namespace arhome::widgets {

// The four pointer handlers every tile implements; the click handler does nothing, so
// that a click on a tile ends at the tile.
class SelecterTile : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerClickHandler {
 public:
  void OnPointerEnter(const PointerEventData&) override {}
  void OnPointerExit(const PointerEventData&) override {}
  void OnPointerDown(const PointerEventData&) override {}
  void OnPointerClick(const PointerEventData&) override {}
};

// A contact tile: grows and turns its child 1 on hover; a press opens its panel.
class SelecterContact : public SelecterTile {
 public:
  Ref<GameObject> Speaker;   // the click sound
  Ref<GameObject> Speaker2;  // the hover sound
  Ref<GameObject> A00;       // the panel a press opens
  Ref<CanvasGroup> canvasGroup;
  std::vector<Ref<GameObject>> gameObjectList;  // the panels a press closes

  Ref<AudioSource> audioSource;       // state: from Speaker at start
  Ref<AudioSource> audioSourceHover;  // state: from Speaker2 at start

  void Start() override;
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
  void OnPointerDown(const PointerEventData&) override;
};

// A home background tile: grows on hover and shows its child 0 at a size set by
// `index`; with `index` 0 a press wiggles it.
class SelecterHomeBG : public SelecterTile {
 public:
  int index = 0;
  Vec3 oriScale{0};
  Vec3 hoverScale{0};
  Ref<GameObject> Speaker;  // the hover sound

  Ref<AudioSource> audioSource;  // state: from Speaker at start

  void Start() override;
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
  void OnPointerDown(const PointerEventData&) override;
};

// A light tile: shows its child 0 (and fades its canvas group in, when it has one)
// while hovered.
class SelecterLight : public SelecterTile {
 public:
  Ref<GameObject> Speaker;  // fetched at start; its sound is never played
  Ref<GameObject> Speaker2;
  Ref<CanvasGroup> canvasGroup;  // optional

  Ref<AudioSource> audioSource;
  Ref<AudioSource> audioSourceHover;

  void Start() override;
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
};

// A marker button: each press shows the next of its scenes, with its button and title.
class SelecterMarker : public SelecterTile {
 public:
  std::vector<Ref<GameObject>> tatleSecen;   // the scenes to cycle through
  std::vector<Ref<GameObject>> tatleButton;  // one button per scene, same order
  std::vector<std::string> Text;             // one title per scene, same order
  Ref<arhome::Text> titleLabel;
  Ref<GameObject> Speaker;

  Ref<AudioSource> audioSource;
  int activeSecen = 0;  // state: the index of the scene shown

  void Start() override;
  void OnPointerDown(const PointerEventData&) override;

 private:
  void NextScene();
};

// A table icon: its child 0 grows and bobs on hover; a press sets the lights by the
// icon's name and the current second-level content, then opens its panel.
class SelecterTableHome : public SelecterTile {
 public:
  Ref<GameObject> A00;
  Ref<GameObject> Speaker;   // the click sound
  Ref<GameObject> Speaker2;  // the hover sound
  Vec3 oriScale{0};
  Vec3 hoverScale{0};
  Ref<CanvasGroup> canvasGroup;  // optional
  int SharkPos = 0;              // local height of child 0 at the top of the bob
  int OriPos = 0;                // local height of child 0 at rest
  Ref<home::HueController> hueController;
  std::vector<Ref<GameObject>> gameObjectList;

  Ref<AudioSource> audioSource;
  Ref<AudioSource> audioSourceHover;

  void Start() override;
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
  void OnPointerDown(const PointerEventData&) override;

 private:
  // The light table: by the controller's `secondeimageid` (3 launcher, 4 social) and
  // this icon's name, records the chosen item and sends its hue to every light; an icon
  // that matches no row changes no light.
  void SetLights();
};

// A work-window tile: grows on hover, shows its child 0 at a size set by `index`,
// dims its image and, with `index` 1, plays the video on child 0.
class SelecterWorkWindows : public SelecterTile {
 public:
  Ref<Image> image;  // tinted while hovered
  int index = 0;
  Vec3 oriScale{0};
  Vec3 hoverScale{0};
  Ref<GameObject> Speaker;  // the hover sound

  Ref<AudioSource> audioSource;
  Ref<VideoPlayer> videoPlayer;  // state: on child 0, fetched at start when `index` is 1

  // Hides child 0; the exit of an `index` 5 tile calls it 0.3 s later.
  void SetActive();

  void Start() override;
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
};

}  // namespace arhome::widgets
