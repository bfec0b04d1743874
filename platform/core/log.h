#pragma once
// The engine's log: info, warning and error levels, and a second channel for the
// glasses runtime's own logger. Every line is kept (tests assert exact texts) and
// handed to the sinks (the simulator prints them).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace arhome {

enum class LogLevel { Info, Warning, Error };
enum class LogChannel { Engine, Runtime };

struct LogEntry {
  std::int64_t frame = 0;
  double time = 0;
  LogLevel level = LogLevel::Info;
  LogChannel channel = LogChannel::Engine;
  std::string text;
};

const char* ToString(LogLevel l);

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  void Info(std::string_view text) { Write(LogLevel::Info, LogChannel::Engine, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, LogChannel::Engine, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, LogChannel::Engine, text); }
  void Write(LogLevel level, LogChannel channel, std::string_view text);

  const std::vector<LogEntry>& Entries() const { return m_entries; }
  void Clear() { m_entries.clear(); }
  // Texts of the kept lines, optionally of one level and channel only.
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(LogLevel level) const;
  std::vector<std::string> Texts(LogChannel channel) const;
  // How many kept lines equal `text` exactly.
  std::size_t Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }

  void AddSink(Sink s) { m_sinks.push_back(std::move(s)); }
  // Keeping every line is what tests want; a long simulator run may turn it off.
  void SetKeepEntries(bool keep) { m_keep = keep; }
  // Set by the engine so that lines carry the frame and time they were written in.
  void SetClock(const std::int64_t* frame, const double* time) {
    m_frame = frame;
    m_time = time;
  }

 private:
  std::vector<LogEntry> m_entries;
  std::vector<Sink> m_sinks;
  bool m_keep = true;
  const std::int64_t* m_frame = nullptr;
  const double* m_time = nullptr;
};

}  // namespace arhome
