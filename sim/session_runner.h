#pragma once
// One simulator run: the start scene, a scripted session, the timeline printout.

#include <ostream>
#include <string>

namespace arhome::sim {

// The built-in tour (sim/scripts/tour.json).
extern const char* const kTourScript;

struct SessionOptions {
  std::string scriptText;  // the session script (JSON)
  // The app data folder to use as it is; empty: a fresh folder whose configuration
  // points at a loopback bridge emulator (removed at the end).
  std::string dataDir;
  double seconds = 0;  // run this long instead of the script's duration when positive
  std::string scene;   // run this registered scene instead of the script's (or the start scene)
};

// Returns the process exit code: 0 after a run, 2 when the options or script are unusable.
int RunSession(const SessionOptions& options, std::ostream& out, std::ostream& err);

}  // namespace arhome::sim
