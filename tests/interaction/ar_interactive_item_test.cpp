#include "interaction/ar_interactive_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "interaction/moveable_physics_object.h"
#include "tests/interaction/pointer_fixture.h"
#include "tests/support/row_name.h"

namespace arhome::interaction {
namespace {

using xr::ControllerAnchor;
using xr::ControllerButton;
using xr::ControllerHand;
using xr::ControllerType;
using xr::RaycastMode;
using Events = std::vector<std::string>;

// An item whose long press interval can be set to a binary-exact value.
class ShortLongPressItem : public ARInteractiveItem {
 public:
  void Awake() override {
    ARInteractiveItem::Awake();
    SetLongPressInterval(0.5f);
  }
};

class ItemTest : public PointerFixture {
 protected:
  // First a second of run (or more): past the first frames and past the runtime's
  // click interval.
  explicit ItemTest(int leadInFrames = 32, double dt = kFrame) {
    ARInteractiveItem::forceDeselectOnce = false;
    Frames(leadInFrames, dt);
  }

  // The box with an item that records its events; with the marker, the laser can carry it.
  template <class Item = ARInteractiveItem>
  Item& MakeItem(bool moveable, GameObject* on = nullptr) {
    GameObject& o = on ? *on : Box("Item");
    // Both components in place before their creation steps, as in a scene: the carrier
    // takes this item instead of adding one of its own.
    o.SetActive(false);
    if (moveable) o.AddComponent<MoveablePhysicsObject>();
    Item& item = o.AddComponent<Item>();
    o.SetActive(true);
    EXPECT_EQ(o.GetComponents<ARInteractiveItem>().size(), 1u);
    Record(item);
    return item;
  }
  void Record(ARInteractiveItem& item) {
    // The list is shared with the subscribers: the engine, and with it the items, ends after the fixture's members.
    auto add = [out = events](Event<void()>& e, const char* name) {
      e.Subscribe([out, name] { out->push_back(name); });
    };
    add(item.OnHover, "Hover");
    add(item.OnOut, "Out");
    add(item.OnClick, "Click");
    add(item.OnUp, "Up");
    add(item.OnDown, "Down");
    add(item.OnLongPress, "LongPress");
    add(item.OnSelected, "Selected");
    add(item.OnAfterSelected, "AfterSelected");
    add(item.OnDeselected, "Deselected");
    add(item.OnAfterDeselected, "AfterDeselected");
  }
  Events Take() { return std::exchange(*events, {}); }

  // Aims at the box and lets the pointer enter it.
  void Hover(double dt = kFrame) {
    AimAtBox();
    Frames(1, dt);
    ASSERT_EQ(Take(), Events{"Hover"});
  }
  // Trigger pressed for `heldFrames` frames (the first one is the down frame), then released.
  void Click(int heldFrames = 1, double dt = kFrame) {
    Trigger(true);
    Frames(heldFrames, dt);
    Trigger(false);
    Frames(1, dt);
  }
  // Picks the item up with a quick laser click and steps past the frames the drop test ignores.
  void PickUp(ARInteractiveItem& item, double dt = kFrame) {
    Hover(dt);
    Click(1, dt);
    ASSERT_TRUE(item.IsBeingSelected());
    Frames(2, dt);
    Take();
  }
  xr::PointerRaycaster& RightLaser() { return *RaycasterOf(ControllerAnchor::RightLaserAnchor); }
  void ExpectDropped(ARInteractiveItem& item) {
    EXPECT_FALSE(item.IsBeingSelected());
    EXPECT_EQ(Take(), (Events{"Deselected", "AfterDeselected"}));
    EXPECT_TRUE(RightLaser().enabled());
    EXPECT_TRUE(rt.reticleVisualActive);
  }

