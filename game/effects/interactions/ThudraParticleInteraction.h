/*
 * Describes a particle effect for contacts: which template to use, how strong a contact must be,
 * which kinds of contact count and how the effect repeats. GetInteractionResult applies the
 * filters and copies the remaining settings into a pooled result for its caller. The setters
 * change later results, while one already handed out keeps the loop flag and interval it was
 * given.
 */
#pragma once
// Particles at a contact: a burst for a hit; for a slide or roll a looping effect that follows the
// contact, or repeated bursts after intervals of time or distance.
#include "engine/serialization/FieldCodec.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/InteractionResult.h"
#include "game/effects/core/Range.h"
#include "game/effects/core/ThudraInteraction.h"

namespace bonebox {

class ThudraParticleInteraction : public ThudraInteractionBase {
 public:
  // Preload creates the result pool under this key and GetInteractionResult draws from it, so the
  // two must use the same text.
  static constexpr const char* interactionResultPoolKey = "ParticleInteractionResult";

  // Returns null when the contact is filtered out or the result pool yields nothing, so callers
  // must check.
  IInteractionResult* GetInteractionResult(const IInteractionData& interactionData) override;
  // Creates the result pool from which GetInteractionResult draws.
  void Preload() override;

  float MinimumVelocity() const { return _minimumVelocity; }
  void SetMinimumVelocity(float v) { _minimumVelocity = v; }
  float CollisionNormalInfluence() const { return _collisionNormalInfluence; }
  void SetCollisionNormalInfluence(float v) { _collisionNormalInfluence = v; }
  const EffectTemplate& ParticlePrefab() const { return _particlePrefab; }
  void SetParticlePrefab(const EffectTemplate& prefab) { _particlePrefab = prefab; }
  bool IsParticleLooped() const { return _isParticleLooped; }
  void SetIsParticleLooped(bool v) { _isParticleLooped = v; }
  Range EmissionInterval() const { return _emissionInterval; }
  void SetEmissionInterval(Range v) { _emissionInterval = v; }
  InteractionIntervalType EmissionIntervalType() const { return _emissionIntervalType; }
  void SetEmissionIntervalType(InteractionIntervalType v) { _emissionIntervalType = v; }
  bool EmitOnCollision() const { return _emitOnCollision; }
  void SetEmitOnCollision(bool v) { _emitOnCollision = v; }
  bool EmitOnSlide() const { return _emitOnSlide; }
  void SetEmitOnSlide(bool v) { _emitOnSlide = v; }
  bool EmitOnRoll() const { return _emitOnRoll; }
  void SetEmitOnRoll(bool v) { _emitOnRoll = v; }

  // Lists the private settings by name for the serializer; a new setting has to be added here to
  // be loaded with the others.
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("minimumVelocity", &ThudraParticleInteraction::_minimumVelocity);
    f.Field("collisionNormalInfluence", &ThudraParticleInteraction::_collisionNormalInfluence);
    f.Field("particlePrefab", &ThudraParticleInteraction::_particlePrefab);
    f.Field("isParticleLooped", &ThudraParticleInteraction::_isParticleLooped);
    f.Field("emissionInterval", &ThudraParticleInteraction::_emissionInterval);
    f.Field("emissionIntervalType", &ThudraParticleInteraction::_emissionIntervalType);
    f.Field("emitOnCollision", &ThudraParticleInteraction::_emitOnCollision);
    f.Field("emitOnSlide", &ThudraParticleInteraction::_emitOnSlide);
    f.Field("emitOnRoll", &ThudraParticleInteraction::_emitOnRoll);
  }

 private:
  bool shouldEmit(int32_t interactionType) const;

  // Tested against the computed intensity, in which the normal influence plays a part, so changing
  // either value shifts which contacts emit.
  float _minimumVelocity = 2;
  float _collisionNormalInfluence = 1;
  EffectTemplate _particlePrefab;
  // Copied to the result for any kind of contact, including a plain collision.
  bool _isParticleLooped = false;
  // A range from 0.2 to 0.3, counted as time by the type below; with the distance type the same
  // numbers would be lengths.
  Range _emissionInterval{0.2f, 0.3f};
  InteractionIntervalType _emissionIntervalType = InteractionIntervalType::Time;
  bool _emitOnCollision = true;
  // Off by default, as for rolls, so a new asset reacts to collisions alone until these are
  // switched on.
  bool _emitOnSlide = false;
  bool _emitOnRoll = false;
};

}  // namespace bonebox
