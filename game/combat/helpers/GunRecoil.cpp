/*
 * Forwards gun actions to a physical animator and plays a sound whenever that animator raises
 * Pushed. Shot calls Push, which runs the handler that OnEnable registered, so recoil and sound
 * share one trigger.
 */
#include "game/combat/helpers/GunRecoil.h"

#include <memory>

#include "engine/serialization/Registration.h"

namespace bonebox {

void GunActionsToPhysicalAnimatorBridge::Shot() {
  if (PhysicalAnimator* animator = _physicalAnimator.Get()) animator->Push();
}

void GunActionsToPhysicalAnimatorBridge::Reload(bool reload) {
  if (!reload) return;
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Reload");
}

void FirearmAudio::PlayAudio() {
  engine::AudioSource* source = _audioSource.Get();
  engine::AudioClip* clip = _audioClip.get();
  // Clips from the asset store live for the run: the source only borrows it.
  if (source && clip) source->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}));
}

void FirearmAudio::OnEnable() {
  PhysicalAnimator* animator = _physicalAnimator.Get();
  if (!animator) return;
  _subscribed = animator;
  _token = animator->Pushed.Subscribe([this] { PlayAudio(); });
}

void FirearmAudio::OnDisable() {
  // The subscription is dropped on the animator recorded at enable, not on the serialized handle,
  // which could name another one by now. A null handle or an unset token skips the call.
  if (PhysicalAnimator* animator = _subscribed.Get(); animator && _token) animator->Pushed.Unsubscribe(_token);
  _token = {};
  _subscribed = {};
}

ENGINE_REGISTER_COMPONENT(GunActionsToPhysicalAnimatorBridge, "bonebox.GunActionsToPhysicalAnimatorBridge")
ENGINE_REGISTER_COMPONENT(FirearmAudio, "bonebox.FirearmAudio")

}  // namespace bonebox
