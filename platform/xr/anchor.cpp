/*
 * Passes an anchor's requests to the Runtime service and changes the anchor's own state only when
 * the answer is yes, so a refused Save or Erase leaves isSaved as it was.
 */
#include "platform/xr/anchor.h"

#include "platform/core/engine.h"
#include "platform/xr/runtime.h"

namespace arhome::xr {

std::string ToString(MappingState state) {
  switch (state) {
    case MappingState::UNKNOWN:
      return "UNKNOWN";
    case MappingState::INSUFFICIENT:
      return "INSUFFICIENT";
    case MappingState::SUFFICIENT:
      return "SUFFICIENT";
    case MappingState::GOOD:
      return "GOOD";
  }
  // Reached by values outside the enum: a state cast from 7 gives "7".
  return std::to_string(static_cast<int>(state));
}

// The id is empty until Awake; a copied anchor starts without one and draws its own here.
void WorldAnchor::Awake() { m_uuid = engine().Service<Runtime>().NewAnchorId(); }

bool WorldAnchor::Save() {
  bool ok = engine().Service<Runtime>().AnswerAnchor(*this, AnchorRequest::Kind::Save);
  if (ok) m_saved = true;
  return ok;
}

bool WorldAnchor::Erase() {
  bool ok = engine().Service<Runtime>().AnswerAnchor(*this, AnchorRequest::Kind::Erase);
  if (ok) m_saved = false;
  return ok;
}

bool WorldAnchor::DestroyAnchor() {
  bool ok = engine().Service<Runtime>().AnswerAnchor(*this, AnchorRequest::Kind::Destroy);
  // Destroys this component, not its object.
  if (ok) engine().Destroy(*this);
  return ok;
}

bool WorldAnchor::Remap() { return engine().Service<Runtime>().AnswerAnchor(*this, AnchorRequest::Kind::Remap); }

}  // namespace arhome::xr
