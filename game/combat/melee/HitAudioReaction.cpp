/*
 * Chooses and plays a character's hurt, death and moan sounds from damage and lost-limb events.
 * Subscribe connects both event sources, and each handler checks the health before it makes a
 * sound. The sounds share one mouth source, so the order of stopping and playing matters. The
 * flags and the moan handle keep sounds from piling up.
 */
#include "game/combat/melee/HitAudioReaction.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "game/combat/gore/HumanoidGore.h"

namespace bonebox {

void HitAudioReaction::OnEnable() { Subscribe(); }

void HitAudioReaction::Start() {
  // A dismemberment that is already set is left to the subscription made on enable. Otherwise the
  // fitted one is stored and everything is subscribed anew, which is why Subscribe first drops
  // what it had.
  if (_dismembermentSystem) return;
  if (auto* gore = gameObject().GetComponentInChildren<HumanoidGore>()) _dismembermentSystem.Reset(gore->Fit().dismemberment);
  Subscribe();
}

void HitAudioReaction::Subscribe() {
  OnDisable();
  if (CharacterDamageSystem* damage = _characterDamageSystem.Get()) {
    _damageSubscribed = damage;
    _damageToken = damage->DamageTaked.Subscribe([this](const Damage&, IDamageable*) { OnDamage(); });
  }
  if (IDismembermentSystem* dismemberment = _dismembermentSystem.Get()) {
    _limbSubscribed = dismemberment;
    _limbToken = dismemberment->LimbDetached.Subscribe([this](HumanBodyPart*) { OnLimbDetached(); });
  }
}

void HitAudioReaction::OnDisable() {
  if (CharacterDamageSystem* damage = _damageSubscribed.Get()) damage->DamageTaked.Unsubscribe(_damageToken);
  if (IDismembermentSystem* dismemberment = _limbSubscribed.Get()) dismemberment->LimbDetached.Unsubscribe(_limbToken);
  _damageSubscribed = {};
  _limbSubscribed = {};
}

bool HitAudioReaction::HealthEnded() const {
  const HealthContainer* health = _healthContainer.Get();
  return health && health->IsHealthEnded();
}

void HitAudioReaction::OnDamage() {
  // The death is handled first, and the health is tested again below, so a fatal hit gives the
  // death sound without starting a cry. Damage after that is silent.
  if (HealthEnded() && !deathPlayed) PlayDeath();
  if (!HealthEnded() && !isBussy) StartSequence(HitVoice());
}

// A blow of a fist or a club knocks the breath out: that death is quiet.
void HitAudioReaction::PlayDeath() {
  // The mouth is stopped before the death clip starts; the other way round, the stop would cut
  // that clip off too.
  if (engine::AudioSource* mouth = _mouthSource.Get()) mouth->Stop();
  const CharacterDamageSystem* damage = _characterDamageSystem.Get();
  // Without a damage system the type is None, which selects the ordinary death clips.
  const DamageType last = damage ? damage->LastDamage().DamageType : DamageType::None;
  const bool silent = last == DamageType::Punch || last == DamageType::Hit;
  PlayOnce(Pick(silent ? _deadSilentClips : _deadClips));
  deathPlayed = true;
}

engine::Sequence HitAudioReaction::HitVoice() {
  // The flag covers both waits: with the defaults of 0.2 s each, a hit 0.3 s after the first adds
  // no cry, while one after 0.45 s does.
  isBussy = true;
  co_await engine::WaitForSeconds(_playDelay);
  PlayOnce(Pick(_hitClips));
  co_await engine::WaitForSeconds(_cooldown);
  isBussy = false;
}

void HitAudioReaction::OnLimbDetached() {
  if (_reactOnDismemberLimb && !HealthEnded() && !moaning) moaning = StartSequence(Moan());
}

// The handle stays set when the loop ends: a character moans through one such spell at most. The
// death sound silences the moan by stopping the mouth.
engine::Sequence HitAudioReaction::Moan() {
  while (!HealthEnded()) {
    if (engine::AudioSource* mouth = _mouthSource.Get()) {
      mouth->Stop();
      engine::AudioClip* clip = Pick(_detachLimbMoanClips);
      mouth->clip = clip ? std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}) : nullptr;
      // Looping fills the time until the next pick if the clip is shorter than the 2.5 s repeat.
      mouth->loop = true;
      if (clip) mouth->Play();
    }
    co_await engine::WaitForSeconds(kMoanRepeat);
  }
}

engine::AudioClip* HitAudioReaction::Pick(const Clips& clips) {
  // An empty list gives null, which PlayOnce ignores and Moan turns into a silent mouth.
  if (clips.empty()) return nullptr;
  return clips[_random.Range(0, static_cast<int>(clips.size()))].get();
}

// Clips from the asset store live for the run: the source only borrows this one.
void HitAudioReaction::PlayOnce(engine::AudioClip* clip) {
  engine::AudioSource* mouth = _mouthSource.Get();
  if (mouth && clip) mouth->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}), 1);
}

ENGINE_REGISTER_COMPONENT(HitAudioReaction, "bonebox.HitAudioReaction")

}  // namespace bonebox
