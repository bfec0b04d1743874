/*
 * Generates clips, moves the play position of enabled sources and works out output samples and
 * spectra on request. An enabled source joins the media service's registry, the service's clock
 * hook calls Advance on it, and the query methods read the clip backwards from the position
 * Advance left, so no output is buffered while a clip plays. The spectrum path goes from the
 * source's samples to the service, which keeps one FFT plan per input size for all sources.
 */
#include "platform/media/audio.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/gameobject.h"
#include "platform/media/video.h"

namespace arhome {

std::int64_t AudioClip::frameCount() const {
  return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
}

float AudioClip::length() const {
  return frequency > 0 ? static_cast<float>(static_cast<double>(frameCount()) / frequency) : 0.0f;
}

// A channel past the last wraps round, so channel 3 of a stereo clip reads channel 1; a negative
// one reads channel 0.
float AudioClip::Sample(std::int64_t frame, int channel) const {
  if (channels <= 0 || frame < 0 || frame >= frameCount()) return 0;
  int ch = channel >= 0 ? channel % channels : 0;
  return samples[static_cast<std::size_t>(frame * channels + ch)];
}

std::shared_ptr<AudioClip> AudioClip::Sine(std::string name, float hz, float seconds, int frequency, float amplitude,
                                           int channels) {
  auto clip = std::make_shared<AudioClip>(std::move(name), frequency, channels, std::vector<float>{});
  const auto frames = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * frequency));
  clip->samples.reserve(static_cast<std::size_t>(frames * channels));
  for (std::int64_t i = 0; i < frames; ++i) {
    // The phase comes from the frame index instead of a running sum, so rounding errors don't
    // build up over a long clip.
    const double phase = 2.0 * 3.14159265358979323846 * hz * static_cast<double>(i) / frequency;
    const auto s = static_cast<float>(amplitude * std::sin(phase));
    for (int c = 0; c < channels; ++c) clip->samples.push_back(s);
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds, int frequency) {
  // A duration or rate that is not positive gives zero frames, which keeps a negative count out of
  // the unsigned vector size.
  const long long frames = seconds > 0 && frequency > 0 ? std::llround(static_cast<double>(seconds) * frequency) : 0;
  return std::make_shared<AudioClip>(std::move(name), frequency, 1,
                                     std::vector<float>(static_cast<std::size_t>(frames), 0.0f));
}

std::shared_ptr<AudioClip> AudioClip::Noise(std::string name, float seconds, float amplitude, std::uint32_t seed,
                                            int frequency) {
  auto clip = Silence(std::move(name), seconds, frequency);
  // The generator's raw output is fixed by the standard; a distribution's is not.
  std::mt19937 gen(seed);
  // The generator yields 0 to 4294967295; the division maps that to 0..1 and the rest stretches it
  // to -1..1 before scaling.
  for (float& s : clip->samples)
    s = amplitude * static_cast<float>(static_cast<double>(gen()) / 4294967295.0 * 2.0 - 1.0);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Beat(std::string name, float bpm, float seconds, float hz, float amplitude,
                                           float onSeconds, int frequency) {
  auto clip = Silence(std::move(name), seconds, frequency);
  // At 120 bpm the period is 0.5 s, so with onSeconds 0.25 the time 0.6 s is 0.1 s into a beat and
  // sounds, while 0.8 s is 0.3 s in and stays silent. Without a positive bpm the period outlasts
  // the clip, leaving a single burst at the start.
  const double period = bpm > 0 ? 60.0 / bpm : static_cast<double>(seconds) + 1;
  for (std::size_t i = 0; i < clip->samples.size(); ++i) {
    const double t = static_cast<double>(i) / frequency;
    const double inBeat = std::fmod(t, period);
    if (inBeat < onSeconds)
      clip->samples[i] = static_cast<float>(amplitude * std::sin(2.0 * 3.14159265358979323846 * hz * inBeat));
  }
  return clip;
}

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    log().Warning("Can not play a disabled audio source");
    return;
  }
  // The record copies the name and volume, so later changes to the source don't alter it. Refused
  // plays have already returned and leave no record.
  m_plays.push_back({clip->name(), volume, false, Component::time().frameCount});
  m_time = 0;
  m_wrapped = false;
  m_playing = true;
  m_paused = false;
}

