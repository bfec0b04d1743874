/*
 * Runs a player's clock and play state, checking for a swapped clip before playing, pausing or
 * advancing; enabling joins the media service's list of videos and disabling leaves it.
 */
#include "platform/media/video.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/media/audio.h"

namespace arhome {

void VideoPlayer::FollowClip() {
  if (clip != m_clipSeen) {
    m_clipSeen = clip;
    time = 0;
  }
}

void VideoPlayer::Play() {
  FollowClip();
  if (!clip) return;
  m_playing = true;
  m_paused = false;
}

void VideoPlayer::Pause() {
  FollowClip();
  if (!clip) return;
  m_playing = false;
  m_paused = true;
}

void VideoPlayer::Stop() {
  m_playing = false;
  m_paused = false;
  time = 0;
}

void VideoPlayer::Advance(double dt) {
  FollowClip();
  if (!m_playing) return;
  if (!clip) {
    Stop();
    return;
  }
  time += dt;
  if (clip->length > 0 && time >= clip->length) {
    if (isLooping)
      time = std::fmod(time, clip->length);
    else
      Stop();
  }
}

void VideoPlayer::OnEnable() {
  engine().Service<MediaService>().videos().Join(*this, m_listed);
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
  m_listed.Leave();
}

}  // namespace arhome
