/*
 * Refreshes the list of reported pictures each frame and walks it, writing every index to the same
 * label, so the last picture in the list is the one left showing.
 */
#include "home/testimageid2.h"

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"

namespace arhome::home {

void testimageid2::Update() {
  engine().Service<xr::Runtime>().GetTrackables(m_Images);
  for (const xr::TrackableImage& picture : m_Images) {
    imageid->SetText(fmt::Int(picture.databaseIndex));
    if (picture.databaseIndex != 3) continue;
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) throw MissingReference("MeshRenderer on " + name() + " is none");
    // Runs only when picture 3 is in the list; otherwise the mesh keeps its last colour.
    Required(renderer->material()).color =
        picture.trackingState == xr::TrackingState::Tracking ? Color(0, 0, 1, 1) : Color(1, 1, 1, 1);
  }
}

}  // namespace arhome::home
