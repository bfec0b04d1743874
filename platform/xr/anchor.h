#pragma once
// World anchors: a component that pins its object to a place in the real room.
// The runtime answers its requests (save, erase, destroy, remap) and reports its
// tracking and mapping state through the two events; in the simulated runtime
// the driver decides the answers and raises the events (platform/xr/driver/driver.h).

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/xr/types.h"

namespace arhome::xr {

// How well the room around an anchor is mapped.
enum class MappingState { UNKNOWN = 0, INSUFFICIENT = 1, SUFFICIENT = 2, GOOD = 3 };
// The state's name as the runtime names it ("UNKNOWN", "GOOD", ...); a number for other values.
std::string ToString(MappingState state);

class WorldAnchor : public Component {
 public:
  WorldAnchor() = default;
  // A copy is a new anchor: its own id, no listeners.
  WorldAnchor(const WorldAnchor& o) : Component(o) {}

  // Given by the runtime when the anchor is created.
  const std::string& uuid() const { return m_uuid; }
  TrackingState trackingState() const { return m_trackingState; }
  MappingState mappingState() const { return m_mappingState; }
  // Whether the runtime's store holds a copy of the anchor.
  bool isSaved() const { return m_saved; }

  Event<void(WorldAnchor&, TrackingState)> OnTrackingChanged;
  Event<void(WorldAnchor&, MappingState)> OnMappingStateChanged;

  // Requests to the runtime; each answers whether it succeeded.
  bool Save();
  bool Erase();
  // Removes the anchor (this component) when the runtime agrees.
  bool DestroyAnchor();
  // Asks the runtime to find the anchor again.
  bool Remap();

  void Awake() override;

 private:
  friend class Runtime;
  std::string m_uuid;
  TrackingState m_trackingState = TrackingState::Tracking;
  MappingState m_mappingState = MappingState::UNKNOWN;
  bool m_saved = false;
};

// The runtime's guide that shows how well the room around one anchor is mapped.
struct MappingQualityGuide {
  Ref<WorldAnchor> anchor;
  bool isRemapping = false;
};

}  // namespace arhome::xr
