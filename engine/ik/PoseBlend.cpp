/*
 * Stores local rotations by bone index and later fades the solved pose back toward them. Both
 * calls must be given the same bones in the same order.
 */
#include "engine/ik/PoseBlend.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::ik {

void PoseBlend::Remember(const std::vector<Handle<Transform>>& bones, Transform* extra) {
  // The additional last slot belongs to `extra`, whether or not one is passed.
  _rotations.resize(bones.size() + 1);
  for (size_t i = 0; i < bones.size(); ++i)
    if (Transform* b = bones[i].Get()) _rotations[i] = b->localRotation();
  if (extra) _rotations.back() = extra->localRotation();
}

void PoseBlend::Blend(const std::vector<Handle<Transform>>& bones, Transform* extra, float weight) const {
  // At full weight the solved pose stands as it is; a size mismatch means these bones were not the
  // ones remembered.
  if (weight >= 1 || _rotations.size() != bones.size() + 1) return;
  for (size_t i = 0; i < bones.size(); ++i)
    if (Transform* b = bones[i].Get()) b->SetLocalRotation(glm::normalize(glm::slerp(_rotations[i], b->localRotation(), weight)));
  if (extra) extra->SetLocalRotation(glm::normalize(glm::slerp(_rotations.back(), extra->localRotation(), weight)));
}

}  // namespace engine::ik