  std::shared_ptr<Events> events = std::make_shared<Events>();
};

// ---------------------------------------------------------------- clicks and pick-up

struct ClickCase {
  const char* name;
  RaycastMode mode;
  bool moveable;
  Events expected;
  bool held;
};

class QuickClick : public ItemTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(QuickClick, RaisesTheEventsInOrderAndPicksUpOnlyWithTheLaser) {
  const ClickCase& c = GetParam();
  driver.SetRaycastMode(c.mode);
  ARInteractiveItem& item = MakeItem(c.moveable);
  Hover();
  Click();
  EXPECT_EQ(Take(), c.expected);
  EXPECT_EQ(item.IsBeingSelected(), c.held);
  if (c.held) {
    EXPECT_EQ(item.SelectingRaycaster(), &RightLaser());
    EXPECT_FALSE(RightLaser().enabled());
    EXPECT_FALSE(rt.reticleVisualActive);
    Frames(3);  // the switched-off laser sends nothing, not even exit
    EXPECT_EQ(Take(), Events{});
  } else {
    EXPECT_TRUE(rt.reticleVisualActive);
    EXPECT_TRUE(RaycasterOf(c.mode == RaycastMode::Gaze ? ControllerAnchor::GazePoseTrackerAnchor
                                                        : ControllerAnchor::RightLaserAnchor)
                    ->enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Items, QuickClick,
    ::testing::Values(
        ClickCase{"LaserPlain", RaycastMode::Laser, false, {"Down", "Up", "Click"}, false},
        ClickCase{"GazePlain", RaycastMode::Gaze, false, {"Down", "Up", "Click"}, false},
        ClickCase{
            "LaserMoveable", RaycastMode::Laser, true, {"Down", "Up", "Selected", "AfterSelected", "Click"}, true},
        ClickCase{"GazeMoveable", RaycastMode::Gaze, true, {"Down", "Up", "Click"}, false}),
    RowName());

struct WindowCase {
  const char* name;
  double dt;
  int heldFrames;
  float timeScale;
  bool clicks;
};

class ClickWindow : public ItemTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ClickWindow, CountsUpToHalfASecondOfRealTimeInclusive) {
  const WindowCase& c = GetParam();
  MakeItem(false);
  Hover();
  engine.SetTimeScale(c.timeScale);
  Click(c.heldFrames, c.dt);
  EXPECT_EQ(Take(), c.clicks ? (Events{"Down", "Up", "Click"}) : (Events{"Down", "Up"}));
}

INSTANTIATE_TEST_SUITE_P(Presses, ClickWindow,
                         ::testing::Values(WindowCase{"Exactly05", 0.125, 4, 1, true},
                                           WindowCase{"Exactly05InSmallFrames", 1.0 / 32, 16, 1, true},
                                           WindowCase{"OneFrameLate", 1.0 / 32, 17, 1, false},
                                           WindowCase{"Real05WhileGameTimeRunsFast", 0.125, 4, 2, true},
                                           WindowCase{"Real0625WhileGameTimeRunsSlow", 0.125, 5, 0.5f, false}),
                         RowName());

struct LongPressCase {
  const char* name;
  bool shortInterval;  // 0.5 s instead of the default 0.9 s
  int silentFrames;    // frames after the down frame without a long press
};

class LongPress : public ItemTest, public ::testing::WithParamInterface<LongPressCase> {};

TEST_P(LongPress, FiresOnceStrictlyAfterTheIntervalOfRealTime) {
  const LongPressCase& c = GetParam();
  if (c.shortInterval) {
    MakeItem<ShortLongPressItem>(false);
  } else {
    MakeItem(false);
  }
  Hover();
  engine.SetTimeScale(2);  // game time would reach the interval twice as early
  Trigger(true);
  Frames(1 + c.silentFrames);
  EXPECT_EQ(Take(), Events{"Down"});
  Frames(1);
  EXPECT_EQ(Take(), Events{"LongPress"});
  Frames(32);
  Trigger(false);
  Frames(1);
  EXPECT_EQ(Take(), Events{"Up"});  // held past the click window: no click
}

INSTANTIATE_TEST_SUITE_P(Intervals, LongPress,
                         ::testing::Values(LongPressCase{"Default09", false, 28},  // 0.875 s silent, 0.90625 fires
                                           LongPressCase{"HeldExactlyTheInterval", true, 16}),
                         RowName());

TEST_F(ItemTest, ExitCancelsTheLongPress) {
  MakeItem(false);
  Hover();
  Trigger(true);
  Frames(16);
  AimAway();
  Frames(32);
  EXPECT_EQ(Take(), (Events{"Down", "Out"}));
}

TEST_F(ItemTest, ChildColliderGivesHoverAndClickButNoPickUp) {
  GameObject& parent = engine.CreateObject("Item");
  parent.transform().SetPosition(kBoxPosition);
  engine.CreateObject("Handle", &parent.transform()).AddComponent<BoxCollider>();
  ARInteractiveItem& item = MakeItem(true, &parent);
  Hover();
  Click();
  EXPECT_EQ(Take(), (Events{"Down", "Up", "Click"}));
  EXPECT_FALSE(item.IsBeingSelected());
  EXPECT_TRUE(RightLaser().enabled());
}

struct PickupGapCase {
  const char* name;
  int framesAfterChange;
  bool picked;
};

class PickupAfterHoldChange : public ItemTest, public ::testing::WithParamInterface<PickupGapCase> {};

TEST_P(PickupAfterHoldChange, WaitsTwoFramesAfterTheLastPickUpOrDrop) {
  const PickupGapCase& c = GetParam();
  ARInteractiveItem& item = MakeItem(true);
  Hover();
  // Held by the (switched-off) left laser before the press, dropped in the down frame.
  item.Selected(RaycasterOf(ControllerAnchor::LeftLaserAnchor));
  Trigger(true);
  Frames(1);
  item.Deselected();
  Frames(c.framesAfterChange - 1);
  Trigger(false);
  Frames(1);
  EXPECT_EQ(item.IsBeingSelected(), c.picked);
}

INSTANTIATE_TEST_SUITE_P(Gaps, PickupAfterHoldChange,
                         ::testing::Values(PickupGapCase{"NextFrame", 1, false}, PickupGapCase{"SecondFrame", 2, true}),
                         RowName());

// ---------------------------------------------------------------- drops

TEST_F(ItemTest, DropTestIgnoresTheTwoFramesOfThePickUp) {
  ARInteractiveItem& item = MakeItem(true);
  Hover();
  Click();
  ASSERT_TRUE(item.IsBeingSelected());
  Take();
  Click();  // down in the frame after the pick-up, up in the second
  EXPECT_TRUE(item.IsBeingSelected());
  EXPECT_EQ(Take(), Events{});
  Click();
  ExpectDropped(item);
}

struct DropCase {
  const char* name;
  ControllerType type;
  float touchMove;  // along x during the press
  int heldFrames;   // real time = heldFrames / 32 s
  float timeScale;
  float clickInterval;
  bool dropped;
};

class TriggerDrop : public ItemTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(TriggerDrop, ShortPressOnTheScaledClockDrops) {
  const DropCase& c = GetParam();
  ARInteractiveItem& item = MakeItem(true);
  PickUp(item);
  driver.SetControllerType(ControllerHand::Right, c.type);
  driver.SetTouch(ControllerHand::Right, {0, 0});
  Frames(1);
  engine.SetTimeScale(c.timeScale);
  driver.SetClickInterval(c.clickInterval);
  Trigger(true);
  Frames(1);
  driver.SetTouch(ControllerHand::Right, {c.touchMove, 0});
  Frames(c.heldFrames - 1);
  Trigger(false);
  Frames(1);
  if (c.dropped) {
    ExpectDropped(item);
    return;
  }
  EXPECT_TRUE(item.IsBeingSelected());
  EXPECT_EQ(Take(), Events{});
  // The next quick click without a swipe drops it.
  engine.SetTimeScale(1);
  driver.SetClickInterval(0.3f);
  Click();
  ExpectDropped(item);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, TriggerDrop,
    ::testing::Values(DropCase{"QuickClick", ControllerType::HANDHELD, 0, 8, 1, 0.3f, true},
                      DropCase{"LongerThanTheClickInterval", ControllerType::HANDHELD, 0, 12, 1, 0.3f, false},
                      DropCase{"ShortInGameTime", ControllerType::HANDHELD, 0, 12, 0.5f, 0.3f, true},
                      DropCase{"LongInGameTime", ControllerType::HANDHELD, 0, 8, 2, 0.3f, false},
                      DropCase{"RuntimeClickInterval", ControllerType::HANDHELD, 0, 12, 1, 0.5f, true},
                      DropCase{"PhoneSwipe", ControllerType::PHONE, 0.16f, 2, 1, 0.3f, false},
                      DropCase{"PhoneSmallMove", ControllerType::PHONE, 0.14f, 2, 1, 0.3f, true},
                      DropCase{"GlassesControllerSwipe", ControllerType::HANDHELD, 0.16f, 2, 1, 0.3f, true}),
    RowName());

TEST_F(ItemTest, HomeReleaseDropsWhileTheTriggerIsHeld) {
  ARInteractiveItem& item = MakeItem(true);
  PickUp(item);
  Trigger(true);
  Frames(16);
  driver.PressButton(ControllerHand::Right, ControllerButton::HOME);
  Frames(1);
  EXPECT_TRUE(item.IsBeingSelected());
  driver.ReleaseButton(ControllerHand::Right, ControllerButton::HOME);
  Frames(1);
  ExpectDropped(item);
}

TEST_F(ItemTest, DisablingAHeldItemLeavesAndDropsIt) {
  ARInteractiveItem& item = MakeItem(true);
  PickUp(item);
  item.gameObject().SetActive(false);
  EXPECT_EQ(Take(), (Events{"Out", "Deselected", "AfterDeselected"}));
  EXPECT_EQ(item.SelectingRaycaster(), nullptr);
  EXPECT_TRUE(RightLaser().enabled());
  EXPECT_TRUE(rt.reticleVisualActive);
}

// ---------------------------------------------------------------- windows at headset rates

struct RateCase {
  const char* name;
  int hz;
  int leadInSeconds;    // of run before the presses
  int longPressFrames;  // from the down to the long press: the first frame past 0.9 s
  int clickFrames;      // the longest press that clicks: 0.5 s or just under
  int keepFrames;       // the shortest trigger press that keeps a held item: 0.3 s or just over
};

// The whole run goes at the row's rate, from the first frame on; the presses begin
// in the third frame, or after the lead-in.
class HeadsetRate : public ItemTest, public ::testing::WithParamInterface<RateCase> {
 protected:
  HeadsetRate() : ItemTest(2 + GetParam().leadInSeconds * GetParam().hz, 1.0 / GetParam().hz) {}
  const double dt = 1.0 / GetParam().hz;
  // Each window is tried from many down frames, a few seconds of them: the rounding
  // of the summed frame times differs from one to the next, and only some of them
  // would move a window's end.
  static constexpr int kPresses = 200;
  // Frames between two presses, so that their down frames fall on every phase.
  static int Gap(int press) { return press % 4; }
};

TEST_P(HeadsetRate, LongPressFiresInTheFirstFrameStrictlyAfterTheInterval) {
  const RateCase& c = GetParam();
  MakeItem(false);
  Hover(dt);
  for (int press = 0; press < kPresses; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    Trigger(true);
    Frames(c.longPressFrames, dt);  // the down frame and those up to the last one not past 0.9 s
    ASSERT_EQ(Take(), Events{"Down"});
    Frames(1, dt);
    ASSERT_EQ(Take(), Events{"LongPress"});
    Trigger(false);
    Frames(1 + Gap(press), dt);
    ASSERT_EQ(Take(), Events{"Up"});
  }
}

TEST_P(HeadsetRate, ClickWindowEndsInclusivelyAtHalfASecond) {
  const RateCase& c = GetParam();
  MakeItem(false);
  Hover(dt);
  for (int press = 0; press < kPresses; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    Click(c.clickFrames, dt);
    ASSERT_EQ(Take(), (Events{"Down", "Up", "Click"}));
    Frames(Gap(press), dt);
    Click(c.clickFrames + 1, dt);
    ASSERT_EQ(Take(), (Events{"Down", "Up"}));
  }
}

TEST_P(HeadsetRate, TriggerPressShorterThanTheRuntimeClickIntervalDrops) {
  const RateCase& c = GetParam();
  ARInteractiveItem& item = MakeItem(true);
  for (int press = 0; press < kPresses; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    ASSERT_NO_FATAL_FAILURE(PickUp(item, dt));
    Frames(Gap(press), dt);
    Click(c.keepFrames, dt);
    ASSERT_TRUE(item.IsBeingSelected());
    ASSERT_EQ(Take(), Events{});
    Click(c.keepFrames - 1, dt);
    ASSERT_NO_FATAL_FAILURE(ExpectDropped(item));
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, HeadsetRate,
                         ::testing::Values(RateCase{"24Hz", 24, 0, 22, 12, 8}, RateCase{"60Hz", 60, 0, 55, 30, 18},
                                           RateCase{"72Hz", 72, 0, 65, 36, 22}, RateCase{"90Hz", 90, 0, 82, 45, 27},
                                           RateCase{"120Hz", 120, 0, 109, 60, 36},
                                           RateCase{"24HzEightSecondsIn", 24, 8, 22, 12, 8},
                                           RateCase{"90HzFiveMinutesIn", 90, 300, 82, 45, 27}),
                         RowName());

// ---------------------------------------------------------------- holds that a listener ends

enum class Ending { Destroy, Deactivate };
enum class Road { AutoSelect, Selected, LaserClick };

struct ListenerEndCase {
  const char* name;
  Ending ending;
  Road road;
  Events expected;
};

class ListenerEndsTheHold : public ItemTest, public ::testing::WithParamInterface<ListenerEndCase> {};

// Whatever ends the item under its own pick-up, nothing is held after it, so the
// laser and the reticle are on again, and stay on.
TEST_P(ListenerEndsTheHold, LeavesTheLaserAndReticleOn) {
  const ListenerEndCase& c = GetParam();
  driver.SetRaycastMode(RaycastMode::Laser);
  ARInteractiveItem& item = MakeItem(true);
  const Ref<ARInteractiveItem> handle(item);
  GameObject& object = item.gameObject();
  Engine& e = engine;
  item.OnSelected.Subscribe([&e, &object, ending = c.ending] {
    if (ending == Ending::Destroy)
      e.Destroy(object);
    else
      object.SetActive(false);
  });
  switch (c.road) {
    case Road::AutoSelect:
      item.TriggerAutoSelect();
      break;
    case Road::Selected:
      item.Selected(&RightLaser());
      break;
    case Road::LaserClick:
      Hover();
      Click();
      break;
  }
  Frames(2);
  EXPECT_EQ(Take(), c.expected);
  EXPECT_EQ(handle == nullptr, c.ending == Ending::Destroy);
  if (auto* still = handle.get()) {
    EXPECT_FALSE(still->IsBeingSelected());
  }
  EXPECT_TRUE(RightLaser().enabled());
  EXPECT_TRUE(rt.reticleVisualActive);
}

const Events kDroppedAtOnce{"Selected", "Out", "Deselected", "AfterDeselected"};

INSTANTIATE_TEST_SUITE_P(
    Listeners, ListenerEndsTheHold,
    ::testing::Values(ListenerEndCase{"DestroyedDuringAutoSelect", Ending::Destroy, Road::AutoSelect, kDroppedAtOnce},
                      ListenerEndCase{"DestroyedDuringSelected", Ending::Destroy, Road::Selected, kDroppedAtOnce},
                      ListenerEndCase{"DeactivatedDuringAutoSelect", Ending::Deactivate, Road::AutoSelect,
                                      kDroppedAtOnce},
                      ListenerEndCase{"DeactivatedDuringSelected", Ending::Deactivate, Road::Selected, kDroppedAtOnce},
                      // In a frame the destroy waits for its end; the item, gone at once, gets no click.
                      ListenerEndCase{"DestroyedDuringLaserPickUp",
                                      Ending::Destroy,
                                      Road::LaserClick,
                                      {"Down", "Up", "Selected", "Out", "Deselected", "AfterDeselected"}},
                      ListenerEndCase{"DeactivatedDuringLaserPickUp",
                                      Ending::Deactivate,
                                      Road::LaserClick,
                                      {"Down", "Up", "Selected", "Out", "Deselected", "AfterDeselected"}}),
    RowName());

TEST_F(ItemTest, ListenerThatDestroysTheItemAsItDropsLeavesTheLaserAndReticleOn) {
  ARInteractiveItem& item = MakeItem(true);
  PickUp(item);
  GameObject& object = item.gameObject();
  Engine& e = engine;
  item.OnDeselected.Subscribe([&e, &object] { e.Destroy(object); });
  item.Deselected();
  EXPECT_EQ(Take(), (Events{"Deselected", "Out"}));
  EXPECT_TRUE(RightLaser().enabled());
  EXPECT_TRUE(rt.reticleVisualActive);
}

TEST_F(ItemTest, SceneReloadWhileHeldShowsTheReticleAgain) {
  // The rig, made before the item, is destroyed before it: the item's holder is gone
  // by the time the item is disabled.
  engine.RegisterScene("Room", [this](Engine&) { MakeItem(true); });
  engine.LoadScene("Room");
  driver.BuildRig();
  auto* item = engine.FindObjectOfType<ARInteractiveItem>();
  ASSERT_NE(item, nullptr);
  item->TriggerAutoSelect();
  ASSERT_TRUE(item->IsBeingSelected());
  ASSERT_FALSE(rt.reticleVisualActive);
  engine.LoadScene("Room");
  EXPECT_TRUE(rt.reticleVisualActive);
  EXPECT_EQ(Take(), (Events{"Selected", "AfterSelected", "Out"}));
}

// ---------------------------------------------------------------- auto select

struct AutoSelectCase {
  const char* name;
  RaycastMode mode;
  ControllerHand dominant;
  bool moveable;
  ControllerAnchor holder;
  bool selected;
};

class AutoSelect : public ItemTest, public ::testing::WithParamInterface<AutoSelectCase> {};

TEST_P(AutoSelect, DominantLaserHoldsAMoveableItemAtOnce) {
  const AutoSelectCase& c = GetParam();
  driver.SetRaycastMode(c.mode);
  driver.SetDomainHand(c.dominant);
  ARInteractiveItem& item = MakeItem(c.moveable);
  item.TriggerAutoSelect();
  if (!c.selected) {
    EXPECT_FALSE(item.IsBeingSelected());
    EXPECT_EQ(Take(), Events{});
    EXPECT_TRUE(rt.reticleVisualActive);
    return;
  }
  EXPECT_EQ(Take(), (Events{"Selected", "AfterSelected"}));
  EXPECT_EQ(item.SelectingRaycaster(), RaycasterOf(c.holder));
  EXPECT_FALSE(RaycasterOf(c.holder)->enabled());
  EXPECT_FALSE(rt.reticleVisualActive);
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoSelect,
                         ::testing::Values(AutoSelectCase{"Gaze", RaycastMode::Gaze, ControllerHand::Right, true,
                                                          ControllerAnchor::GazePoseTrackerAnchor, false},
                                           AutoSelectCase{"NotMoveable", RaycastMode::Laser, ControllerHand::Right,
                                                          false, ControllerAnchor::RightLaserAnchor, false},
                                           AutoSelectCase{"RightLaser", RaycastMode::Laser, ControllerHand::Right, true,
                                                          ControllerAnchor::RightLaserAnchor, true},
                                           AutoSelectCase{"LeftLaser", RaycastMode::Laser, ControllerHand::Left, true,
                                                          ControllerAnchor::LeftLaserAnchor, true}),
                         RowName());

// ---------------------------------------------------------------- safe down

TEST_F(ItemTest, SecondSafeDownReplacesThePendingOne) {
  ARInteractiveItem& item = MakeItem(false);
  driver.SetTouch(ControllerHand::Right, {0.5f, 0.5f});
  Frames(1);
  int first = 0, second = 0;
  item.AddSafeDownEvent([&] { ++first; });
  Frames(2);
  item.AddSafeDownEvent([&] { ++second; });
  Frames(4);
  EXPECT_EQ(second, 0);
  Frames(1);  // 5 frames of 1/32 s: 0.15625 s still
  EXPECT_EQ(second, 1);
  Frames(16);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

struct SafeDownCase {
  const char* name;
  Vec2 touch;  // from (0.5, 0.5) in the first frame of the wait
  bool touching;
  bool called;
};

class SafeDown : public ItemTest, public ::testing::WithParamInterface<SafeDownCase> {};

TEST_P(SafeDown, OnlyAMovingFingerCancels) {
  const SafeDownCase& c = GetParam();
  ARInteractiveItem& item = MakeItem(false);
  driver.SetTouch(ControllerHand::Right, {0.5f, 0.5f});
  Frames(1);
  int calls = 0;
  item.AddSafeDownEvent([&] { ++calls; });
  driver.SetTouch(ControllerHand::Right, c.touch, c.touching);
  Frames(4);
  EXPECT_EQ(calls, 0);
  Frames(16);
  EXPECT_EQ(calls, c.called ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Touches, SafeDown,
                         ::testing::Values(SafeDownCase{"Still", {0.5f, 0.5f}, true, true},
                                           SafeDownCase{"Moved0029", {0.529f, 0.5f}, true, true},
                                           SafeDownCase{"Moved0031", {0.531f, 0.5f}, true, false},
                                           SafeDownCase{"Lifted", {0.5f, 0.5f}, false, true},
                                           SafeDownCase{"LiftedElsewhere", {0.9f, 0.9f}, false, true}),
                         RowName());

}  // namespace
}  // namespace arhome::interaction
