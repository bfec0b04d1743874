// The "RoomVideo" scene: the video wall whose clips cycle with fades, the TV light
// and the particles that follow the video, and a gazed switch that fades its sound in.

#include <map>
#include <memory>
#include <string>

#include "home/room/room_switch.h"
#include "home/video/particle_color_from_image.h"
#include "home/video/particle_color_from_render_texture.h"
#include "home/video/state_switcher.h"
#include "home/video/tv_flicker.h"
#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "platform/xr/driver/driver.h"
#include "sim/scenes/room_scene_support.h"
#include "sim/scenes/room_scenes.h"
#include "sim/start_scene.h"
#include "sim/watch.h"

namespace arhome::sim {

namespace {

// Headless, a video decodes nothing: this stands in for the decoder and paints each
// frame of the player's render texture in its clip's colour.
class DemoVideoFrames : public Component {
 public:
  std::map<std::string, Color> colours;

  void Update() override {
    auto* player = GetComponent<VideoPlayer>();
    if (!player || !player->targetTexture || !player->clip) return;
    auto it = colours.find(player->clip->name());
    player->targetTexture->Fill(it == colours.end() ? Color::Black() : it->second);
  }
};

}  // namespace

void BuildRoomVideoScene(Engine& e) {
  PlaceWearer(e);
  Watchlist& watches = e.Service<Watchlist>();

  // The wall: the screen the wearer clicks, and a second screen that shows the same clip.
  GameObject& wall = Object(e, "VideoWall", {0, 1.6f, 2.5f});
  GameObject& screen = Object(e, "Screen", {0, 1.6f, 2.5f}, &wall.transform());
  screen.AddComponent<BoxCollider>().size = {1.6f, 0.9f, 0.05f};
  auto& player = screen.AddComponent<VideoPlayer>();
  player.isLooping = true;
  auto frames = std::make_shared<RenderTexture>(8, 8, "ScreenTexture");
  player.targetTexture = frames;
  player.SetDirectAudioVolume(0, 0);
  auto& decoder = screen.AddComponent<DemoVideoFrames>();
  decoder.colours = {
      {"Fireplace", {1, 0.45f, 0.1f, 1}}, {"NightSky", {0.05f, 0.1f, 0.3f, 1}}, {"Snowfall", {0.95f, 0.95f, 1, 1}}};
  auto& renderer = screen.AddComponent<MeshRenderer>();
  renderer.sharedMaterial = std::make_shared<Material>();
  auto& switcher = screen.AddComponent<home::StateSwitcher>();
  for (const char* name : {"Fireplace", "NightSky", "Snowfall"})
    switcher.videoClips.push_back(std::make_shared<VideoClip>(name, 30));
  // The screen holds its first clip from the start, so that the TV light can start it playing.
  player.clip = switcher.videoClips[0];
  GameObject& second = Object(e, "SecondScreen", {2, 1.6f, 2.5f}, &wall.transform());
  Ref<VideoPlayer> secondPlayer(second.AddComponent<VideoPlayer>());

  GameObject& lamp = Object(e, "TVLight", {0, 1.2f, 2});
  auto& light = lamp.AddComponent<Light>();
  light.intensity = 1.5f;
  auto& flicker = lamp.AddComponent<home::TVFlicker>();
  flicker.tvLight = light;
  flicker.videoPlayer = player;

  GameObject& sparks = Object(e, "Sparks", {0, 0.8f, 2});
  auto& sparkSystem = sparks.AddComponent<ParticleSystem>();
  auto& fromVideo = sparks.AddComponent<home::ParticleColorFromRenderTexture>();
  fromVideo.renderTexture = frames;
  fromVideo.particleSystem = sparkSystem;
  fromVideo.videoPlayer = player;

  GameObject& glow = Object(e, "Glow", {0, 2.4f, 2});
  auto& glowSystem = glow.AddComponent<ParticleSystem>();
  auto& swatch = Object(e, "GlowSwatch", {0, 2.6f, 2}).AddComponent<Image>();
  swatch.color = {0.6f, 0.3f, 0.9f, 1};
  swatch.raycastTarget = false;
  auto& fromImage = glow.AddComponent<home::ParticleColorFromImage>();
  fromImage.image = swatch;
  fromImage.particleSystem = glowSystem;

  // A gazed switch beside the wall fades the video's sound in, and the sparks liven up.
  GameObject& creature = Object(e, "Creature", {0, 2.8f, 3});
  creature.AddComponent<Animator>();
  GameObject& toggle = Object(e, "VolumeSwitch", {1.2f, 1.6f, 1.5f});
  toggle.AddComponent<BoxCollider>().size = {0.3f, 0.3f, 0.05f};
  toggle.AddComponent<Animator>();
  GameObject& picture = Object(e, "VolumeSwitchPicture", {1.2f, 1.6f, 1.55f});
  picture.transform().SetLocalScale(Vec3(0.3f));
  picture.AddComponent<Image>().raycastTarget = false;
  auto& volume = toggle.AddComponent<home::RoomSwitchGaze>();
  volume.image = picture;
  volume.smartcolor = {0.55f, 0.7f, 0.9f, 1};
  volume.startcolor = {1, 0.6f, 0.2f, 1};
  volume.Atmsphere = creature;
  volume.Video = screen;

  Ref<VideoPlayer> p(player);
  Ref<Renderer> r(renderer);
  Ref<home::StateSwitcher> s(switcher);
  watches.Add("screen", [p, r, s, secondPlayer] {
    if (!p || !r || !s || !secondPlayer) return std::string("gone");
    auto clip = [](const VideoPlayer& v) { return v.clip ? v.clip->name() : std::string("none"); };
    return "clip " + clip(*p) + ", alpha " + watch::Number(r->sharedMaterial->color.a) + ", second screen clip " +
           clip(*secondPlayer) + (s->isFading ? ", fading" : "");
  });
  watches.Add("TV light", [l = Ref<Light>(light)] { return l ? "intensity " + watch::Number(l->intensity) : "gone"; });
  watches.Add("video volume", [p] { return p ? watch::Number(p->GetDirectAudioVolume(0)) : "gone"; });
  watches.Add("sparks", [ps = Ref<ParticleSystem>(sparkSystem)] {
    return ps ? "colour " + fmt::ColorText(ps->startColor) + ", rate " + watch::Number(ps->emissionRate) + ", speed " +
                    watch::Number(ps->startSpeed)
              : std::string("gone");
  });
  watches.Add("glow", [ps = Ref<ParticleSystem>(glowSystem)] {
    return ps ? "colour " + fmt::ColorText(ps->startColor) + ", speed " + watch::Number(ps->startSpeed)
              : std::string("gone");
  });
}

}  // namespace arhome::sim
