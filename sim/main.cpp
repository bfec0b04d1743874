// arhome-sim: runs the system's start scene headless against the simulated glasses
// runtime, plays a scripted session and prints what happened.

#include <iostream>
#include <string>

#include "platform/io/files.h"
#include "sim/scenes.h"
#include "sim/session_runner.h"
#include "sim/session_script.h"

namespace {

constexpr const char* kUsage =
    "usage: arhome-sim [--script FILE] [--scene NAME] [--data-dir DIR] [--seconds S]\n"
    "\n"
    "Runs a scene against the simulated glasses runtime and prints a timeline.\n"
    "  --script FILE   play this session script (default: the built-in tour)\n"
    "  --scene NAME    run this registered scene instead of the script's \"scene\" (default:\n"
    "                  the start scene)\n"
    "  --data-dir DIR  use this app data folder as it is, with its housepos.json (how the\n"
    "                  system is pointed at a real bridge); by default a fresh folder is made\n"
    "                  whose configuration points at a loopback bridge emulator\n"
    "  --seconds S     run this long instead of the script's duration\n";

}  // namespace

// Arguments are read left to right, so an option given twice takes its last value, and a bad one
// ends the program before a session starts. The exit code is 0 after the help text, 2 for
// arguments or a script file that cannot be used, and otherwise whatever RunSession returns.
int main(int argc, char** argv) {
  using namespace arhome;
  sim::SessionOptions options;
  options.scriptText = sim::kTourScript;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // False for the last argument. An option that needs a value but stands last matches no branch
    // below and ends in the usage text: with only --scene given, argc is 2, i is 1, and 2 < 2
    // fails.
    const bool hasValue = i + 1 < argc;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage << "\nscenes: " << sim::SimSceneNames() << '\n';
      return 0;
    }
    if (a == "--script" && hasValue) {
      const std::string path = argv[++i];
      ReadResult file = ReadWholeFile(path, sim::kMaxScriptBytes);
      if (file.status != ReadStatus::Ok) {
        std::cerr << "arhome-sim: cannot read the script " << path << ": " << file.error << '\n';
        return 2;
      }
      options.scriptText = file.text;
    } else if (a == "--scene" && hasValue) {
      options.scene = argv[++i];
    } else if (a == "--data-dir" && hasValue) {
      options.dataDir = argv[++i];
    } else if (a == "--seconds" && hasValue) {
      const std::string v = argv[++i];
      try {
        options.seconds = std::stod(v);
      } catch (...) {
        options.seconds = -1;
      }
      // The range is tested in negated form so that NaN, which compares false, is refused as well.
      // The -1 set when std::stod throws fails the same test, so text and numbers outside the
      // range share one message. 3600 itself passes and 0 does not.
      if (!(options.seconds > 0 && options.seconds <= 3600)) {
        std::cerr << "arhome-sim: --seconds needs a number in (0, 3600]\n";
        return 2;
      }
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  return sim::RunSession(options, std::cout, std::cerr);
}
