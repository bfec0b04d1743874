/*
 * Turns touchpad movement into changes of a room's position and angles, and shows a world anchor's
 * state as a colour and a text. Start finds the anchor and the material, and the event handlers
 * and anchor commands rely on what it found. The mode buttons all pass through one function that
 * sets three flags, which Update reads each frame. Anchor events arrive separately and touch
 * neither the flags nor the room's transform.
 */
#include "home/room/moverotateroom.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/media/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/xr/runtime.h"

namespace arhome::home {

namespace {
// The face of a mode button, or a MissingReference naming the button.
Image& Face(const Ref<Button>& button) {
  Image* face = button->image();
  if (!face) throw MissingReference("the button \"" + button->name() + "\" has no image");
  return *face;
}
}  // namespace

void moverotateroom::Start() {
  m_WorldAnchor = GetComponent<xr::WorldAnchor>();
  // With no anchor the panels and texts stay as they were, nothing is subscribed, and the anchor
  // commands below do nothing.
  if (!m_WorldAnchor) return;
  if (canvas) canvas->SetActive(true);
  moverotatepanel->SetActive(true);
  if (anchorUUID) anchorUUID->SetText(m_WorldAnchor->uuid());
  Renderer* renderer = GetComponentInChildren<Renderer>();
  m_Material = renderer ? renderer->material() : nullptr;
  // Leaving before the subscriptions lets OnTrackingChanged use the material unchecked. The
  // mapping text then gets no updates either, and the stored mapping state stays UNKNOWN.
  if (!m_Material) return;
  m_WorldAnchor->OnTrackingChanged.Subscribe(
      WhileAlive([this](xr::WorldAnchor&, xr::TrackingState state) { OnTrackingChanged(state); }));
  m_WorldAnchor->OnMappingStateChanged.Subscribe(WhileAlive([this](xr::WorldAnchor&, xr::MappingState state) {
    m_MappingState = state;
    anchorState->SetText(xr::ToString(state));
  }));
}

void moverotateroom::OnTrackingChanged(xr::TrackingState state) {
  switch (state) {
    case xr::TrackingState::Tracking:
      m_Material->color = Color(0, 1, 0, 1);
      break;
    case xr::TrackingState::Paused:
      m_Material->color = Color(1, 1, 1, 1);
      break;
    case xr::TrackingState::Stopped:
      m_Material->color = Color(1, 0, 0, 1);
      break;
    default:  // a state this runtime does not name leaves the colour as it is
      break;
  }
}

void moverotateroom::Update() {
  // Until a mode is chosen there is nothing to do, and the room is not needed yet.
  if (!ismove && !ismoveupdown && !isrotate) return;
  const auto& xr = engine().Service<xr::Runtime>();
  Transform& t = room->transform();
  if (ismove) {
    const Vec2 d = xr.GetDeltaTouch();
    Vec3 p = t.localPosition();
    // One axis changes per frame: a movement of (0.3, -0.1) adds 0.3 to x and leaves z, while the
    // tie (0.2, -0.2) lowers z by 0.2.
    if (std::abs(d.x) > std::abs(d.y)) {
      log().Info("11111111");
      p.x += d.x;
    } else {
      log().Info("22222222");
      p.z += d.y;
    }
    t.SetLocalPosition(p);
  }
  if (ismoveupdown) {
    const Vec2 d = xr.GetDeltaTouch();
    if (std::abs(d.x) < std::abs(d.y)) {
      Vec3 p = t.localPosition();
      p.y += d.y;
      t.SetLocalPosition(p);
    }
  }
  if (isrotate) {
    const Vec2 d = xr.GetDeltaTouch();
    float ax = t.eulerAngles().x;
    float ay = t.localEulerAngles().y;
    const float az = t.localEulerAngles().z;
    // At the default speed of 10, a movement of (0.3, 0.1) turns the heading by 3 degrees and
    // leaves the pitch.
    if (std::abs(d.x) > std::abs(d.y))
      ay += rotetespeed * d.x;
    else
      ax += rotetespeed * d.y;
    t.SetEulerAngles(Vec3(ax, ay, az));
  }
}

// Leaves exactly one flag set. The flags change before the colours, so a button without an image
// throws with the new mode already in force.
void moverotateroom::Choose(Mode mode) {
  ismove = mode == Mode::Move;
  ismoveupdown = mode == Mode::MoveUpDown;
  isrotate = mode == Mode::Rotate;
  Face(movebutton).color = ismove ? kChosen : kOther;
  Face(moveupdownbutton).color = ismoveupdown ? kChosen : kOther;
  Face(rotatebutton).color = isrotate ? kChosen : kOther;
}

void moverotateroom::Startmove() { Choose(Mode::Move); }
void moverotateroom::Startmoveupdown() { Choose(Mode::MoveUpDown); }
void moverotateroom::startrotate() { Choose(Mode::Rotate); }

// Swaps the panels only: the flags stay, so Update goes on applying the chosen mode.
void moverotateroom::closemoverotatepanel() {
  moverotatepanel->SetActive(false);
  savepanel->SetActive(true);
}

// The runtime keeps saved anchors in its own store; its answers to these three are not used.
void moverotateroom::Save() {
  if (xr::WorldAnchor* a = m_WorldAnchor.get()) a->Save();
}

void moverotateroom::Erase() {
  if (xr::WorldAnchor* a = m_WorldAnchor.get()) a->Erase();
}

void moverotateroom::Destory() {
  if (xr::WorldAnchor* a = m_WorldAnchor.get()) a->DestroyAnchor();
}

void moverotateroom::Remap() {
  xr::WorldAnchor* a = m_WorldAnchor.get();
  // The guide appears only when the remap call returns true; a null anchor ends the test first.
  if (a && a->Remap()) engine().Service<xr::Runtime>().ShowMappingQualityGuide(*a, true);
}

void moverotateroom::EnableRemapButton(bool enable) { remapBtn->gameObject().SetActive(enable); }

void moverotateroom::OnPointerClick(const PointerEventData&) {
  // Calling an empty std::function throws, so a click with no handler set is ignored.
  if (OnAnchorItemClick) OnAnchorItemClick(key, gameObject());
}

}  // namespace arhome::home
