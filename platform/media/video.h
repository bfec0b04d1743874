#pragma once
// The video player: holds its clip, its play state, its time, the render texture
// it draws into and the volume of each direct audio track. Headless it decodes
// nothing: the render texture shows whatever was put into it.
//
// Time advances while playing, by the frame's unscaled delta at the start of every
// frame (Phase::FrameBegin; video runs on the real-time clock). Putting another clip
// on the player starts that clip from time 0 and keeps the play state: a playing
// player goes on playing the new clip. A clip of positive length that is not looping
// stops at its end (time back to 0); a looping one wraps; a clip of length 0 never ends.

#include <cstdint>
#include <map>
#include <memory>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/media/texture.h"

namespace arhome {

class VideoClip : public Asset {
 public:
  VideoClip() = default;
  explicit VideoClip(std::string name, double lengthSeconds = 0) : Asset(std::move(name)), length(lengthSeconds) {}
  double length = 0;  // seconds
};

class VideoPlayer : public Component {
 public:
  std::shared_ptr<VideoClip> clip;
  double time = 0;  // seconds into the clip
  std::shared_ptr<RenderTexture> targetTexture;
  bool isLooping = false;
  // Starts playing when the player is enabled. Off by default.
  bool playOnAwake = false;

  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return m_playing; }
  bool isPaused() const { return m_paused; }

  // The texture the player currently draws into: its render texture, or none.
  std::shared_ptr<Texture> texture() const { return targetTexture; }

  // Volume of one audio track sent straight to the speakers; 1 for a track never set.
  void SetDirectAudioVolume(std::uint16_t track, float volume) { m_volumes[track] = volume; }
  float GetDirectAudioVolume(std::uint16_t track) const {
    auto it = m_volumes.find(track);
    return it == m_volumes.end() ? 1.0f : it->second;
  }

  void OnEnable() override;
  void OnDisable() override;

  // Called by the media clock once per frame.
  void Advance(double dt);

 private:
  // Restarts the time when the clip was changed since the last look.
  void FollowClip();

  std::shared_ptr<VideoClip> m_clipSeen;
  std::map<std::uint16_t, float> m_volumes;
  bool m_playing = false;
  bool m_paused = false;
  Registry<VideoPlayer>::Membership m_listed;
};

}  // namespace arhome
