#pragma once
// UI controls: buttons, sliders, toggles and input fields, and the canvas a UI
// tree draws on. Headless they are state and events: a control is interactable
// when its own flag is set and no enabled CanvasGroup above it (or on it) says
// otherwise. Pointer clicks arrive through the input module's click handler.

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handlers.h"

namespace arhome {

class Image;

class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

class Selectable : public Component {
 public:
  bool interactable = true;
  // Own flag and every CanvasGroup up the hierarchy.
  bool IsInteractable() const;
  // The image on the control's object (its face), or none.
  Image* image() const;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<void()> onClick;
  // A click: raises onClick when the button is active, enabled and interactable.
  void Click();
  void OnPointerClick(const PointerEventData& e) override;
};

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<void(float)> onValueChanged;

  float value() const { return m_value; }
  // Clamped to minValue..maxValue (rounded with wholeNumbers); raises
  // onValueChanged with the new value only when the value changed.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float f);

 private:
  void Set(float v, bool notify);
  float m_value = 0;
};

// A click on the toggle flips it. A new toggle is off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<void(bool)> onValueChanged;

  bool isOn() const { return m_isOn; }
  // Raises onValueChanged only when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { m_isOn = on; }
  void OnPointerClick(const PointerEventData& e) override;

 private:
  bool m_isOn = false;
};

class InputField : public Selectable {
 public:
  // Raised with the new text whenever the text changes.
  Event<void(const std::string&)> onValueChanged;
  // Raised with the text when editing ends.
  Event<void(const std::string&)> onEndEdit;

  const std::string& text() const { return m_text; }
  void SetText(std::string t);
  void SetTextWithoutNotify(std::string t) { m_text = std::move(t); }
  void EndEdit();

 private:
  std::string m_text;
};

}  // namespace arhome
