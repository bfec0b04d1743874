#pragma once
// Single buttons and icons of the panels: the exit button that opens the system
// home menu, an icon tile whose background takes the icon's most frequent colour,
// a sound-test tile and an icon whose front animator follows the hover.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/handlers.h"
#include "platform/xr/types.h"

namespace arhome {
class Animator;
class AudioSource;
class Image;
class Text;
class Texture2D;
}  // namespace arhome

namespace arhome::widgets {

// Hover tints the button green, leaving makes it white again; a click opens the
// home menu and turns it upright toward where the head looks.
class hoverexit : public Component,
                  public IPointerEnterHandler,
                  public IPointerExitHandler,
                  public IPointerDownHandler,
                  public IPointerClickHandler {
 public:
  Ref<Image> exitbutton;
  Ref<GameObject> headcamera;

  static constexpr Color kHoverColor{0.349f, 1, 0.192f, 1};

  void Start() override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData&) override {}
  void OnPointerClick(const PointerEventData& e) override;

 private:
  // The phone shows the runtime's own controller screen.
  xr::ControllerDisplayMode m_DisplayMode = xr::ControllerDisplayMode::Native;
};

// The first hover shows the background; every hover paints it in the icon's most
// frequent colour, found by the ColorGetter on the tile's own object.
class hovericon : public Component,
                  public IPointerEnterHandler,
                  public IPointerExitHandler,
                  public IPointerDownHandler,
                  public IPointerClickHandler {
 public:
  Ref<Image> iconbgcolor;
  std::shared_ptr<Texture2D> icon;

  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData&) override {}
  void OnPointerDown(const PointerEventData&) override {}
  void OnPointerClick(const PointerEventData&) override {}
};

// Hover plays the tile's own sound from the start and names it on the label.
class testaudo : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  Ref<Text> info;

  void Start() override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

 private:
  Ref<AudioSource> audioSource;
};

// The front's animator parameter "hovering" follows the hover, written every frame.
class Icon_hover_ani : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  Ref<GameObject> iconfront;

  void Start() override;
  void Update() override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

  bool isEntered() const { return entered; }

 private:
  Ref<Animator> iconfront_ani;
  bool entered = false;
};

}  // namespace arhome::widgets
