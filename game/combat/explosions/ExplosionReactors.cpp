/*
 * Turns an explosion's record into effects on the world. The force, damage and limb reactors pass
 * its contacts to shared rules and do nothing while their parameters are unset. The sound and
 * particle reactors prepare a request at Init and replay it at the explosion's centre, whatever
 * the contacts. The ragdoll reactor walks the contacts itself, knocking puppets over and pushing
 * their muscles.
 */
#include "game/combat/explosions/ExplosionReactors.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"
#include "game/combat/explosions/ExplosionRules.h"
#include "game/effects/interactions/ThudraAudioPool.h"
#include "game/effects/interactions/ThudraParticlePool.h"

namespace bonebox::explosions {
namespace {

// Clips from the asset store live for the run: pooled sources only borrow them.
std::shared_ptr<engine::AudioClip> Borrow(engine::AudioClip* clip) {
  // The empty deleter keeps the last shared owner from freeing a clip it does not own.
  return clip ? std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}) : nullptr;
}

}  // namespace

void ApplyForce::ReactOnExplode(const ExplosionData& data) {
  if (_addForceParameters)
    explosionrules::PushEachBodyOnce(data.ExplosionContacts, data.ExplosionPosition, data.ExplosionRadius, _layerMask,
                                     *_addForceParameters.get());
}

// With a damage distance of 3, a contact at 2.9 is hurt and one at 3 is not; the default of 0
// hurts nothing.
void DealDamage::ReactOnExplode(const ExplosionData& data) {
  if (_damageParameters)
    explosionrules::DamageEachCollider(data.ExplosionContacts, _damageDistance, _damageParameters->DamageCount());
}

// The distance is the collider's but the detachable is sought on its body, so a body with two near
// colliders can be told to detach twice.
void DetachLimb::ReactOnExplode(const ExplosionData& data) {
  if (_detachParameters) explosionrules::TearOffWithin(data.ExplosionContacts, _detachParameters->LimbDetachRadius());
}

void PlayAudio::Init(IExplodeable* explodeable) {
  ExplodeReactor::Init(explodeable);
  // Cleared before the early return, so a new Init without a source leaves no earlier sound to
  // play.
  _audioRequest.reset();
  if (!_audioSource) return;
  _audioRequest = std::make_unique<AudioInteractionResult>();
  _audioRequest->AudioSourceTemplate = _audioSource;
  _audioRequest->AudioClip = Borrow(_clip.get());
  _audioRequest->Volume = _volume;
  _audioRequest->Pitch = _pitch;
}

void PlayAudio::ReactOnExplode(const ExplosionData& data) {
  if (_audioRequest) ThudraAudioPool::PlayAudio(*_audioRequest, data.ExplosionPosition, 0);
}

void PlayEffect::Init(IExplodeable* explodeable) {
  ExplodeReactor::Init(explodeable);
  _particleRequest.ParticlesTemplate = _effect;
}

void PlayEffect::ReactOnExplode(const ExplosionData& data) {
  ThudraParticlePool::EmitParticles(_particleRequest, data.ExplosionPosition, engine::Vector3(0, 1, 0), 0);
}

// With a physics step of 0.02 s the push factor is -100 × 0.02 = -2, so a contact normal of (-3,
// 0, -4) gives (6, 0, 8), away from the centre.
void RelaxRagdoll::ReactOnExplode(const ExplosionData& data) {
  for (const ExplosionContact& contact : data.ExplosionContacts) {
    if (!contact.Rigidbody || !contact.Collider) continue;
    // The test is strict: a scale of exactly 2 is still knocked over.
    if (contact.Rigidbody->transform().lossyScale().x > kGiantScale) continue;
    auto* relay = contact.Collider->gameObject().GetComponent<engine::MuscleCollisionBroadcaster>();
    engine::PuppetMaster* puppet = relay ? relay->puppet() : nullptr;
    if (!puppet) continue;
    // Only the first behaviour is looked at; if there is none, or it is of another kind, the
    // muscle still takes the hit.
    const auto& behaviours = puppet->behaviours();
    if (!behaviours.empty())
      if (auto* balance = dynamic_cast<engine::BehaviourPuppet*>(behaviours.front().Get())) balance->Unpin();
    // The relay pushes with an impulse; the blast's push is a force acting for one physics step.
    relay->Hit(kUnpin, contact.ContactNormal * (kPush * engine::Time::fixedDeltaTime()), contact.ContactPosition);
  }
}

ENGINE_REGISTER_TYPE(ApplyForce, "bonebox.explosions.ApplyForce", IReactor<IExplodeable>)
ENGINE_REGISTER_TYPE(DealDamage, "bonebox.explosions.DealDamage", IReactor<IExplodeable>)
ENGINE_REGISTER_TYPE(DetachLimb, "bonebox.explosions.DetachLimb", IReactor<IExplodeable>)
ENGINE_REGISTER_TYPE(GoreCharacterBody, "bonebox.explosions.GoreCharacterBody", IReactor<IExplodeable>)
ENGINE_REGISTER_TYPE(PlayAudio, "bonebox.explosions.PlayAudio", IReactor<IExplodeable>)
ENGINE_REGISTER_TYPE(PlayEffect, "bonebox.explosions.PlayEffect", IReactor<IExplodeable>)
ENGINE_REGISTER_TYPE(RelaxRagdoll, "bonebox.explosions.RelaxRagdoll", IReactor<IExplodeable>)

}  // namespace bonebox::explosions
