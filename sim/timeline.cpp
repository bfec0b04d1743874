#include "sim/timeline.h"

#include <cstdio>

#include "platform/core/format.h"
#include "sim/watch.h"

namespace arhome::sim {

namespace {
std::string ReplaceAll(std::string text, const std::string& value, const std::string& by) {
  for (std::size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + by.size()))
    text.replace(at, value.size(), by);
  return text;
}

std::string LightText(const BridgeEmulator::LightState& s) {
  return std::string(s.on ? "on" : "off") + ", bri " + std::to_string(s.bri) + ", hue " + std::to_string(s.hue) +
         ", sat " + std::to_string(s.sat);
}
}  // namespace

Timeline::Timeline(std::ostream& out, Engine& engine, const BridgeEmulator* bridge, std::string key)
    : m_out(out), m_engine(engine), m_bridge(bridge), m_key(std::move(key)) {
  engine.log().AddSink([this, alive = m_alive](const LogEntry& e) {
    if (*alive) OnLog(e);
  });
  if (m_bridge) m_lights = m_bridge->Lights();
}

void Timeline::Line(std::int64_t frame, double time, const std::string& kind, const std::string& text) {
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "[%5lld %7.3fs] %-8s ", static_cast<long long>(frame), time, kind.c_str());
  // Every printed line passes here: notes carry a script's text, log lines a bridge's.
  std::string shown = fmt::Redact(text, m_key);
  for (const auto& [value, placeholder] : m_placeholders) shown = ReplaceAll(std::move(shown), value, placeholder);
  m_out << stamp << fmt::Printable(shown) << '\n';
}

void Timeline::ShowAs(std::string value, std::string placeholder) {
  if (!value.empty()) m_placeholders.emplace_back(std::move(value), std::move(placeholder));
}

void Timeline::OnLog(const LogEntry& e) {
  if (e.level == LogLevel::Error) ++m_errors;
  // A line that comes frame after frame (a per-frame log line, a failure that repeats)
  // is shown in the first two frames of its run and then only counted.
  const std::string key = std::to_string(static_cast<int>(e.channel)) + e.text;
  auto it = m_streaks.find(key);
  if (it == m_streaks.end() || it->second.lastFrame < e.frame - 1) {
    it = m_streaks.insert_or_assign(key, Streak{e.frame, e.frame, 0}).first;
  } else if (it->second.lastFrame != e.frame) {
    it->second.lastFrame = e.frame;
  }
  if (it->second.lastFrame - it->second.firstFrame >= 2) {
    ++it->second.repeats;
    return;
  }
  std::string kind = e.channel == LogChannel::Runtime ? std::string("runtime") : std::string(ToString(e.level));
  if (e.channel == LogChannel::Runtime && e.level != LogLevel::Info) kind += "!";
  Line(e.frame, e.time, kind, e.text);
}

// Runs at the end of `frame`: a run that did not reach it has ended, and its count is
// stamped with this frame, after everything earlier.
void Timeline::CloseStreaks(std::int64_t frame) {
  const auto& t = m_engine.time();
  for (auto it = m_streaks.begin(); it != m_streaks.end();) {
    if (it->second.lastFrame >= frame) {
      ++it;
      continue;
    }
    if (it->second.repeats > 0)
      Line(t.frameCount, t.time, "",
           "  (and " + std::to_string(it->second.repeats) + " more times in the frames up to " +
               std::to_string(it->second.lastFrame) + ": \"" + it->first.substr(1) + "\")");
    it = m_streaks.erase(it);
  }
}

// Script actions are applied just before the frame they take effect in: stamp them with it.
void Timeline::Note(const std::string& text) {
  Line(m_engine.time().frameCount + 1, m_engine.time().time + m_nextDt, "script", text);
}

void Timeline::EndFrame() {
  const auto& t = m_engine.time();
  CloseStreaks(t.frameCount);
  if (auto* watches = m_engine.FindService<Watchlist>())
    for (const std::string& line : watches->Changed(t.time)) Line(t.frameCount, t.time, "watch", line);
  if (!m_bridge) return;
  auto requests = m_bridge->Requests();
  for (std::size_t i = m_requestsSeen; i < requests.size(); ++i) {
    const auto& r = requests[i];
    Line(t.frameCount, t.time, "bridge", r.method + " " + r.path + " " + r.body);
  }
  m_requestsSeen = requests.size();
  auto lights = m_bridge->Lights();
  for (const auto& [id, state] : lights) {
    auto old = m_lights.find(id);
    if (old == m_lights.end() || !(old->second == state))
      Line(t.frameCount, t.time, "light", std::to_string(id) + " is now " + LightText(state));
  }
  m_lights = std::move(lights);
}

void Timeline::Finish() { CloseStreaks(m_engine.time().frameCount + 1); }

void Timeline::PrintLights(const std::string& heading) {
  m_out << heading << '\n';
  if (!m_bridge) {
    m_out << "  (a real bridge is configured: its lights are not known here)\n";
    return;
  }
  for (const auto& [id, state] : m_bridge->Lights()) m_out << "  light " << id << ": " << LightText(state) << '\n';
}

}  // namespace arhome::sim
