#pragma once
// Footsteps, crouch and stand sounds and the jump sound of a ragdoll character: the clips'
// "ID_STEP" events play a random footstep (only from a clip weighted above one half, so a
// walk-to-run blend does not step twice), the controller's crouch change plays the crouch or
// stand clip and its jump the jump clip, all on the footstep source. Listens while enabled.
#include <vector>

#include "engine/serialization/FieldCodec.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Random.h"

namespace bonebox {

class CharacterAnimator;
class RagdollCharacterController;

class MovementSounds : public engine::Component {
 public:
  static constexpr const char* STEP_EVENT_ID = "ID_STEP";
  // A step event from a clip at this blend weight or below is silent.
  static constexpr float kStepWeight = 0.5f;

  void OnEnable() override;
  void OnDisable() override;

  void SetSeed(uint32_t seed) { _random.SetSeed(seed); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_animatorEventsProvider", &MovementSounds::_animatorEventsProvider);
    f.Field("_characterMovement", &MovementSounds::_characterMovement);
    f.Field("_footstepSoundSource", &MovementSounds::_footstepSoundSource);
    f.Field("_footstepSounds", &MovementSounds::_footstepSounds);
    f.Field("_crouchClip", &MovementSounds::_crouchClip);
    f.Field("_standClip", &MovementSounds::_standClip);
    f.Field("_jumpClip", &MovementSounds::_jumpClip);
  }

 private:
  void Play(engine::AudioClip* clip);

  engine::Handle<CharacterAnimator> _animatorEventsProvider;
  engine::Handle<RagdollCharacterController> _characterMovement;
  engine::Handle<engine::AudioSource> _footstepSoundSource;
  std::vector<engine::AssetRef<engine::AudioClip>> _footstepSounds;
  engine::AssetRef<engine::AudioClip> _crouchClip;
  engine::AssetRef<engine::AudioClip> _standClip;
  engine::AssetRef<engine::AudioClip> _jumpClip;
  engine::Random _random;
  engine::SubscriptionToken _eventToken, _crouchToken, _jumpToken;
};

}  // namespace bonebox
