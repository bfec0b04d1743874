#pragma once
// The hover buttons: while an interactive item is hovered, a background layer (BG)
// grows and drifts after the laser's reticle, so that the button seems to lean toward
// the point where the laser touches it, and a foreground layer (Main) grows a little;
// the controller gives a haptic pulse when the pointer arrives. Each frame while
// hovered the BG's tweens are stopped and new ones start from where it stands toward
// a target that follows the reticle:
//
//   BG local position   startPos + (dx, dy, 0) * ratio * 100   (dx, dy: reticle world x, y - BG's)
//   BG local scale      startScale * ratio
//   Main local scale    startScaleMain * ratio_main            each over 0.7 s, out-expo
//
// On out the BG's tweens stop and all three go back to their start values in 0.7 s.
// The variants differ only as their comments say. The reticle is the first
// BrightLaserReticle under the glasses runtime's right-laser anchor, whichever hand is
// dominant; it moves after the per-frame steps, so a frame reads where it was in the last.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/physics/physics.h"

namespace arhome {
class Animator;
class TextMesh;
}  // namespace arhome

namespace arhome::interaction {
class ARInteractiveItem;
}

namespace arhome::widgets {

// Simple's fields, which Gun, Pet, SimpleCard and Sonic declare too (Profile keeps only
// Main's and Web has no `ratio_main`, so they declare their own). Not a component of its own.
class ButtonHoverBase : public Component {
 public:
  Ref<interaction::ARInteractiveItem> m_Interactive;
  float ratio = 1.1f;
  float ratio_main = 1.025f;
  Vec3 startScale{1};
  Vec3 startScaleMain{1};
  Ref<GameObject> BG;
  Ref<GameObject> Main;
  TransformRef reticle_trans;
  Vec3 startPos{0};
  bool ishovered = false;

 protected:
  ButtonHoverBase() = default;
};

class ButtonHoverSimple : public ButtonHoverBase {
 public:
  void Start() override;
  void Update() override;
  void OnClick();
  void OnHover();
  void OnExit();
};

// As Simple; its particles show while hovered.
class ButtonHoverGun : public ButtonHoverBase {
 public:
  Ref<GameObject> Particle;

  void Start() override;
  void Update() override;
  void OnClick();
  void OnHover();
  void OnExit();
};

// The BG drifts away from the reticle and does not grow; the release of the trigger on
// the item (its up event, with or without a click) makes the dragon jump.
class ButtonHoverPet : public ButtonHoverBase {
 public:
  Ref<GameObject> Dragon;
  Ref<Animator> Dragon_ani;  // the animator on Dragon, taken at start

  void Start() override;
  void Update() override;
  void OnClick();
  void OnHover();
  void OnExit();
};

// Only Main grows (no BG, no reticle); its particles and light show while hovered.
class ButtonHoverProfile : public Component {
 public:
  Ref<interaction::ARInteractiveItem> m_Interactive;
  float ratio_main = 1.025f;
  Vec3 startScaleMain{1};
  Ref<GameObject> Main;
  bool ishovered = false;
  Ref<GameObject> Particle;
  Ref<GameObject> Light;

  void Start() override;
  void Update() override;
  void OnClick();
  void OnHover();
  void OnExit();
};

// No reticle and no drift: BG and Main grow over 1 s, and the card's title, subtitle,
// profile picture, profile caption and time move to their targets and back.
class ButtonHoverSimpleCard : public ButtonHoverBase {
 public:
  Ref<GameObject> Profile;
  Ref<TextMesh> ProfileSB;
  Vec3 StartPos_Profile{0};
  Vec3 StartScale_Profile{1};
  Vec3 TargetPos_Profile{0};
  Vec3 TargetScale_Profile{1};
  Ref<TextMesh> Title;
  Vec3 StartPos_Title{0};
  Vec3 StartScale_Title{1};
  Vec3 TargetPos_Title{0};
  Vec3 TargetScale_Title{1};
  Ref<TextMesh> SubTitle;
  Vec3 StartPos_SubTitle{0};
  Vec3 StartScale_SubTitle{1};
  Vec3 TargetPos_SubTitle{0};
  Vec3 TargetScale_SubTitle{1};
  Ref<GameObject> Time;
  Vec3 StartPos_Time{0};
  Vec3 StartScale_Time{1};
  Vec3 TargetPos_Time{0};
  Vec3 TargetScale_Time{1};

  void Start() override;
  void Update() override;
  void OnClick();
  void OnHover();
  void OnExit();
};

// The BG takes the hover scale itself rather than a factor, and the silhouette's
// colour follows the hover.
class ButtonHoverSonic : public ButtonHoverBase {
 public:
  Vec3 hoverScale{685, 685, 685};
  Ref<GameObject> silhouette;
  Color hovermaincolor{1, 1, 1, 1};
  Color defaultmaincolor{1, 1, 1, 1};

  void Start() override;
  void Update() override;
  void OnClick();
  void OnHover();
  void OnExit();
};

// As Simple, but Main does not grow.
class ButtonHoverWeb : public Component {
 public:
  Ref<interaction::ARInteractiveItem> m_Interactive;
  float ratio = 1.1f;
  Vec3 startScale{1};
  Vec3 startScaleMain{1};
  Ref<GameObject> BG;
  Ref<GameObject> Main;
  TransformRef reticle_trans;
  Vec3 startPos{0};
  bool ishovered = false;

  void Start() override;
  void Update() override;
  void OnClick();
  void OnHover();
  void OnExit();
};

}  // namespace arhome::widgets
