/*
 * Builds three small scenes from engine objects and widget components, and makes their changing
 * state readable from outside. Each builder places the wearer, creates the objects, then joins the
 * widgets by assigning references between them. After that the builders are done and the
 * components work on their own. Two local components help: one moves an object along with the
 * tracked right hand, the other writes gestures to the log. The scroller and clock scenes report
 * through watches, which hold Refs and print "gone" once their object is destroyed; the touchpad
 * scene reports through the log alone.
 */
#include "sim/scenes/desk_scenes.h"

#include <memory>

#include "interaction/gestures/ar_double_click_listener.h"
#include "interaction/gestures/ar_swipe.h"
#include "platform/core/format.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "platform/xr/driver/driver.h"
#include "platform/xr/xr.h"
#include "sim/scenes/room_scene_support.h"
#include "sim/wall_clock.h"
#include "sim/watch.h"
#include "widgets/clock/clock.h"
#include "widgets/clock/number_counter.h"
#include "widgets/clock/readouts.h"
#include "widgets/scrollers/slide_scrollers.h"
#include "widgets/scrollers/spiral_creater.h"

namespace arhome::sim {

namespace {

// A scroller's total and what it moves (the object's world rotation, or its local position).
template <class Scroller>
void WatchScroller(Engine& e, Scroller& s, bool position) {
  // The lambda keeps the concrete scroller type, so it can read _TotalRotateVal without a common
  // base class. The position flag must match what the widget moves: with the wrong one, the
  // printed part would stand still while the total changes.
  e.Service<Watchlist>().Add(s.name(), [r = Ref<Scroller>(s), position] {
    if (!r) return std::string("gone");
    const Transform& t = r->transform();
    return "total " + watch::Number(r->_TotalRotateVal) + ", " +
           (position ? "local position " + fmt::Vector(t.localPosition()) : "turned " + watch::Angles(t.eulerAngles()));
  });
}
void WatchText(Engine& e, Text& t) {
  e.Service<Watchlist>().Add(t.name(), [r = Ref<Text>(t)] { return r ? "\"" + r->text + "\"" : std::string("gone"); });
}

// Keeps a scene object on the right hand's palm while the hand is tracked, as the
// hand-tracking rig of a scene would.
class FollowRightHand : public Component {
 public:
  // When tracking is lost the object stays at the last palm position, and before the first tracked
  // frame it stays where the scene put it. The rotation is left alone.
  void Update() override {
    const auto& hand = engine().Service<xr::Runtime>().GetHandState(xr::ControllerHand::Right);
    if (hand.isTracked) transform().SetPosition(hand.GetJointPose(xr::HandJointID::Palm).position);
  }
};

// The content that listens to the touchpad's gestures: it logs each swipe and each
// double click of the right controller's app button.
class GestureLog : public Component {
 public:
  void Awake() override {
    auto& swipe = *GetComponent<interaction::ARSwipe>();
    swipe.OnSwipe.Subscribe(WhileAlive([this](interaction::ARSwipe::SwipeDirection d, float length) {
      log().Info(std::string("swipe ") + interaction::ToString(d) + ", length " + fmt::Fixed(length, 2));
    }));
    // The listener is not a component, so this object has to own it. Its callback holds a bare
    // `this`, so the listener must not outlive the component.
    m_doubleClick = std::make_unique<interaction::ARDoubleClickListener>(
        engine(), xr::ControllerHand::Right, xr::ControllerButton::APP, 0.5f,
        [this] { log().Info("double click of the app button"); });
  }
  // Drops the listener when the component is destroyed, without waiting for the component's memory
  // to be freed.
  void OnDestroy() override { m_doubleClick.reset(); }

