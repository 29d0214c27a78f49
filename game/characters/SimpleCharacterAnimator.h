#pragma once
// The least a character's animator must do: cross-fade to a named state and pass its clips'
// events on. For creatures and props whose animation needs no parameters or callbacks.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/characters/AnimatorEventContracts.h"

namespace bonebox {

class SimpleCharacterAnimator : public engine::Component,
                                public ICharacterAnimator,
                                public engine::IAnimationEventReceiver {
 public:
  engine::Animator* Animator() const override { return _animator.Get(); }
  void SetAnimator(engine::Animator* animator) { _animator = animator; }
  // Cross-fade over `crossTime` of the target state's length.
  void PlayState(const std::string& stateName, float crossTime, int layer) override;
  void TriggerEvent(const engine::AnimationEvent& e) override { AnimatorEvent.Raise(e); }
  void OnAnimationEvent(const engine::AnimationEvent& e) override { TriggerEvent(e); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Animator", &SimpleCharacterAnimator::_animator);
  }

 private:
  engine::Handle<engine::Animator> _animator;
};

}  // namespace bonebox
