#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "interaction/gestures/ar_double_click_listener.h"
#include "interaction/gestures/ar_swipe.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome::interaction {
namespace {

using xr::ControllerButton;
using xr::ControllerHand;
using Direction = ARSwipe::SwipeDirection;

// The fewest frames of `dt` that last at least `seconds`.
int FramesFor(double seconds, double dt) { return static_cast<int>(std::ceil(seconds / dt - 1e-6)); }

// ---------------------------------------------------------------- swipe

struct Swipe {
  Direction direction;
  float length;
  friend bool operator==(const Swipe&, const Swipe&) = default;
};

struct SwipeCase {
  const char* name;
  double pressSeconds;  // at least this long, in whole frames
  Vec2 from, to;        // the touch in the down frame and in the last held frame
  Vec2 releaseTouch;    // the touch in the release frame, which the swipe must not read
  std::optional<Swipe> expected;
};

class SwipeTable : public XrFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTable, ReportsTheDominantAxisOfAShortPress) {
  const SwipeCase& c = GetParam();
  auto& swipe = engine.CreateObject("Swipe").AddComponent<ARSwipe>();
  std::vector<Swipe> seen;
  swipe.OnSwipe.Subscribe([&](Direction d, float length) { seen.push_back({d, length}); });
  const auto R = ControllerHand::Right;
  for (const FrameRate& rate : kFrameRates) {
    const double dt = rate.dt;
    SCOPED_TRACE(rate.name);
    seen.clear();
    const int held = FramesFor(c.pressSeconds, dt);  // the down frame and the held ones
    driver().PressButton(R, ControllerButton::TRIGGER);
    for (int i = 0; i < held; ++i) {
      // From `from` in the down frame to `to` in the last held one.
      const float f = held > 1 ? static_cast<float>(i) / static_cast<float>(held - 1) : 1.0f;
      driver().SetTouch(R, i == held - 1 ? c.to : c.from + (c.to - c.from) * f);
      Step(1, dt);
      ASSERT_TRUE(seen.empty()) << "nothing before the release";
    }
    driver().ReleaseButton(R, ControllerButton::TRIGGER);
    driver().SetTouch(R, c.releaseTouch);
    Step(1, dt);
    if (!c.expected) {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].direction, c.expected->direction);
    EXPECT_FLOAT_EQ(seen[0].length, c.expected->length);
    Step(3, dt);
    EXPECT_EQ(seen.size(), 1u) << "one swipe per press";
  }
}

// Every row lets go with the thumb somewhere else: the release frame's touch never counts.
constexpr Vec2 kElsewhere{-0.9f, 0.9f};

INSTANTIATE_TEST_SUITE_P(
    Swipe, SwipeTable,
    ::testing::Values(
        SwipeCase{"Right", 0.4, {-0.5f, 0.25f}, {-0.2f, 0.35f}, kElsewhere, Swipe{Direction::Right, 0.3f}},
        SwipeCase{"Left", 0.4, {0.5f, 0}, {0.2f, 0.05f}, {0.9f, 0}, Swipe{Direction::Left, 0.3f}},
        SwipeCase{"Up", 0.4, {0.1f, -0.1f}, {-0.1f, 0.15f}, kElsewhere, Swipe{Direction::Up, 0.25f}},
        SwipeCase{"Down", 0.4, {0, 0.5f}, {0.1f, 0.1f}, kElsewhere, Swipe{Direction::Down, 0.4f}},
        SwipeCase{"JustShorterThanTheInterval", 0.58, {0, 0}, {0.3f, 0.1f}, kElsewhere, Swipe{Direction::Right, 0.3f}},
        SwipeCase{"NeitherAxisDominates", 0.4, {0, 0}, {0.2f, 0.2f}, kElsewhere, std::nullopt},
        SwipeCase{"ExactlyTheDistance", 0.4, {0, 0}, {0.18f, 0}, kElsewhere, std::nullopt},
        SwipeCase{"ExactlyTheDistanceUp", 0.4, {0, 0}, {0.05f, -0.18f}, kElsewhere, std::nullopt},
        SwipeCase{"TooShortThoughTheReleaseTouchIsFar", 0.4, {0, 0}, {0.1f, 0.05f}, {0.9f, 0.05f}, std::nullopt},
        SwipeCase{"PressOfTheInterval", 0.6, {0, 0}, {0.8f, 0}, kElsewhere, std::nullopt},
        SwipeCase{"PressLongerThanTheInterval", 1.5, {0, 0}, {0, 0.9f}, kElsewhere, std::nullopt}),
    RowName());

