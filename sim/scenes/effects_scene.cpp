// The "Effects" scene: the point grid, the lightning, timed effect copies and a flare
// that removes itself.

#include <algorithm>
#include <memory>
#include <string>

#include "platform/media/media.h"
#include "sim/scenes/room_scene_support.h"
#include "sim/scenes/showcase_scenes.h"
#include "sim/watch.h"
#include "widgets/effects/depth_based_transparency.h"
#include "widgets/effects/lightning.h"
#include "widgets/effects/play_effect.h"

namespace arhome::sim {

namespace {

// Live objects named `name` in the scene.
std::size_t Count(const Engine& e, const std::string& name) {
  // Looks at root objects only and compares the whole name, so callers include the "(Clone)"
  // ending and a copy under a parent is not counted.
  std::size_t n = 0;
  for (GameObject* o : e.RootObjects())
    if (o->name() == name) ++n;
  return n;
}

void PointGrid(Engine& e, Watchlist& watches) {
  GameObject& point = e.CreateTemplate("GridPoint");
  auto& material = *(point.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>());
  material.color = {0.4f, 0.8f, 1, 1};
  // The wand starts to the left of the grid, beyond the reach of its light.
  GameObject& wand = Object(e, "Wand", {-11, 1.5f, 8});
  // The grid's place is given twice, as the object's position and as centerPoint; change both
  // together.
  GameObject& o = Object(e, "PointGrid", {0, 1.5f, 8});
  auto& grid = o.AddComponent<widgets::DepthBasedTransparency>();
  grid.interfaceObject = wand;
  grid.pointCloudPrefab = point;
  grid.centerPoint = {0, 1.5f, 8};
  Ref<widgets::DepthBasedTransparency> g(grid);
  watches.Add("Wand",
              [w = Ref<GameObject>(wand)] { return w ? "at " + fmt::Vector(w->transform().position()) : "gone"; });
  watches.Add("point grid", [g] {
    if (!g) return std::string("gone");
    // A destroyed point still counts in the total but not as shown, so the total is the size of
    // the grid and not the number of points alive.
    std::size_t shown = 0, total = 0;
    for (const auto& row : g->pointCloud)
      for (const auto& column : row)
        for (const Ref<GameObject>& p : column) {
          ++total;
          if (p && p->activeSelf()) ++shown;
        }
    // The point at the grid's centre column, row and depth 5: (0.5, 2, 8.5).
    std::string centre = "none";
    // Until the grid has been filled the line reads "none". The fixed index needs at least six
    // points along each axis, so keep that in mind if the grid's size changes.
    if (total > 0) {
      const Ref<GameObject>& c = g->pointCloud[5][5][5];
      if (c) centre = watch::Number(c->GetComponent<Renderer>()->material()->color.a);
    }
    return std::string(g->isInterfaceMoving ? "moving" : "still") + ", " + std::to_string(shown) + " of " +
           std::to_string(total) + " shown, point [5][5][5] alpha " + centre;
  });
}

void Sky(Engine& e, Watchlist& watches) {
  GameObject& o = Object(e, "Sky", {0, 8, 10});
  auto& light = o.AddComponent<Light>();
  // Dark at the start, so that a brightness in the watch comes from a flash.
  light.intensity = 0;
  light.color = {0.8f, 0.85f, 1, 1};
  auto& thunder = o.AddComponent<AudioSource>();
  thunder.clip = AudioClip::Sine("thunder", 55, 2.5f);
  auto& flash = o.AddComponent<widgets::Lightning>();
  flash.TargetLight = light;
  flash.Sound = thunder;
  flash.Enabled = true;
  flash.MinWaitTime = 2;
  flash.MaxWaitTime = 5;
  // Read after every frame: the peak of each flash shows even when its samples miss it.
  watches.Add("lightning", [l = Ref<Light>(light), s = Ref<AudioSource>(thunder), peak = 0.0f, flashes = 0u]() mutable {
    if (!l || !s) return std::string("gone");
    // A new thunder play marks a new flash and clears the old peak. The clearing comes before the
    // maximum is taken, so the current frame already counts for the new flash: intensities of 0.5,
    // 2 and 1 give peaks of 0.5, 2 and 2. The lambda is mutable because it carries both values
    // from one reading to the next.
    if (s->plays().size() != flashes) {
      flashes = static_cast<unsigned>(s->plays().size());
      peak = 0;
    }
    peak = std::max(peak, l->intensity);
    return "intensity " + watch::Number(l->intensity) + ", thunder " + std::to_string(flashes) +
           ", this flash's peak " + watch::Number(peak);
  });
}

void Fountains(Engine& e, Watchlist& watches) {
  GameObject& spark = e.CreateTemplate("Spark");
  // Cleanup sits on the template, so each copy brings its own timer and nothing else has to remove
  // it.
  spark.AddComponent<widgets::Cleanup>().TimeBeforeCleanup = 1;
  GameObject& sparkNode = Object(e, "FountainNode", {-1.5f, 1, 4});
  auto& fountain = Object(e, "SparkFountain", {-1.5f, 0.5f, 4}).AddComponent<widgets::PlayEffect>();
  fountain.Effect = spark;
  fountain.Node = sparkNode;
  fountain.OverrideTime = 0.5f;

  // This template has no Cleanup, so the puffs add up for as long as the stack makes them.
  GameObject& smoke = e.CreateTemplate("Smoke");
  GameObject& chimney = Object(e, "ChimneyTop", {1.5f, 2, 4});
  auto& stack = Object(e, "SmokeStack", {1.5f, 0.5f, 4}).AddComponent<widgets::PlayEffect>();
  stack.Effect = smoke;
  stack.Node = chimney;

  // Takes the engine rather than Refs, because the set of copies changes between readings.
  watches.Add("sparks", [&e] { return std::to_string(Count(e, "Spark(Clone)")) + " live (each removes itself)"; });
  watches.Add("smoke puffs", [&e] { return std::to_string(Count(e, "Smoke(Clone)")) + " live (never removed)"; });

  // Here Cleanup sits on a scene object itself, so its removal empties the Ref and the line turns
  // from "burning" to "gone".
  GameObject& flare = Object(e, "Flare", {0, 3, 5});
  flare.AddComponent<widgets::Cleanup>().TimeBeforeCleanup = 5;
  watches.Add("flare", [f = Ref<GameObject>(flare)] { return f ? std::string("burning") : std::string("gone"); });
}

}  // namespace

// The three parts share nothing but the engine and the watch list, so one can be changed or left
// out without touching the others.
void BuildEffectsScene(Engine& e) {
  PlaceWearer(e);
  Watchlist& watches = e.Service<Watchlist>();
  PointGrid(e, watches);
  Sky(e, watches);
  Fountains(e, watches);
}

}  // namespace arhome::sim
