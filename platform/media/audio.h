#pragma once
// Sound: clips hold PCM samples; an audio source plays one clip (and one-shots on
// top), records every play, and answers the samples it is outputting and their
// spectrum; the mixer holds named float parameters.
//
// Playback position. A playing source advances by the frame's unscaled delta at the
// start of every frame (Phase::FrameBegin), before any component runs: sound plays
// in real time, as the speakers would. A source started in frame N has position 0
// during frame N and dt during frame N+1. A clip that is not looping stops at its
// end; a looping one wraps.
//
// Output. GetOutputData(out, channel) gives the out.size() samples that end at the
// current position (oldest first), times the source's volume. Samples before the
// start of the clip are 0 (a looping clip that has come round reads its end there);
// a source that is not playing outputs zeros. Only the main clip is
// heard here; one-shots are recorded but not mixed. A channel beyond the clip's
// channels reads channel (channel mod channels), as a mono clip feeds both speakers.
//
// Spectrum. GetSpectrumData(out, channel, window) fills N = out.size() bins (N a
// power of two, 64..8192) covering 0 Hz up to half the clip's sample rate: bin k is
// the frequency k × frequency / (2N). It windows the last 2N output samples and runs
// a real FFT of size 2N (KissFFT). Each bin is the amplitude 2 |X_k| / Σw, so a sine
// of amplitude A that falls on a bin reads about A there. Other sizes log an error
// and give zeros.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace arhome {

class AudioClip : public Asset {
 public:
  AudioClip() = default;
  AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
      : Asset(std::move(name)), frequency(frequency), channels(channels), samples(std::move(samples)) {}

  int frequency = 44100;       // sample frames per second
  int channels = 1;            // interleaved in `samples`
  std::vector<float> samples;  // -1..1

  // Sample frames (samples per channel).
  std::int64_t frameCount() const;
  // Seconds.
  float length() const;
  // Sample `frame` of `channel`, 0 outside the clip.
  float Sample(std::int64_t frame, int channel) const;

  // A sine of `amplitude` at `hz`, for tests and the simulator's demo content.
  static std::shared_ptr<AudioClip> Sine(std::string name, float hz, float seconds, int frequency = 48000,
                                         float amplitude = 1, int channels = 1);
  // Zeros.
  static std::shared_ptr<AudioClip> Silence(std::string name, float seconds, int frequency = 48000);
  // White noise, uniform in -amplitude..amplitude, the same samples for the same seed.
  static std::shared_ptr<AudioClip> Noise(std::string name, float seconds, float amplitude = 1, std::uint32_t seed = 1,
                                          int frequency = 48000);
  // A beat: `bpm` beats a minute, each a sine of `hz` at `amplitude` for its first
  // `onSeconds`, then silence until the next.
  static std::shared_ptr<AudioClip> Beat(std::string name, float bpm, float seconds, float hz = 880,
                                         float amplitude = 1, float onSeconds = 0.25f, int frequency = 48000);
};

enum class FFTWindow { Rectangular, BlackmanHarris };

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  // Starts the clip when the source is enabled. Off by default: nothing sounds
  // unless a scene asks for it.
  bool playOnAwake = false;

  // What was played, in order: the main clip's plays and every one-shot.
  struct PlayRecord {
    std::string clip;  // the clip's name
    float volume = 1;  // the source's volume for a play, the volume scale for a one-shot
    bool oneShot = false;
    std::int64_t frame = 0;
  };
  const std::vector<PlayRecord>& plays() const { return m_plays; }
  void ClearPlays() { m_plays.clear(); }

  // Plays the clip from its beginning (a sound still playing is cut off). Does
  // nothing without a clip, and logs a warning on a disabled source.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const { return m_playing && !m_paused; }
  // Plays `c` once on top of whatever plays, at `volumeScale`; an empty clip logs an error.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);

  // Seconds into the clip.
  float time() const { return static_cast<float>(m_time); }
  void SetTime(float seconds);

  void GetOutputData(std::span<float> out, int channel) const;
  void GetSpectrumData(std::span<float> out, int channel, FFTWindow window);

  void OnEnable() override;
  void OnDisable() override;

  // Called by the media clock once per frame.
  void Advance(double dt);

 private:
  std::vector<PlayRecord> m_plays;
  double m_time = 0;
  bool m_wrapped = false;  // a looping clip has come round at least once
  bool m_playing = false;
  bool m_paused = false;
  std::vector<float> m_spectrumInput;  // the last 2N samples, kept between calls
  Registry<AudioSource>::Membership m_listed;
};

// Named float parameters (exposed mixer values such as "Volume").
class AudioMixer : public Asset {
 public:
  using Asset::Asset;
  bool SetFloat(const std::string& name, float value) {
    m_floats[name] = value;
    return true;
  }
  // False (and `value` untouched) for a parameter never set.
  bool GetFloat(const std::string& name, float& value) const {
    auto it = m_floats.find(name);
    if (it == m_floats.end()) return false;
    value = it->second;
    return true;
  }
  bool ClearFloat(const std::string& name) { return m_floats.erase(name) > 0; }

 private:
  std::map<std::string, float> m_floats;
};

class VideoPlayer;

// The media clock: advances playing audio sources and video players at the start
// of every frame, and keeps the FFT plans of the spectrum.
class MediaService : public EngineService {
 public:
  explicit MediaService(Engine& engine);
  ~MediaService() override;

  // Enabled sources and players on active objects, in the order they were enabled
  // (each joins in its OnEnable and leaves in its OnDisable).
  Registry<AudioSource>& sources() { return m_sources; }
  Registry<VideoPlayer>& videos() { return m_videos; }

  // Amplitude spectrum of `samples` (2N of them) into `out` (N bins).
  void Spectrum(std::span<const float> samples, std::span<float> out, FFTWindow window);

 private:
  void Tick();
  struct Plan;

  Engine& m_engine;
  Registry<AudioSource> m_sources;
  Registry<VideoPlayer> m_videos;
  std::map<std::size_t, std::unique_ptr<Plan>> m_plans;
  std::vector<float> m_windowed;
};

}  // namespace arhome
