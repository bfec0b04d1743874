#pragma once
// Cycles the room video through a list of clips on a pointer click, fading the
// screen's picture out, putting the next clip on both players while the picture is
// fully transparent, and fading it in again. A click while a fade runs advances the
// index but starts nothing; the clip of a running switch is fixed when it starts.
//
// A click that cannot choose a clip (no clips, or `numberOfVideos` outside 1 to the
// number of clips) changes nothing and logs one error line, and so does a switch to
// an index the list does not hold. A missing player gets no clip; the fade runs to
// its end all the same, so it never stays on.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/handlers.h"
#include "platform/core/routine.h"

namespace arhome {
class Renderer;
class VideoClip;
class VideoPlayer;
}  // namespace arhome

namespace arhome::home {

class StateSwitcher : public Component, public IPointerClickHandler {
 public:
  std::vector<std::shared_ptr<VideoClip>> videoClips;
  int numberOfVideos = 3;  // how many clips the cycle uses
  float fadeDuration = 1;  // seconds of the fade-out and of the fade-in
  // The first video player among the own object and its children when not set.
  Ref<VideoPlayer> videoPlayer;
  // Gets the same clips; the first other player under the parent when not set.
  Ref<VideoPlayer> anotherVideoPlayer;
  int currentVideoIndex = 0;
  Ref<Renderer> videoRenderer;  // whose material colour's alpha is faded; taken at start
  bool isFading = false;

  void SwitchVideo(int index);
  // Alpha of `videoRenderer`'s material colour (the player does not choose what is faded).
  void SetVideoAlpha(VideoPlayer* player, float alpha);
  // The first video player among the parent object and all its children that is not
  // `videoPlayer`, or none.
  VideoPlayer* GetAnotherVideoPlayer() const;

  void Start() override;
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  Routine FadeOut(std::shared_ptr<VideoClip> nextClip);
  Routine FadeIn();
  bool HasClips();
};

}  // namespace arhome::home
