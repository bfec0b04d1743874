#include "sim/session_runner.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <random>

#include "home/houseoffsetconfig.h"
#include "platform/core/format.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "sim/bridge_emulator.h"
#include "sim/lockstep.h"
#include "sim/scenes.h"
#include "sim/session_script.h"
#include "sim/timeline.h"

namespace arhome::sim {

namespace {

namespace fs = std::filesystem;

std::string RandomKey() {
  std::random_device rd;
  const char* hex = "0123456789abcdef";
  std::string key;
  for (int i = 0; i < 32; ++i) key.push_back(hex[rd() % 16]);
  return key;
}

struct FreshFolder {
  std::string path;
  FreshFolder() {
    std::string tmpl = (fs::temp_directory_path() / "arhome-sim-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path = tmpl;
  }
  ~FreshFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

}  // namespace

int RunSession(const SessionOptions& options, std::ostream& out, std::ostream& err) {
  auto Fail = [&err](const std::string& message) {
    err << "arhome-sim: " << fmt::Printable(message) << '\n';  // it may quote the script
    return 2;
  };
  std::string dataDir = options.dataDir;
  SessionScript script;
  std::string error;
  if (!ParseSessionScript(options.scriptText, script, error)) return Fail(error);
  if (options.seconds > 0) script.duration = options.seconds;
  if (!options.scene.empty()) {
    if (!FindSimScene(options.scene))
      return Fail("--scene: unknown scene \"" + options.scene + "\" (the scenes: " + SimSceneNames() + ")");
    script.scene = options.scene;
  }
  const std::string scene = script.scene.empty() ? std::string(SimScenes().front().name) : script.scene;

  // The app's data folder: the user's own, used as it is, or a fresh one pointed at a loopback bridge.
  FreshFolder fresh;
  std::unique_ptr<BridgeEmulator> bridge;
  std::string key;
  if (dataDir.empty()) {
    if (fresh.path.empty()) return Fail("cannot create a temporary data folder");
    dataDir = fresh.path;
    key = RandomKey();
    bridge = std::make_unique<BridgeEmulator>(key, std::vector<int>{2, 4});
    if (!bridge->Start()) return Fail("the loopback bridge emulator could not listen on 127.0.0.1");
    home::Houseoffsetconfig config = *home::Houseoffsetconfig::DefaultConfig();
    config.hueip = bridge->address();
    config.huekey = key;
    if (!WriteFileAtomic(PathJoin(dataDir, home::HouseoffsetconfigLoader::kFileName), home::ToJson(config), &error))
      return Fail("cannot write the configuration: " + error);
  } else if (!fs::is_directory(dataDir)) {
    return Fail("--data-dir " + dataDir + " is not a folder");
  }

  Engine engine;
  engine.log().SetKeepEntries(false);
  engine.Service<AppData>().persistentDataPath = dataDir;
  Timeline timeline(out, engine, bridge.get(), key);
  timeline.SetFrameTime(script.dt);

  out << "arhome-sim: session \"" << fmt::Printable(script.name) << "\" in scene \"" << fmt::Printable(scene) << "\", "
      << script.duration << " s at " << std::lround(1.0 / script.dt) << " frames per second\n";
  if (bridge) {
    // This run's own values, once; the lines below show their placeholders, so that two
    // runs print the same timeline.
    out << "light bridge: a loopback emulator with lights 2 and 4 (key ***), shown as <bridge>: " << bridge->address()
        << "\n"
        << "data folder: fresh, removed at the end, shown as <data>: " << fmt::Printable(dataDir) << "\n\n";
    timeline.ShowAs(bridge->address(), "<bridge>");
    timeline.ShowAs(dataDir, "<data>");
  } else {
    out << "data folder: " << fmt::Printable(dataDir) << " (as it is; its housepos.json names the bridge)\n\n";
  }

  // With the emulator, frames and bridge go in lockstep and the timeline is the same
  // on every run; a real bridge keeps its real timing.
  std::optional<Lockstep> lockstep;
  if (bridge) lockstep.emplace(engine, bridge.get());
  RegisterSimScenes(engine);
  engine.LoadScene(scene);
  SessionPlayer player(engine, script, bridge.get(), [&](const std::string& t) { timeline.Note(t); });
  HttpClient& http = engine.Service<HttpClient>();

  auto frame = [&] {
    engine.Step(script.dt);
    // A real bridge's answers take a few milliseconds: wait for them a little, so that
    // the timeline shows them close to the frame in which they really arrive.
    if (!lockstep && http.inFlight() > 0) http.WaitForActivity(20);
    timeline.EndFrame();
  };
  while (engine.time().time + script.dt <= script.duration + 1e-9) {
    player.ApplyDue(engine.time().time + script.dt);
    frame();
  }
  // Let the requests still on their way finish (each has its own time limit).
  for (int i = 0; i < 1200 && http.inFlight() > 0; ++i) frame();
  timeline.Finish();
  if (lockstep && !lockstep->allSettled())
    err << "arhome-sim: the loopback bridge did not answer within " << Lockstep::kSettleLimitMs
        << " ms of real time; this timeline may differ from run to run\n";

  out << '\n';
  timeline.PrintLights("final light states, as the bridge holds them:");
  out << "requests received by the bridge: " << timeline.requestsSeen() << ", error lines: " << timeline.errorLines()
      << '\n';
  return 0;
}

}  // namespace arhome::sim
