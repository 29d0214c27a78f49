#pragma once
// The first-person arms' animator: the shot, hit, unholster and idle moves, and a pending hit that
// lands when the swing's clip reaches its "ID_HIT" event (once: a second event does nothing).
// `Restore` goes back to empty hands.
#include <functional>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorReceivers.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/AnimatorEventContracts.h"

namespace bonebox {

class FPPAnimator : public engine::Component, public IAnimatorEventsProvider, public engine::IAnimationEventReceiver {
 public:
  static constexpr std::string_view HIT_ID = "ID_HIT";

  engine::Animator* FPPanimator() const { return _animator.Get(); }
  bool HitPending() const { return static_cast<bool>(hitApply); }

  void TriggerEvent(const engine::AnimationEvent& e);
  void OnAnimationEvent(const engine::AnimationEvent& e) override { TriggerEvent(e); }
  void TryApplyHit(std::string_view hitID);

  void Activate();
  void Deactivate();
  void Shot();
  void Hit(std::function<void()> callback);
  void Unholster();
  void Idle();
  void Holster() {}
  void Restore();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_animator", &FPPAnimator::_animator);
    f.Field("_fistAnimator", &FPPAnimator::_fistAnimator);
  }

 private:
  void PlayAtOnce(std::string_view state);

  engine::Handle<engine::Animator> _animator;
  engine::AssetRef<engine::RuntimeAnimatorController> _fistAnimator;
  std::function<void()> hitApply;
};

}  // namespace bonebox
