/*
 * An audio source is driven here by stepping the engine's clock by exact amounts, then its
 * spectrum, its output samples and its record of plays are compared with values worked out by
 * hand. Clips are either sines, for finding a spectral peak, or ramps whose sample values equal
 * their position, so an output sample reveals where in the clip it was read. Time moves only
 * through Step, so a result read straight after Play still shows the position before any playback.
 */
#include "platform/media/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/media/audio.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

struct AudioFixture : ::testing::Test {
  // The engine must stay declared before the source, because members are initialised in order and
  // the source is created from it.
  Engine engine;
  AudioSource& source = engine.CreateObject("Music").AddComponent<AudioSource>();
};

struct SpectrumCase {
  const char* name;
  float hz;
  int frequency;
  std::size_t bins;
};

// The parameter comes in through WithParamInterface because AudioFixture already derives from the
// test base; TestWithParam would bring in that base a second time.
class SpectrumPeak : public AudioFixture, public ::testing::WithParamInterface<SpectrumCase> {};

TEST_P(SpectrumPeak, PeaksInTheBinOfTheSine) {
  const float hz = GetParam().hz;
  const int frequency = GetParam().frequency;
  const std::size_t bins = GetParam().bins;
  source.clip = AudioClip::Sine("tone", hz, 2, frequency, 0.5f);
  source.Play();
  // At 48000 Hz this plays 24000 samples, while the largest row needs 2 × 8192 = 16384.
  for (int i = 0; i < 32; ++i) engine.Step(1.0 / 64);  // 0.5 s in: well past 2N samples

  std::vector<float> spectrum(bins);
  source.GetSpectrumData(spectrum, 0, FFTWindow::BlackmanHarris);
  auto peak = static_cast<std::size_t>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
  // Bin k is k × frequency / (2N).
  auto expected = static_cast<std::size_t>(std::lround(hz * 2.0 * static_cast<double>(bins) / frequency));
  EXPECT_EQ(peak, expected);
  // Amplitude-normalised: close to the sine's 0.5, a little less off the bin centre.
  EXPECT_GT(spectrum[peak], 0.3f);
  EXPECT_LE(spectrum[peak], 0.51f);
  // Eight bins from the peak the window must have pushed the leakage down to almost nothing. In
  // the 64-bin row the peak is at 3, so index 11 is still inside the vector.
  EXPECT_LT(spectrum[expected + 8], 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Sines, SpectrumPeak,
                         ::testing::Values(SpectrumCase{"Hz1000At48kHzIn1024Bins", 1000, 48000, 1024},
                                           SpectrumCase{"Hz1000At48kHzIn512Bins", 1000, 48000, 512},
                                           SpectrumCase{"Hz1000At48kHzIn64Bins", 1000, 48000, 64},
                                           SpectrumCase{"Hz3000At48kHzIn8192Bins", 3000, 48000, 8192},
                                           SpectrumCase{"Hz440At44_1kHzIn2048Bins", 440, 44100, 2048}),
                         RowName());

TEST_F(AudioFixture, SpectrumOfAWrongSizeLogsAndGivesZeros) {
  source.clip = AudioClip::Sine("tone", 1000, 1, 48000);
  source.Play();
  engine.Step(0.25);
  // The size 1000 is not a power of two, unlike the sizes in the table above. The vector starts at
  // 7 so that zeros prove it was written and not just left alone.
  std::vector<float> spectrum(1000, 7.0f);
  source.GetSpectrumData(spectrum, 0, FFTWindow::BlackmanHarris);
  EXPECT_EQ(spectrum, std::vector<float>(1000, 0.0f));
  EXPECT_EQ(engine.log().Texts(LogLevel::Error).size(), 1u);
}

TEST_F(AudioFixture, OutputDataEndsAtThePlaybackPosition) {
  // Sample i of the clip is i / 1000, so each output sample tells where it came from.
  std::vector<float> ramp(48000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
  source.clip = std::make_shared<AudioClip>("ramp", 48000, 1, ramp);
  source.volume = 0.5f;

  std::vector<float> out(4, 9.0f);
  source.GetOutputData(out, 0);
  EXPECT_EQ(out, std::vector<float>(4, 0.0f));  // not playing

  engine.Step(1.0 / 64);
  source.Play();
  source.GetOutputData(out, 0);
  EXPECT_EQ(out, std::vector<float>(4, 0.0f));  // nothing played yet in the frame of Play

  engine.Step(1.0 / 64);  // 750 samples played
  EXPECT_FLOAT_EQ(source.time(), 1.0f / 64);
  // The window ends at sample 750, so four values cover samples 746 to 749, each halved by the
  // volume.
  source.GetOutputData(out, 0);
  EXPECT_EQ(out, (std::vector<float>{0.5f * 746 / 1000, 0.5f * 747 / 1000, 0.5f * 748 / 1000, 0.5f * 749 / 1000}));

  // A window of 1000 ending at sample 750 begins at -250. Indexes 0 to 249 therefore lie before
  // the clip, index 250 is sample 0 and index 251 is sample 1.
  std::vector<float> longer(1000);
  source.GetOutputData(longer, 1);  // a mono clip feeds channel 1 too
  EXPECT_EQ(longer[249], 0.0f);     // before the clip's start
  EXPECT_FLOAT_EQ(longer[250], 0.0f);
  EXPECT_FLOAT_EQ(longer[251], 0.5f / 1000);

  // Pausing keeps the position but silences the output, so the time stays at 1/64 while the
  // samples read zero.
  source.Pause();
  engine.Step(1.0 / 64);
  EXPECT_FLOAT_EQ(source.time(), 1.0f / 64);
  source.GetOutputData(out, 0);
  EXPECT_EQ(out, std::vector<float>(4, 0.0f));
}

TEST_F(AudioFixture, ALoopingClipThatHasComeRoundReadsItsEndBeforeItsStart) {
  // Two channels, frame i holding i on the left and -i on the right; 1024 frames a second.
  std::vector<float> frames;
  for (int i = 0; i < 1024; ++i) frames.insert(frames.end(), {static_cast<float>(i), -static_cast<float>(i)});
  source.clip = std::make_shared<AudioClip>("ramp", 1024, 2, frames);
  source.loop = true;
  source.Play();
  engine.Step(0.5);
  engine.Step(0.5);        // round once
  engine.Step(1.0 / 128);  // 8 frames into the second round

  std::vector<float> out(12);
  // The position is 8 and 12 frames are wanted, so the window begins at -4, which in a loop of
  // 1024 is frame 1020.
  source.GetOutputData(out, 0);
  EXPECT_EQ(out, (std::vector<float>{1020, 1021, 1022, 1023, 0, 1, 2, 3, 4, 5, 6, 7}));
  source.GetOutputData(out, 3);  // the right channel, as channel 3 of two
  EXPECT_EQ(out, (std::vector<float>{-1020, -1021, -1022, -1023, 0, -1, -2, -3, -4, -5, -6, -7}));

  // Longer than the clip: it comes round more than once.
  std::vector<float> longer(3000);
  source.GetOutputData(longer, 0);
  EXPECT_EQ(longer[0], 80.0f);  // 8 - 3000 = 80 - 3 x 1024
  EXPECT_EQ(longer[943], 1023.0f);
  EXPECT_EQ(longer[944], 0.0f);
  // Index 944 is frame 0, and 2999 - 944 = 2055 = 2 × 1024 + 7.
  EXPECT_EQ(longer[2999], 7.0f);
}

TEST_F(AudioFixture, AClipThatDoesNotLoopStopsAtItsEnd) {
  source.clip = AudioClip::Sine("short", 100, 0.25f, 48000);
  source.Play();
  engine.Step(0.125);
  EXPECT_TRUE(source.isPlaying());
  // The two steps add up to exactly 0.25 s, the length of the clip, and reaching the end is enough
  // to stop it.
  engine.Step(0.125);
  EXPECT_FALSE(source.isPlaying());

  source.loop = true;
  source.Play();
  engine.Step(0.125);
  engine.Step(0.25);
  EXPECT_TRUE(source.isPlaying());
  // 0.375 s played in a loop of 0.25 s leaves 0.125 s. Play had started again from zero after the
  // clip ended.
  EXPECT_FLOAT_EQ(source.time(), 0.125f);
}

TEST_F(AudioFixture, PlaysAndOneShotsAreRecorded) {
  auto music = AudioClip::Sine("music", 440, 1);
  auto hover = AudioClip::Sine("hover", 880, 0.1f);
  source.clip = music;
  source.volume = 0.8f;
  engine.Step(1.0 / 64);
  source.PlayOneShot(hover, 0.9f);
  engine.Step(1.0 / 64);
  source.Play();
  source.PlayOneShot(hover);
  ASSERT_EQ(source.plays().size(), 3u);
  EXPECT_EQ(source.plays()[0].clip, "hover");
  // A one-shot records its own scale, 0.9 here, without multiplying in the source's volume of 0.8.
  // The main clip records the source's volume, and a one-shot given no scale records 1.
  EXPECT_FLOAT_EQ(source.plays()[0].volume, 0.9f);
  EXPECT_TRUE(source.plays()[0].oneShot);
  EXPECT_EQ(source.plays()[0].frame, 1);
  EXPECT_EQ(source.plays()[1].clip, "music");
  EXPECT_FLOAT_EQ(source.plays()[1].volume, 0.8f);
  EXPECT_FALSE(source.plays()[1].oneShot);
  EXPECT_EQ(source.plays()[1].frame, 2);
  EXPECT_FLOAT_EQ(source.plays()[2].volume, 1.0f);
  // A one-shot does not start the main clip.
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioFixture, OneShotWithoutAClipOrOnADisabledSourceLogs) {
  source.PlayOneShot(nullptr, 0.9f);
  EXPECT_EQ(engine.log().Count("PlayOneShot was called with a null AudioClip."), 1u);
  source.SetEnabled(false);
  source.PlayOneShot(AudioClip::Sine("hover", 880, 0.1f), 0.9f);
  // Neither refused call may leave a record; they show up in the log only.
  EXPECT_TRUE(source.plays().empty());
  EXPECT_EQ(engine.log().Count("Can not play a disabled audio source"), 1u);
}

TEST(AudioMixerTest, HoldsNamedFloats) {
  AudioMixer mixer("Master");
  // The value -1 acts as a marker: a lookup that fails must leave the caller's variable as it was.
  float v = -1;
  EXPECT_FALSE(mixer.GetFloat("Volume", v));
  EXPECT_EQ(v, -1);
  EXPECT_TRUE(mixer.SetFloat("Volume", 0));
  ASSERT_TRUE(mixer.GetFloat("Volume", v));
  EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace arhome
