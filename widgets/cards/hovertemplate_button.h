#pragma once
// Cards that lean toward the pointer: while the laser's reticle rests on a card it
// grows, comes forward, slides toward the reticle and tilts toward it, and its second
// layer (its mask) does the same a little more strongly; a press pushes both back and
// the card settles to rest when the pointer leaves. The cards take the engine's
// pointer events; their poses are in card_pose.h. What a frame does, by the two flags:
//
//   Hovered  Clickdown   Hovertemplate_button, _reload    HovertemplateButtonV3
//   false    false       rest pose                        nothing
//   true     false       hover pose with tilt             hover pose, no tilt
//   true     true        pressed pose                     nothing (the press started it)
//   false    true        rest pose                        nothing
//
// Enter sets Hovered and exit clears it; a press sets Clickdown and only a click (a
// press and a release both on the card) clears it. A press released off the card
// therefore leaves Clickdown set: the card then shows the pressed pose (V3: skips its
// hover pose) whenever the pointer is on it, until the next click on it.
//
// The reticle is the first BrightLaserReticle under the glasses runtime's right-laser
// anchor (the reload card: the runtime's own laser reticle there), whichever hand is
// dominant; it moves after the per-frame steps, so a frame reads where it was in the last.

#include <vector>

#include "platform/core/handlers.h"
#include "platform/core/routine.h"
#include "widgets/cards/card_pose.h"

namespace arhome::widgets {

class Hovertemplate_button : public LeaningCard,
                             public IPointerEnterHandler,
                             public IPointerExitHandler,
                             public IPointerDownHandler,
                             public IPointerClickHandler {
 public:
  void Start() override;
  void Update() override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;

  bool hovered() const { return Hovered; }
  bool pressed() const { return Clickdown; }

 protected:
  // The reticle the card leans toward, or MissingReference.
  virtual Transform& FindLaserReticle();

 private:
  bool Hovered = false;
  bool Clickdown = false;
  Vec3 startRoa{0};
  Vec3 startMaskRoa{0};
};

// The same card, whose click reloads the scene "HandUIUX_gym2" one second (of game
// time) later, replacing every open scene; each click starts a routine of its own, and
// the routines end with the scene.
class Hovertemplate_button_reload : public Hovertemplate_button {
 public:
  static constexpr const char* kSceneName = "HandUIUX_gym2";

  void OnPointerClick(const PointerEventData& eventData) override;

 protected:
  Transform& FindLaserReticle() override;

 private:
  Routine ReloadSceneAfterDelay();
};

// A card without tilt whose press, release and return to rest follow the pointer
// events; it recolours and rescales its highlight objects on hover and shows its main
// content on a click.
class HovertemplateButtonV3 : public LeaningCard,
                              public IPointerEnterHandler,
                              public IPointerExitHandler,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler {
 public:
  std::vector<Ref<GameObject>> MainContent;
  std::vector<Ref<GameObject>> OtherContent;
  std::vector<Ref<GameObject>> HoverMain;
  Color hovermaincolor{1, 1, 1, 1};
  Color defaultmaincolor{1, 1, 1, 1};
  Vec3 hoverscale{1};
  Vec3 defaultscale{1};

  void Start() override;
  void Update() override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;

  bool hovered() const { return Hovered; }
  bool pressed() const { return Clickdown; }

 private:
  // Hover pose without tilt toward the reticle where it is now.
  void Lean();
  void Highlight(Color color, Vec3 scale);

  bool Hovered = false;
  bool Clickdown = false;
};

}  // namespace arhome::widgets
