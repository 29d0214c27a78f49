#pragma once
// Hands every animation event of the animator on its object to the provider's listeners; sits on
// an animated object that has no character animator of its own.
#include "engine/animation/AnimatorReceivers.h"
#include "engine/core/Component.h"
#include "game/characters/AnimatorEventContracts.h"

namespace bonebox {

class AnimatorEventsProvider : public engine::Component,
                               public IAnimatorEventsProvider,
                               public engine::IAnimationEventReceiver {
 public:
  void TriggerEvent(const engine::AnimationEvent& e) { AnimatorEvent.Raise(e); }
  void OnAnimationEvent(const engine::AnimationEvent& e) override { TriggerEvent(e); }
};

}  // namespace bonebox
