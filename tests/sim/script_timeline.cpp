/*
 * Runs sessions inside the test process with their output caught in string streams, so tests can
 * search the printed text for plain substrings. Play makes that text, Lines, Has, ExpectAll and
 * Count search it, and Refusal parses a script without running it.
 */
#include "tests/sim/script_timeline.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/io/files.h"
#include "sim/session_runner.h"
#include "sim/session_script.h"

namespace arhome {

std::string Play(const std::string& file, const std::string& scene) {
  ReadResult script = ReadWholeFile(std::string(ARHOME_SCRIPTS_DIR) + "/" + file, sim::kMaxScriptBytes);
  // An EXPECT, since gtest's ASSERT macros cannot leave a function that returns a value; after a
  // failed read the session still runs on whatever text came back.
  EXPECT_EQ(script.status, ReadStatus::Ok) << file << ": " << script.error;
  std::ostringstream out, err;
  sim::SessionOptions options;
  options.scriptText = script.text;
  options.scene = scene;
  EXPECT_EQ(sim::RunSession(options, out, err), 0) << err.str();
  return out.str();
}

std::vector<std::string> Lines(const std::string& timeline, const std::string& part) {
  std::vector<std::string> out;
  std::istringstream in(timeline);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

bool Has(const std::string& timeline, const std::string& part) { return timeline.find(part) != std::string::npos; }

void ExpectAll(const std::string& timeline, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    EXPECT_TRUE(Has(timeline, line)) << "missing: " << line << "\nin:\n" << timeline;
}

std::size_t Count(const std::string& timeline, const std::string& part) {
  std::size_t n = 0;
  // The search resumes behind each hit, so "aa" counts once in "aaa"; `part` must not be empty, or
  // the position would never advance.
  for (auto at = timeline.find(part); at != std::string::npos; at = timeline.find(part, at + part.size())) ++n;
  return n;
}

std::string Refusal(const std::string& scriptText) {
  sim::SessionScript script;
  std::string error;
  EXPECT_FALSE(sim::ParseSessionScript(scriptText, script, error)) << scriptText;
  return error;
}

}  // namespace arhome
