#pragma once
// A box of point objects that light up around a moving "interface" object: while it
// moves, the points within `visibilityThreshold` of it are shown, more transparent
// the farther they are; once it stops, every point fades out together and hides.
//
// Alphas: moving, a point at distance d gets 1 − d / `maxDistance`; still, every point
// gets 1 − clamp01(t / `fadeOutDuration`), t the time since the object stopped. A
// `maxDistance` or `fadeOutDuration` of 0 or less means the alpha is 0 at once.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"

namespace arhome::widgets {

class DepthBasedTransparency : public Component {
 public:
  Ref<GameObject> interfaceObject;
  // One point; it carries a renderer with a colour material.
  Ref<GameObject> pointCloudPrefab;
  int rowCount = 10;     // along z
  int columnCount = 10;  // along x
  int depthCount = 10;   // along y
  float spacingWidth = 1;
  float spacingHeight = 1;
  float spacingDepth = 1;
  float maxDistance = 10;
  float visibilityThreshold = 5;
  float fadeOutDuration = 2;
  Vec3 centerPoint{0};

  // The points, [row][column][depth].
  std::vector<std::vector<std::vector<Ref<GameObject>>>> pointCloud;
  bool isInterfaceMoving = false;
  float elapsedTime = 0;

  void Start() override;
  void Update() override;

 private:
  void GeneratePointCloud();
  void CheckInterfaceMovement();
  void UpdatePointCloudTransparency();
  // The alpha of a lit point `distance` from the moving object.
  float NearAlpha(float distance) const;
  // The common alpha while the object is still.
  float FadeAlpha() const;

  // The still time summed in double, so that the fade ends in the frame its time is up.
  double m_still = 0;
};

}  // namespace arhome::widgets
