#pragma once
// A figure that mirrors the wearer: it follows the head's world x, mirrors its world z
// and turns against its yaw, counts the wearer's squats and jumps on two labels with a
// sound for each, and takes a random colour when the wearer nods.
//
// Each frame, by how far the head is above its start height (dy, metres):
//
//   dy < -0.5            a squat: counted once when it begins ("squat" false -> true)
//   dy > 0.1             a jump: the same with "jump"
//   otherwise, standing  the figure moves and turns toward the mirror pose, "squat"
//                        and "jump" clear, "far" := the figure is within 4 of the head

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/subscription.h"

namespace arhome {
class Animator;
class AudioClip;
class AudioSource;
class Text;
}  // namespace arhome

namespace arhome::widgets {

class follow_move : public Component {
 public:
  Ref<GameObject> guy;
  Ref<GameObject> guymesh;
  Ref<Text> countTextSquat;
  Ref<Text> countTextJump;
  int countFontSize = 24;
  Ref<AudioSource> soundPlayer;
  std::shared_ptr<AudioClip> squatSoundClip;
  std::shared_ptr<AudioClip> jumpSoundClip;
  float squatDelay = 0.5f;
  float jumpDelay = 0.5f;
  int squatCount = 0;
  int jumpCount = 0;
  Vec3 startPos{0};
  Vec3 startRoa{0};
  Ref<Animator> fallguy_ani;
  Vec3 PlayerStartPos{0};

  void Start() override;
  void Update() override;

 private:
  Routine PlaySoundWithDelay(std::shared_ptr<AudioClip> audioClip, float delay);
  void UpdateCountText(Text& countText, const std::string& label, int count);
  void OnHeadNod();
  // Counts a squat or a jump the frame it begins.
  void Count(const char* pose, const std::shared_ptr<AudioClip>& clip, float delay, int& count, Ref<Text>& label,
             const char* text);

  Subscription<void()> m_NodListener;
};

}  // namespace arhome::widgets
