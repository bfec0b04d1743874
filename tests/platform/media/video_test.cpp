/*
 * A video player's clock is followed through play, pause, stop, a change of clip and the end of a
 * clip, by stepping the engine and reading the time. The steps are binary fractions, so the times
 * can be compared exactly. Texture and per-track volume are checked at the end.
 */
#include "platform/media/video.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace arhome {
namespace {

struct VideoFixture : ::testing::Test {
  Engine engine;
  VideoPlayer& player = engine.CreateObject("Screen").AddComponent<VideoPlayer>();
  std::shared_ptr<VideoClip> a = std::make_shared<VideoClip>("LIFE_OF_PI-clip2", 10.0);
  std::shared_ptr<VideoClip> b = std::make_shared<VideoClip>("AVATAR-0608", 1.0);
};

TEST_F(VideoFixture, TimeAdvancesOnlyWhilePlaying) {
  player.clip = a;
  engine.Step(0.25);
  // Assigning a clip does not start it; the clock waits for Play.
  EXPECT_EQ(player.time, 0);
  player.Play();
  EXPECT_TRUE(player.isPlaying());
  engine.Step(0.25);
  engine.Step(0.25);
  EXPECT_EQ(player.time, 0.5);
  player.Pause();
  EXPECT_FALSE(player.isPlaying());
  engine.Step(0.25);
  EXPECT_EQ(player.time, 0.5);
  player.Play();  // resumes where it stood
  engine.Step(0.25);
  EXPECT_EQ(player.time, 0.75);
  // The video clock is real time: a time scale does not slow it.
  engine.SetTimeScale(0.5f);
  engine.Step(0.25);
  EXPECT_EQ(player.time, 1.0);
  player.Stop();
  EXPECT_EQ(player.time, 0);
  engine.Step(0.25);
  EXPECT_EQ(player.time, 0);
}

TEST_F(VideoFixture, AnotherClipStartsFromZeroAndKeepsPlaying) {
  player.clip = a;
  player.Play();
  engine.Step(0.5);
  // The clip is swapped during playback, without a call to Stop or Play. The 0.5 s already played
  // is dropped, so the next step gives 0.25 and not 0.75.
  player.clip = b;
  engine.Step(0.25);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.time, 0.25);
  // 0.25 + 0.75 reaches the length of 1 s, which stops the player and puts its time back to zero.
  engine.Step(0.75);  // the end of a clip that does not loop
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.time, 0);

  player.isLooping = true;
  player.Play();
  engine.Step(0.75);
  engine.Step(0.5);
  EXPECT_TRUE(player.isPlaying());
  // 1.25 s in a loop of 1 s leaves 0.25.
  EXPECT_EQ(player.time, 0.25);
}

TEST_F(VideoFixture, WithoutAClipNothingPlays) {
  player.Play();
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoFixture, RenderTextureAndDirectAudioVolume) {
  EXPECT_FALSE(player.texture());
  player.targetTexture = std::make_shared<RenderTexture>(2, 2);
  EXPECT_EQ(player.texture(), player.targetTexture);

  EXPECT_EQ(player.GetDirectAudioVolume(0), 1.0f);
  player.SetDirectAudioVolume(0, 0.25f);
  // Volumes are kept per track, so setting track 1 leaves track 0 at 0.25.
  player.SetDirectAudioVolume(1, 0.5f);
  EXPECT_EQ(player.GetDirectAudioVolume(0), 0.25f);
  EXPECT_EQ(player.GetDirectAudioVolume(1), 0.5f);
}

}  // namespace
}  // namespace arhome
