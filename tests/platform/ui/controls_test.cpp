/*
 * Exercises the UI controls on a bare Engine by calling their methods directly and recording the
 * events they raise in local counters and vectors. The on-screen GUI button is tested differently:
 * mouse state is set on the Input service and engine.Step carries it to OnGUI. The tests build up
 * state as they go, so later expectations include the events of earlier calls.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/ui/ui.h"

namespace arhome {
namespace {

struct ControlsFixture : ::testing::Test {
  Engine engine;
};

TEST_F(ControlsFixture, ButtonClickRaisesOnClickThroughThePointerHandler) {
  GameObject& obj = engine.CreateObject("setcolor");
  auto& button = obj.AddComponent<Button>();
  // callbacks() is a bit mask; the click bit must be set for a component that handles pointer
  // clicks.
  EXPECT_TRUE(button.callbacks() & kCbPointerClick);
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });

  // The input module delivers clicks to every click handler on the object.
  for (auto& c : obj.components())
    if (auto* h = dynamic_cast<IPointerClickHandler*>(c.get())) h->OnPointerClick(PointerEventData{});
  EXPECT_EQ(clicks, 1);
  button.Click();
  EXPECT_EQ(clicks, 2);

  // A blocked click is dropped, not stored: the count stays at 2 after the button is enabled
  // again.
  button.interactable = false;
  button.Click();
  EXPECT_EQ(clicks, 2);
  button.interactable = true;

  GameObject& panel = engine.CreateObject("Panel");
  obj.transform().SetParent(&panel.transform());
  auto& group = panel.AddComponent<CanvasGroup>();
  // A group on the parent blocks the button too, although the button's own flag is still true.
  group.interactable = false;
  button.Click();
  EXPECT_EQ(clicks, 2);
  group.interactable = true;
  button.Click();
  EXPECT_EQ(clicks, 3);

  // The button's own object is not switched off here; an inactive parent is enough to block the
  // click.
  panel.SetActive(false);
  button.Click();
  EXPECT_EQ(clicks, 3);
}

// The value is clamped first and compared with the current one afterwards. 1.7 becomes 1 and
// raises an event, 2.0 also becomes 1 and so raises none, and -0.25 becomes 0.
TEST_F(ControlsFixture, SliderClampsAndRaisesOnlyOnChange) {
  auto& slider = engine.CreateObject("lightsilider2").AddComponent<Slider>();
  std::vector<float> seen;
  slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

  slider.SetValue(0.534f);
  slider.SetValue(0.534f);  // same value: no event
  slider.SetValue(1.7f);
  slider.SetValue(2.0f);  // clamps to 1 again: no event
  slider.SetValue(-0.25f);
  EXPECT_EQ(seen, (std::vector<float>{0.534f, 1.0f, 0.0f}));
  EXPECT_EQ(slider.value(), 0.0f);

  // Stores the value but leaves the list of events at three.
  slider.SetValueWithoutNotify(0.5f);
  EXPECT_EQ(slider.value(), 0.5f);
  EXPECT_EQ(seen.size(), 3u);

  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  // With whole numbers 3.6 rounds to 4 before it is stored and reported; in the range 0 to 10 that
  // is a normalized 0.4.
  slider.SetValue(3.6f);
  EXPECT_EQ(slider.value(), 4.0f);
  EXPECT_EQ(slider.normalizedValue(), 0.4f);
  EXPECT_EQ(seen.back(), 4.0f);
}

TEST_F(ControlsFixture, ToggleAndInputFieldEvents) {
  GameObject& obj = engine.CreateObject("workmodechange");
  auto& toggle = obj.AddComponent<Toggle>();
  std::vector<bool> states;
  toggle.onValueChanged.Subscribe([&](bool on) { states.push_back(on); });
  EXPECT_FALSE(toggle.isOn());
  // The toggle is already off, so this raises nothing. The events come from the next two calls:
  // on, then off by the click. The last change is silent, so the toggle ends up on while the list
  // ends with false.
  toggle.SetIsOn(false);
  toggle.SetIsOn(true);
  toggle.OnPointerClick(PointerEventData{});  // a click flips it
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  EXPECT_TRUE(toggle.isOn());

  auto& field = engine.CreateObject("brigeipinput").AddComponent<InputField>();
  std::vector<std::string> texts, ends;
  field.onValueChanged.Subscribe([&](const std::string& t) { texts.push_back(t); });
  field.onEndEdit.Subscribe([&](const std::string& t) { ends.push_back(t); });
  field.SetText("192.168.1.2");
  // The same text again raises no event, whereas clearing the field below does, with an empty
  // string.
  field.SetText("192.168.1.2");
  field.SetText("");
  field.SetTextWithoutNotify("7");
  // Reports the current text, even though "7" was set silently and never reached onValueChanged.
  field.EndEdit();
  EXPECT_EQ(texts, (std::vector<std::string>{"192.168.1.2", ""}));
  EXPECT_EQ(ends, (std::vector<std::string>{"7"}));
  EXPECT_EQ(field.text(), "7");
}

// Clicks the "NEXT" button of a 1920 × 1080 screen from OnGUI.
class NextButton : public Component {
 public:
  int clicks = 0;
  void OnGUI() override {
    auto& input = engine().Service<Input>();
    // At 1920 by 1080 the corner is at 1920 / 2.3 = 834.8 and 1080 / 1.15 = 939.1.
    Rect r(input.screenWidth / 2.3f, input.screenHeight / 1.15f, 150, 40);
    if (gui::Button(engine(), r, "NEXT")) ++clicks;
  }
};

TEST_F(ControlsFixture, GuiButtonAnswersAReleaseOverIt) {
  auto& input = engine.Service<Input>();
  auto& next = engine.CreateObject("CameraController").AddComponent<NextButton>();
  // GUI rect: x 834.8..984.8, y 939.1..979.1 from the top = mouse y 100.9..140.9 from the bottom.
  input.SetMousePosition({900, 120});
  input.SetMouseButton(0, true);
  engine.Step(1.0 / 64);
  EXPECT_EQ(next.clicks, 0);  // pressing is not clicking
  // The button reacts to the release, so the press needs a step of its own before it.
  input.SetMouseButton(0, false);
  engine.Step(1.0 / 64);
  EXPECT_EQ(next.clicks, 1);
  engine.Step(1.0 / 64);
  EXPECT_EQ(next.clicks, 1);  // the release shows for one frame only

  // Mouse y 960 is GUI y 1080 - 960 = 120, far above the button, so this press and release must
  // not count.
  input.SetMousePosition({900, 960});  // the GUI y of the button, but mouse y runs up
  input.SetMouseButton(0, true);
  engine.Step(1.0 / 64);
  input.SetMouseButton(0, false);
  engine.Step(1.0 / 64);
  EXPECT_EQ(next.clicks, 1);
}

}  // namespace
}  // namespace arhome
