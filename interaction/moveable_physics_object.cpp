// Sections, in order: creation and events; pick-up and drop; the per-frame carrying
// step (touchpad, target point, facing); the physics step; the overlap test; contacts.

#include "interaction/moveable_physics_object.h"

#include <algorithm>
#include <cmath>

#include "interaction/ar_interactive_item.h"
#include "interaction/laser/flex_laser_visual.h"
#include "platform/core/engine.h"
#include "platform/core/timing.h"

namespace arhome::interaction {

bool MoveablePhysicsObject::UseGravity = true;
bool MoveablePhysicsObject::m_IsAnyObjectPickedUp = false;

namespace {

// Normalised linear interpolation the short way round, the factor clamped to 0..1.
Quat Nlerp(const Quat& a, const Quat& b, float t) {
  t = math::Clamp01(t);
  const Quat to = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(
      Quat(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t, a.z + (to.z - a.z) * t));
}

// Degrees between two rotations; rotations closer than the cosine's last digits count as equal.
float AngleBetween(const Quat& a, const Quat& b) {
  const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return dot > 0.999999f ? 0.0f : 2.0f * std::acos(dot) * 57.29578f;
}

}  // namespace

// ---------------------------------------------------------------- creation and events

MoveablePhysicsObject::MoveablePhysicsObject(const MoveablePhysicsObject& o)
    : Component(o),
      resetPhysicsOnDrop(o.resetPhysicsOnDrop),
      distanceIncrementOnSwipe(o.distanceIncrementOnSwipe),
      distanceFromControllerMin(o.distanceFromControllerMin),
      distanceFromControllerMax(o.distanceFromControllerMax),
      scaleOfOriginMin(o.scaleOfOriginMin),
      scaleOfOriginMax(o.scaleOfOriginMax),
      scaleSensitivity(o.scaleSensitivity),
      rigidbodyMass(o.rigidbodyMass),
      faceCameraOnDrag(o.faceCameraOnDrag),
      useReverseFoward(o.useReverseFoward),
      enableScale(o.enableScale),
      enableRotate(o.enableRotate),
      alwaysOnGround(o.alwaysOnGround),
      useWorldUpward(o.useWorldUpward) {}

void MoveablePhysicsObject::Awake() {
  ARInteractiveItem* item = GetComponent<ARInteractiveItem>();
  if (!item) item = &gameObject().AddComponent<ARInteractiveItem>();
  interactiveItem = item;
  m_SelectedToken = item->OnSelected.Subscribe(WhileAlive([this] { OnSelect(); }));
  m_DeselectedToken = item->OnDeselected.Subscribe(WhileAlive([this] { OnDeselect(); }));
  camRoot = engine().Service<xr::Runtime>().headCamera();
  awakeScale = transform().localScale();
  // Scaling wins over turning; turning by touch replaces facing the head.
  if (enableRotate && enableScale)
    enableRotate = false;
  else if (enableRotate)
    faceCameraOnDrag = false;
}

void MoveablePhysicsObject::OnDestroy() {
  if (ARInteractiveItem* item = interactiveItem.get()) {
    item->OnSelected.Unsubscribe(m_SelectedToken);
    item->OnDeselected.Unsubscribe(m_DeselectedToken);
  }
}

// ---------------------------------------------------------------- pick-up and drop

void MoveablePhysicsObject::OnSelect() {
  Transform& self = transform();
  dragRaycaster = interactiveItem->SelectingRaycaster();
  if (xr::PointerRaycaster* raycaster = dragRaycaster.get()) {
    // Each pick-up's raycaster steers, so that an object taken by the other hand follows that hand.
    controlTransform = &raycaster->transform();
    flexLaserVisual = raycaster->GetComponentInChildren<FlexLaserVisual>(/*includeInactive=*/true);
    if (FlexLaserVisual* laser = flexLaserVisual.get()) laser->SelectedObject = &self;
  }
  // An object created at zero width has no multiple to take: it counts as its own size.
  m_CurrentScaleRate = originScaleRate = awakeScale.x != 0 ? self.localScale().x / awakeScale.x : 1.0f;
  rotationOnSelect = self.rotation();
  scaleOnSelect = self.localScale();

  if (!rigidbodyCmp) {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) body = &gameObject().AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    body->mass = rigidbodyMass;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    body->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
    // Read after the changes: a dropped object stays kinematic where it was released.
    useGravityDefault = body->useGravity;
    isKinematicDefault = body->isKinematic;
    rigidbodyCmp = body;
  }

