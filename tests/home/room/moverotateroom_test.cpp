/*
 * Checks the component on an anchored room that lets a touchpad move, lift or turn the room and
 * that shows the state of its anchor. Build assembles the scene and steps one frame so that the
 * component starts; a test then picks a mode, swipes or changes the anchor through the driver, and
 * steps again to see the effect. Mode flags and button colours change inside the mode call, while
 * movement and anchor state show after a frame. The anchor and the marker's renderer can be left
 * out to see which parts of the component depend on them.
 */
#include "home/room/moverotateroom.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/media/render.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome {
namespace {

using home::moverotateroom;
using xr::AnchorRequest;
using xr::ControllerHand;
using xr::TrackingState;

// Differs from the green, white and red of the tracking states, so a marker that was not
// recoloured can be told apart.
const Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Vec3 kAnchorAt{0, 0, 10};

struct RoomOptions {
  bool anchor = true;
  bool renderer = true;
};

// The anchored room as a scene holds it: the anchor object (with a marker mesh that
// shows the tracking colour, a collider for clicks and the component), the room it
// moves under an unrotated parent, the panels, the texts and the buttons.
class AnchoredRoom : public XrFixture {
 protected:
  // Call it once at the start of a test; the references are empty before. The component's fields
  // are filled in before the closing Step, so they are in place when it starts.
  void Build(RoomOptions o = {}) {
    parent = Ref<GameObject>(engine.CreateObject("RoomParent"));
    // The parent's offset keeps local and world positions apart: the room is at (1, 0, 2) locally
    // but at (6, 0, 2) in the world. The tests compare local positions.
    parent->transform().SetPosition({5, 0, 0});
    room = Ref<GameObject>(engine.CreateObject("Room", &parent->transform()));
    room->transform().SetLocalPosition({1, 0, 2});
    GameObject& a = engine.CreateObject("AnchoredRoom");
    a.transform().SetPosition(kAnchorAt);
    a.AddComponent<BoxCollider>();
    if (o.anchor) anchor = Ref<xr::WorldAnchor>(a.AddComponent<xr::WorldAnchor>());
    if (o.renderer) {
      auto& marker = engine.CreateObject("Marker", &a.transform()).AddComponent<MeshRenderer>();
      marker.sharedMaterial = std::make_shared<Material>();
      marker.sharedMaterial->color = kGrey;
      markerRenderer = Ref<Renderer>(marker);
    }
    // The canvas and the panels begin hidden, so a test can see which of them the component's
    // start switches on.
    canvas = Hidden("Canvas");
    movePanel = Hidden("MoveRotatePanel");
    savePanel = Hidden("SavePanel");
    uuidText = Ref<Text>(engine.CreateObject("AnchorUUID").AddComponent<Text>());
    stateText = Ref<Text>(engine.CreateObject("AnchorState").AddComponent<Text>());
    mover = Ref<moverotateroom>(a.AddComponent<moverotateroom>());
    mover->key = "living-room";
    mover->canvas = canvas;
    mover->moverotatepanel = movePanel;
    mover->savepanel = savePanel;
    mover->anchorUUID = uuidText;
    mover->anchorState = stateText;
    mover->remapBtn = ButtonWithImage("Remap");
    mover->movebutton = ButtonWithImage("Move");
    mover->moveupdownbutton = ButtonWithImage("MoveUpDown");
    mover->rotatebutton = ButtonWithImage("Rotate");
    mover->room = room;
    Step();
  }

  Ref<GameObject> Hidden(const std::string& name) {
    GameObject& o = engine.CreateObject(name);
    o.SetActive(false);
    return Ref<GameObject>(o);
  }
  Ref<Button> ButtonWithImage(const std::string& name) {
    GameObject& o = engine.CreateObject(name);
    // The images are no raycast targets, which keeps the buttons out of the way of a laser aimed
    // at the anchor.
    o.AddComponent<Image>().raycastTarget = false;
    return Ref<Button>(o.AddComponent<Button>());
  }
  Color Face(const Ref<Button>& b) { return b->image()->color; }
  // Needs a room built with both anchor and renderer; without either, material() is null.
  Color MarkerColour() { return mover->material()->color; }

