#pragma once
// A fireworks show that follows the music that its object's audio source plays. Each
// frame it measures the loudness, a tempo figure and the zero-crossing rate of what
// plays, logs them, and on a loud and lively frame speeds up an animator, makes the
// launch point jump and launches a small, medium or big firework (with the light
// brightened and tinted); a high zero-crossing rate launches a "change" firework. One
// timer serves every launch: at most one firework starts per second.
//
//   loudness v   = minVolume + (maxVolume - minVolume) * clamp01(mean |sample|), 256 samples
//   crossings r  = sign changes of 1024 samples (0 counts as non-negative) / 1024
//   tempo        = 40 + 200 * clamp01(z + (M - z) / 2), z = clamp01(2 r), M = mean of 1024
//                  Blackman-Harris spectrum bins; only logged
//   loud frame   v >= volumeThreshold and r >= basezeroCrossingThreshold
//   size         v < 0.3 small, v < 0.6 medium, else big (fixed bounds, not the settings)
//
// Each frame reads 256 + 1024 output samples and a 1024-bin spectrum (of 2048 samples).
//
// FireworksController uses one template for the three sizes and copies live 3.2 s;
// FireworksControllerFix has one template per size and a settable lifetime.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/physics/physics.h"

namespace arhome {
class Animator;
class AudioSource;
class Light;
}  // namespace arhome

namespace arhome::widgets {

// What both shows share: everything but the templates and the copies' lifetime.
class FireworksShow : public Component {
 public:
  TransformRef launchPoint;
  float minVolume = 0.1f;
  float maxVolume = 0.5f;
  float volumeThreshold = 0.3f;
  float jumpDuration = 0.5f;  // seconds, each half of a jump
  float zeroCrossingThreshold = 0.2f;
  float basezeroCrossingThreshold = 0.02f;
  Ref<Light> mlight;
  Ref<AudioSource> audioSource;
  Ref<Animator> animator;
  // Game time of the last launch, on the engine's double clock, so that the one-second
  // window ends in the same frame however long the show has run.
  double lastFireworksTime = 0;
  Vec3 originalLaunchPointPosition{0};

  void Start() override;
  void Update() override;

  float GetVolumeFromAudio();
  float GetZeroCrossingRateFromAudio();
  float GetTempoFromAudio();
  // The same from a zero-crossing rate of what plays now (the frame's own).
  float GetTempoFromAudio(float zeroCrossingRate);
  void JumpLaunchPoint();
  void LaunchSmallFireworks();
  void LaunchMediumFireworks();
  void LaunchBigFireworks();
  void LaunchChangeFireworks();

  enum class Kind { Small, Medium, Big, Change };

 protected:
  virtual const Ref<GameObject>& Template(Kind kind) const = 0;
  virtual float Lifetime() const = 0;

 private:
  void Launch(Kind kind);

  // Read buffers, kept so that the analysis allocates nothing per frame.
  std::vector<float> m_Loudness = std::vector<float>(256);
  std::vector<float> m_Crossings = std::vector<float>(1024);
  std::vector<float> m_Spectrum = std::vector<float>(1024);
};

class FireworksController : public FireworksShow {
 public:
  Ref<GameObject> fireworksPrefab0;  // small, medium and big
  Ref<GameObject> fireworksPrefab1;  // change

 protected:
  const Ref<GameObject>& Template(Kind kind) const override {
    return kind == Kind::Change ? fireworksPrefab1 : fireworksPrefab0;
  }
  float Lifetime() const override { return 3.2f; }
};

class FireworksControllerFix : public FireworksShow {
 public:
  Ref<GameObject> fireworksPrefabsm;
  Ref<GameObject> fireworksPrefabmid;
  Ref<GameObject> fireworksPrefabbig;
  Ref<GameObject> fireworksPrefabbot;  // change
  float destroytime = 5;               // seconds a copy lives

 protected:
  const Ref<GameObject>& Template(Kind kind) const override;
  float Lifetime() const override { return destroytime; }
};

}  // namespace arhome::widgets
