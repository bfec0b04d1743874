#include "sim/watch.h"

namespace arhome::sim {

Watchlist::Watchlist(Engine& engine) : m_engine(engine) {
  // A scene's watches read its objects: they go when it is unloaded (a reload adds them anew).
  m_unload = engine.sceneUnloaded.Subscribe([this](const SceneInfo&) { m_watches.clear(); });
}

Watchlist::~Watchlist() { m_engine.sceneUnloaded.Unsubscribe(m_unload); }

void Watchlist::Add(std::string name, std::function<std::string()> read, Pace pace) {
  m_watches.push_back(Watch{std::move(name), std::move(read), pace, {}, 0, false});
}

std::vector<std::string> Watchlist::Changed(double now) {
  std::vector<std::string> lines;
  for (Watch& w : m_watches) {
    std::string text = w.read();
    const bool sampled = w.pace == Pace::Sampled;
    if (w.ever && (text == w.printed || (sampled && now - w.printedAt < kInterval - 1e-9))) continue;
    lines.push_back(w.name + ": " + text);
    w.printed = std::move(text);
    w.printedAt = now;
    w.ever = true;
  }
  return lines;
}

}  // namespace arhome::sim
