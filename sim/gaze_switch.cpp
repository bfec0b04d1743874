/*
 * Builds the gaze switch as one group object that carries the controller, with two box areas and
 * two hidden sliders as its children. Each child is placed relative to the group, so moving the
 * group moves the whole switch.
 */
#include "sim/gaze_switch.h"

#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "platform/xr/xr.h"

namespace arhome::sim {

namespace {

GameObject& At(Engine& e, GameObject& parent, const char* name, Vec3 position) {
  GameObject& o = e.CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition(position);
  return o;
}

Ref<Slider> HiddenSlider(Engine& e, GameObject& parent, const char* name, Vec3 position) {
  GameObject& o = At(e, parent, name, position);
  o.transform().SetLocalScale(Vec3(0.0265f));
  auto& slider = o.AddComponent<Slider>();
  // Starts the slider at 0.5 without calling its listeners, so building the scene sets off no
  // light change.
  slider.SetValueWithoutNotify(0.5f);
  o.SetActive(false);
  return Ref<Slider>(slider);
}

}  // namespace

Ref<home::Gazecontroller> BuildGazeSwitch(Engine& e, GameObject& parent) {
  GameObject& group = At(e, parent, "GazeSwitch", {2.5f, 0, 3});
  auto& gaze = group.AddComponent<home::Gazecontroller>();
  Transform* head = e.Service<xr::Runtime>().headCamera();
  // The head camera is looked up once, here, so the rig has to exist before this call; without
  // one, gazeobject stays empty.
  gaze.gazeobject = head ? Ref<GameObject>(head->gameObject()) : Ref<GameObject>();
  GameObject& area = At(e, group, "GazeArea", {0, 1.3f, 0});
  GameObject& area2 = At(e, group, "GazeArea2", {0, 0.9f, 0});
  for (GameObject* a : {&area, &area2}) a->AddComponent<BoxCollider>().size = {0.3f, 0.3f, 0.05f};
  gaze.Lightsensingarea = Ref<GameObject>(area);
  gaze.Lightsensingarea2 = Ref<GameObject>(area2);
  gaze.lightsilider1 = HiddenSlider(e, group, "GazeSlider", {0.3f, 1.3f, 0});
  gaze.lightsilider2 = HiddenSlider(e, group, "GazeSlider2", {0.3f, 0.9f, 0});
  return Ref<home::Gazecontroller>(gaze);
}

}  // namespace arhome::sim
