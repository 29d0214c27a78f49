/*
 * Keeps local position, rotation and scale as the source of truth and works out world values on
 * demand. Setters, including the world-space ones, write the local fields and then call
 * `MarkDirty`, which stamps the transform and flags its subtree stale. The next world read goes
 * through `UpdateWorld`, which brings the parent up to date first and caches the result, so even
 * const readers may write the mutable cache. Reparenting changes the child's parent pointer and
 * both child lists together, and then marks the child dirty.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"

namespace engine {

namespace {
// Transforms live on the main thread, but templates may be read on loaders: keep stamps unique.
std::atomic<uint64_t> gNextStamp{0};
}  // namespace

void Transform::MarkDirty() {
  // Stamped before the early return below, because `changeVersion` reads the stamps of stale
  // transforms: a second write to one must still show. Adding 1 puts the first stamp above the
  // initial 0.
  _stamp = gNextStamp.fetch_add(1, std::memory_order_relaxed) + 1;
  // Already stale: so is its whole subtree (a ragdoll's limbs written one after another after
  // their parent's write find their children marked already).
  if (_worldDirty) return;
  _worldDirty = true;
  MarkDescendantsStale();
}

void Transform::MarkDescendantsStale() {
  for (Transform* child : _children) {
    if (child->_worldDirty) continue;  // its whole subtree is stale already
    child->_worldDirty = true;
    child->MarkDescendantsStale();
  }
}

uint32_t Transform::changeVersion() const {
  if (!_worldDirty) return static_cast<uint32_t>(_worldVersion);
  // Walk up only to the first clean ancestor: its cached version covers everything above it.
  uint64_t version = _stamp;
  // With own stamp 4, a stale parent stamped 9 and a clean grandparent at version 7, the result is
  // max(4, 9, 7) = 9. Nothing is recomputed, so asking for the version leaves the transform stale.
  for (const Transform* t = _parent; t; t = t->_parent) {
    if (!t->_worldDirty) return static_cast<uint32_t>(std::max(version, t->_worldVersion));
    version = std::max(version, t->_stamp);
  }
  // Readers only compare versions: the low 32 bits of the count repeat only 2^32 writes apart.
  return static_cast<uint32_t>(version);
}

void Transform::UpdateWorld() const {
  if (!_worldDirty) return;
  // Applied right to left: scale, then rotation, then translation, so the local position is not
  // affected by this transform's own scale or rotation.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(glm::mat4(1.0f), _localScale);
  if (_parent) {
    // Refreshes the whole stale chain above by recursion. It has to run before the parent's
    // `_worldVersion` is read directly below.
    _localToWorld = _parent->localToWorldMatrix() * local;
    // Built from the quaternions and not from the matrix, whose axes also carry scale.
    _worldRotation = glm::normalize(_parent->rotation() * _localRotation);
    _worldVersion = std::max(_stamp, _parent->_worldVersion);  // the parent is clean now
  } else {
    _localToWorld = local;
    _worldRotation = _localRotation;
    _worldVersion = _stamp;
  }
  _worldPosition = glm::vec3(_localToWorld[3]);
  _worldDirty = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return _localToWorld;
}

// Inverted anew on each call, so keep the result when converting many points. It needs a non-zero
// scale on each axis, here and in the ancestors.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  UpdateWorld();
  return _worldPosition;
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
  UpdateWorld();
  return _worldRotation;
}

void Transform::SetRotation(const glm::quat& r) {
  SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * r : r);
}

glm::vec3 Transform::eulerAngles() const { return QuaternionToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  if (_parent) {
    // Both fields are set before the single `MarkDirty`, so the pose costs one stamp and one
    // subtree walk.
    _localPosition = _parent->InverseTransformPoint(p);
    _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * r);
  } else {
    _localPosition = p;
    _localRotation = glm::normalize(r);
  }
  MarkDirty();
}

// Multiplies scales per axis and ignores rotation. Under a parent scaled (2, 1, 1), an unscaled
// child turned 90 degrees about z reports (2, 1, 1), although it is the child's own y axis that
// gets stretched.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = _localScale;
  for (const Transform* t = _parent; t; t = t->_parent) s *= t->_localScale;
  return s;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  _localPosition = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& r) {
  _localRotation = glm::normalize(r);
  MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const { return QuaternionToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

void Transform::SetLocalScale(const glm::vec3& s) {
  _localScale = s;
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  _localPosition = p;
  _localRotation = glm::normalize(r);
  MarkDirty();
}

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
void Transform::SetForward(const glm::vec3& f) { SetRotation(math::LookRotation(f, glm::vec3(0, 1, 0))); }
// Turns from the fixed world axis, not from the current one, so the earlier rotation has no
// influence on the result.
void Transform::SetUp(const glm::vec3& u) { SetRotation(math::FromToRotation(glm::vec3(0, 1, 0), u)); }
void Transform::SetRight(const glm::vec3& r) { SetRotation(math::FromToRotation(glm::vec3(1, 0, 0), r)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  // A w of 0 leaves the translation out; the point versions pass 1 to include it.
  return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  // A `Space::Self` delta is rotated but not scaled, so its length stays in world units.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat q = EulerToQuaternion(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world
  // axes.
  if (space == Space::Self)
    SetLocalRotation(_localRotation * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  const glm::quat q = math::AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(_localRotation * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat q = math::AngleAxis(degrees, axis);
  // Swings the offset from the pivot. Around (1, 0, 0), half a turn about y takes (3, 0, 0) to
  // (-1, 0, 0): the offset (2, 0, 0) becomes (-2, 0, 0).
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  // Closer than about 1e-5 units there is no usable direction, so the rotation is kept.
  if (glm::dot(dir, dir) < 1e-10f) return;
  SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.position(), worldUp); }

Transform& Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  // A transform cannot become its own descendant.
  for (Transform* t = newParent; t; t = t->_parent)
    if (t == this) return;

  // Taken before relinking: `lossyScale` walks the parent pointers, and a stale pose would be
  // computed from the new parent. The active flag is needed as it was under the old parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = gameObject().activeInHierarchy();

  if (_parent) std::erase(_parent->_children, this);
  _parent = newParent;
  if (_parent) _parent->_children.push_back(this);

  if (worldPositionStays) {
    if (_parent) {
      _localPosition = _parent->InverseTransformPoint(worldPos);
      _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * worldRot);
      const glm::vec3 ps = _parent->lossyScale();
      // World scale 6 under a parent scale of 2 gives a local 3. A zero parent axis cannot be
      // undone, so the local scale becomes 0 there instead of dividing by zero.
      _localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                              ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      _localPosition = worldPos;
      _localRotation = worldRot;
      _localScale = worldScale;
    }
  }
  // Needed even when the local values were kept, since the same values under another parent give
  // another world pose.
  MarkDirty();
  gameObject().OnParentChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
  return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  // Removed first, so the index counts positions among the remaining siblings: moving A to 1 in
  // [A, B, C] leaves [B, C] and gives [B, A, C].
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // The count is one too high once this transform is taken out; the clamp in `SetSiblingIndex`
  // brings it down to the end.
  if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

void Transform::DetachChildren() {
  // Iterates over a copy, because `SetParent` erases each child from `_children`.
  const auto children = _children;
  for (Transform* child : children) child->SetParent(nullptr, true);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : _children) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // A dead end does not stop the search: for "Arm/Hand" with two children named Arm, the second
    // is tried when the first has no Hand.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace engine
