/*
 * Stores only the local pose and derives world values by recursing up the parent chain. Code that
 * touches the pose calls Settle first, so values left with the deferred writer are in place before
 * a read or a write. Setters end in Changed, which raises the flag throughout the subtree. World
 * setters convert into the parent's space, and the rotating, moving and aiming methods build on
 * the setters.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"

namespace arhome {

void Transform::SettleDeferred() const {
  const std::uint32_t ticket = m_deferred;
  // Cleared before the writer runs: an accessor it calls on this transform then finds nothing
  // pending, where it would otherwise come back here without end.
  m_deferred = 0;
  m_owner->engine().m_deferredWriter->Settle(const_cast<Transform&>(*this), ticket);
}

Vec3 Transform::position() const {
  Settle();
  return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec3 p) {
  Settle();
  m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
  Changed();
}

void Transform::Changed() {
  m_hasChanged = true;
  // Goes down even where the flag is already up, because a child's flag may have been cleared
  // separately from its parent's. A write therefore visits every descendant.
  for (Transform* ch : m_children) ch->Changed();
}

Quat Transform::rotation() const {
  Settle();
  return m_parent ? glm::normalize(m_parent->rotation() * m_localRotation) : m_localRotation;
}

void Transform::SetRotation(const Quat& q) {
  Settle();
  // Solves parent * local = q for local: under a parent turned 90 degrees about Y, a world turn of
  // 120 about Y is stored as 30.
  m_localRotation = Unit(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
  Changed();
}

Vec3 Transform::lossyScale() const {
  Settle();
  return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

Mat4 Transform::localToWorldMatrix() const {
  Settle();
  // Applied right to left: scale, then rotate, then translate, the same order as in
  // TransformPoint.
  Mat4 local =
      glm::translate(Mat4(1), m_localPosition) * glm::mat4_cast(m_localRotation) * glm::scale(Mat4(1), m_localScale);
  return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::TransformPoint(Vec3 p) const {
  Settle();
  Vec3 local = m_localPosition + m_localRotation * (m_localScale * p);
  return m_parent ? m_parent->TransformPoint(local) : local;
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  Settle();
  // Undoes TransformPoint from the outermost ancestor inward, then removes this transform's
  // offset, rotation and scale. For a root at x = 1 with scale 2 and no rotation, world x = 5
  // gives (5 - 1) / 2 = 2.
  Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(p) : p;
  Vec3 v = glm::inverse(m_localRotation) * (inParent - m_localPosition);
  // An axis scaled to zero cannot be inverted; it yields 0 instead of an infinity or NaN that
  // would spread into later poses.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(v.x, m_localScale.x), safeDiv(v.y, m_localScale.y), safeDiv(v.z, m_localScale.z)};
}

Vec3 Transform::TransformVector(Vec3 v) const {
  Settle();
  Vec3 local = m_localRotation * (m_localScale * v);
  return m_parent ? m_parent->TransformVector(local) : local;
}

Vec3 Transform::InverseTransformVector(Vec3 v) const {
  Settle();
  Vec3 inParent = m_parent ? m_parent->InverseTransformVector(v) : v;
  Vec3 r = glm::inverse(m_localRotation) * inParent;
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(r.x, m_localScale.x), safeDiv(r.y, m_localScale.y), safeDiv(r.z, m_localScale.z)};
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  Settle();
  Quat q = math::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(glm::normalize(m_localRotation * q));
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  Settle();
  Quat q = math::AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(glm::normalize(m_localRotation * q));
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = math::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::Translate(Vec3 delta, Space space) {
  // TransformDirection only rotates, so the distance moved is the length of delta whatever the
  // scale.
  if (space == Space::Self)
    SetPosition(position() + TransformDirection(delta));
  else
    SetPosition(position() + delta);
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 d = worldPoint - position();
  // This is the squared length: a target nearer than 1e-10 gives no usable direction.
  if (glm::dot(d, d) < 1e-20f) return;
  SetRotation(math::LookRotation(d, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &ancestor) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!m_parent) return;
  Settle();
  auto& sib = m_parent->m_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  m_parent = nullptr;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == m_parent) return true;
  // IsChildOf also holds for the transform itself, so self-parenting is refused too. A cycle would
  // make the walks up the parent chain endless.
  if (newParent && newParent->IsChildOf(*this)) return false;
  // Pending values were meant for the old parent.
  Settle();
  ++m_owner->engine().m_hierarchyVersion;
  // World values must be read while the old parent is still linked, since they are derived through
  // it.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  DetachFromParent();
  if (newParent) {
    m_parent = newParent;
    newParent->m_children.push_back(this);
  }
  if (worldPositionStays) {
    // The setters convert through m_parent, so they have to run after the new link is made.
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = m_parent ? m_parent->lossyScale() : Vec3(1);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    // Cancels the new parent's scale per axis: a world scale of 6 under a parent scale of 3
    // becomes 2. The direct write relies on the Changed call below to raise the flag.
    m_localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  Changed();
  m_owner->RefreshActive();
  return true;
}

Transform* Transform::GetChild(int i) const {
  return (i >= 0 && i < childCount()) ? m_children[static_cast<std::size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!m_parent) return 0;
  auto& sib = m_parent->m_children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_parent) return;
  auto& sib = m_parent->m_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index counts among the remaining siblings, as this one is already out: moving A to 1 in A,
  // B, C gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  // An empty path returns this transform itself.
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first living child with the name is final: if it lacks the rest of the path, a later
    // sibling of the same name is not tried.
    for (Transform* ch : cur->m_children)
      if (ch->gameObject().name() == part && ch->gameObject().IsAlive()) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    // For "UI/Text" the slash is at 2, so three characters go and "Text" remains.
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

}  // namespace arhome
