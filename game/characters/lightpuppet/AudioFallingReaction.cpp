/*
 * Listens to the ragdoll's state changes while enabled and answers a fall in mid-air with one
 * scream. The ragdoll has to be set before enabling, since only OnEnable subscribes.
 */
#include "game/characters/lightpuppet/AudioFallingReaction.h"

#include <memory>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void AudioFallingReaction::OnEnable() {
  if (CharacterActiveRagdoll* ragdoll = _characterActiveRagdoll.Get())
    _stateToken = ragdoll->StateChanged.Subscribe([this](RagdollState state) { OnStateChanged(state); });
}

void AudioFallingReaction::OnDisable() {
  if (CharacterActiveRagdoll* ragdoll = _characterActiveRagdoll.Get()) ragdoll->StateChanged.Unsubscribe(_stateToken);
  _stateToken = {};
}

void AudioFallingReaction::OnStateChanged(RagdollState state) {
  CharacterActiveRagdoll* ragdoll = _characterActiveRagdoll.Get();
  // A fall found by the ragdoll's FixedUpdate comes just after its ground probe, so OnGround is
  // that step's answer.
  if (state != RagdollState::Unbalanced || !ragdoll || ragdoll->OnGround()) return;
  engine::log::Info("PLAY");
  engine::AudioSource* mouth = _mouth.Get();
  // An empty list has to stop here, before an index is drawn from it.
  if (!mouth || _fallScreams.empty()) return;
  engine::AudioClip* clip = _fallScreams[_random.Range(0, static_cast<int>(_fallScreams.size()))].get();
  if (!clip) return;
  // Clips from the asset store live for the run: the source only borrows this one.
  mouth->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}), 1);
}

ENGINE_REGISTER_COMPONENT(AudioFallingReaction, "bonebox.AudioFallingReaction")

}  // namespace bonebox