  initialControllerOrientation = ControlRotation();
  inverseControllerOrientation = math::Inverse(initialControllerOrientation);
  controlTransformPosition = self.position();
  objectStartRotation = self.rotation();
  verifyRotation = math::Identity();

  const Vec3 offset = self.position() - ControlPosition();
  const float length = glm::length(offset);
  if (length > NORMALIZATION_EPSILON) {
    normalizedForward = offset / length;
    controlZDistance = length;
  } else {
    normalizedForward = ControlForward();
    controlZDistance = 0;
  }
  orientationDelta = targetOrientationDelta = math::Identity();
  objectInverted = glm::dot(self.up(), math::kUp) < 0;
  m_IsAnyObjectPickedUp = true;
  lastSelectedBeginTime = time().unscaledTime;
  m_Carrying = true;
}

void MoveablePhysicsObject::OnDeselect() {
  m_Carrying = false;
  if (FlexLaserVisual* laser = flexLaserVisual.get()) laser->SelectedObject = nullptr;
  lastSelectedBeginTime = 0;
  flexLaserVisual.reset();
  if (Rigidbody* body = rigidbodyCmp.get()) {
    body->useGravity = useGravityDefault;
    body->isKinematic = isKinematicDefault;
    if (resetPhysicsOnDrop) {
      body->velocity = Vec3(0);
      body->angularVelocity = Vec3(0);
    }
  }
  m_IsAnyObjectPickedUp = false;
}

void MoveablePhysicsObject::OnReset() {
  if (ControlTransform()) controlTransformPosition = ControlPosition();
  controlTension = 0;
  transform().SetRotation(rotationOnSelect);
  transform().SetLocalScale(scaleOnSelect);
}

// ---------------------------------------------------------------- carrying, each frame

void MoveablePhysicsObject::Update() {
  if (interactiveItem->IsBeingSelected()) {
    OnDrag();
    return;
  }
  dragRaycaster.reset();
  // The holding raycaster is gone without a drop: let the body come to rest as a drop would,
  // instead of flying on at its last velocity.
  if (m_Carrying) OnDeselect();
}

void MoveablePhysicsObject::OnDrag() {
  if (!dragRaycaster) return;
  UpdateTouchPad();
  UpdateControlTransform();
  UpdateFacing();
}

void MoveablePhysicsObject::UpdateTouchPad() {
  const xr::Runtime& rt = engine().Service<xr::Runtime>();
  if (!rt.IsTouching()) return;
  if (!timing::After(time().unscaledTime - lastSelectedBeginTime, touchIgnoreDuration)) return;
  const float dt = time().deltaTime;
  deltaTouch = rt.GetDeltaTouch();
  const Vec2 d = deltaTouch;
  const float v = std::abs(d.x) < 2 * std::abs(d.y) ? d.y : 0.0f;

  const Vec3 toTarget = controlTransformPosition - rigidbodyCmp->position();
  // Pressed against something, the object may only be pulled back along the laser.
  if (!CheckOverlapColliders() || glm::length(toTarget) < 0.1f || v * glm::dot(toTarget, ControlForward()) < 0)
    controlZDistance += v * distanceIncrementOnSwipe * dt * 50;
  controlZDistance = std::clamp(controlZDistance, distanceFromControllerMin, distanceFromControllerMax);

  if (v != 0) return;
  if (enableScale) {
    m_CurrentScaleRate =
        std::clamp(m_CurrentScaleRate + scaleSensitivity * dt * d.x, scaleOfOriginMin, scaleOfOriginMax);
    transform().SetLocalScale(m_CurrentScaleRate * awakeScale);
  } else if (enableRotate) {
    const float x = objectInverted ? d.x : -d.x;
    verifyRotation = verifyRotation * math::AngleAxis(x * 57.29578f, math::kUp);
  }
}

