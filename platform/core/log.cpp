/*
 * Builds each log entry once, stamps it with the engine's clock if one is set, passes it to the
 * sinks and then stores it. The queries scan the stored entries, so they find nothing written
 * while keeping was off.
 */
#include "platform/core/log.h"

#include <algorithm>

#include "platform/core/format.h"

namespace arhome {

const char* ToString(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, LogChannel channel, std::string_view text) {
  // Lines carry outside text (a bridge's answer, a file's name): no control character
  // of it reaches a sink or a terminal.
  LogEntry e{m_frame ? *m_frame : 0, m_time ? *m_time : 0.0, level, channel, fmt::Printable(text)};
  // Sinks come first because the next line moves the entry away.
  for (auto& s : m_sinks) s(e);
  if (m_keep) m_entries.push_back(std::move(e));
}

std::vector<std::string> Log::Texts() const {
  std::vector<std::string> out;
  for (auto& e : m_entries) out.push_back(e.text);
  return out;
}

std::vector<std::string> Log::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& e : m_entries)
    if (e.level == level) out.push_back(e.text);
  return out;
}

std::vector<std::string> Log::Texts(LogChannel channel) const {
  std::vector<std::string> out;
  for (auto& e : m_entries)
    if (e.channel == channel) out.push_back(e.text);
  return out;
}

std::size_t Log::Count(std::string_view text) const {
  // Entries hold the text as fmt::Printable returned it, so a searched text must have that form to
  // match.
  return static_cast<std::size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) { return e.text == text; }));
}

}  // namespace arhome
