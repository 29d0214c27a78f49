/*
 * Subscribes the sound reactions on enable and takes them back on disable; each sound goes through
 * Play, which stays silent when the source or the clip is missing. The lambdas capture this, so no
 * subscription may outlive the component.
 */
#include "game/characters/MovementSounds.h"

#include <string>

#include "engine/serialization/Registration.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/RagdollCharacterController.h"

namespace bonebox {

void MovementSounds::OnEnable() {
  if (auto* provider = _animatorEventsProvider.Get())
    _eventToken = provider->AnimatorEvent.Subscribe([this](const engine::AnimationEvent& e) {
      if (e.text() != STEP_EVENT_ID || e.weight <= kStepWeight || _footstepSounds.empty()) return;
      // An empty list has returned already, so there is at least one index to pick.
      const int index = _random.Range(0, static_cast<int>(_footstepSounds.size()));
      Play(_footstepSounds[static_cast<size_t>(index)].get());
    });
  if (auto* character = _characterMovement.Get()) {
    _crouchToken = character->CrouchChanged.Subscribe(
        [this](bool crouch) { Play(crouch ? _crouchClip.get() : _standClip.get()); });
    _jumpToken = character->Jumped.Subscribe([this] { Play(_jumpClip.get()); });
  }
}

void MovementSounds::OnDisable() {
  // Each token goes back to the event that issued it, and the handles are read again because
  // either part may be gone by now.
  if (auto* provider = _animatorEventsProvider.Get()) provider->AnimatorEvent.Unsubscribe(_eventToken);
  if (auto* character = _characterMovement.Get()) {
    character->CrouchChanged.Unsubscribe(_crouchToken);
    character->Jumped.Unsubscribe(_jumpToken);
  }
  _eventToken = _crouchToken = _jumpToken = {};
}

void MovementSounds::Play(engine::AudioClip* clip) {
  engine::AudioSource* source = _footstepSoundSource.Get();
  if (!source || !clip) return;
  // Clips from the asset store live for the run: the source only borrows this one.
  source->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}));
}

ENGINE_REGISTER_COMPONENT(MovementSounds, "bonebox.MovementSounds")

}  // namespace bonebox