void MoveablePhysicsObject::UpdateControlTransform() {
  const float dt = time().deltaTime;
  targetOrientationDelta = ControlRotation() * inverseControllerOrientation;
  if (orientationSmoothingTime > 0) {
    // A small lag closes slowly, so that a trembling hand does not shake the object.
    const float a = AngleBetween(orientationDelta, targetOrientationDelta);
    orientationDelta = math::Slerp(orientationDelta, targetOrientationDelta,
                                   dt * math::Clamp01(a / MAX_ANGULAR_DELTA) / orientationSmoothingTime);
  } else {
    orientationDelta = targetOrientationDelta;
  }
  controlTransformPosition = ControlPosition() + controlZDistance * (orientationDelta * normalizedForward);

  if (alwaysOnGround) {
    if (BoxCollider* box = MovableCollider()) {
      RaycastHit hit;
      const Vec3 origin = transform().position() + box->center;
      if (engine().Service<Physics>().Raycast(origin, -math::kUp, hit, 500) && glm::dot(hit.normal, math::kUp) > 0.95f)
        controlTransformPosition.y = hit.point.y + (box->size.y * 0.5f - box->center.y) * transform().localScale().y;
    }
  }

  // No pull while the target is inside the nearest distance, a full one beyond it, fading past
  // the farthest. Inside includes the one lag (0.0001 m short of the nearest) that would divide
  // by zero, and with equal nearest and farthest settings zero by zero.
  const float beyondNearest =
      glm::length(ControlPosition() - controlTransformPosition) - distanceFromControllerMin + 0.0001f;
  controlTension =
      beyondNearest > 0 ? math::Clamp01((distanceFromControllerMax - distanceFromControllerMin) / beyondNearest) : 0.0f;
  weightScale = std::clamp(10 / rigidbodyCmp->mass, MIN_MASS, MAX_MASS);
}

void MoveablePhysicsObject::UpdateFacing() {
  Transform& self = transform();
  if (!faceCameraOnDrag) {
    self.SetRotation(objectStartRotation * verifyRotation);
    return;
  }
  const Vec3 position = self.position();
  const Vec3 head = camRoot->position();
  Vec3 lookPoint = useReverseFoward ? 2.0f * position - head : head;
  if (useWorldUpward) lookPoint.y = position.y;
  if (UseGravity) {
    self.SetRotation(Nlerp(self.rotation(), math::LookRotation(lookPoint - position, math::kUp),
                           time().deltaTime * rotateSmoothSpeed));
  } else if (useWorldUpward) {
    self.LookAt(lookPoint, math::kUp);
  } else {
    const Vec3 right = controlTransform->right();
    const Vec3 flatRight = right - glm::dot(right, math::kUp) * math::kUp;
    self.LookAt(lookPoint, glm::cross(flatRight, ControlPosition() - position));
  }
}

// ---------------------------------------------------------------- the physics step

void MoveablePhysicsObject::FixedUpdate() {
  if (!interactiveItem->IsBeingSelected() || !rigidbodyCmp) return;
  DragRigidbody();
}

void MoveablePhysicsObject::DragRigidbody() {
  Rigidbody& body = *rigidbodyCmp;
  body.useGravity = false;
  body.isKinematic = false;
  MoveRigidbody();
}

void MoveablePhysicsObject::MoveRigidbody() {
  Rigidbody& body = *rigidbodyCmp;
  Vec3 e = controlTransformPosition - body.position();
  const float length = glm::length(e);
  // Near the target the pull fades with the square of the lag; far off it is one unit.
  if (length <= 1)
    e *= length;
  else
    e /= length;
  const float k = math::Clamp01(time().fixedDeltaTime * controlTension * 8);
  body.velocity += k * (e * weightScale - body.velocity);
  body.angularVelocity = Vec3(0);
}

// ---------------------------------------------------------------- the overlap test

BoxCollider* MoveablePhysicsObject::MovableCollider() {
  if (!m_MovableColliderLookedUp) {
    m_MovableCollider = GetComponent<BoxCollider>();
    m_MovableColliderLookedUp = true;
  }
  return m_MovableCollider.get();
}

bool MoveablePhysicsObject::CheckOverlapColliders() {
  BoxCollider* box = MovableCollider();
  if (!box) return false;
  const Transform& t = box->transform();
  // Half extents of the whole scaled size: the test box is twice the object, so that what
  // presses on it from close by counts as well as what cuts into it.
  const int count = engine().Service<Physics>().OverlapBoxNonAlloc(t.position(), box->size * transform().localScale(),
                                                                   m_OverlapedColliders, t.rotation());
  for (int i = 0; i < count; ++i)
    if (!m_OverlapedColliders[static_cast<std::size_t>(i)]->transform().IsChildOf(transform())) return true;
  return false;
}

// ---------------------------------------------------------------- contacts

void MoveablePhysicsObject::OnCollisionEnter(const Collision&) { ContactChanged(); }
void MoveablePhysicsObject::OnCollisionExit(const Collision&) { ContactChanged(); }

void MoveablePhysicsObject::ContactChanged() {
  if (!ControlTransform()) return;
  controlZDistance = glm::distance(ControlPosition(), transform().position());
}

}  // namespace arhome::interaction