  // One frame touching at `from`, the next at `to`: the second frame's movement is to − from.
  void Swipe(Vec2 from, Vec2 to) {
    // The touch stays down at `to` when this returns, so frames stepped afterwards see an unmoved
    // finger.
    driver().SetTouch(ControllerHand::Right, from);
    Step();
    driver().SetTouch(ControllerHand::Right, to);
    Step();
  }
  Transform& Room() { return room->transform(); }

  Ref<GameObject> parent, room, canvas, movePanel, savePanel;
  Ref<xr::WorldAnchor> anchor;
  Ref<Renderer> markerRenderer;
  Ref<Text> uuidText, stateText;
  Ref<moverotateroom> mover;
};

TEST_F(AnchoredRoom, StartShowsTheCanvasAndTheModePanelAndTheAnchorsId) {
  Build();
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_TRUE(movePanel->activeSelf());
  EXPECT_FALSE(savePanel->activeSelf());
  EXPECT_EQ(uuidText->text, anchor->uuid());
  // Rules out that the text matches merely because both ids are empty.
  EXPECT_FALSE(anchor->uuid().empty());
  EXPECT_EQ(mover->material(), markerRenderer->sharedMaterial) << "the marker's own material";
  // Closing the mode panel also opens the save panel, so the two swap places.
  mover->closemoverotatepanel();
  EXPECT_FALSE(movePanel->activeSelf());
  EXPECT_TRUE(savePanel->activeSelf());
  mover->EnableRemapButton(false);
  EXPECT_FALSE(mover->remapBtn->gameObject().activeSelf());
  mover->EnableRemapButton(true);
  EXPECT_TRUE(mover->remapBtn->gameObject().activeSelf());
}

enum class Mode { Move, MoveUpDown, Rotate };

struct PadCase {
  const char* name;
  Mode mode;
  Vec2 delta;
  Vec3 move;        // added to the room's local position
  Vec2 turn;        // added to (world pitch, local heading), degrees
  const char* log;  // the move mode's line in the swipe's frame, or none
};

class Touchpad : public AnchoredRoom, public ::testing::WithParamInterface<PadCase> {};

// The larger movement is judged by size, not sign: (-0.25, 0.125) counts as sideways. The room
// starts pitched by 10 and turned by 30 degrees, so a mode that overwrote the angles instead of
// adding to them would be noticed.
TEST_P(Touchpad, MovesOrTurnsTheRoomAlongTheLargerMovementOnly) {
  const PadCase c = GetParam();
  Build();
  const Vec3 startAngles{10, 30, 0};
  Room().SetLocalEulerAngles(startAngles);
  switch (c.mode) {
    case Mode::Move:
      mover->Startmove();
      break;
    case Mode::MoveUpDown:
      mover->Startmoveupdown();
      break;
    case Mode::Rotate:
      mover->startrotate();
      break;
  }
  const Vec3 start = Room().localPosition();
  const Vec2 from{0.25f, -0.25f};
  Swipe(from, from + c.delta);
  // Exact comparison works because the rows use fractions such as 0.5 and 0.25, which floats hold
  // exactly; a new move row should do the same. It also shows that the frame in which the touch
  // begins adds nothing: from (0.25, -0.25) to (0.75, 0), the room goes from x = 1 to 1.5 and no
  // further.
  EXPECT_EQ(Room().localPosition(), start + c.move);
  // Pitch is read in world angles and heading in local ones, the same mix that rotate mode uses.
  EXPECT_NEAR(Room().eulerAngles().x, startAngles.x + c.turn.x, 1e-4);
  EXPECT_NEAR(Room().localEulerAngles().y, startAngles.y + c.turn.y, 1e-4);
  EXPECT_NEAR(math::DeltaAngle(0, Room().localEulerAngles().z), 0, 1e-4);
  const auto lines = log().Texts(LogLevel::Info);
  if (c.log) {
    ASSERT_FALSE(lines.empty());
    // Move mode logs in the swipe's first frame too, so just the last line belongs to the movement
    // under test.
    EXPECT_EQ(lines.back(), c.log);
  } else {
    EXPECT_EQ(log().Count("11111111") + log().Count("22222222"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Touchpad,
    ::testing::Values(PadCase{"MoveSideways", Mode::Move, {0.5f, 0.25f}, {0.5f, 0, 0}, {0, 0}, "11111111"},
                      PadCase{"MoveForward", Mode::Move, {0.25f, -0.5f}, {0, 0, -0.5f}, {0, 0}, "22222222"},
                      PadCase{"MoveDiagonalTieGoesForward", Mode::Move, {0.5f, 0.5f}, {0, 0, 0.5f}, {0, 0}, "22222222"},
                      PadCase{"MoveUntouchedAddsNothing", Mode::Move, {0, 0}, {0, 0, 0}, {0, 0}, "22222222"},
                      PadCase{"UpDownVertical", Mode::MoveUpDown, {0.25f, 0.5f}, {0, 0.5f, 0}, {0, 0}, nullptr},
                      PadCase{"UpDownTieDoesNothing", Mode::MoveUpDown, {0.5f, -0.5f}, {0, 0, 0}, {0, 0}, nullptr},
                      PadCase{"UpDownSidewaysDoesNothing", Mode::MoveUpDown, {0.5f, 0.25f}, {0, 0, 0}, {0, 0}, nullptr},
                      PadCase{"RotateSidewaysTurnsTheHeading", Mode::Rotate, {0.5f, 0}, {0, 0, 0}, {0, 5}, nullptr},
                      PadCase{"RotateVerticalPitches", Mode::Rotate, {0, 0.5f}, {0, 0, 0}, {5, 0}, nullptr},
                      PadCase{"RotateTiePitches", Mode::Rotate, {0.5f, 0.5f}, {0, 0, 0}, {5, 0}, nullptr},
                      PadCase{"RotateBackward", Mode::Rotate, {-0.25f, 0.125f}, {0, 0, 0}, {0, -2.5f}, nullptr}),
    RowName());

// No touch is a movement of (0, 0), which is a tie and so takes the forward branch: three frames
// log three lines and add zero each time.
TEST_F(AnchoredRoom, MoveModeLogsAndAddsTheVerticalMovementEveryFrameEvenUntouched) {
  Build();
  mover->Startmove();
  Step(3);
  EXPECT_EQ(log().Count("22222222"), 3u);
  EXPECT_EQ(Room().localPosition(), Vec3(1, 0, 2));
}

// The room is only needed once a mode acts on it.
TEST_F(AnchoredRoom, WithoutARoomNothingIsMissingUntilAModeIsChosen) {
  Build();
  mover->room = Ref<GameObject>();
  Step(5);
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty()) << log().Texts(LogLevel::Error).front();
  // Choosing the mode raises nothing by itself; the error comes from the next frame, when the mode
  // uses the room.
  mover->Startmove();
  Step();
  const auto errors = log().Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a reference to GameObject is none"), std::string::npos) << errors[0];
}

// Rotate mode writes the angles back each frame even without a touch. A hundred frames would let
// small conversion errors add up to something visible. The angles are compared through DeltaAngle,
// so 359.99 and 0 count as close.
TEST_F(AnchoredRoom, RotateModeUnderAnUnrotatedParentDoesNotDriftWhileIdle) {
  Build();
  Room().SetLocalEulerAngles({20, 30, 10});
  mover->startrotate();
  Step(100);
  const Vec3 e = Room().localEulerAngles();
  EXPECT_NEAR(math::DeltaAngle(20, e.x), 0, 1e-4);
  EXPECT_NEAR(math::DeltaAngle(30, e.y), 0, 1e-4);
  EXPECT_NEAR(math::DeltaAngle(10, e.z), 0, 1e-4);
}

// Kept as designed: rotate mode mixes the world pitch with the local heading and
// roll and writes them as world angles, so under a turned parent the room turns by
// the parent's heading every frame, touched or not.
TEST_F(AnchoredRoom, RotateModeUnderATurnedParentTurnsTheRoomEveryFrame) {
  Build();
  parent->transform().SetRotation(math::Euler(0, 90, 0));
  Room().SetLocalEulerAngles({0, 30, 0});
  mover->startrotate();
  Step();
  // The local heading of 30 is written as a world heading; under a parent turned by 90 that is 30
  // - 90 = -60 locally, read as 300. The next frame gives 300 - 90 = 210.
  EXPECT_NEAR(Room().localEulerAngles().y, 300, 1e-3);
  Step();
  EXPECT_NEAR(Room().localEulerAngles().y, 210, 1e-3);
}

TEST_F(AnchoredRoom, TheModeButtonsShowExactlyOneChosenModeAndSwitchAtOnce) {
  Build();
  mover->startrotate();
  EXPECT_EQ(Face(mover->rotatebutton), moverotateroom::kChosen);
  EXPECT_EQ(Face(mover->movebutton), moverotateroom::kOther);
  EXPECT_EQ(Face(mover->moveupdownbutton), moverotateroom::kOther);
  mover->Startmoveupdown();
  // Literal colours here pin down the values of kChosen and kOther, blue and white, which the
  // checks above compare by name.
  EXPECT_EQ(Face(mover->moveupdownbutton), Color(0, 0, 1, 1));
  EXPECT_EQ(Face(mover->rotatebutton), Color(1, 1, 1, 1));
  // No frame passes between the two calls, so the later mode has to clear the earlier one itself.
  mover->startrotate();
  mover->Startmove();
  EXPECT_TRUE(mover->ismove);
  EXPECT_FALSE(mover->isrotate);
  EXPECT_FALSE(mover->ismoveupdown);
  EXPECT_EQ(Face(mover->movebutton), Color(0, 0, 1, 1));
  EXPECT_EQ(Face(mover->rotatebutton), Color(1, 1, 1, 1));
  const Quat before = Room().localRotation();
  // In rotate mode this swipe would turn the room by 5 degrees; in move mode it adds 0.5 to x.
  Swipe({0, 0}, {0.5f, 0});
  EXPECT_EQ(Room().localRotation(), before) << "rotation ended at once";
  EXPECT_EQ(Room().localPosition(), Vec3(1.5f, 0, 2));
}

struct TrackingCase {
  const char* name;
  TrackingState state;
  Color colour;
};

class TrackingColour : public AnchoredRoom, public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(TrackingColour, FollowsTheAnchorsTrackingState) {
  Build();
  driver().SetAnchorTracking(*anchor, GetParam().state);
  Step();
  EXPECT_EQ(MarkerColour(), GetParam().colour);
}

// The last row uses a value outside the three named states. Its grey also requires that Build's
// own frame left the marker uncoloured.
INSTANTIATE_TEST_SUITE_P(Rows, TrackingColour,
                         ::testing::Values(TrackingCase{"TrackingGreen", TrackingState::Tracking, {0, 1, 0, 1}},
                                           TrackingCase{"PausedWhite", TrackingState::Paused, {1, 1, 1, 1}},
                                           TrackingCase{"StoppedRed", TrackingState::Stopped, {1, 0, 0, 1}},
                                           TrackingCase{"UnnamedStateLeavesItAsItWas", static_cast<TrackingState>(7),
                                                        kGrey}),
                         RowName());

TEST_F(AnchoredRoom, TheMappingStateTextShowsTheStatesName) {
  Build();
  driver().SetAnchorMappingState(*anchor, xr::MappingState::GOOD);
  Step();
  EXPECT_EQ(stateText->text, "GOOD");
  EXPECT_EQ(mover->mappingState(), xr::MappingState::GOOD);
  // A second state shows that the text is replaced as the anchor changes, not just set once.
  driver().SetAnchorMappingState(*anchor, xr::MappingState::INSUFFICIENT);
  Step();
  EXPECT_EQ(stateText->text, "INSUFFICIENT");
}

// No frame is stepped here: the requests are recorded, and the guide is shown, within the calls
// themselves.
TEST_F(AnchoredRoom, SaveEraseAndRemapAskTheRuntimeAndAnAcceptedRemapShowsTheGuide) {
  Build();
  mover->Save();
  mover->Erase();
  // The answer applies to the remaps that follow, so it is set anew before the second one. A
  // refused remap is still recorded as a request, which is why four are expected below.
  driver().AnswerAnchors(AnchorRequest::Kind::Remap, false);
  mover->Remap();
  EXPECT_FALSE(driver().mappingQualityGuide().anchor) << "a refused remap shows no guide";
  driver().AnswerAnchors(AnchorRequest::Kind::Remap, true);
  mover->Remap();
  const auto& requests = driver().anchorRequests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].kind, AnchorRequest::Kind::Save);
  EXPECT_EQ(requests[1].kind, AnchorRequest::Kind::Erase);
  EXPECT_EQ(requests[2].kind, AnchorRequest::Kind::Remap);
  EXPECT_EQ(requests[3].kind, AnchorRequest::Kind::Remap);
  for (const auto& r : requests) EXPECT_EQ(r.uuid, anchor->uuid());
  EXPECT_TRUE(driver().mappingQualityGuide().anchor == anchor);
  EXPECT_TRUE(driver().mappingQualityGuide().isRemapping);
}

TEST_F(AnchoredRoom, ADestroyedAnchorTakesNoFurtherRequests) {
  Build();
  mover->Destory();
  ASSERT_EQ(driver().anchorRequests().size(), 1u);
  EXPECT_EQ(driver().anchorRequests()[0].kind, AnchorRequest::Kind::Destroy);
  // The reference to the anchor is gone after this frame; the calls below then find none and send
  // nothing, not even a second destroy.
  Step();
  EXPECT_EQ(mover->worldAnchor(), nullptr);
  mover->Save();
  mover->Erase();
  mover->Remap();
  mover->Destory();
  EXPECT_EQ(driver().anchorRequests().size(), 1u);
}

TEST_F(AnchoredRoom, WithoutAnAnchorNothingIsSetUpAndTheTouchpadStillMovesTheRoom) {
  // The renderer keeps its default and is present, so the null material below comes from the
  // missing anchor alone.
  Build({.anchor = false});
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_FALSE(movePanel->activeSelf());
  EXPECT_EQ(uuidText->text, "");
  EXPECT_EQ(mover->material(), nullptr);
  mover->Save();
  mover->Erase();
  mover->Remap();
  mover->Destory();
  EXPECT_TRUE(driver().anchorRequests().empty());
  mover->Startmoveupdown();
  Swipe({0, 0}, {0, 0.5f});
  EXPECT_EQ(Room().localPosition(), Vec3(1, 0.5f, 2));
}

// Without a renderer the start still opens the panel, but the component takes up neither the
// tracking state nor the mapping state: the text stays empty and mappingState() stays UNKNOWN
// although the anchor reports GOOD.
TEST_F(AnchoredRoom, WithoutARendererThereIsNoTrackingColourNorMappingText) {
  Build({.renderer = false});
  EXPECT_TRUE(movePanel->activeSelf());
  EXPECT_EQ(mover->material(), nullptr);
  driver().SetAnchorTracking(*anchor, TrackingState::Stopped);
  driver().SetAnchorMappingState(*anchor, xr::MappingState::GOOD);
  Step();
  EXPECT_EQ(stateText->text, "");
  EXPECT_EQ(mover->mappingState(), xr::MappingState::UNKNOWN);
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

TEST_F(AnchoredRoom, APointerClickCallsTheHookWithTheKeyAndTheObjectIfThereIsOne) {
  Build();
  PointLaser({0, 0, 8}, kAnchorAt);
  // The same click is made twice, first without a hook and then with one, so the hook is the sole
  // difference.
  Click();
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty()) << "no hook: nothing happens";
  std::optional<std::pair<std::string, std::string>> seen;
  // Copies the key and the name, so the checks after the click do not depend on the references
  // handed to the hook.
  mover->OnAnchorItemClick = [&seen](const std::string& key, GameObject& o) { seen.emplace(key, o.name()); };
  Click();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->first, "living-room");
  // The object handed over is the one that carries the component and the collider, not the room it
  // moves.
  EXPECT_EQ(seen->second, "AnchoredRoom");
}

}  // namespace
}  // namespace arhome
