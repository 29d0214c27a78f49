#pragma once
// A scream when the character is knocked off its feet in the air (thrown, dropped, blown up); a
// character knocked over where it stands stays silent. One clip of `_fallScreams`, chosen at
// random, plays once on the mouth's source.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/lightpuppet/CharacterActiveRagdoll.h"

namespace bonebox {

class AudioFallingReaction : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void SetRagdoll(CharacterActiveRagdoll* ragdoll) { _characterActiveRagdoll = ragdoll; }
  void SetMouth(engine::AudioSource* mouth) { _mouth = mouth; }
  void SetFallScreams(std::vector<engine::AssetRef<engine::AudioClip>> screams) { _fallScreams = std::move(screams); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_fallScreams", &AudioFallingReaction::_fallScreams);
    f.Field("_mouth", &AudioFallingReaction::_mouth);
    f.Field("_characterActiveRagdoll", &AudioFallingReaction::_characterActiveRagdoll);
    f.Field("_rigidbodyToCheckFallVelocity", &AudioFallingReaction::_rigidbodyToCheckFallVelocity);
  }

 private:
  void OnStateChanged(RagdollState state);

  std::vector<engine::AssetRef<engine::AudioClip>> _fallScreams;
  engine::Handle<engine::AudioSource> _mouth;
  engine::Handle<CharacterActiveRagdoll> _characterActiveRagdoll;
  engine::Handle<engine::Rigidbody> _rigidbodyToCheckFallVelocity;  // kept for templates; not read
  engine::SubscriptionToken _stateToken;
  engine::Random _random;
};

}  // namespace bonebox
