/*
 * Points lasers, the gaze and the mouse at simple boxes and checks which objects hear which
 * events, and in what order. Input is set on the driver or on Input, a step lets the raycasters
 * and the event dispatch act on it, and the recorder components append to the fixture's single
 * event list. Take empties that list, so each comparison covers just the steps since the last one.
 * Aiming and pressing are mostly done in separate steps, so that the object under the pointer is
 * settled before the trigger changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/graphic.h"
#include "platform/xr/driver/driver.h"
#include "platform/xr/xr.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

using xr::ControllerAnchor;
using xr::ControllerButton;
using xr::ControllerHand;

constexpr double kDt = 1.0 / 64;

// Writes "<label>:<event>" for every pointer event it receives.
struct Recorder : Component,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler {
  std::string label;
  // Has to be set before the first event, because the handlers use it unchecked; Record does this.
  std::vector<std::string>* out = nullptr;
  void OnPointerEnter(const PointerEventData&) override { out->push_back(label + ":enter"); }
  void OnPointerExit(const PointerEventData&) override { out->push_back(label + ":exit"); }
  void OnPointerDown(const PointerEventData&) override { out->push_back(label + ":down"); }
  void OnPointerUp(const PointerEventData&) override { out->push_back(label + ":up"); }
  void OnPointerClick(const PointerEventData&) override { out->push_back(label + ":click"); }
};

// Handles click only, as a UI button does.
struct ClickOnly : Component, IPointerClickHandler {
  std::vector<std::string>* out = nullptr;
  void OnPointerClick(const PointerEventData&) override { out->push_back("button:click"); }
};

// Switches the raycaster that delivered the up off, as an item does when it picks itself up.
struct SwitchOffOnUp : Component, IPointerUpHandler {
  // Runs in the middle of the release, after the up was sent and before the click.
  void OnPointerUp(const PointerEventData& e) override { e.raycaster->SetEnabled(false); }
};

class Pointer : public ::testing::Test {
 protected:
  // Laser() looks up anchors and raycasters that exist only once the rig is built.
  Pointer() { driver.BuildRig(); }

  GameObject& Obj(const std::string& name, Transform* parent = nullptr) { return engine.CreateObject(name, parent); }
  // The collider reaches half a unit to each side of its position, so a box at z 5 has its front
  // face at 4.5 and one at x 3 covers 2.5 to 3.5.
  GameObject& Box(const std::string& name, Vec3 pos, Transform* parent = nullptr) {
    GameObject& o = Obj(name, parent);
    o.transform().SetPosition(pos);
    o.AddComponent<BoxCollider>();
    return o;
  }
  Recorder& Record(GameObject& o, std::string label) {
    auto& r = o.AddComponent<Recorder>();
    r.label = std::move(label);
    r.out = &events;
    return r;
  }
  // Points the right laser from (x, 0, 0) straight ahead (+z).
  void Aim(float x) { driver.SetControllerPose(ControllerHand::Right, {x, 0, 0}, math::Identity()); }
  // Sets the button state only; events follow at the next Step.
  void Trigger(bool down, ControllerHand hand = ControllerHand::Right) {
    driver.SetButton(hand, ControllerButton::TRIGGER, down);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  // Dereferences both lookups, so it needs an anchor that the rig provides with a raycaster below
  // it.
  xr::PointerRaycaster& Laser(ControllerAnchor a = ControllerAnchor::RightLaserAnchor) {
    return *rt.GetAnchor(a)->gameObject().GetComponentInChildren<xr::PointerRaycaster>(true);
  }
  // Returns the events gathered so far and leaves the list empty for the next comparison.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  Engine engine;
  xr::Driver driver{engine};
  // Bound from driver, so it has to stay declared after it.
  xr::Runtime& rt = driver.runtime();
  std::vector<std::string> events;
};

TEST_F(Pointer, MovingFromChildToSiblingExitsAndEntersOnlyTheLeaves) {
  GameObject& root = Obj("root");
  GameObject& parent = Obj("parent", &root.transform());
  GameObject& a = Box("a", {0, 0, 5}, &parent.transform());
  GameObject& b = Box("b", {3, 0, 5}, &parent.transform());
  Record(root, "root");
  Record(parent, "parent");
  Record(a, "a");
  Record(b, "b");

  Aim(0);
  Step();
  // Enter runs from the outermost ancestor down to the object that was hit.
  EXPECT_EQ(Take(), (std::vector<std::string>{"root:enter", "parent:enter", "a:enter"}));
  Step();
  EXPECT_TRUE(Take().empty());
  Aim(3);
  Step();
  // Parent and root contain both boxes, so the pointer never left them and they hear nothing.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:exit", "b:enter"}));
  Aim(-3);
  Step();
  // At x -3 the laser hits nothing, and exit runs from the leaf outwards.
  EXPECT_EQ(Take(), (std::vector<std::string>{"b:exit", "parent:exit", "root:exit"}));
}

// The two positions are laser x values: 0 hits "a", 3 hits "b", 6 hits "other" and 9 hits nothing.
struct PressCase {
  const char* name;
  float pressAt, releaseAt;
  std::vector<std::string> expected;
};

class PressAndRelease : public Pointer, public ::testing::WithParamInterface<PressCase> {};

// "handler" holds two recorders (each gets every event, in component order) over the
// colliders "a" and "b", which handle nothing themselves; "other" has its own recorder.
TEST_P(PressAndRelease, DownGoesToTheNearestHandlerAndClickNeedsTheSameHandler) {
  GameObject& handler = Obj("handler");
  Box("a", {0, 0, 5}, &handler.transform());
  Box("b", {3, 0, 5}, &handler.transform());
  Record(handler, "h1");
  Record(handler, "h2");
  Record(Box("other", {6, 0, 5}), "other");

  Aim(GetParam().pressAt);
  Step();
  Trigger(true);
  Step();
  Aim(GetParam().releaseAt);
  Step();
  Trigger(false);
  Step();
  auto all = events;
  // Hover events depend on the path between the two positions, so they are taken out and one table
  // can serve all cases.
  std::erase_if(all, [](const std::string& s) { return s.ends_with("enter") || s.ends_with("exit"); });
  EXPECT_EQ(all, GetParam().expected);
}

// The up goes back to the handler that took the down, even when the release is over "other", which
// then gets neither up nor click. A press that began on nothing has no handler to return to, so
// releasing it over one sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Pointer, PressAndRelease,
    ::testing::Values(
        PressCase{"SameChild", 0, 0, {"h1:down", "h2:down", "h1:up", "h2:up", "h1:click", "h2:click"}},
        PressCase{"SiblingUnderTheSameHandler", 0, 3, {"h1:down", "h2:down", "h1:up", "h2:up", "h1:click", "h2:click"}},
        PressCase{"AnotherHandler", 0, 6, {"h1:down", "h2:down", "h1:up", "h2:up"}},
        PressCase{"FromNothingOntoAHandler", 9, 0, {}}),
    RowName());

TEST_F(Pointer, AnObjectThatHandlesOnlyClickIsClicked) {
  GameObject& button = Box("button", {0, 0, 5});
  button.AddComponent<ClickOnly>().out = &events;
  // No Aim is needed: the laser's default pose already hits a box straight ahead.
  Step();
  Trigger(true);
  Step();
  Trigger(false);
  Step();
  // The click arrives although nothing on the object takes the down or the up.
  EXPECT_EQ(Take(), (std::vector<std::string>{"button:click"}));
}

TEST_F(Pointer, RaycasterSwitchedOffDuringUpStillClicksAndThenSendsNothing) {
  GameObject& item = Box("item", {0, 0, 5});
  Record(item, "item");
  // Added after the recorder, so the recorder notes the up before the raycaster goes off.
  item.AddComponent<SwitchOffOnUp>();
  Step();
  Trigger(true);
  Step();
  Trigger(false);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"item:enter", "item:down", "item:up", "item:click"}));
  EXPECT_FALSE(Laser().enabled());
  // Moving away and pressing would normally send an exit and look for a new target; a disabled
  // raycaster does neither.
  Aim(9);
  Trigger(true);
  Step(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(Laser().FirstRaycastResult().isValid());
}

TEST_F(Pointer, SwitchedOffRaycasterSendsNoExitAndEntersAgainWhenSwitchedOn) {
  Record(Box("card", {0, 0, 5}), "card");
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"card:enter"}));
  // Switching off forgets the hovered object without an exit. A handler can therefore get two
  // enters in a row, as the card does here, and must not count on them being paired with exits.
  Laser().SetEnabled(false);
  Step(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(Laser().FirstRaycastResult().isValid());
  Laser().SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"card:enter"}));
}

TEST_F(Pointer, GazeModePressesWithTheDominantHandsTrigger) {
  driver.SetDomainHand(ControllerHand::Left);
  driver.SetRaycastMode(xr::RaycastMode::Gaze);
  Record(Box("card", {0, 1, 5}), "card");
  // The card spans heights 0.5 to 1.5, so the gaze from height 1 hits it.
  driver.SetHeadPose({0, 1, 0}, math::Identity());
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"card:enter"}));
  // Left is the dominant hand, so the right trigger must have no effect on the gaze pointer.
  Trigger(true, ControllerHand::Right);
  Step();
  EXPECT_TRUE(Take().empty());
  Trigger(true, ControllerHand::Left);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"card:down"}));
  EXPECT_EQ(Laser(ControllerAnchor::GazePoseTrackerAnchor).FirstRaycastResult().gameObject.get(), engine.Find("card"));
}

// Both depths are positions; which one wins depends on the distance to the surface.
struct NearestCase {
  const char* name;
  float colliderZ, graphicZ;
  const char* winner;
};

class NearestHit : public Pointer, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestHit, TheNearestOfColliderAndGraphicWins) {
  Box("collider", {0, 0, GetParam().colliderZ});
  GameObject& g = Obj("graphic");
  g.transform().SetPosition({0, 0, GetParam().graphicZ});
  g.AddComponent<Graphic>();
  Step();
  xr::PointerRaycaster& laser = Laser();
  RaycastResult hit = laser.FirstRaycastResult();
  // Stops here on a miss, because the next lines dereference the hit object.
  ASSERT_TRUE(hit.isValid());
  EXPECT_EQ(hit.gameObject->name(), GetParam().winner);
  EXPECT_EQ(hit.module.get(), &laser);
  // A box is hit on its front face, half a unit before its position, so one at 3 gives 2.5. The
  // graphic is flat and gives its own depth.
  EXPECT_FLOAT_EQ(hit.distance,
                  std::string(GetParam().winner) == "graphic" ? GetParam().graphicZ : GetParam().colliderZ - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, NearestHit,
    ::testing::Values(NearestCase{"GraphicInFront", 5, 3, "graphic"}, NearestCase{"ColliderInFront", 3, 5, "collider"},
                      // The box's face at 4.5 against a graphic at 4.5: the graphic is drawn on top.
                      NearestCase{"Tie", 5, 4.5f, "graphic"}),
    RowName());

TEST_F(Pointer, HitsCloserThanTheNearDistanceDoNotCount) {
  Box("close", {0, 0, 0.5f});  // front face at 0
  Box("far", {0, 0, 5});
  // The front face of "close" lies before 0.25, so the search goes on to the box behind it.
  Laser().nearDistance = 0.25f;
  Step();
  EXPECT_EQ(Laser().FirstRaycastResult().gameObject->name(), "far");
  // The front face of "far" is at 4.5, now out of reach.
  Laser().farDistance = 4;
  Step();
  EXPECT_FALSE(Laser().FirstRaycastResult().isValid());
}

TEST_F(Pointer, FarDistanceSetterKeepsFarAtOrAboveNear) {
  xr::PointerRaycaster& laser = Laser();
  laser.nearDistance = 0.5f;
  // Values below the near distance are raised to it, so 0.1 becomes 0.5; from 0.5 upwards they are
  // kept as given.
  for (auto [set, expected] : {std::pair{0.1f, 0.5f}, {0.5f, 0.5f}, {0.501f, 0.501f}, {7.0f, 7.0f}}) {
    laser.SetFarDistance(set);
    EXPECT_FLOAT_EQ(laser.farDistance, expected) << set;
  }
}

struct MouseRecorder : Component {
  std::vector<std::string>* out = nullptr;
  void OnMouseDown() override { out->push_back("down"); }
  void OnMouseDrag() override { out->push_back("drag"); }
  void OnMouseUp() override { out->push_back("up"); }
};

TEST_F(Pointer, MouseDownDragAndUpGoToTheColliderUnderThePress) {
  Input& input = engine.Service<Input>();
  Box("widget", {0, 0, 5}).AddComponent<MouseRecorder>().out = &events;
  // The middle of the screen looks straight at the widget.
  input.SetMousePosition({input.screenWidth / 2.0f, input.screenHeight / 2.0f});
  input.SetMouseButton(0, true);
  Step();
  input.SetMousePosition({0, 0});  // dragging off the collider keeps the target
  Step(2);
  input.SetMouseButton(0, false);
  Step(2);
  // The press frame gives a down without a drag, each of the two held frames gives one drag, and
  // the release gives an up and nothing in the frame after it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"down", "drag", "drag", "up"}));
  input.SetMouseButton(0, true);  // a press beside the widget reaches nothing
  Step();
  input.SetMouseButton(0, false);
  Step();
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace arhome
