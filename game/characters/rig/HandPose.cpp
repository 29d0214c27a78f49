/*
 * Copies local rotations between a list of finger bones and the asset, matched purely by index.
 */
#include "game/characters/rig/HandPose.h"

#include <algorithm>

#include "engine/serialization/Registration.h"

namespace bonebox {

void HandPose::SavePose(const std::vector<engine::Transform*>& fingerBones) {
  _handBoneRotations.clear();
  // A null bone is stored as the identity rotation (w first), so later bones keep their index.
  for (const engine::Transform* bone : fingerBones)
    _handBoneRotations.push_back(bone ? bone->localRotation() : engine::Quaternion(1, 0, 0, 0));
}

void HandPose::ApplyPose(const std::vector<engine::Transform*>& fingerBones) const {
  // With 15 saved rotations and 12 bones, only the first 12 are used.
  const size_t count = std::min(fingerBones.size(), _handBoneRotations.size());
  for (size_t i = 0; i < count; ++i)
    if (engine::Transform* bone = fingerBones[i]) bone->SetLocalRotation(_handBoneRotations[i]);
}

ENGINE_REGISTER_ASSET(HandPose, "bonebox.HandPose")

}  // namespace bonebox
