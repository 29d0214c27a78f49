#pragma once
// The explosion reactors an explosive's template lists. "Contact" is an entry of the record's
// contacts (one per collider in reach), "distance" its distance to the centre; every distance
// test is strict, so a contact exactly at a limit is out.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/bodyparts/DetachParameters.h"
#include "game/combat/damage/DamageParameters.h"
#include "game/combat/explosions/ExplodeReactor.h"
#include "game/core/util/ForceParameters.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/interactions/AudioInteractionResult.h"
#include "game/effects/interactions/ParticleInteractionResult.h"

namespace bonebox::explosions {

// The engine's explosion force on every body in reach whose layer is in the mask, each body once
// however many of its colliders were reached, lifted by an upwards modifier of 1.
class ApplyForce : public ExplodeReactor {
 public:
  std::string_view Name() const override { return "APPLY FORCE"; }
  void ReactOnExplode(const ExplosionData& data) override;
  void Set(int layerMask, const ForceParameters* force) {
    _layerMask = layerMask;
    _addForceParameters = engine::AssetRef<ForceParameters>(const_cast<ForceParameters*>(force), "");
  }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_layerMask", &ApplyForce::_layerMask);
    f.Field("_addForceParameters", &ApplyForce::_addForceParameters);
  }

 private:
  int _layerMask = -1;
  engine::AssetRef<ForceParameters> _addForceParameters;
};

// The preset's full amount, without falloff, to the damageable on each contact's collider closer
// than the damage distance: a body reached through two colliders is damaged twice.
class DealDamage : public ExplodeReactor {
 public:
  std::string_view Name() const override { return "DEAL DAMAGE"; }
  void ReactOnExplode(const ExplosionData& data) override;
  void Set(float damageDistance, const DamageParameters* damage) {
    _damageDistance = damageDistance;
    _damageParameters = engine::AssetRef<DamageParameters>(const_cast<DamageParameters*>(damage), "");
  }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_damageDistance", &DealDamage::_damageDistance);
    f.Field("_damageParameters", &DealDamage::_damageParameters);
  }

 private:
  float _damageDistance = 0;
  engine::AssetRef<DamageParameters> _damageParameters;
};

// Tears off whatever detachable a contact's body carries (body parts, the pelvis too, loose
// props) when it lies closer to the centre than the parameters' radius.
class DetachLimb : public ExplodeReactor {
 public:
  std::string_view Name() const override { return "DETACH LIMB"; }
  void ReactOnExplode(const ExplosionData& data) override;
  void Set(const DetachParameters* detach) {
    _detachParameters = engine::AssetRef<DetachParameters>(const_cast<DetachParameters*>(detach), "");
  }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_detachParameters", &DetachLimb::_detachParameters);
  }

 private:
  engine::AssetRef<DetachParameters> _detachParameters;
};

// Kept for templates: gore from explosions has no effect on the world.
class GoreCharacterBody : public ExplodeReactor {
 public:
  std::string_view Name() const override { return "GORE BODY"; }
  void ReactOnExplode(const ExplosionData&) override {}
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_distance", &GoreCharacterBody::_distance);
  }

 private:
  float _distance = 0;
};

// The blast's sound from the effects audio pool at the centre. The request is built once, at
// Init, so later changes of the settings are not heard.
class PlayAudio : public ExplodeReactor {
 public:
  std::string_view Name() const override { return "PLAY AUDIO"; }
  void Init(IExplodeable* explodeable) override;
  void ReactOnExplode(const ExplosionData& data) override;
  // For explosives assembled in code; read at the next Init.
  void SetAudio(EffectTemplate source, engine::AudioClip* clip, float volume = 1, float pitch = 1) {
    _audioSource = std::move(source);
    _clip = engine::AssetRef<engine::AudioClip>(clip, "");
    _volume = volume;
    _pitch = pitch;
  }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_audioSource", &PlayAudio::_audioSource);
    f.Field("_clip", &PlayAudio::_clip);
    f.Field("_pitch", &PlayAudio::_pitch);
    f.Field("_volume", &PlayAudio::_volume);
  }

 private:
  EffectTemplate _audioSource;
  engine::AssetRef<engine::AudioClip> _clip;
  float _pitch = 1;
  float _volume = 1;
  std::unique_ptr<AudioInteractionResult> _audioRequest;
};

// The fireball, smoke and debris: one pooled particle effect at the centre, facing up. Built
// once, at Init.
class PlayEffect : public ExplodeReactor {
 public:
  std::string_view Name() const override { return "PLAY EFFECT"; }
  void Init(IExplodeable* explodeable) override;
  void ReactOnExplode(const ExplosionData& data) override;
  // For explosives assembled in code; read at the next Init.
  void SetEffect(EffectTemplate effect) { _effect = std::move(effect); }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_effect", &PlayEffect::_effect);
  }

 private:
  EffectTemplate _effect;
  ParticleInteractionResult _particleRequest;
};

// Knocks every ragdoll muscle in reach off its feet and pushes it away from the centre. The push
// is −100 × the contact normal, which is not normalised: it grows with the distance from the
// centre and is nothing for a muscle that contains it. Giants (world scale x above 2) are left
// standing.
class RelaxRagdoll : public ExplodeReactor {
 public:
  static constexpr float kGiantScale = 2;
  static constexpr float kUnpin = 1000000;
  static constexpr float kPush = -100;
  std::string_view Name() const override { return "RELAX RAGDOLL"; }
  void ReactOnExplode(const ExplosionData& data) override;
  template <class L>
  static void DeclareFields(L&) {}
};

}  // namespace bonebox::explosions
