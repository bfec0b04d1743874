#pragma once
// Particle systems and animators: headless they hold their settings and
// parameters, and record what was played.

#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace arhome {

class ParticleSystem : public Component {
 public:
  Color startColor{1, 1, 1, 1};
  float startSpeed = 5;
  float emissionRate = 10;  // particles per second over time
  // Starts emitting when enabled. Off by default.
  bool playOnAwake = false;

  void Play() { m_playing = true; }
  void Stop() { m_playing = false; }
  bool isPlaying() const { return m_playing; }
  // Emits `count` particles at once (counted, whether playing or not).
  void Emit(int count) {
    if (count > 0) m_emitted += count;
  }
  long long emittedCount() const { return m_emitted; }

  void OnEnable() override {
    if (playOnAwake) Play();
  }
  void OnDisable() override { Stop(); }

 private:
  bool m_playing = false;
  long long m_emitted = 0;
};

// Parameters exist from the first time they are set; reading one never set gives
// false or 0. Play records the state names in `playedStates`.
class Animator : public Component {
 public:
  float speed = 1;
  std::vector<std::string> playedStates;

  void SetBool(const std::string& name, bool v) { m_bools[name] = v; }
  bool GetBool(const std::string& name) const { return Find(m_bools, name, false); }
  void SetFloat(const std::string& name, float v) { m_floats[name] = v; }
  float GetFloat(const std::string& name) const { return Find(m_floats, name, 0.0f); }
  void SetInteger(const std::string& name, int v) { m_ints[name] = v; }
  int GetInteger(const std::string& name) const { return Find(m_ints, name, 0); }
  void SetTrigger(const std::string& name) { m_triggers[name] = true; }
  void ResetTrigger(const std::string& name) { m_triggers[name] = false; }
  // Whether a trigger is set and not yet reset.
  bool GetTrigger(const std::string& name) const { return Find(m_triggers, name, false); }

  void Play(const std::string& state) { playedStates.push_back(state); }
  // The state played last, or empty.
  std::string currentState() const { return playedStates.empty() ? std::string() : playedStates.back(); }

 private:
  template <class T>
  static T Find(const std::map<std::string, T>& m, const std::string& name, T none) {
    auto it = m.find(name);
    return it == m.end() ? none : it->second;
  }
  std::map<std::string, bool> m_bools;
  std::map<std::string, float> m_floats;
  std::map<std::string, int> m_ints;
  std::map<std::string, bool> m_triggers;
};

}  // namespace arhome
