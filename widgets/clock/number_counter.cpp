/*
 * Counts a displayed number toward a new value in timed steps, and turns typed text into such a
 * value. The updater parses its input field and hands valid integers to the counter, whose
 * SetValue starts a coroutine. That coroutine fixes one step size up front and keeps its progress
 * in a local variable, so stopping it midway leaves the stored value untouched.
 */
#include "widgets/clock/number_counter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- NumberCounter

void NumberCounter::Awake() { Text = GetComponent<::arhome::Text>(); }

void NumberCounter::SetValue(int v) {
  // The count must start before _value changes, because CountText reads _value as its starting
  // point; stored first, v would make the difference 0 and nothing would be shown.
  UpdateText(v);
  _value = v;
}

// Leaves _value alone: after a direct call the label shows newValue, but Value() and the start of
// the next count stay as they were.
void NumberCounter::UpdateText(int newValue) {
  if (m_count) StopCoroutine(m_count);
  m_count = StartCoroutine(CountText(newValue));
}

Routine NumberCounter::CountText(int newValue) {
  // A rate or a duration of 0 or less would divide by zero or never end.
  if (CountFPS <= 0 || !(Duration > 0)) {
    log().Error("NumberCounter: CountFPS and Duration must be greater than 0 (CountFPS " + fmt::Int(CountFPS) +
                ", Duration " + fmt::Float(Duration) + "); the count to " + fmt::Int(newValue) + " is not shown");
    co_return;
  }
  WaitForSeconds wait(1.0f / static_cast<float>(CountFPS));
  std::int64_t previousValue = _value;
  const std::int64_t target = newValue;
  const std::int64_t difference = target - previousValue;
  if (difference == 0) co_return;
  // The sign gives the direction. From 0 to 100 over 2 s at 30 steps a second, q is 100 / 60 =
  // 1.67, so the step becomes 2 and the count takes 50 steps.
  const double q = static_cast<double>(difference) / (static_cast<double>(CountFPS) * Duration);
  // One step never needs to be longer than the whole way (a tiny duration would make it
  // larger than any integer), and is at least 1 (an endless duration would make it 0,
  // and the count would never end).
  const std::int64_t direction = difference < 0 ? -1 : 1;
  const std::int64_t stepAmount =
      std::abs(q) >= std::abs(static_cast<double>(difference))
          ? difference
          : direction * std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(std::abs(q))));
  auto show = [&] { Text->SetText(fmt::Number(static_cast<double>(previousValue), NumberFormat)); };
  if (difference > 0) {
    while (previousValue < target) {
      // The minimum trims the last step: with a step of 4, a count from 0 to 10 shows 4, 8, 10.
      previousValue = std::min(previousValue + stepAmount, target);
      show();
      co_await wait;
    }
  } else {
    while (previousValue > target) {
      // stepAmount is negative here, so it is still added, and the maximum does the trimming.
      previousValue = std::max(previousValue + stepAmount, target);
      show();
      co_await wait;
    }
  }
}

// ---------------------------------------------------------------- NumberCounterUpdater

bool ParseDecimalInt(std::string_view text, int& out) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars accepts a leading minus but not a plus, so the plus is removed by hand; the next
  // test keeps "+-5" from being read as -5.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return false;
  int v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // Overflow shows up in ec and leftover characters in ptr: "12a" stops at the letter and is
  // refused, with out unchanged.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

void NumberCounterUpdater::SetValue() {
  int v = 0;
  if (ParseDecimalInt(InputField->text(), v)) NumberCounter->SetValue(v);
}

}  // namespace arhome::widgets
