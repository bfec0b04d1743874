#pragma once
// The anchored room: pins the virtual room to the real one with the glasses
// runtime's world anchor on the same object, and lets the wearer adjust it with the
// touchpad in one of three modes (move sideways and forward, move up and down,
// rotate), chosen with the mode panel's buttons. The anchor's buttons save, erase,
// destroy and remap it; the object's colour shows whether the anchor is tracked and
// a text its mapping state.
//
// Touchpad modes, each frame, with (dx, dy) the touchpad's movement since the last
// frame (the larger component wins; on a tie the vertical one):
//
//   mode            |dx| > |dy|              otherwise
//   move            local x += dx, "11111111"  local z += dy, "22222222" (also untouched)
//   move up/down    nothing                  local y += dy when |dx| < |dy|
//   rotate          heading += speed × dx    pitch += speed × dy
//
// Rotate mode writes the room's world angles from its world pitch and its local
// heading and roll every frame, touched or not: under an unrotated parent that
// keeps the room still; under a rotated one the room turns on its own.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/handlers.h"
#include "platform/xr/anchor.h"

namespace arhome {
class Button;
class Material;
class Text;
}  // namespace arhome

namespace arhome::home {

class moverotateroom : public Component, public IPointerClickHandler {
 public:
  float rotetespeed = 10;  // degrees per unit of touchpad movement
  std::string key;
  // Called with `key` and this object when the pointer clicks it (for an anchor list).
  std::function<void(const std::string&, GameObject&)> OnAnchorItemClick;
  Ref<GameObject> canvas;  // may be absent
  Ref<GameObject> moverotatepanel;
  Ref<GameObject> savepanel;
  Ref<Text> anchorUUID;  // may be absent
  Ref<Text> anchorState;
  Ref<Button> remapBtn;
  Ref<Button> movebutton, moveupdownbutton, rotatebutton;
  bool ismove = false, ismoveupdown = false, isrotate = false;
  Ref<GameObject> room;

  // The colours the buttons' images show: the chosen mode's, the others'.
  static constexpr Color kChosen{0, 0, 1, 1};
  static constexpr Color kOther{1, 1, 1, 1};

  void Startmove();
  void Startmoveupdown();
  void startrotate();
  void closemoverotatepanel();
  void Save();
  void Erase();
  void Destory();
  void Remap();
  void EnableRemapButton(bool enable);

  void Start() override;
  void Update() override;
  void OnPointerClick(const PointerEventData& eventData) override;

  // What start found and the anchor's events reported.
  xr::WorldAnchor* worldAnchor() const { return m_WorldAnchor.get(); }
  const std::shared_ptr<Material>& material() const { return m_Material; }
  xr::MappingState mappingState() const { return m_MappingState; }

 private:
  enum class Mode { Move, MoveUpDown, Rotate };
  void Choose(Mode mode);
  void OnTrackingChanged(xr::TrackingState state);

  Ref<xr::WorldAnchor> m_WorldAnchor;
  std::shared_ptr<Material> m_Material;
  xr::MappingState m_MappingState = xr::MappingState::UNKNOWN;
};

}  // namespace arhome::home
