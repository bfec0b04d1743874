/*
 * Generated clips are checked sample by sample: silence, seeded noise and a beat, each against its
 * length, amplitude or formula. Lengths are counted at 48000 frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/media/audio.h"

namespace arhome {
namespace {

TEST(Clips, SilenceIsZerosOfTheLengthAsked) {
  auto clip = AudioClip::Silence("quiet", 0.5f);
  // 0.5 s × 48000 = 24000 frames. A negative length, as below, gives an empty clip and no error.
  EXPECT_EQ(clip->frameCount(), 24000);
  EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](float s) { return s == 0; }));
  EXPECT_EQ(AudioClip::Silence("none", -1)->frameCount(), 0);
}

TEST(Clips, NoiseStaysWithinItsAmplitudeAndRepeatsForItsSeed) {
  // The first two clips share a seed but not a name, so equal samples show that the name plays no
  // part.
  auto a = AudioClip::Noise("a", 1, 0.3f, 7);
  auto b = AudioClip::Noise("b", 1, 0.3f, 7);
  auto c = AudioClip::Noise("c", 1, 0.3f, 8);
  EXPECT_EQ(a->samples, b->samples);
  EXPECT_NE(a->samples, c->samples);
  double sum = 0;
  for (float s : a->samples) {
    ASSERT_LE(std::abs(s), 0.3f);
    sum += std::abs(s);
  }
  EXPECT_NEAR(sum / static_cast<double>(a->samples.size()), 0.15, 0.005)
      << "uniform: the mean size is half the amplitude";
}

TEST(Clips, ABeatSoundsItsToneAtTheStartOfEachBeatAndIsSilentBetween) {
  // 120 beats a minute: a beat every 0.5 s, sounding for its first 0.25 s.
  auto clip = AudioClip::Beat("beat", 120, 2, 880, 0.8f, 0.25f);
  const double pi = 3.14159265358979323846;
  // The sine is computed from the time within the beat, not within the clip, so its phase restarts
  // at every beat.
  auto expected = [pi](double inBeat) { return static_cast<float>(0.8 * std::sin(2 * pi * 880 * inBeat)); };
  EXPECT_FLOAT_EQ(clip->Sample(1000, 0), expected(1000.0 / 48000));
  // The tone ends at frame 12000, which is 0.25 s; frame 13000 is past it, and the next beat
  // begins at 24000.
  EXPECT_EQ(clip->Sample(12000 + 1000, 0), 0.0f) << "0.27 s: between beats";
  EXPECT_FLOAT_EQ(clip->Sample(24000 + 1000, 0), expected(1000.0 / 48000)) << "the second beat starts afresh";
  EXPECT_EQ(clip->frameCount(), 96000);
}

}  // namespace
}  // namespace arhome
