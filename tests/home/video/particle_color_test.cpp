/*
 * Runs the particle colour components inside a test engine, one frame per Step, and reads back
 * what they wrote to a particle system. Build ties the video player and the render texture
 * follower to one shared texture, so pixels a test writes to `frame` are what the follower samples
 * on the next Step. The player's volume drives emission rate and start speed, the frame's pixels
 * drive the start colour. Build has to run before a test touches the Ref members, because it fills
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "home/video/particle_color_from_image.h"
#include "home/video/particle_color_from_render_texture.h"
#include "platform/media/media.h"
#include "platform/ui/image.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

using home::ParticleColorFromImage;
using home::ParticleColorFromRenderTexture;

class VideoParticles : public EngineFixture {
 protected:
  void Build(int width, int height) {
    frame = std::make_shared<RenderTexture>(width, height);
    video = Ref<VideoPlayer>(engine.CreateObject("Screen").AddComponent<VideoPlayer>());
    video->targetTexture = frame;
    particles = Ref<ParticleSystem>(engine.CreateObject("Sparks").AddComponent<ParticleSystem>());
    follow = Ref<ParticleColorFromRenderTexture>(
        engine.CreateObject("SparkColours").AddComponent<ParticleColorFromRenderTexture>());
    follow->renderTexture = frame;
    follow->particleSystem = particles;
    follow->videoPlayer = video;
  }

  std::shared_ptr<RenderTexture> frame;
  Ref<VideoPlayer> video;
  Ref<ParticleSystem> particles;
  Ref<ParticleColorFromRenderTexture> follow;
};

// Rate and speed grow linearly with the volume held to 0..1: rate is 5 + 15 × volume and speed is
// 1 + 4 × volume, so 0.5 gives 12.5 and 3. `line` shows the volume before that limit: 2.5 is
// logged as "2.5" but emits like 1.
struct VolumeCase {
  const char* name;
  float volume;
  const char* line;
  float rate;
  float speed;
};

class VideoParticlesVolume : public VideoParticles, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VideoParticlesVolume, EmitMoreAndFasterAsTheVideosVolumeSettingRises) {
  const VolumeCase c = GetParam();
  Build(2, 2);
  video->SetDirectAudioVolume(0, c.volume);
  Step();
  EXPECT_EQ(log().Texts(LogLevel::Info), (std::vector<std::string>{c.line}));
  EXPECT_FLOAT_EQ(particles->emissionRate, c.rate);
  EXPECT_FLOAT_EQ(particles->startSpeed, c.speed);
}

INSTANTIATE_TEST_SUITE_P(Rows, VideoParticlesVolume,
                         ::testing::Values(VolumeCase{"Silent", 0, "0", 5, 1},
                                           VolumeCase{"Half", 0.5f, "0.5", 12.5f, 3}, VolumeCase{"Full", 1, "1", 20, 5},
                                           VolumeCase{"AboveFullIsFull", 2.5f, "2.5", 20, 5},
                                           VolumeCase{"NegativeIsSilent", -1, "-1", 5, 1}),
                         RowName());

TEST_F(VideoParticles, TakeTheColourOfARandomPixelOfTheVideosFrameEachFrame) {
  Build(2, 2);
  const std::vector<Color> colours{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  ASSERT_TRUE(frame->SetPixels(colours));
  std::set<int> seen;
  // If the picks are even, one given pixel of four stays unchosen for 200 frames with a chance of
  // 0.75^200, about 1e-25, so a random miss will not fail the test.
  for (int i = 0; i < 200; ++i) {
    Step();
    auto at = std::find(colours.begin(), colours.end(), particles->startColor);
    ASSERT_NE(at, colours.end()) << "frame " << i;
    seen.insert(static_cast<int>(at - colours.begin()));
  }
  EXPECT_EQ(seen.size(), 4u) << "every pixel can be chosen";
  // A single pixel leaves nothing to chance, and its colour is none of the four above, so a stale
  // copy of the old frame would show.
  frame->Reinitialize(1, 1);
  frame->SetPixel(0, 0, {0.25f, 0.5f, 0.75f, 1});
  Step();
  EXPECT_EQ(particles->startColor, Color(0.25f, 0.5f, 0.75f, 1)) << "a frame of a new size is read whole";
}

TEST_F(VideoParticles, AFrameWithoutPixelsGivesOpaqueBlack) {
  Build(0, 0);
  // White differs from the expected black, so the test passes only if the follower really writes a
  // colour for the empty frame.
  particles->startColor = Color::White();
  Step();
  EXPECT_EQ(particles->startColor, Color::Black());
}

TEST_F(VideoParticles, TheImageFollowerKeepsTheImagesColourAndItsStartSpeed) {
  Build(1, 1);
  auto& image = engine.CreateObject("Swatch").AddComponent<Image>();
  image.color = {0.1f, 0.2f, 0.3f, 0.4f};
  auto& copy = engine.CreateObject("SparkTint").AddComponent<ParticleColorFromImage>();
  copy.image = Ref<Image>(image);
  copy.particleSystem = particles;
  // Both components write to the same particle system; with the video follower off, the start
  // colour can only come from the image.
  follow->SetEnabled(false);
  Step();
  EXPECT_EQ(particles->startColor, Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(particles->startSpeed, 5);
  image.color = Color::Red();
  Step();
  EXPECT_EQ(particles->startColor, Color::Red());
}

}  // namespace
}  // namespace arhome
