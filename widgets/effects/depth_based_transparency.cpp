/*
 * Builds a grid of point objects once at start, then sets the alpha of each point every frame from
 * the state of the interface object. The movement check has to run before the alpha pass, because
 * it sets the moving flag and clears the still time that the pass reads. The pass adds the frame's
 * time only at its end, so the first still frame is drawn with a still time of 0.
 */
#include "widgets/effects/depth_based_transparency.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/timing.h"
#include "platform/media/render.h"

namespace arhome::widgets {

namespace {

// The point's own material: the renderer its template carries, and that renderer's copy.
Material& PointMaterial(GameObject& point) {
  Renderer* renderer = point.GetComponent<Renderer>();
  if (!renderer) throw MissingReference("the point \"" + point.name() + "\" has no renderer");
  return Required(renderer->material());
}

// Reads the whole colour, changes its alpha and writes it back, so red, green and blue keep their
// values.
void SetAlpha(GameObject& point, float alpha) {
  Material& m = PointMaterial(point);
  Color c = m.color;
  c.a = alpha;
  m.color = c;
}

}  // namespace

void DepthBasedTransparency::Start() { GeneratePointCloud(); }

void DepthBasedTransparency::Update() {
  CheckInterfaceMovement();
  UpdatePointCloudTransparency();
}

void DepthBasedTransparency::GeneratePointCloud() {
  const GameObject& prefab = *pointCloudPrefab;
  // Negative counts become 0 before the casts below; cast to an unsigned size, -1 would ask for a
  // huge grid.
  const int rows = std::max(rowCount, 0), columns = std::max(columnCount, 0), depths = std::max(depthCount, 0);
  pointCloud.assign(
      static_cast<std::size_t>(rows),
      std::vector<std::vector<Ref<GameObject>>>(static_cast<std::size_t>(columns),
                                                std::vector<Ref<GameObject>>(static_cast<std::size_t>(depths))));
  // The grid is centred: 10 columns with spacing 1 around x = 0 run from -4.5 to 4.5.
  const float x0 = centerPoint.x - spacingWidth * static_cast<float>(columnCount - 1) / 2;
  const float y0 = centerPoint.y - spacingHeight * static_cast<float>(depthCount - 1) / 2;
  const float z0 = centerPoint.z - spacingDepth * static_cast<float>(rowCount - 1) / 2;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      for (int k = 0; k < depths; ++k) {
        const Vec3 at(x0 + spacingWidth * static_cast<float>(j), y0 + spacingHeight * static_cast<float>(k),
                      z0 + spacingDepth * static_cast<float>(i));
        GameObject& point = engine().Instantiate(prefab, at, math::Identity());
        point.transform().SetParent(&transform(), true);
        pointCloud[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] = point;
      }
}

void DepthBasedTransparency::CheckInterfaceMovement() {
  Transform& t = interfaceObject->transform();
  if (t.hasChanged()) {
    isInterfaceMoving = true;
    // Cleared here so that the next frame sees only a newer change; left set, the object would
    // count as moving for good.
    t.SetHasChanged(false);
    elapsedTime = 0;
    m_still = 0;
  } else {
    isInterfaceMoving = false;
  }
}

float DepthBasedTransparency::NearAlpha(float distance) const {
  // With the default `maxDistance` of 10, a distance of 2 gives 0.8 and the default threshold of 5
  // gives 0.5.
  return maxDistance > 0 ? 1 - distance / maxDistance : 0.0f;
}

float DepthBasedTransparency::FadeAlpha() const {
  // The negated test also catches a NaN duration, which `fadeOutDuration <= 0` would let through
  // to the division.
  if (!(fadeOutDuration > 0) || timing::Reached(m_still, fadeOutDuration)) return 0;
  return 1 - math::Clamp01(static_cast<float>(m_still / static_cast<double>(fadeOutDuration)));
}

void DepthBasedTransparency::UpdatePointCloudTransparency() {
  const Vec3 p = interfaceObject->transform().position();
  const float fade = FadeAlpha();
  for (auto& row : pointCloud)
    for (auto& column : row)
      for (Ref<GameObject>& ref : column) {
        GameObject& point = *ref;
        if (isInterfaceMoving) {
          const float d = glm::distance(point.transform().position(), p);
          if (d <= visibilityThreshold) {
            // The alpha is set before the point is activated, so it does not appear with the value
            // of an earlier frame.
            SetAlpha(point, NearAlpha(d));
            if (!point.activeSelf()) point.SetActive(true);
          } else {
            point.SetActive(false);
          }
        } else {
          // This branch never activates a point: those hidden while the object moved stay hidden
          // during the fade.
          SetAlpha(point, fade);
          if (fade <= 0) point.SetActive(false);
        }
      }
  if (!isInterfaceMoving) {
    m_still += time().deltaTimeAsDouble;
    elapsedTime = static_cast<float>(m_still);
  }
}

}  // namespace arhome::widgets