class Swipes : public XrFixture {};

TEST_F(Swipes, AnUnsubscribedListenerHearsNothing) {
  auto& swipe = engine.CreateObject("Swipe").AddComponent<ARSwipe>();
  int calls = 0;
  const EventToken token = swipe.OnSwipe.Subscribe([&](Direction, float) { ++calls; });
  swipe.OnSwipe.Unsubscribe(token);
  const auto R = ControllerHand::Right;
  driver().PressButton(R, ControllerButton::TRIGGER);
  driver().SetTouch(R, {0, 0});
  Step();
  driver().SetTouch(R, {0.5f, 0});
  Step();
  driver().ReleaseButton(R, ControllerButton::TRIGGER);
  Step();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

TEST_F(Swipes, SwipesAndDoubleClicksAreTimedInRealTime) {
  engine.SetTimeScale(3);  // 0.4 s of real time are 1.2 s of game time
  auto& swipe = engine.CreateObject("Swipe").AddComponent<ARSwipe>();
  std::vector<Direction> swipes;
  swipe.OnSwipe.Subscribe([&](Direction d, float) { swipes.push_back(d); });
  int doubles = 0;
  ARDoubleClickListener listener(engine, ControllerHand::Right, ControllerButton::TRIGGER, 0.5f, [&] { ++doubles; });
  const auto R = ControllerHand::Right;
  const auto T = ControllerButton::TRIGGER;
  const double dt = k72;
  const int gap = FramesFor(0.4, dt);
  // A swipe press of 0.4 s.
  driver().PressButton(R, T);
  driver().SetTouch(R, {0, 0});
  Step(1, dt);
  driver().SetTouch(R, {0.5f, 0});
  Step(gap - 1, dt);
  driver().ReleaseButton(R, T);
  Step(1, dt);
  // Two clicks 0.4 s apart.
  for (int click = 0; click < 2; ++click) {
    driver().PressButton(R, T);
    Step(1, dt);
    driver().ReleaseButton(R, T);
    Step(gap - 1, dt);
  }
  EXPECT_EQ(swipes, std::vector<Direction>{Direction::Right});
  EXPECT_EQ(doubles, 1);
}

// ---------------------------------------------------------------- double click

struct DoubleClickCase {
  const char* name;
  float interval;
  std::vector<double> clicks;  // seconds after the first click, each at least this late in whole frames
  std::vector<int> calledAt;   // the clicks (by index) that end a double click
};

class DoubleClickTable : public XrFixture, public ::testing::WithParamInterface<DoubleClickCase> {
 protected:
  // A click of the right trigger: pressed in one frame, released in the next.
  void Click(double dt = k60) {
    driver().PressButton(ControllerHand::Right, ControllerButton::TRIGGER);
    Step(1, dt);
    driver().ReleaseButton(ControllerHand::Right, ControllerButton::TRIGGER);
    Step(1, dt);
  }
  std::unique_ptr<ARDoubleClickListener> Listen(float interval, std::function<void()> callback) {
    return std::make_unique<ARDoubleClickListener>(engine, ControllerHand::Right, ControllerButton::TRIGGER, interval,
                                                   std::move(callback));
  }
};

TEST_P(DoubleClickTable, CallsBackWhenTheSecondClickComesWithinTheInterval) {
  const DoubleClickCase& c = GetParam();
  for (const FrameRate& rate : kFrameRates) {
    const double dt = rate.dt;
    SCOPED_TRACE(rate.name);
    std::vector<int> calls;
    int made = 0;
    auto listener = Listen(c.interval, [&] { calls.push_back(made - 1); });
    // Each click is released in the frame its time falls in, pressed in the frame before.
    std::vector<int> releaseFrames;
    for (double t : c.clicks) releaseFrames.push_back(1 + FramesFor(t, dt));
    std::size_t next = 0;
    for (int frame = 0; frame <= releaseFrames.back(); ++frame) {
      driver().SetButton(ControllerHand::Right, ControllerButton::TRIGGER, frame == releaseFrames[next] - 1);
      if (frame == releaseFrames[next]) ++made, ++next;
      Step(1, dt);
    }
    EXPECT_EQ(calls, c.calledAt);
  }
}

INSTANTIATE_TEST_SUITE_P(DoubleClick, DoubleClickTable,
                         ::testing::Values(DoubleClickCase{"InsideTheInterval", 0.5f, {0, 0.3}, {1}},
                                           DoubleClickCase{"AtTheInterval", 0.5f, {0, 0.5}, {}},
                                           DoubleClickCase{"BeyondTheInterval", 0.5f, {0, 0.7}, {}},
                                           DoubleClickCase{"ALateSecondClickIsUsedUp", 0.5f, {0, 0.7, 0.9, 1.2}, {3}},
                                           DoubleClickCase{"TwoPairs", 0.5f, {0, 0.2, 0.6, 0.8}, {1, 3}},
                                           DoubleClickCase{"APendingFirstClickHasNoTimeout", 0.5f, {0, 3.0, 3.2}, {}},
                                           DoubleClickCase{"ShortIntervalRaisedToTheFloor", 0.05f, {0, 0.07}, {1}},
                                           DoubleClickCase{"AtTheFloor", 0.05f, {0, 0.1}, {}}),
                         RowName());

TEST_F(DoubleClickTable, TheIntervalIsAtLeastATenthOfASecond) {
  EXPECT_FLOAT_EQ(Listen(0.05f, [] {})->doubleClickInterval(), 0.1f);
  EXPECT_FLOAT_EQ(Listen(0.75f, [] {})->doubleClickInterval(), 0.75f);
}

TEST_F(DoubleClickTable, CountsOnlyItsOwnHandAndButton) {
  int calls = 0;
  ARDoubleClickListener listener(engine, ControllerHand::Left, ControllerButton::APP, 0.5f, [&] { ++calls; });
  auto click = [&](ControllerHand hand, ControllerButton button) {
    driver().PressButton(hand, button);
    Step();
    driver().ReleaseButton(hand, button);
    Step();
  };
  click(ControllerHand::Left, ControllerButton::APP);
  click(ControllerHand::Right, ControllerButton::APP);
  click(ControllerHand::Left, ControllerButton::TRIGGER);
  EXPECT_EQ(calls, 0);
  click(ControllerHand::Left, ControllerButton::APP);
  EXPECT_EQ(calls, 1);
}

TEST_F(DoubleClickTable, AfterDestroyNoClickReachesTheListener) {
  int destroyedCalls = 0, droppedCalls = 0;
  auto destroyed = Listen(0.5f, [&] { ++destroyedCalls; });
  Click();
  destroyed->Destroy();  // between the two clicks of a pair
  Click();
  Click();
  Click();
  EXPECT_EQ(destroyedCalls, 0);
  // One that its owner drops without Destroy stops listening as well.
  auto dropped = Listen(0.5f, [&] { ++droppedCalls; });
  Click();
  dropped.reset();
  Click();
  EXPECT_EQ(droppedCalls, 0);
}

TEST_F(DoubleClickTable, AListenerDestroyedByAnotherDuringTheClickIsNotCalled) {
  std::vector<std::string> calls;
  std::unique_ptr<ARDoubleClickListener> second;
  // The first listener hears each click before the second, and frees the second when
  // its own pair completes: the second's click of that same dispatch must not reach it.
  auto first = Listen(0.5f, [&] {
    calls.push_back("first");
    second.reset();
  });
  second = Listen(0.5f, [&] { calls.push_back("second"); });
  Click();
  Click();
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_EQ(second, nullptr);
  Click();
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

}  // namespace
}  // namespace arhome::interaction
