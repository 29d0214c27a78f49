#pragma once
// Position, rotation and scale in a parent-child hierarchy. World values are cached and
// recomputed when this transform or an ancestor changes. Euler angles are in degrees, applied
// Z, then X, then Y; read-back wraps each component into [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform() = default;

  // World space.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
  glm::vec3 lossyScale() const;

  // Parent space.
  const glm::vec3& localPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& position);
  const glm::quat& localRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& rotation);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& scale);
  void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 right() const;
  glm::vec3 up() const;
  glm::vec3 forward() const;
  void SetForward(const glm::vec3& forward);
  void SetUp(const glm::vec3& up);
  void SetRight(const glm::vec3& right);

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  // Rotation only.
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
  // Rotation and scale.
  glm::vec3 TransformVector(const glm::vec3& v) const;
  glm::vec3 InverseTransformVector(const glm::vec3& v) const;

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Hierarchy.
  Transform* parent() const { return _parent; }
  Transform& root();
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return _children.size(); }
  Transform* GetChild(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  bool IsChildOf(const Transform& ancestor) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;

  // Differs from any earlier value whenever this transform or an ancestor was written or
  // reparented, and stays put otherwise: compare it for equality to see whether a cached world
  // pose is still good.
  uint32_t changeVersion() const;

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void MarkDescendantsStale();
  void UpdateWorld() const;

  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  // Value of a global write counter at this transform's own last change. The version seen from
  // outside is the largest stamp over this transform and its ancestors, so a write stamps one
  // transform and never has to visit the subtree's versions.
  uint64_t _stamp = 0;

  // A stale transform's descendants are all stale too: a clean transform has clean ancestors, and
  // a write can stop marking at the first child that is already stale.
  mutable bool _worldDirty = true;
  // Largest stamp over this transform and its ancestors; valid while the world cache is clean.
  mutable uint64_t _worldVersion = 0;
  mutable glm::mat4 _localToWorld{1.0f};
  mutable glm::vec3 _worldPosition{0.0f};
  mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
