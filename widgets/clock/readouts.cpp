/*
 * Writes live measurements into text labels. The frame rate is gathered over a window that
 * restarts after each result, while distance and scale are rewritten every frame.
 */
#include "widgets/clock/readouts.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/timing.h"
#include "platform/ui/text.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- fps

void fps::Update() {
  m_FrameUpdate += 1;
  m_UpdateShowDeltaTime += time().deltaTimeAsDouble;
  if (!timing::Reached(m_UpdateShowDeltaTime, 0.2)) return;
  // Dividing by the time actually summed keeps the rate right when a window runs long: 10 frames
  // in 0.25 s give 40.
  m_FPS = static_cast<float>(m_FrameUpdate / m_UpdateShowDeltaTime);
  m_FrameUpdate = 0;
  m_UpdateShowDeltaTime = 0;
  FPS_Text->SetText(fmt::Float(m_FPS));
}

// ---------------------------------------------------------------- InfoDisplay

void InfoDisplay::Start() {
  // Shows the local z at first; Update replaces it with the straight-line distance to HeadCenter.
  DistanceInfo->SetText(" Distance: " + fmt::Fixed(transform().localPosition().z, 2) + "m");
  ShowScale();
}

void InfoDisplay::Update() {
  const float d = glm::distance(HeadCenter->position(), transform().position());
  DistanceInfo->SetText(" Distance: " + fmt::Fixed(d, 2) + "m");
  ShowScale();
}

void InfoDisplay::ShowScale() { SizeInfo->SetText(" Scale * " + fmt::Fixed(transform().localScale().z, 2)); }

}  // namespace arhome::widgets
