/*
 * Turns clicks and value changes on UI controls into events. Click handlers first check that the
 * control is active and interactable, while the value setters compare with the stored value and
 * stay silent when nothing changed.
 */
#include "platform/ui/controls.h"

#include <cmath>

#include "platform/core/gameobject.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace arhome {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

Image* Selectable::image() const { return GetComponent<Image>(); }

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*e*/) { Click(); }

void Slider::Set(float v, bool notify) {
  // The bounds may be given in reverse order; std::clamp requires lo <= hi.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through the clamp and never equal m_value, so it would be stored and raise the
  // event.
  if (std::isnan(v)) return;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == m_value) return;
  m_value = v;
  if (notify) onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
  // Avoids dividing by zero. A reversed range still works: minValue 10, maxValue 0 and value 7.5
  // give -2.5 / -10 = 0.25.
  if (maxValue == minValue) return 0;
  return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float f) { SetValue(minValue + (maxValue - minValue) * std::clamp(f, 0.0f, 1.0f)); }

void Toggle::SetIsOn(bool on) {
  if (on == m_isOn) return;
  m_isOn = on;
  onValueChanged.Invoke(m_isOn);
}

void Toggle::OnPointerClick(const PointerEventData& /*e*/) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!m_isOn);
}

void InputField::SetText(std::string t) {
  if (t == m_text) return;
  m_text = std::move(t);
  onValueChanged.Invoke(m_text);
}

void InputField::EndEdit() { onEndEdit.Invoke(m_text); }

}  // namespace arhome
