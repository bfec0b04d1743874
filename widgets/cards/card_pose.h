#pragma once
// The poses of the hover-template cards, for a card and its second layer (its mask):
//
//   pose      what              card                                        second layer                        time
//   hover     local scale       startScale * ratio_1                        startMaskScale * ratio_2            0.7 s
//             local position    startPos + (dx*ratio_1*Move_ratio1,         startMaskPos + (dx*ratio_2*Move_ratio2,
//                                           dy*ratio_1*Move_ratio1, Zforward)             dy*ratio_2*Move_ratio2,
//                                                                                         0.5*Zforward2)       0.7 s
//             tilt (Euler)      startRoa + (dy, -dx, 0) * ratio_1 * 50      startMaskRoa + (dy, -dx, 0) * ratio_2 * 50
//   pressed   local scale       startScale * ratio_1 * 0.95                 startMaskScale * ratio_2 * 0.95     0.3 s
//             local position    startPos + (0, 0, -0.5*Zforward)            startMaskPos + (0, 0, -0.5*Zforward) 0.7 s
//   rest      all of them       the start values                                                                1 s
//
// dx and dy are the reticle's world x and y minus the card's. Every tween is out-expo;
// rotations turn the shorter way. Each pose starts its tweens without stopping any:
// callers stop both layers first where their card says so. LeaningCard holds what the
// cards share and stops both layers before each pose it starts.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"

namespace arhome {
class AudioClip;
class AudioSource;
}  // namespace arhome

namespace arhome::widgets {

// What a card recorded at start and its gains.
struct CardPose {
  Vec3 startScale{1}, startMaskScale{1};
  Vec3 startPos{0}, startMaskPos{0};
  float ratio_1 = 1.3f, ratio_2 = 1.4f;
  float Zforward = -0.3f, Zforward2 = -0.1f;
  float Move_ratio1 = 10, Move_ratio2 = 10;
};

// The start rotations of a card that tilts.
struct CardTilt {
  Vec3 startRoa{0}, startMaskRoa{0};
};

// (dx, dy): the reticle's world x and y minus the card's, taken now.
Vec2 ReticleOffset(const Transform& reticle, const Transform& card);
// Kills the running tweens of the card's transform and then of the second layer's.
void StopBoth(TweenEngine& tweens, Transform& card, Transform& mask);
// Card scale, second-layer scale, card position, second-layer position; then, with a
// tilt, card rotation and second-layer rotation.
void StartHoverPose(TweenEngine& tweens, Transform& card, Transform& mask, const CardPose& pose, Vec2 d,
                    const CardTilt* tilt = nullptr);
// Card scale, second-layer scale (0.3 s), card position, second-layer position (0.7 s).
void StartPressedPose(TweenEngine& tweens, Transform& card, Transform& mask, const CardPose& pose);
// The card's scale, position (and rotation), then the second layer's, over 1 s.
void StartRestPose(TweenEngine& tweens, Transform& card, Transform& mask, const CardPose& pose,
                   const CardTilt* tilt = nullptr);
// Highlight objects: the first graphic on or below each one to `color` and its local
// scale to `scale`, over 1 s.
void StartHighlight(TweenEngine& tweens, const std::vector<Ref<GameObject>>& objects, Color color, Vec3 scale);

// The cards' shared settings (gains, second layer, hover sound) and start values, and
// their poses with both layers stopped first. Not a component of its own.
class LeaningCard : public Component {
 public:
  float ratio_1 = 1.3f;
  float ratio_2 = 1.4f;
  float Zforward = -0.3f;
  float Zforward2 = -0.1f;
  float Move_ratio1 = 10;
  float Move_ratio2 = 10;
  Ref<GameObject> Second_move;
  Ref<AudioSource> icon_sound;  // at start: the audio source on the card's own object
  std::shared_ptr<AudioClip> hoversound;

 protected:
  LeaningCard() = default;

  // Both layers' local scales and positions, into the start values.
  void RecordStart();
  CardPose Pose() const;
  // The hover pose toward `reticle`, which is kept in `reticle_trans`.
  void LeanToward(Transform& reticle, const CardTilt* tilt = nullptr);
  void Press();
  void Rest(const CardTilt* tilt = nullptr);

  Vec3 startScale{1};
  Vec3 startMaskScale{1};
  Vec3 startPos{0};
  Vec3 startMaskPos{0};
  TransformRef reticle_trans;
};

}  // namespace arhome::widgets
