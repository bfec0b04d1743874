/*
 * Moves a figure as the mirror image of the wearer's head and counts squats and jumps. Start
 * records the starting poses, and Update compares the head's height with its start to choose
 * between squat, jump and standing. The animator's flags are the memory between frames: Count
 * skips a pose whose flag is already set, and a standing frame clears both. Nods arrive
 * separately, through an event.
 */
#include "widgets/companions/follow_move.h"

#include "interaction/gestures/head_nod_detector.h"
#include "platform/core/engine.h"
#include "platform/media/media.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "platform/xr/head_camera.h"
#include "platform/xr/xr.h"

namespace arhome::widgets {

using xr::HeadCamera;

void follow_move::Start() {
  startPos = guy->transform().position();
  startRoa = guy->transform().eulerAngles();
  // The nod event outlives every scene: the listener leaves it with this component, and
  // a failing handler is reported as this component's without stopping the others.
  m_NodListener =
      Subscription<void()>(interaction::HeadNodDetector::OnHeadNod,
                           WhileAlive([this] { engine().Guard(*this, "OnHeadNod", [this] { OnHeadNod(); }); }));
  fallguy_ani = guy->GetComponent<Animator>();
  PlayerStartPos = HeadCamera(engine()).position();
}

void follow_move::Update() {
  const Vec3 g = guy->transform().position();
  const Transform& head = HeadCamera(engine());
  const Vec3 h = head.position();
  // Measured from the head's height at Start: if that was 1.7, a squat begins below 1.2 and a jump
  // above 1.8.
  const float dy = h.y - PlayerStartPos.y;
  if (dy < -0.5f) {
    Count("squat", squatSoundClip, squatDelay, squatCount, countTextSquat, "下蹲了");
    // No new mirror tween starts in a squat or jump frame, so the figure just finishes the moves
    // begun while standing.
    return;
  }
  if (dy > 0.1f) {
    Count("jump", jumpSoundClip, jumpDelay, jumpCount, countTextJump, "跳起了");
    return;
  }
  const float yaw = head.eulerAngles().y;
  // The target adds the head's x but subtracts its z: a figure that started at z 3 heads for 2
  // when the head is at 1, so the two approach each other.
  Transform& figure = guy->transform();
  auto& tweens = engine().Service<TweenEngine>();
  // Started anew on every standing frame, none stopped: the newest sets the pose last.
  tweens.Position(figure, Vec3(startPos.x + h.x, startPos.y, startPos.z - h.z), 1).SetEase(Ease::OutExpo);
  // With startRoa.y at 180, a head yaw of 30 turns the figure toward 150.
  tweens.Rotation(figure, Vec3(startRoa.x, startRoa.y - yaw, startRoa.z), 1).SetEase(Ease::OutExpo);
  Animator& animator = *fallguy_ani;
  // Clearing these flags arms Count again; without it a second squat or jump would not be counted.
  animator.SetBool("jump", false);
  animator.SetBool("squat", false);
  animator.SetBool("far", glm::length(g - h) < 4);
}

void follow_move::Count(const char* pose, const std::shared_ptr<AudioClip>& clip, float delay, int& count,
                        Ref<Text>& label, const char* text) {
  Animator& animator = *fallguy_ani;
  if (animator.GetBool(pose)) return;
  animator.SetBool(pose, true);
  // The delay runs in its own coroutine, so the label changes at once while the sound waits.
  StartCoroutine(PlaySoundWithDelay(clip, delay));
  ++count;
  UpdateCountText(*label, text, count);
}

void follow_move::UpdateCountText(Text& countText, const std::string& label, int count) {
  countText.SetText(label + " <size=" + std::to_string(countFontSize) + ">" + std::to_string(count) + "</size> 次");
}

// The clip is taken by value so that the coroutine owns a share of it across the wait.
Routine follow_move::PlaySoundWithDelay(std::shared_ptr<AudioClip> audioClip, float delay) {
  co_await WaitForSeconds(delay);
  AudioSource& player = *soundPlayer;
  // Squats and jumps share one player, so the clip is set right before Play; set before the wait,
  // it could be replaced by another count's clip.
  player.clip = std::move(audioClip);
  player.Play();
}

void follow_move::OnHeadNod() {
  Random& random = engine().random();
  const float r = random.Value();
  const float g = random.Value();
  const float b = random.Value();
  Renderer& renderer = Ref<Renderer>(guymesh->GetComponent<Renderer>()).Deref();
  Required(renderer.material()).color = Color(r, g, b, 1);
  fallguy_ani->SetBool("nod", true);
}

}  // namespace arhome::widgets
