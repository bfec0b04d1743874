#include "home/video/state_switcher.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/media/render.h"
#include "platform/media/video.h"

namespace arhome::home {

namespace {
constexpr const char* kNoClips = "Please assign video clips in the inspector.";
}  // namespace

void StateSwitcher::Start() {
  if (!HasClips()) return;
  if (!videoPlayer) videoPlayer = GetComponentInChildren<VideoPlayer>();
  if (!anotherVideoPlayer) anotherVideoPlayer = GetAnotherVideoPlayer();
  videoRenderer = GetComponentInChildren<Renderer>();
  // The first clip arrives with a fade too.
  SwitchVideo(currentVideoIndex);
}

bool StateSwitcher::HasClips() {
  if (!videoClips.empty()) return true;
  log().Error(kNoClips);
  return false;
}

VideoPlayer* StateSwitcher::GetAnotherVideoPlayer() const {
  // Only the parent's family is searched: a screen at the root has no second player.
  Transform* parent = transform().parent();
  if (!parent) return nullptr;
  for (VideoPlayer* p : parent->gameObject().GetComponentsInChildren<VideoPlayer>())
    if (p != videoPlayer.get()) return p;
  return nullptr;
}

void StateSwitcher::OnPointerClick(const PointerEventData&) {
  if (!HasClips()) return;
  // The cycle's length must name clips the list holds: anything else would read past
  // its end or divide by zero.
  if (numberOfVideos < 1 || static_cast<std::size_t>(numberOfVideos) > videoClips.size()) {
    log().Error("numberOfVideos is " + std::to_string(numberOfVideos) +
                ": it must be from 1 to the number of video clips (" + std::to_string(videoClips.size()) + ")");
    return;
  }
  currentVideoIndex = (currentVideoIndex + 1) % numberOfVideos;
  SwitchVideo(currentVideoIndex);
}

void StateSwitcher::SwitchVideo(int index) {
  if (isFading) return;
  if (index < 0 || static_cast<std::size_t>(index) >= videoClips.size()) {
    log().Error("There is no video clip at index " + std::to_string(index) + " (" + std::to_string(videoClips.size()) +
                " clips)");
    return;
  }
  StartCoroutine(FadeOut(videoClips[static_cast<std::size_t>(index)]));
}

void StateSwitcher::SetVideoAlpha(VideoPlayer*, float alpha) {
  Material& m = Required(videoRenderer->material());
  m.color.a = alpha;
}

// Each step after the first waits one frame. A fault on the way (a screen without a
// renderer) ends the switch with its error line and leaves the switcher idle, so that
// later clicks are not ignored for ever.
Routine StateSwitcher::FadeOut(std::shared_ptr<VideoClip> nextClip) {
  isFading = true;
  try {
    float elapsed = 0;
    while (elapsed < fadeDuration) {
      SetVideoAlpha(videoPlayer.get(), 1 - math::Clamp01(elapsed / fadeDuration));
      elapsed += time().deltaTime;
      co_await NextFrame();
    }
    SetVideoAlpha(videoPlayer.get(), 0);
  } catch (...) {
    isFading = false;
    throw;
  }
  // Both players get the clip while the picture is fully transparent; a missing
  // player gets none, and the fade goes on with the one there is.
  if (VideoPlayer* p = videoPlayer.get()) p->clip = nextClip;
  if (VideoPlayer* p = anotherVideoPlayer.get()) p->clip = nextClip;
  StartCoroutine(FadeIn());
}

Routine StateSwitcher::FadeIn() {
  try {
    float elapsed = 0;
    while (elapsed < fadeDuration) {
      SetVideoAlpha(videoPlayer.get(), math::Clamp01(elapsed / fadeDuration));
      elapsed += time().deltaTime;
      co_await NextFrame();
    }
    SetVideoAlpha(videoPlayer.get(), 1);
  } catch (...) {
    isFading = false;
    throw;
  }
  isFading = false;
}

}  // namespace arhome::home
