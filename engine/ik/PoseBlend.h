#pragma once
// Weights for solvers that solve fully and then fade: remember the bones' animated local
// rotations, solve, and blend each bone back toward the remembered rotation. The buffer is
// reused, so a frame's solve does not allocate.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace engine::ik {

class PoseBlend {
 public:
  void Remember(const std::vector<Handle<Transform>>& bones, Transform* extra = nullptr);
  // Leaves each bone `weight` of the way from its remembered to its solved rotation.
  void Blend(const std::vector<Handle<Transform>>& bones, Transform* extra, float weight) const;

 private:
  std::vector<Quaternion> _rotations;
};

}  // namespace engine::ik
