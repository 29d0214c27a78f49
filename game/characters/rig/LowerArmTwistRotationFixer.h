#pragma once
// Turns the forearm's twist bone with the hand each frame, so the wrist does not pinch when the
// hand rolls: the twist bone's right axis is brought onto the hand's reference frame, blended by
// `_lerpValue` (1 follows the hand fully).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace bonebox {

class LowerArmTwistRotationFixer : public engine::Component {
 public:
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_hand", &LowerArmTwistRotationFixer::_hand);
    f.Field("_twist", &LowerArmTwistRotationFixer::_twist);
    f.Field("_offsetInsideHand", &LowerArmTwistRotationFixer::_offsetInsideHand);
    f.Field("_lerpValue", &LowerArmTwistRotationFixer::_lerpValue);
  }

 private:
  // Kept for templates that name it; the reference frame inside the hand is what is followed.
  engine::Handle<engine::Transform> _hand;
  engine::Handle<engine::Transform> _twist;
  engine::Handle<engine::Transform> _offsetInsideHand;
  float _lerpValue = 1;
};

}  // namespace bonebox
