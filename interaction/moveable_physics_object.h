#pragma once
// Lets the wearer pick up a scene object with the controller laser and carry it at a
// distance along the laser: vertical touchpad swipes push it away or pull it closer,
// horizontal ones scale or turn it, and while carried it turns toward (or away from)
// the head and may keep to the ground below it. The object moves by a rigid body whose
// velocity is steered toward a target point every physics step, so it meets the scene
// instead of passing through it.
//
// The interactive item on the same object decides when the object is picked up and
// dropped (ARInteractiveItem::OnSelected / OnDeselected); this component does the
// carrying and tells the holding laser's curve what it holds.
//
//   when                        what it does
//   pick-up (OnSelected)        records the holding raycaster, scale, rotation, the
//                               controller's rotation and the object's distance
//   each frame while held       touchpad (after 0.3 s), target point, tension, facing
//   each physics step, held     gravity off, kinematic off, velocity toward the target
//   contact begins or ends      carrying distance := the object's distance now
//   drop (OnDeselected)         restores the recorded flags (gravity off, kinematic on),
//                               stops the body

#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/physics/physics.h"
#include "platform/xr/xr.h"

namespace arhome::interaction {

class ARInteractiveItem;
class FlexLaserVisual;

class MoveablePhysicsObject : public Component {
 public:
  MoveablePhysicsObject() = default;
  // A copy (Instantiate) takes the settings and starts as a new object: no body set up
  // and no controller yet, so it steers its own body, never its original's.
  MoveablePhysicsObject(const MoveablePhysicsObject& o);

  bool resetPhysicsOnDrop = true;
  float distanceIncrementOnSwipe = 3;
  float distanceFromControllerMin = 0.5f;
  float distanceFromControllerMax = 15;
  float scaleOfOriginMin = 0.1f;
  float scaleOfOriginMax = 10;
  float scaleSensitivity = 30;
  float rigidbodyMass = 0.2f;
  bool faceCameraOnDrag = true;
  bool useReverseFoward = true;
  bool enableScale = false;
  bool enableRotate = false;
  bool alwaysOnGround = false;
  bool useWorldUpward = false;

  // While carrying, turn toward the look point smoothly (true) or at once (false).
  static bool UseGravity;
  // Set at every pick-up and cleared at every drop, of any instance.
  static bool IsAnyObjectPickedUp() { return m_IsAnyObjectPickedUp; }

  // Current scale as a multiple of the scale at creation (x axis).
  float CurrentScaleRate() const { return m_CurrentScaleRate; }
  // The controller that steers: the raycaster of the latest pick-up. None before the
  // first pick-up and once that raycaster's object is gone.
  Transform* ControlTransform() const { return controlTransform.get(); }
  Vec3 ControlPosition() const { return controlTransform->position(); }
  Vec3 ControlForward() const { return controlTransform->forward(); }
  Quat ControlRotation() const { return controlTransform->rotation(); }
  Quat InverseControllerOrientation() const { return inverseControllerOrientation; }

  // Puts the target point at the controller (when there is one), drops the steering
  // strength to 0, and gives the object back its rotation and scale of the last pick-up.
  void OnReset();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

  // What the steering aims at now, for the simulator's view and the tests.
  Vec3 controlTarget() const { return controlTransformPosition; }
  float tension() const { return controlTension; }
  float carryingDistance() const { return controlZDistance; }
  Rigidbody* body() const { return rigidbodyCmp.get(); }

 protected:
  void OnSelect();
  void OnDeselect();
  void OnDrag();

 private:
  static constexpr float orientationSmoothingTime = 0.01f;
  static constexpr float rotateSmoothSpeed = 6;
  static constexpr float touchIgnoreDuration = 0.3f;
  static constexpr float NORMALIZATION_EPSILON = 0.00001f;
  static constexpr float MAX_ANGULAR_DELTA = 15;
  static constexpr float MIN_MASS = 0.01f;
  static constexpr float MAX_MASS = 10;

  void UpdateTouchPad();
  void UpdateControlTransform();
  void UpdateFacing();
  void DragRigidbody();
  void MoveRigidbody();
  bool CheckOverlapColliders();
  // The box collider of the overlap test and the ground snap, looked up once.
  BoxCollider* MovableCollider();
  void ContactChanged();

  static bool m_IsAnyObjectPickedUp;

  Ref<ARInteractiveItem> interactiveItem;
  Ref<Rigidbody> rigidbodyCmp;
  bool useGravityDefault = false;
  bool isKinematicDefault = false;
  Ref<xr::PointerRaycaster> dragRaycaster;
  TransformRef controlTransform;
  Ref<FlexLaserVisual> flexLaserVisual;
  TransformRef camRoot;
  Vec3 awakeScale{1};
  float m_CurrentScaleRate = 1;
  float originScaleRate = 1;
  Quat rotationOnSelect{1, 0, 0, 0};
  Vec3 scaleOnSelect{1};
  Quat objectStartRotation{1, 0, 0, 0};
  Quat verifyRotation{1, 0, 0, 0};
  bool objectInverted = false;
  Quat initialControllerOrientation{1, 0, 0, 0};
  Quat inverseControllerOrientation{1, 0, 0, 0};
  Quat targetOrientationDelta{1, 0, 0, 0};
  Quat orientationDelta{1, 0, 0, 0};
  Vec3 normalizedForward{0, 0, 1};
  float controlZDistance = 0;
  Vec3 controlTransformPosition{0};
  float controlTension = 0;
  float weightScale = 0;
  double lastSelectedBeginTime = 0;
  Vec2 deltaTouch{0};
  Ref<BoxCollider> m_MovableCollider;
  bool m_MovableColliderLookedUp = false;
  std::array<Collider*, 32> m_OverlapedColliders{};
  // Between a pick-up and its drop; a pick-up whose raycaster vanished never gets a drop.
  bool m_Carrying = false;
  EventToken m_SelectedToken = 0;
  EventToken m_DeselectedToken = 0;
};

}  // namespace arhome::interaction
