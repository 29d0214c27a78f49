/*
 * Runs one endless sequence while the component is enabled, which polls the walker's movement
 * state and plays a random clip after each wait. The state picks the wait, and a wait of 0 means
 * silence.
 */
#include "game/characters/movement/CharacterMovementAudio.h"

#include <memory>

#include "engine/math/Random.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void CharacterMovementAudio::OnEnable() { soundRoutine = StartSequence(Steps()); }

void CharacterMovementAudio::OnDisable() {
  StopSequence(soundRoutine);
  soundRoutine = {};
}

// States without a period fall to 0, which Steps takes as nothing to play.
float CharacterMovementAudio::PeriodFor(MovementState state) const {
  switch (state) {
    case MovementState::Walking: return _walkingPeriod;
    case MovementState::Crouching: return _crouchPeriod;
    case MovementState::Straifing: return _strafePeriod;
    default: return 0;
  }
}

// The period outlives the wait, so a step is played when its wait ends, even if the walker stopped
// meanwhile. The state is read again only afterwards.
engine::Sequence CharacterMovementAudio::Steps() {
  float period = 0;
  for (;;) {
    if (period > 0) PlayStep();
    const CharacterMovement* walker = _characterMovement.Get();
    period = walker ? PeriodFor(walker->CurentMovementState()) : 0;
    // Waiting a frame when silent keeps the loop from spinning and lets it notice a new walk
    // promptly.
    if (period > 0) co_await engine::WaitForSeconds(period);
    else co_await engine::NextFrame();
  }
}

void CharacterMovementAudio::PlayStep() {
  engine::AudioSource* source = _footSteps.Get();
  if (!source || _footStepsClips.empty()) return;
  const int pick = engine::GlobalRandom().Range(0, static_cast<int>(_footStepsClips.size()));
  // The empty deleter makes the shared pointer a plain view: the clip stays owned elsewhere and is
  // not deleted when playback lets go.
  if (engine::AudioClip* clip = _footStepsClips[pick].get())
    source->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}));
}

ENGINE_REGISTER_COMPONENT(CharacterMovementAudio, "bonebox.CharacterMovementAudio")

}  // namespace bonebox
