#pragma once
// Pins one foot or hand of the animated skeleton to a target through the animator's inverse
// kinematics, at a set weight; sits on the animator's object so the IK pass reaches it.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorReceivers.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace bonebox {

class FootIK : public engine::Component, public engine::IAnimatorIKReceiver {
 public:
  void OnAnimatorIK(engine::Animator& animator, int layerIndex) override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_animator", &FootIK::_animator);
    f.Field("_ikTarget", &FootIK::_ikTarget);
    f.Field("_ikGoal", &FootIK::_ikGoal);
    f.Field("_weight", &FootIK::_weight);
  }

 private:
  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Transform> _ikTarget;
  engine::AvatarIKGoal _ikGoal = engine::AvatarIKGoal::LeftFoot;
  float _weight = 1;
};

}  // namespace bonebox
