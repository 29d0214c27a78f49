#pragma once
// A character's voice when it is hurt: a cry a moment after each hit (one at a time), one death
// sound when its health ends (a quiet one when a blow of a fist or a club killed it, a scream
// otherwise), and, once it has lost a limb and lives on, a moan that loops until it dies. A
// template that names no dismemberment takes the one its gore kit fits when the character starts.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/core/Sequence.h"
#include "engine/math/Random.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/bodyparts/CharacterDamageSystem.h"
#include "game/combat/gore/Dismemberment.h"

namespace bonebox {

class HitAudioReaction : public engine::Component {
 public:
  static constexpr float kMoanRepeat = 2.5f;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // For characters assembled in code; takes effect at the next enable. A voice without clips of
  // some kind stays silent for that kind.
  void SetParts(HealthContainer* health, CharacterDamageSystem* damage, IDismembermentSystem* dismemberment,
                engine::AudioSource* mouth) {
    _healthContainer = health;
    _characterDamageSystem = damage;
    _dismembermentSystem.Reset(dismemberment);
    _mouthSource = mouth;
  }
  void SetReactOnDismemberLimb(bool react) { _reactOnDismemberLimb = react; }
  bool IsBusy() const { return isBussy; }
  bool DeathPlayed() const { return deathPlayed; }
  bool Moaning() const { return static_cast<bool>(moaning); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_healthContainer", &HitAudioReaction::_healthContainer);
    f.Field("_characterDamageSystem", &HitAudioReaction::_characterDamageSystem);
    f.Field("_dismembermentSystem", &HitAudioReaction::_dismembermentSystem);
    f.Field("_mouthSource", &HitAudioReaction::_mouthSource);
    f.Field("_hitClips", &HitAudioReaction::_hitClips);
    f.Field("_deadClips", &HitAudioReaction::_deadClips);
    f.Field("_deadSilentClips", &HitAudioReaction::_deadSilentClips);
    f.Field("_detachLimbClips", &HitAudioReaction::_detachLimbClips);
    f.Field("_detachLimbMoanClips", &HitAudioReaction::_detachLimbMoanClips);
    f.Field("_playDelay", &HitAudioReaction::_playDelay);
    f.Field("_cooldown", &HitAudioReaction::_cooldown);
    f.Field("_reactOnDismemberLimb", &HitAudioReaction::_reactOnDismemberLimb);
  }

 private:
  using Clips = std::vector<engine::AssetRef<engine::AudioClip>>;

  void Subscribe();
  void OnDamage();
  void OnLimbDetached();
  void PlayDeath();
  engine::Sequence HitVoice();
  engine::Sequence Moan();
  bool HealthEnded() const;
  engine::AudioClip* Pick(const Clips& clips);
  void PlayOnce(engine::AudioClip* clip);

  engine::Handle<HealthContainer> _healthContainer;
  engine::Handle<CharacterDamageSystem> _characterDamageSystem;
  engine::Handle<IDismembermentSystem> _dismembermentSystem;
  engine::Handle<engine::AudioSource> _mouthSource;
  Clips _hitClips;
  Clips _deadClips;
  Clips _deadSilentClips;
  // Kept for templates that list them; the moan clips are what a lost limb plays.
  Clips _detachLimbClips;
  Clips _detachLimbMoanClips;
  float _playDelay = 0.2f;
  float _cooldown = 0.2f;
  bool _reactOnDismemberLimb = false;
  bool isBussy = false;
  bool deathPlayed = false;
  engine::SequenceHandle moaning;
  engine::Random _random;
  engine::Handle<CharacterDamageSystem> _damageSubscribed;
  engine::Handle<IDismembermentSystem> _limbSubscribed;
  engine::SubscriptionToken _damageToken{};
  engine::SubscriptionToken _limbToken{};
};

}  // namespace bonebox
