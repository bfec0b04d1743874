// The demo's frame: the simulator's start scene stepped through the built-in tour at
// its own rate, as arhome-sim plays it, but with no light bridge and no wait for one:
// the configuration names no bridge, so a click's light requests end at once with an
// error line and nothing goes out on the network.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_util.h"
#include "platform/core/engine.h"
#include "platform/io/files.h"
#include "platform/tween/tween.h"
#include "sim/session_runner.h"
#include "sim/session_script.h"
#include "sim/start_scene.h"

namespace arhome {
namespace {

namespace fs = std::filesystem;

// The data folder the light controller writes its default configuration to.
struct TempFolder {
  std::string path;
  TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "arhome-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

class Demo {
 public:
  explicit Demo(const sim::SessionScript& script) : m_script(script) {
    m_engine.log().SetKeepEntries(false);
    m_engine.Service<AppData>().persistentDataPath = m_folder.path;
    sim::RegisterStartScene(m_engine);
    m_engine.LoadScene(sim::kStartSceneName);
    m_player = std::make_unique<sim::SessionPlayer>(m_engine, m_script, nullptr, [](const std::string&) {});
  }

  bool ok() const { return !m_folder.path.empty(); }
  Engine& engine() { return m_engine; }
  // The tour's input for the next frame, then the frame; false once the tour is over.
  bool Frame(std::chrono::nanoseconds* spent = nullptr) {
    const double next = m_engine.time().time + m_script.dt;
    if (next > m_script.duration + 1e-9) return false;
    m_player->ApplyDue(next);
    auto t0 = bench::Clock::now();
    m_engine.Step(m_script.dt);
    if (spent) *spent += bench::Clock::now() - t0;
    return true;
  }

 private:
  TempFolder m_folder;
  Engine m_engine;
  const sim::SessionScript& m_script;
  std::unique_ptr<sim::SessionPlayer> m_player;
};

// One iteration is one frame of the tour from its third second on, when the posters'
// hover tweens have reached their steady count; at the tour's end it starts again
// (the restart is not timed).
void BM_DemoFrame(benchmark::State& state) {
  sim::SessionScript script;
  std::string error;
  if (!sim::ParseSessionScript(sim::kTourScript, script, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  constexpr double kWarmUp = 3;
  auto start = [&] {
    auto demo = std::make_unique<Demo>(script);
    while (demo->engine().time().time + script.dt <= kWarmUp) demo->Frame();
    return demo;
  };
  auto demo = start();
  if (!demo->ok()) {
    state.SkipWithError("cannot create a temporary data folder");
    return;
  }
  std::chrono::nanoseconds spent{0};
  double liveTweens = 0;
  for (auto _ : state) {
    if (!demo->Frame(&spent)) {
      demo = start();
      demo->Frame(&spent);
    }
    liveTweens += static_cast<double>(demo->engine().Service<TweenEngine>().ActiveCount());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = static_cast<double>(spent.count()) / frames / 1e3;
  state.counters["live_tweens"] = liveTweens / frames;
}
BENCHMARK(BM_DemoFrame)->MinTime(2);

}  // namespace
}  // namespace arhome
