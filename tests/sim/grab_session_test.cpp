#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sim/script_timeline.h"

namespace arhome {
namespace {

// One status line of the timeline while a crate is held.
struct Held {
  double time = 0;
  std::string crate, position, scale;
  double yaw = 0, out = 0;
  std::string laserEnd;
};

// Reads `[frame time] watch    grab: holding "Name" for T s at (..), scale (..), yaw Y, D m out; laser ends at (..)`.
std::vector<Held> HeldLines(const std::string& timeline) {
  std::vector<Held> lines;
  std::istringstream in(timeline);
  for (std::string l; std::getline(in, l);) {
    const std::size_t g = l.find("watch    grab: holding \"");
    if (g == std::string::npos) continue;
    Held h;
    h.time = std::stod(l.substr(l.find(']') - 8, 7));
    const std::size_t name = g + 24, nameEnd = l.find('"', name);
    h.crate = l.substr(name, nameEnd - name);
    auto between = [&l](const std::string& from, const std::string& to) {
      const std::size_t a = l.find(from) + from.size();
      return l.substr(a, l.find(to, a) - a);
    };
    h.position = between(" s at ", ", scale");
    h.scale = between(", scale ", ", yaw");
    h.yaw = std::stod(between(", yaw ", ","));
    h.out = std::stod(between(", yaw " + between(", yaw ", ",") + ", ", " m out"));
    h.laserEnd = l.substr(l.find("laser ends at ") + 14);
    lines.push_back(h);
  }
  return lines;
}

// The grab room's script, as the README runs it.
TEST(GrabSession, ShowsThePickUpCarryPushPullScaleTurnAndBothDrops) {
  const std::string t = Play("grab.json");

  EXPECT_TRUE(Has(t, "in scene \"Grab\""));
  EXPECT_TRUE(Has(t, "watch    reticle: text cursor on \"Sign\""));
  EXPECT_TRUE(Has(t, "watch    reticle: hover on \"ScaleCrate\""));
  EXPECT_TRUE(Has(t, "watch    reticle: default on \"ScaleCrate\"")) << "the trigger held over it";
  EXPECT_TRUE(Has(t, "watch    reticle: hidden\n")) << "while a crate is held";
  // Dropped where they were released (the last line while held), at rest.
  EXPECT_TRUE(Has(t, "watch    grab: dropped \"ScaleCrate\" rests at "));
  EXPECT_TRUE(Has(t, "watch    grab: dropped \"TurnCrate\" rests at "));
  EXPECT_EQ(t.find("dynamic, velocity"), std::string::npos) << "a dropped crate rests, kinematic";
  EXPECT_TRUE(Has(t, "kinematic, velocity (0.00, 0.00, 0.00)"));
  EXPECT_TRUE(Has(t, "error lines: 0")) << t;

  const std::vector<Held> held = HeldLines(t);
  ASSERT_GE(held.size(), 30u) << t;  // 5.5 s and 3 s held, a line each 0.25 s
  // Picked up where it stood on the floor, 1.81 m from the controller at (0.2, 1.25, 0.25).
  EXPECT_EQ(held.front().crate, "ScaleCrate");
  EXPECT_EQ(held.front().position, "(-0.30, 0.15, 1.60)");
  EXPECT_EQ(held.front().out, 1.81);

  auto at = [&held](double time) {
    const Held* last = nullptr;
    for (const Held& h : held)
      if (h.time <= time + 1e-9) last = &h;
    return *last;
  };
  // Carried up to the laser's new aim.
  EXPECT_GT(std::stod(at(4.4).position.substr(at(4.4).position.find(", ") + 2)), 1.2);
  // A slide of 0.4 up the pad pushes 1 m; 0.6 down pulls 1.5 m; 1.0 to the right scales by half.
  EXPECT_NEAR(at(5.4).out - at(4.4).out, 1.0, 0.011);
  EXPECT_NEAR(at(6.4).out - at(5.4).out, -1.5, 0.011);
  EXPECT_EQ(at(7.4).scale, "(1.50, 1.50, 1.50)");
  // A slide of 1.0 to the left turns the other crate by a radian, on the floor.
  EXPECT_EQ(at(11.9).crate, "TurnCrate");
  EXPECT_NEAR(at(11.9).yaw, 57.3, 0.05);
  EXPECT_EQ(at(11.9).position.substr(at(11.9).position.find(", ")), ", 0.15, 1.60)");

  // While held: a line at least every 0.25 s, and from half a second after the pick-up
  // on, the laser's curve ends on the crate.
  for (std::size_t i = 1; i < held.size(); ++i) {
    const bool sameHold = held[i].crate == held[i - 1].crate && held[i].time - held[i - 1].time < 1;
    if (sameHold) {
      EXPECT_LE(held[i].time - held[i - 1].time, 0.25 + 1e-9) << "at " << held[i].time;
    }
  }
  for (const Held& h : held) {
    const double pickedUp = h.crate == "ScaleCrate" ? 2.1 : 9.1;
    if (h.time >= pickedUp + 0.5) {
      EXPECT_EQ(h.laserEnd, h.position) << "at " << h.time;
    }
  }
}

}  // namespace
}  // namespace arhome
