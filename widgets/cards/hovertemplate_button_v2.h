#pragma once
// The morphing card: a tall card (content 400 x 700) that, while the pointer rests on
// it, morphs into a wide panel (1280 x 720): its title and profile picture move, its
// background takes a highlight colour, highlight objects change colour and size, one
// set of backgrounds fades in and another out, and preview objects fly out of it to a
// preview point. It also leans toward the reticle as the hover-template cards do
// (card_pose.h, without tilt). A press squeezes it with a click sound; a click shows
// its main content and hides its other content.
//
//   Hovered  Clickdown   each frame
//   false    either      nothing (exit and a release off the card start the rest pose once)
//   true     false       hover pose toward the gaze anchor's reticle
//   true     true        nothing (the press started the squeeze)
//
// Enter sets Hovered and starts the morph, exit clears it and starts the way back. A
// press sets Clickdown; a click clears it, and so does a release off the card. Both
// `OtherBg` fades go to alpha 0, so those backgrounds stay hidden after the first hover.

#include <memory>
#include <vector>

#include "platform/core/handlers.h"
#include "platform/xr/types.h"
#include "widgets/cards/card_pose.h"

namespace arhome::widgets {

class HovertemplateButtonV2 : public LeaningCard,
                              public IPointerEnterHandler,
                              public IPointerExitHandler,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler {
 public:
  // The morph targets: hovered, and at rest.
  static constexpr Vec2 kMorphHoverSize{1280, 720};
  static constexpr Vec2 kMorphRestSize{400, 700};
  static constexpr Vec3 kProfileHoverPos{-550, -300, -30};
  static constexpr Vec3 kProfileRestPos{-200, -300, -30};
  static constexpr Vec3 kTitleHoverPos{0, -300, -30};
  static constexpr Vec3 kTitleRestPos{-25, -250, -30};
  static constexpr Vec2 kTitleHoverSize{1200, 200};
  static constexpr Vec2 kTitleRestSize{500, 200};

  bool Hovered = false;          // read by SmartAngleCard
  Ref<AudioSource> click_sound;  // at start: the same source
  std::shared_ptr<AudioClip> clicksound;
  std::vector<Ref<GameObject>> MainContent;
  std::vector<Ref<GameObject>> OtherContent;
  std::vector<Ref<GameObject>> HoverMain;
  Color hovermaincolor{1, 1, 1, 1};
  Color defaultmaincolor{1, 1, 1, 1};
  Vec3 hoverscale{1};
  Vec3 defaultscale{1};
  std::vector<Ref<GameObject>> HoverSecond;
  Color hoversecondcolor{1, 1, 1, 1};
  Color defaultsecondcolor{1, 1, 1, 1};
  std::vector<Ref<GameObject>> SmartBg;
  std::vector<Ref<GameObject>> OtherBg;
  Ref<GameObject> ContentColorBG;
  Color SmartColor{1, 1, 1, 1};
  Color DefaultSmartColor{1, 1, 1, 1};
  std::vector<Ref<GameObject>> Preview;
  TransformRef PreviewPos;
  std::vector<Ref<GameObject>> MorphContent;
  std::vector<Ref<GameObject>> MorphTitle;
  Ref<GameObject> Profile;

  void Start() override;
  void Update() override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;

  bool pressed() const { return Clickdown; }

 private:
  // The hover pose toward the reticle under `anchor`.
  void Lean(xr::ControllerAnchor anchor);
  void Highlight(Color main, Vec3 scale, Color second);
  void FadeBackgrounds(float smartAlpha);

  bool Clickdown = false;
};

}  // namespace arhome::widgets
