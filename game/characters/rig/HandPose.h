#pragma once
// A recorded hand pose: the local rotations of a hand's finger bones, in the order the hand lists
// them. Saved from a posed hand and applied to any hand whose bones come in the same order.
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace bonebox {

class HandPose : public engine::Asset {
 public:
  const std::vector<engine::Quaternion>& HandBoneRotations() const { return _handBoneRotations; }

  void SavePose(const std::vector<engine::Transform*>& fingerBones);
  // Each bone takes the saved rotation of its index; bones past the saved ones, or saved
  // rotations past the bones, are left alone. A missing bone keeps its place in the order.
  void ApplyPose(const std::vector<engine::Transform*>& fingerBones) const;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_handBoneRotations", &HandPose::_handBoneRotations);
  }

 private:
  std::vector<engine::Quaternion> _handBoneRotations;
};

}  // namespace bonebox
