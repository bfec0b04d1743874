/*
 * Four independent components that react to the pointer and share no state. testaudo and
 * Icon_hover_ani look up their component in Start and use it unchecked afterwards, so Start has to
 * come before their events and updates. The others reach their targets through references set from
 * outside, or look them up during the event.
 */
#include "widgets/tiles/icon_tiles.h"

#include "home/color_getter.h"
#include "platform/core/engine.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"
#include "platform/xr/xr.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- hoverexit

void hoverexit::Start() { engine().Service<xr::Runtime>().SetControllerDisplayMode(m_DisplayMode); }

void hoverexit::OnPointerEnter(const PointerEventData&) { exitbutton->color = kHoverColor; }

void hoverexit::OnPointerExit(const PointerEventData&) { exitbutton->color = Color::White(); }

void hoverexit::OnPointerClick(const PointerEventData&) {
  // Asked for first, because the search by tag below relies on the menu being there.
  engine().Service<xr::Runtime>().ShowHomeMenu();
  // The runtime makes the menu; should it not be there, or have no panel, there is
  // nothing to turn.
  GameObject* menu = engine().FindWithTag("arhomemenu");
  Transform* panel = menu ? menu->transform().GetChild(0) : nullptr;
  if (!panel) {
    log().Error("hoverexit: the home menu (tagged \"arhomemenu\") or its first child is missing");
    return;
  }
  // Only the head's yaw is taken: head angles of (20, 135, 5) turn the panel to (0, 135, 0), so it
  // does not tilt with the head.
  panel->SetEulerAngles({0, headcamera->transform().eulerAngles().y, 0});
}

// ---------------------------------------------------------------- hovericon

void hovericon::OnPointerEnter(const PointerEventData&) {
  iconbgcolor->gameObject().SetActive(true);
  home::ColorGetter& getter = Ref<home::ColorGetter>(GetComponent<home::ColorGetter>()).Deref();
  // Computed anew on every hover, so a changed icon is picked up the next time.
  iconbgcolor->color = getter.GetMostFrequentColorFromRTexture(Required(icon));
  log().Info("iconcolor");
}

// ---------------------------------------------------------------- testaudo

void testaudo::Start() { audioSource = GetComponent<AudioSource>(); }

void testaudo::OnPointerEnter(const PointerEventData&) {
  audioSource->Play();
  info->SetText(audioSource->gameObject().name());
}

// Leaving resets only the label; the sound is not stopped here.
void testaudo::OnPointerExit(const PointerEventData&) { info->SetText("100000"); }

// ---------------------------------------------------------------- Icon_hover_ani

void Icon_hover_ani::Start() { iconfront_ani = iconfront->GetComponent<Animator>(); }

// The handlers just set the flag, so a hover that begins and ends between two updates never
// reaches the animator.
void Icon_hover_ani::Update() { iconfront_ani->SetBool("hovering", entered); }

void Icon_hover_ani::OnPointerEnter(const PointerEventData&) { entered = true; }

void Icon_hover_ani::OnPointerExit(const PointerEventData&) { entered = false; }

}  // namespace arhome::widgets
