#pragma once
// Keeps an animated object where its logic puts it: it takes the animator's root motion and does
// nothing with it, so the clips' root movement never moves the object.
#include "engine/animation/AnimatorReceivers.h"
#include "engine/core/Component.h"

namespace bonebox {

class KinematicMoving : public engine::Component, public engine::IAnimatorMoveReceiver {
 public:
  void OnAnimatorMove(engine::Animator&) override {}
};

}  // namespace bonebox