void AudioSource::Pause() {
  // Only a started source can be paused. The position survives because Advance returns early while
  // paused.
  if (m_playing) m_paused = true;
}

void AudioSource::UnPause() { m_paused = false; }

void AudioSource::Stop() {
  m_playing = false;
  m_paused = false;
  m_wrapped = false;
  m_time = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c) {
    log().Error("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!isActiveAndEnabled()) {
    log().Warning("Can not play a disabled audio source");
    return;
  }
  m_plays.push_back({c->name(), volumeScale, true, Component::time().frameCount});
}

void AudioSource::SetTime(float seconds) {
  double len = clip ? clip->length() : 0.0;
  // Seeking leaves m_wrapped alone, so a loop that has come round still reads its end before frame
  // 0. Without a clip the position becomes 0.
  m_time = std::clamp(static_cast<double>(seconds), 0.0, len);
}

void AudioSource::Advance(double dt) {
  if (!isPlaying()) return;
  const double len = clip ? clip->length() : 0.0;
  // The clip can be cleared or swapped during play; stopping here also keeps a zero length out of
  // fmod.
  if (len <= 0) {
    Stop();
    return;
  }
  m_time += dt;
  if (m_time >= len) {
    if (loop) {
      // The remainder copes with a step longer than the clip: in a 1 s clip, position 0.9 plus 2.3
      // gives 3.2 and lands at 0.2.
      m_time = std::fmod(m_time, len);
      m_wrapped = true;
    } else
      Stop();
  }
}

void AudioSource::GetOutputData(std::span<float> out, int channel) const {
  std::fill(out.begin(), out.end(), 0.0f);
  if (!isPlaying() || !clip || clip->frameCount() == 0) return;
  // Audio-reactive content reads thousands of samples every frame: the channel, the
  // clip's bounds and the wrap are worked out once, and the body is a strided copy.
  const std::int64_t frames = clip->frameCount();
  const int channels = clip->channels;
  const int ch = channel >= 0 ? channel % channels : 0;
  const float* samples = clip->samples.data();
  const auto n = static_cast<std::int64_t>(out.size());
  // At 0.01 s of a 48000 Hz clip with n = 1024, first is 480 - 1024 = -544. The first 544 outputs
  // precede the clip, and the remaining 480 read frames 0 to 479.
  const std::int64_t first = static_cast<std::int64_t>(std::floor(m_time * clip->frequency)) - n;  // out[0]'s frame
  // Before the start of the clip: silence, or its end once a looping clip has come round.
  const std::int64_t before = std::clamp<std::int64_t>(-first, 0, n);
  if (m_wrapped)
    for (std::int64_t i = 0; i < before; ++i) {
      // C++ keeps the sign in %, so frames is added before the second one: with 500 frames, -544
      // gives -44, then 456.
      const std::int64_t frame = ((first + i) % frames + frames) % frames;
      out[static_cast<std::size_t>(i)] = samples[frame * channels + ch] * volume;
    }
  // If the position lies beyond the clip's last frame, the copy ends early and the zeros from the
  // fill remain.
  const std::int64_t end = std::clamp<std::int64_t>(frames - first, before, n);
  for (std::int64_t i = before; i < end; ++i)
    out[static_cast<std::size_t>(i)] = samples[(first + i) * channels + ch] * volume;
}

