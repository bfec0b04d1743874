/*
 * Measures what the audio source plays each frame and turns the figures into animator speed, jumps
 * of the launch point and fireworks. Start has to run first, since jumps are measured from the
 * launch point position it stores. Update tests the loud frame before the crossing rate, and both
 * paths share `lastFireworksTime`, so a sized firework keeps a change firework from starting in
 * the same frame. Every kind goes through Launch, which gets its template and lifetime from the
 * derived class. Jumps and launches measure the loudness again themselves, so they also work when
 * called from outside Update.
 */
#include "widgets/effects/fireworks_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/timing.h"
#include "platform/media/media.h"
#include "platform/tween/tween.h"

namespace arhome::widgets {

namespace {

// The log texts, as stored: partly replacement characters (U+FFFD).
constexpr const char* kLoudnessLabel = "\u02B5\u02B1\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD";
constexpr const char* kTempoLabel = " \uFFFD\uFFFD\uFFFD\u08FA";
constexpr const char* kCrossingsLabel = "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\u02A3\uFFFD";
constexpr const char* kSmallLine = "\uFFFD\uFFFD\uFFFD\uFFFD\u0421\uFFFD\u033B\uFFFD\uFFFD\uFFFD";
constexpr const char* kMediumLine = "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\u0435\uFFFD\uFFFD\u033B\uFFFD\uFFFD\uFFFD";
constexpr const char* kBigLine = "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\u033B\uFFFD\uFFFD\uFFFD";

constexpr double kLaunchInterval = 1;  // seconds between two launches, at least

struct Look {
  float scale;
  float intensity;
  Color color;
};

// A firework's scale and light by kind, b being 0..1 with the loudness.
Look LookOf(FireworksShow::Kind kind, float b) {
  using Kind = FireworksShow::Kind;
  switch (kind) {
    case Kind::Small:
      // At b = 0.5 this gives scale 0.3, intensity 0.85 and the colour (0.75, 0.75, 1).
      return {0.1f + 0.4f * b, 0.7f + 0.3f * b, Color(1 - 0.5f * b, 1 - 0.5f * b, 1, 1)};
    case Kind::Medium:
      return {1 + 0.3f * b, 1.3f + 0.3f * b, Color(0.5f - 0.5f * b, 0.5f - 0.5f * b, 1, 1)};
    case Kind::Big:
      // The colour runs from blue at b = 0 to magenta at b = 1, while the scale doubles from 1.2
      // to 2.4.
      return {1.2f + 1.2f * b, 1.2f + 0.3f * b, Color(b, 0, 1, 1)};
    case Kind::Change:
      break;
  }
  // Only the scale, 0.5 to 2, is used here: Launch returns before it reads the intensity or colour
  // of a change firework.
  return {0.5f + 1.5f * b, 0, Color()};  // the change firework leaves the light alone
}

}  // namespace

// ---------------------------------------------------------------- start and frame

void FireworksShow::Start() {
  audioSource = GetComponent<AudioSource>();
  // Taken before any jump, so that overlapping jumps all return to the same height instead of
  // drifting.
  originalLaunchPointPosition = launchPoint->position();
  if (!animator) log().Error("Animator component is not assigned!");
}

void FireworksShow::Update() {
  const float v = GetVolumeFromAudio();
  // The output does not move within a frame, so the tempo figure takes the frame's
  // zero-crossing rate instead of counting the same 1024 samples again.
  const float r = GetZeroCrossingRateFromAudio();
  const float tempo = GetTempoFromAudio(r);
  log().Info(std::string(kLoudnessLabel) + fmt::Float(v) + kTempoLabel + fmt::Float(tempo) + kCrossingsLabel +
             fmt::Float(r));

  if (v >= volumeThreshold && r >= basezeroCrossingThreshold) {
    // Without an animator the show goes on; the start-up line has said so.
    if (Animator* a = animator.get()) a->speed = v * 10;
    // Outside the one-second gate, so the point also jumps on loud frames that launch nothing.
    JumpLaunchPoint();
    const double now = time().time;
    if (timing::Reached(now - lastFireworksTime, kLaunchInterval)) {
      // Stamped before the launch, so a launch that throws still uses up its second and is not
      // tried again on the next frame.
      lastFireworksTime = now;
      if (v < 0.3f) {
        log().Info(kSmallLine);
        JumpLaunchPoint();
        LaunchSmallFireworks();
      } else if (v < 0.6f) {
        log().Info(kMediumLine);
        JumpLaunchPoint();
        LaunchMediumFireworks();
      } else {
        log().Info(kBigLine);
        JumpLaunchPoint();
        LaunchBigFireworks();
      }
    }
  }
  const double now = time().time;
  // Independent of the loudness, so a quiet frame can launch too. After a launch above, the
  // difference is 0 and this test fails.
  if (r >= zeroCrossingThreshold && timing::Reached(now - lastFireworksTime, kLaunchInterval)) {
    lastFireworksTime = now;
    LaunchChangeFireworks();
  }
}

// ---------------------------------------------------------------- the figures

float FireworksShow::GetVolumeFromAudio() {
  audioSource->GetOutputData(m_Loudness, 0);
  float sum = 0;
  // Samples swing around zero, so a plain sum would largely cancel out; the absolute values do
  // not.
  for (float s : m_Loudness) sum += std::abs(s);
  const float m = sum / static_cast<float>(m_Loudness.size());
  // Silence gives `minVolume`, not 0. With the defaults, a mean of 0.75 gives 0.1 + 0.4 * 0.75 =
  // 0.4, which passes the volume threshold and falls in the medium band.
  return minVolume + (maxVolume - minVolume) * math::Clamp01(m);
}

float FireworksShow::GetZeroCrossingRateFromAudio() {
  audioSource->GetOutputData(m_Crossings, 0);
  int crossings = 0;
  // Starts at 1 because each sample is compared with the one before it. The default
  // `zeroCrossingThreshold` of 0.2 takes 205 changes among the 1024 samples.
  for (std::size_t i = 1; i < m_Crossings.size(); ++i) {
    const bool now = m_Crossings[i] >= 0, before = m_Crossings[i - 1] >= 0;
    if (now != before) ++crossings;
  }
  return static_cast<float>(crossings) / static_cast<float>(m_Crossings.size());
}

float FireworksShow::GetTempoFromAudio() { return GetTempoFromAudio(GetZeroCrossingRateFromAudio()); }

float FireworksShow::GetTempoFromAudio(float zeroCrossingRate) {
  audioSource->GetSpectrumData(m_Spectrum, 0, FFTWindow::BlackmanHarris);
  float sum = 0;
  for (float s : m_Spectrum) sum += s;
  const float mean = sum / static_cast<float>(m_Spectrum.size());
  const float z = math::Clamp01(2 * zeroCrossingRate);
  // The midpoint of z and the mean. A rate of 0.1 and a mean of 0.01 give z = 0.2, t = 0.105 and a
  // tempo of 61.
  const float t = z + (mean - z) * 0.5f;
  return std::clamp(40 + 200 * math::Clamp01(t), 40.0f, 240.0f);
}

// ---------------------------------------------------------------- jump and launches

void FireworksShow::JumpLaunchPoint() {
  const float v = GetVolumeFromAudio();
  // Maps `minVolume`..0.6 to 0..1; the equality test avoids a division by zero. With `minVolume`
  // 0.1, a loudness of 0.35 gives a = 0.5 and a peak 2.5 above the rest height; a = 0 gives a dip
  // of 1 below it.
  const float a = minVolume == 0.6f ? 0.0f : math::Clamp01((v - minVolume) / (0.6f - minVolume));
  Transform& point = *launchPoint;
  const float rest = originalLaunchPointPosition.y;
  const float duration = jumpDuration;
  auto& tweens = engine().Service<TweenEngine>();
  // Jumps are never stopped: each call runs its own up-and-back pair.
  tweens.PositionAxis(point, 1, rest - 1 + 7 * a, duration)
      .SetEase(Ease::OutQuad)
      .OnComplete([&tweens, back = launchPoint, rest, duration] {
        // The callback runs after this method has returned, so it holds copies rather than `this`,
        // and the way back starts only if the launch point can still be reached.
        if (Transform* t = back.get()) tweens.PositionAxis(*t, 1, rest, duration).SetEase(Ease::OutBounce);
      });
}

void FireworksShow::LaunchSmallFireworks() { Launch(Kind::Small); }
void FireworksShow::LaunchMediumFireworks() { Launch(Kind::Medium); }
void FireworksShow::LaunchBigFireworks() { Launch(Kind::Big); }
void FireworksShow::LaunchChangeFireworks() { Launch(Kind::Change); }

void FireworksShow::Launch(Kind kind) {
  Random& random = engine().random();
  // Drawn into separate variables to fix the order of the draws; as arguments of one call, their
  // order would be unspecified.
  const float x = random.Range(0.0f, 360.0f);
  const float y = random.Range(0.0f, 360.0f);
  const float z = random.Range(0.0f, 360.0f);
  GameObject& copy = engine().Instantiate(*Template(kind), launchPoint->position(), math::Euler(x, y, z));
  // Its end is set first, so that a copy outlives its lifetime under no failure below.
  engine().Destroy(copy, Lifetime());
  const float v = GetVolumeFromAudio();
  // Full strength is already reached at 0.3: with `minVolume` 0.1, a loudness of 0.2 gives b =
  // 0.5, and from 0.3 up b is 1.
  const float b = minVolume == 0.3f ? 0.0f : math::Clamp01((v - minVolume) / (0.3f - minVolume));
  const Look look = LookOf(kind, b);
  copy.transform().SetLocalScale(Vec3(look.scale));
  // Leaves before `mlight` is dereferenced, so a change firework needs no light.
  if (kind == Kind::Change) return;

  // The light keeps what it reaches; its tweens are never stopped.
  Light& light = *mlight;
  auto& tweens = engine().Service<TweenEngine>();
  // Captured by value in the lambdas below, because the tweens go on calling them after this local
  // is gone.
  const Ref<Light> l(light);
  tweens
      .Float(
          static_cast<const Object*>(&light), [l] { return l->intensity; }, [l](float i) { l->intensity = i; },
          look.intensity, 1)
      .SetEase(Ease::OutQuad);
  tweens
      .Color(
          static_cast<const Object*>(&light), [l] { return l->color; }, [l](const Color& c) { l->color = c; },
          look.color, 1)
      .SetEase(Ease::OutQuad);
}

// ---------------------------------------------------------------- FireworksControllerFix

const Ref<GameObject>& FireworksControllerFix::Template(Kind kind) const {
  switch (kind) {
    case Kind::Small:
      return fireworksPrefabsm;
    case Kind::Medium:
      return fireworksPrefabmid;
    case Kind::Big:
      return fireworksPrefabbig;
    case Kind::Change:
      break;
  }
  // Reached by Kind::Change through the break above; standing after the switch, it gives every
  // path a return value.
  return fireworksPrefabbot;
}

}  // namespace arhome::widgets
