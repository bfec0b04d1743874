#pragma once
// Values a simulator scene wants to see in the timeline (a pose, a colour, a light's
// intensity, a volume): each is read after every frame and printed when its text
// changes, at most four times a second while it keeps moving, so an animation shows
// as a few samples and its end value. A state that flips rather than moves (shown or
// hidden, on or off, a text) is printed at every change, in the frame it changes. A
// scene adds its watches while it is built; they end with the scene.
//
//   engine.Service<sim::Watchlist>().Add("room", [r = Ref<GameObject>(room)] {
//     return r ? "at " + fmt::Vector(r->transform().position()) : std::string("gone");
//   });

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace arhome::sim {

class Watchlist : public EngineService {
 public:
  // The fewest seconds between two lines of one moving value.
  static constexpr double kInterval = 0.25;

  explicit Watchlist(Engine& engine);
  ~Watchlist() override;

  // How often a changing value is printed.
  enum class Pace { Sampled, EveryChange };

  // `read` gives the value as text; the line is "<name>: <text>".
  void Add(std::string name, std::function<std::string()> read, Pace pace = Pace::Sampled);
  // The lines of the values that changed since they were printed last, in the order
  // the watches were added.
  std::vector<std::string> Changed(double now);

 private:
  struct Watch {
    std::string name;
    std::function<std::string()> read;
    Pace pace = Pace::Sampled;
    std::string printed;
    double printedAt = 0;
    bool ever = false;
  };
  Engine& m_engine;
  std::vector<Watch> m_watches;
  EventToken m_unload = 0;
};

}  // namespace arhome::sim