 private:
  std::unique_ptr<interaction::ARDoubleClickListener> m_doubleClick;
};

}  // namespace

// ---------------------------------------------------------------- Scrollers

void BuildScrollerScene(Engine& e) {
  PlaceWearer(e);
  // Three twins in a row in front of the wearer, a video wall above them and a helix beyond.
  GameObject& shelf = At(e, "RotatingShelf", {-1, 1.4f, 2});
  auto& shelfRotate = shelf.AddComponent<widgets::SlideRotate>();
  GameObject& rail = At(e, "StripRail", {0, 1, 2});
  // The strip starts at the rail's origin, so its local position is its offset from the rail. That
  // is why its watch prints the local position, while the other scrollers print their rotation.
  GameObject& strip = At(e, "SlidingStrip", {0, 0, 0}, &rail.transform());
  auto& stripSlide = strip.AddComponent<widgets::SlideSimple>();
  stripSlide.VerticalOn = true;
  GameObject& list = At(e, "VideoList", {1, 1.4f, 2});
  auto& listScroll = list.AddComponent<widgets::YoutubeHandScroll>();

  GameObject& hand = At(e, "RightHandPoint", {0.25f, 1.2f, 0.4f});
  hand.AddComponent<FollowRightHand>();
  GameObject& wall = At(e, "VideoWall", {0, 2.4f, 2.5f});
  auto& wallScroll = wall.AddComponent<widgets::YoutubeHandScroll>();
  wallScroll.VerticalOn = true;
  wallScroll.HandPos = hand;
  listScroll.HandPos = hand;  // read only in its vertical mode

  // A template supplies the cards' size, and the spiral gets it through its transform. The cards
  // counted in the watch are the helix's children.
  GameObject& card = e.CreateTemplate("HelixCard");
  card.transform().SetLocalScale({0.12f, 0.08f, 0.01f});
  GameObject& helix = At(e, "Helix", {0, 0.8f, 3});
  auto& spiral = helix.AddComponent<widgets::SpiralCreater>();
  spiral.a = 0.5f;
  spiral.b = 0.05f;
  spiral.step = 0.5f;
  spiral.amount = 12;  // 24 cards
  spiral.p = &card.transform();

  WatchScroller(e, shelfRotate, false);
  WatchScroller(e, stripSlide, true);
  WatchScroller(e, listScroll, false);
  WatchScroller(e, wallScroll, false);
  e.Service<Watchlist>().Add("Helix", [s = Ref<widgets::SpiralCreater>(spiral)] {
    return s ? "yaw " + watch::Number(s->yRotation) + ", height " + fmt::Fixed(s->rootPosition.y, 3) + ", " +
                   fmt::Int(s->transform().childCount()) + " cards"
             : std::string("gone");
  });
}

// ---------------------------------------------------------------- Touchpad

void BuildTouchpadScene(Engine& e) {
  PlaceWearer(e);
  GameObject& pad = At(e, "TouchpadGestures", {0, 1.4f, 1});
  // Must be added before GestureLog, whose Awake fetches the ARSwipe from this object and uses it
  // without a null test.
  pad.AddComponent<interaction::ARSwipe>();
  pad.AddComponent<GestureLog>();
}

// ---------------------------------------------------------------- Clock

void BuildClockScene(Engine& e) {
  PlaceWearer(e);
  // Set before the clock widgets exist, so that even their first reading comes from the simulated
  // time.
  SetSimulatedClock(e, kClockSceneStart);
  GameObject& desk = At(e, "Desk", {0, 1.2f, 0.5f});
  // Positions are relative to the desk: "DeskClock" at (0, 0.3, 0) ends up at (0, 1.5, 0.5) in the
  // world.
  auto label = [&](const char* name, Vec3 at) -> Text& {
    return At(e, name, at, &desk.transform()).AddComponent<Text>();
  };

  Text& clock = label("DeskClock", {0, 0.3f, 0});
  clock.gameObject().AddComponent<widgets::SystemTime>();
  Text& hour = label("HourLabel", {-0.3f, 0.3f, 0});
  hour.gameObject().AddComponent<widgets::Hour>().textComponent = hour;
  Text& minute = label("MinuteLabel", {0.3f, 0.3f, 0});
  minute.gameObject().AddComponent<widgets::Minute>().textComponent = minute;
  Text& rate = label("FrameRate", {0.6f, 0.3f, 0});
  rate.gameObject().AddComponent<widgets::fps>().FPS_Text = rate;

  // A model placed 1.5 m ahead on the desk (2 m from the head), with its readouts.
  GameObject& model = At(e, "PlacedModel", {0, 0.4f, 1.5f}, &desk.transform());
  // The desk at (0, 1.2, 0.5) plus the offset (0, 0.4, 1.5) puts the model at (0, 1.6, 2). The
  // half scale applies to the model alone, as its labels hang on the desk.
  model.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  Text& distance = label("DistanceLabel", {0, -0.1f, 0});
  Text& scale = label("ScaleLabel", {0, -0.15f, 0});
  auto& info = model.AddComponent<widgets::InfoDisplay>();
  info.DistanceInfo = distance;
  info.SizeInfo = scale;
  info.HeadCenter = xr::Driver(e).runtime().headCamera();

  // The counter, the field a number is typed into and the button that sets it.
  Text& count = label("Counter", {-0.4f, 0, 0});
  auto& counter = count.gameObject().AddComponent<widgets::NumberCounter>();
  GameObject& field = At(e, "CounterField", {0, 0, 0}, &desk.transform());
  auto& input = field.AddComponent<InputField>();
  auto& updater = field.AddComponent<widgets::NumberCounterUpdater>();
  // The updater is the link between typing and counting: the button calls its SetValue, and it
  // holds both the input field and the counter.
  updater.NumberCounter = counter;
  updater.InputField = input;
  GameObject& button = At(e, "SetValueButton", {0.4f, 0, 0}, &desk.transform());
  button.AddComponent<BoxCollider>().size = {0.2f, 0.1f, 0.05f};
  // The button and the field are separate objects, so a click can come after the updater is gone;
  // the Ref then yields null and the click does nothing.
  Ref<widgets::NumberCounterUpdater> u(updater);
  button.AddComponent<Button>().onClick.Subscribe([u] {
    if (auto* p = u.get()) p->SetValue();
  });

  // A label added to the scene shows up in the watches only if it is listed here too.
  for (Text* t : {&clock, &hour, &minute, &rate, &distance, &scale, &count}) WatchText(e, *t);
}

}  // namespace arhome::sim
