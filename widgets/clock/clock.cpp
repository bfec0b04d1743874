#include "widgets/clock/clock.h"

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/ui/text.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- Hour, Minute

void Hour::Start() { textComponent->SetText(GetTimeIn24HourFormat()); }

std::string Hour::GetTimeIn24HourFormat() const { return fmt::Hour24(engine().Now().hour); }

void Minute::Start() { ShowCurrentMinute(); }

void Minute::ShowCurrentMinute() { textComponent->SetText(fmt::Padded(engine().Now().minute, 2)); }

// ---------------------------------------------------------------- SystemTime

void SystemTime::Start() {
  m_label = GetComponent<Text>();
  StartCoroutine(UpdateBlinkingColon());
}

void SystemTime::Update() {
  // One reading for both fields: two readings across an hour boundary would show the
  // old hour with the new minutes ("09:00" at ten o'clock).
  const LocalDateTime now = engine().Now();
  m_label->SetText(fmt::Padded(now.hour, 2) + GetBlinkingColonText() + fmt::Padded(now.minute, 2));
}

std::string SystemTime::GetBlinkingColonText() const {
  return colonVisible ? "<color=#00000000>:</color>" : "<color=#FFFFFFFF>:</color>";
}

Routine SystemTime::UpdateBlinkingColon() {
  for (;;) {
    colonVisible = !colonVisible;
    co_await WaitForSeconds(0.5f);
  }
}

}  // namespace arhome::widgets
