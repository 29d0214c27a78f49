#pragma once
// What an animated object offers to the components that act on its clips' events: every event
// that reaches it, and, for a character's animator, the cross-fade and the clip entry point.
// Attack and sound components bind to the provider, so the same component works on the full
// character animator and on the small one of creatures and props.
#include <string>

#include "engine/animation/AnimatorReceivers.h"
#include "engine/core/Event.h"

namespace engine {
class Animator;
}

namespace bonebox {

class IAnimatorEventsProvider {
 public:
  virtual ~IAnimatorEventsProvider() = default;
  engine::Event<const engine::AnimationEvent&> AnimatorEvent;
};

class ICharacterAnimator : public IAnimatorEventsProvider {
 public:
  virtual engine::Animator* Animator() const = 0;
  virtual void PlayState(const std::string& stateName, float crossTime, int layer) = 0;
  virtual void TriggerEvent(const engine::AnimationEvent& e) = 0;
};

}  // namespace bonebox
