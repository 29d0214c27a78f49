#pragma once
// Footsteps for a walker: while enabled, a step plays every walking, crouching or strafing period
// of the walker's current movement state; standing, falling and jumping are silent. The first
// step of a walk sounds one period after the walk begins, not at once.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/movement/CharacterMovement.h"

namespace bonebox {

class CharacterMovementAudio : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Seconds until the next step for a movement state (0: no step).
  float PeriodFor(MovementState state) const;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_characterMovement", &CharacterMovementAudio::_characterMovement);
    f.Field("_walkingPeriod", &CharacterMovementAudio::_walkingPeriod);
    f.Field("_crouchPeriod", &CharacterMovementAudio::_crouchPeriod);
    f.Field("_strafePeriod", &CharacterMovementAudio::_strafePeriod);
    f.Field("_footSteps", &CharacterMovementAudio::_footSteps);
    f.Field("_footStepsClips", &CharacterMovementAudio::_footStepsClips);
  }

 private:
  engine::Sequence Steps();
  void PlayStep();

  engine::Handle<CharacterMovement> _characterMovement;
  float _walkingPeriod = 0.5f;
  float _crouchPeriod = 0.7f;
  float _strafePeriod = 0.6f;
  engine::Handle<engine::AudioSource> _footSteps;
  std::vector<engine::AssetRef<engine::AudioClip>> _footStepsClips;
  engine::SequenceHandle soundRoutine;
};

}  // namespace bonebox
