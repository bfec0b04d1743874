#pragma once
// A scene object's place in the hierarchy and in space. Every GameObject owns
// exactly one; world values are derived from the parent chain on demand.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace arhome {

class GameObject;
class Transform;

enum class Space { Self, World };

// A writer that may leave the values it writes to a transform for later: the tween
// phase does, for a value that a newer tween on the same transform may overwrite in
// the same frame. Whatever reads or writes the transform first has the writer settle
// them, so no one ever sees the difference. The engine holds the one writer.
class DeferredTransformWriter {
 public:
  // Writes what `ticket` left pending on `t`.
  virtual void Settle(Transform& t, std::uint32_t ticket) = 0;

 protected:
  ~DeferredTransformWriter() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : m_owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *m_owner; }

  // Local pose, relative to the parent.
  Vec3 localPosition() const {
    Settle();
    return m_localPosition;
  }
  void SetLocalPosition(Vec3 p) {
    Settle();
    m_localPosition = p;
    Changed();
  }
  Quat localRotation() const {
    Settle();
    return m_localRotation;
  }
  void SetLocalRotation(const Quat& q) {
    Settle();
    m_localRotation = Unit(q);
    Changed();
  }
  Vec3 localScale() const {
    Settle();
    return m_localScale;
  }
  void SetLocalScale(Vec3 s) {
    Settle();
    m_localScale = s;
    Changed();
  }
  Vec3 localEulerAngles() const { return math::EulerAngles(localRotation()); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(math::Euler(degrees)); }

  // World pose.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(math::Euler(degrees)); }
  void SetPositionAndRotation(Vec3 p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
  }
  // World scale as the product of the local scales up the chain (no shear).
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 right() const { return rotation() * math::kRight; }
  Vec3 up() const { return rotation() * math::kUp; }
  void SetForward(Vec3 f) { SetRotation(math::LookRotation(f)); }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 p) const;
  Vec3 InverseTransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformVector(Vec3 v) const;
  Vec3 InverseTransformVector(Vec3 v) const;

  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void Translate(Vec3 delta, Space space = Space::Self);
  // Turns forward toward the target point; nothing happens when it is the own position.
  void LookAt(Vec3 worldPoint, Vec3 worldUp = math::kUp);
  void LookAt(const Transform& target, Vec3 worldUp = math::kUp) { LookAt(target.position(), worldUp); }

  // Whether the position, rotation or scale (its own or an ancestor's) or the parent was
  // set since the flag was last cleared; true for a new transform. Setting a value counts
  // even when it is the same. Only the one who clears it reads it.
  bool hasChanged() const {
    SettleUp();
    return m_hasChanged;
  }
  void SetHasChanged(bool changed) {
    SettleUp();
    m_hasChanged = changed;
  }

  // Hierarchy.
  Transform* parent() const { return m_parent; }
  Transform& root();
  // Reparents; with `worldPositionStays` the world pose is kept, otherwise the local pose.
  // Parenting under one's own descendant is refused.
  bool SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return m_children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  // Finds a descendant by a path of child names separated by '/' ("UI/Text").
  Transform* Find(std::string_view path) const;

 private:
  // Rotations arrive unit length almost always; normalising only when they drift keeps
  // per-frame rotation writes cheap.
  static Quat Unit(const Quat& q) {
    float n = glm::dot(q, q);
    return (n > 0.999999f && n < 1.000001f) ? q : glm::normalize(q);
  }
  friend class GameObject;
  friend class Engine;
  friend class TweenEngine;  // the deferred writer
  void DetachFromParent();
  // Every access to the local pose goes through here first.
  void Settle() const {
    if (m_deferred != 0) SettleDeferred();
  }
  void SettleDeferred() const;
  // The change flag also tells of writes to the ancestors.
  void SettleUp() const {
    for (const Transform* t = this; t; t = t->m_parent) t->Settle();
  }
  // Raises the change flag here and below.
  void Changed();

  GameObject* m_owner;
  // The deferred writer's ticket for values still to be written; 0: none.
  mutable std::uint32_t m_deferred = 0;
  Vec3 m_localPosition{0};
  Quat m_localRotation{1, 0, 0, 0};
  Vec3 m_localScale{1};
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  bool m_hasChanged = true;
};

}  // namespace arhome