void AudioSource::GetSpectrumData(std::span<float> out, int channel, FFTWindow window) {
  const std::size_t n = out.size();
  // A power of two shares no bits with its predecessor: 64 & 63 is 0, but 96 & 95 is 64, so 96 is
  // refused.
  if (n < 64 || n > 8192 || (n & (n - 1)) != 0) {
    log().Error("GetSpectrumData: the number of bins must be a power of two from 64 to 8192, not " + std::to_string(n));
    std::fill(out.begin(), out.end(), 0.0f);
    return;
  }
  m_spectrumInput.resize(2 * n);
  GetOutputData(m_spectrumInput, channel);
  engine().Service<MediaService>().Spectrum(m_spectrumInput, out, window);
}

void AudioSource::OnEnable() {
  engine().Service<MediaService>().sources().Join(*this, m_listed);
  // This applies on every enable, not just the first, and starts from position 0 because OnDisable
  // stopped the source.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  m_listed.Leave();
}

// Everything here fits one input size. The plan owns cfg, and bins is scratch space that each
// Spectrum call of that size overwrites.
struct MediaService::Plan {
  kiss_fftr_cfg cfg = nullptr;
  std::vector<kiss_fft_cpx> bins;
  std::vector<float> blackmanHarris;
  double blackmanHarrisSum = 0;
  ~Plan() { kiss_fftr_free(cfg); }
};

MediaService::MediaService(Engine& engine) : m_engine(engine) {
  engine.SetHook(FrameHook::MediaClock, [this] { Tick(); });
}

// Defined here because Plan is incomplete in the header, and destroying the map's unique_ptrs
// needs the full type.
MediaService::~MediaService() = default;

void MediaService::Tick() {
  const double dt = m_engine.time().unscaledDeltaTime;
  m_sources.ForEach([dt](AudioSource& s) { s.Advance(dt); });
  m_videos.ForEach([dt](VideoPlayer& v) { v.Advance(dt); });
}

// The sample count must be even for the real FFT, and `out` may hold at most m / 2 + 1 bins, since
// the final loop does not check the index.
void MediaService::Spectrum(std::span<const float> samples, std::span<float> out, FFTWindow window) {
  const std::size_t m = samples.size();  // 2N
  auto& plan = m_plans[m];
  if (!plan) {
    plan = std::make_unique<Plan>();
    plan->cfg = kiss_fftr_alloc(static_cast<int>(m), 0, nullptr, nullptr);
    plan->bins.resize(m / 2 + 1);
    // Four-term Blackman-Harris, symmetric over the 2N samples.
    plan->blackmanHarris.resize(m);
    const double d = static_cast<double>(m - 1);
    const double pi = 3.14159265358979323846;
    for (std::size_t i = 0; i < m; ++i) {
      const double x = static_cast<double>(i) / d;
      plan->blackmanHarris[i] = static_cast<float>(0.35875 - 0.48829 * std::cos(2 * pi * x) +
                                                   0.14128 * std::cos(4 * pi * x) - 0.01168 * std::cos(6 * pi * x));
      plan->blackmanHarrisSum += plan->blackmanHarris[i];
    }
  }
  m_windowed.resize(m);
  double windowSum = static_cast<double>(m);
  if (window == FFTWindow::BlackmanHarris) {
    for (std::size_t i = 0; i < m; ++i) m_windowed[i] = samples[i] * plan->blackmanHarris[i];
    windowSum = plan->blackmanHarrisSum;
  } else {
    std::copy(samples.begin(), samples.end(), m_windowed.begin());
  }
  kiss_fftr(plan->cfg, m_windowed.data(), plan->bins.data());
  // A real sine splits its amplitude between a positive and a negative frequency, hence the 2.
  // With 2048 unwindowed samples, amplitude 0.5 on a bin gives a magnitude of 512, and 512 × 2 /
  // 2048 is 0.5 again.
  const double scale = windowSum > 0 ? 2.0 / windowSum : 0.0;
  for (std::size_t k = 0; k < out.size(); ++k) {
    const kiss_fft_cpx& c = plan->bins[k];
    out[k] = static_cast<float>(std::sqrt(static_cast<double>(c.r) * c.r + static_cast<double>(c.i) * c.i) * scale);
  }
}

}  // namespace arhome
