#pragma once
// Points an aim transform (a gun's muzzle, a hand) along `axis` at a goal by turning a bone
// chain: each pass turns the bones root first, each taking an equal share of what is left, so
// the tip finishes the turn; a few passes absorb the offset between the bones and the aim
// transform. `weight` fades the result against the animated pose. The goal is the target's
// position when there is a target, else `targetPosition`.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ik/IKComponent.h"
#include "engine/ik/PoseBlend.h"

namespace engine {

class AimIK : public IKComponent {
 public:
  static constexpr int kMaxIterations = 16;

  Handle<Transform> target;
  Vector3 targetPosition{0};
  Handle<Transform> aimTransform;
  Vector3 axis{0, 0, 1};  // in the aim transform's own space
  std::vector<Handle<Transform>> bones;  // root first
  float weight = 1;
  int iterations = 4;
  float tolerance = 0.1f;  // degrees; closer than this ends the passes

  // The goal being aimed at.
  Vector3 GoalPosition() const { return target ? target->position() : targetPosition; }
  // Angle between the aim axis and the goal now, in degrees.
  float AimError() const;

  void Solve() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("target", &AimIK::target);
    f.Field("targetPosition", &AimIK::targetPosition);
    f.Field("aimTransform", &AimIK::aimTransform);
    f.Field("axis", &AimIK::axis);
    f.Field("bones", &AimIK::bones);
    f.Field("weight", &AimIK::weight);
    f.Field("iterations", &AimIK::iterations);
    f.Field("tolerance", &AimIK::tolerance);
  }

 private:
  ik::PoseBlend _animated;
};

}  // namespace engine
