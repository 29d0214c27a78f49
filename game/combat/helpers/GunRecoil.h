#pragma once
// The two small parts that turn a physical animator into a gun's recoil: the bridge that a gun
// model's template calls on a shot (a push) and a reload (the animator's "Reload" trigger), and
// the sound played on every push.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/helpers/PhysicalAnimator.h"

namespace bonebox {

class GunActionsToPhysicalAnimatorBridge : public engine::Component {
 public:
  void Shot();
  void Reload(bool reload);
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_physicalAnimator", &GunActionsToPhysicalAnimatorBridge::_physicalAnimator);
    f.Field("_animator", &GunActionsToPhysicalAnimatorBridge::_animator);
  }

 private:
  engine::Handle<PhysicalAnimator> _physicalAnimator;
  engine::Handle<engine::Animator> _animator;
};

// Plays its clip once per push of the animator, while enabled.
class FirearmAudio : public engine::Component {
 public:
  void PlayAudio();
  void OnEnable() override;
  void OnDisable() override;
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_physicalAnimator", &FirearmAudio::_physicalAnimator);
    f.Field("_audioSource", &FirearmAudio::_audioSource);
    f.Field("_audioClip", &FirearmAudio::_audioClip);
  }

 private:
  engine::Handle<PhysicalAnimator> _physicalAnimator;
  engine::Handle<engine::AudioSource> _audioSource;
  engine::AssetRef<engine::AudioClip> _audioClip;
  engine::Handle<PhysicalAnimator> _subscribed;
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
