#pragma once
// Pointer-reactive showcase models: a movie poster that grows while hovered and,
// on a click, puts its clip on the room's video player and sets every light to
// the poster's colour; and a hover model that grows and turns while hovered.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/core/handlers.h"

namespace arhome {
class AudioSource;
class AudioClip;
class VideoClip;
class VideoPlayer;
class CanvasGroup;
}  // namespace arhome

namespace arhome::home {
class HueController;
}

namespace arhome::widgets {

class HoverPoster : public Component,
                    public IPointerEnterHandler,
                    public IPointerExitHandler,
                    public IPointerDownHandler,
                    public IPointerClickHandler {
 public:
  float ratio_1 = 1.3f;
  float ratio_2 = 1.1f;
  Ref<AudioSource> icon_sound;
  std::shared_ptr<AudioClip> hoversound;
  std::shared_ptr<AudioClip> clicksound;
  Ref<GameObject> mainmodel;
  std::vector<Ref<GameObject>> Submodels;
  std::shared_ptr<VideoClip> videoClip;
  Ref<VideoPlayer> videoPlayer;
  Ref<GameObject> model;
  Vec3 targetScale{1};
  Vec3 targetmodelPos{0};
  Ref<home::HueController> hueController;
  Ref<CanvasGroup> canvasGroup;

  // The poster's hue, chosen by its scene object's name.
  static int HueForName(const std::string& objectName);

  void Start() override;
  void Update() override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;

  bool hovered() const { return Hovered; }

 private:
  // The start scale of a sub-model: the one recorded for its first occurrence in the list.
  Vec3 StartSubScale(const Ref<GameObject>& g) const;

  bool Hovered = false;
  Vec3 startScale{1};
  std::vector<Vec3> startSubScales;
  Vec3 startmodelScale{1};
  Vec3 startmodelPos{0};
};

class HoverBasic : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  float ratio_1 = 1.3f;
  float ratio_2 = 1.1f;
  float rotationSpeed = 60;
  Ref<AudioSource> icon_sound;
  std::shared_ptr<AudioClip> hoversound;
  Ref<GameObject> mainmodel;
  Ref<GameObject> box;

  void Start() override;
  void Update() override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;

  bool hovered() const { return Hovered; }

 private:
  bool Hovered = false;
  Vec3 startScale{1};
  Vec3 startBoxScale{1};
};

}  // namespace arhome::widgets
