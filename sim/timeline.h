#pragma once
// The simulator's printout: one line per log line, script note, change of a value
// the scene watches (sim/watch.h), request the bridge received and change of a
// light's state, each stamped with its frame and time.
// A line that repeats frame after frame is printed once, with a count in the frame
// after it stops, so that the lines stay in frame order.

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "sim/bridge_emulator.h"

namespace arhome::sim {

class Timeline {
 public:
  // `bridge` may be none (a real bridge is configured); `key` is masked wherever it shows.
  Timeline(std::ostream& out, Engine& engine, const BridgeEmulator* bridge, std::string key);
  // The engine may outlive the timeline and still log while its scene goes: from now on
  // those lines are not printed.
  ~Timeline() { *m_alive = false; }
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

  // Every later line shows `value` (this run's port or folder) as `placeholder`.
  void ShowAs(std::string value, std::string placeholder);
  void Note(const std::string& text);
  // The frame time of the frames to come, for stamping notes.
  void SetFrameTime(double dt) { m_nextDt = dt; }
  // After each frame: what the bridge received and how its lights changed.
  void EndFrame();
  // After the last frame: the counts of the lines still repeating.
  void Finish();
  // The lights as the bridge holds them now.
  void PrintLights(const std::string& heading);

  std::size_t requestsSeen() const { return m_requestsSeen; }
  std::size_t errorLines() const { return m_errors; }

 private:
  struct Streak {
    std::int64_t firstFrame = 0;
    std::int64_t lastFrame = 0;
    std::size_t repeats = 0;
  };
  void OnLog(const LogEntry& e);
  void Line(std::int64_t frame, double time, const std::string& kind, const std::string& text);
  void CloseStreaks(std::int64_t frame);

  std::ostream& m_out;
  Engine& m_engine;
  const BridgeEmulator* m_bridge;
  std::string m_key;
  std::vector<std::pair<std::string, std::string>> m_placeholders;
  std::map<std::string, Streak> m_streaks;
  std::map<int, BridgeEmulator::LightState> m_lights;
  std::size_t m_requestsSeen = 0;
  std::size_t m_errors = 0;
  double m_nextDt = 0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace arhome::sim
