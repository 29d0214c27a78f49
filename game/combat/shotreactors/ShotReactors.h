#pragma once
// The shot reactors a gun's template lists. C is the collider the shot reached, R the body
// attached to it.
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Random.h"
#include "engine/painting/PaintDecal.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/serialization/Template.h"
#include "game/characters/hits/HitContracts.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/combat/damage/DamageParameters.h"
#include "game/combat/shotreactors/ShotReactor.h"
#include "game/core/util/ForceParameters.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/ThudraTags.h"
#include "game/effects/interactions/AudioInteractionResult.h"
#include "game/effects/interactions/ParticleInteractionResult.h"
#include "game/entities/interactive/PaintContracts.h"

namespace bonebox {

// Pushes R against the surface (−normal × force) when C's layer is in the mask.
class ApplyForceAfterShot : public ShotReactor {
 public:
  std::string_view Name() const override { return "APPLY FORCE"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_hitForce", &ApplyForceAfterShot::_hitForce);
    f.Field("_applyForceMask", &ApplyForceAfterShot::_applyForceMask);
  }

 protected:
  void ReactOnShot(const ShotData& shot) override;

 private:
  engine::AssetRef<ForceParameters> _hitForce;
  int _applyForceMask = -1;
};

// Strikes the hit-reaction receiver on R (a body part or a hit sender) with a blow of the set
// strength at the shot's point, so a character shot in the chest flinches as from a punch.
class ApplyHitAfterShot : public ShotReactor {
 public:
  std::string_view Name() const override { return "APPLY HIT"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_hitForce", &ApplyHitAfterShot::_hitForce);
  }
  void SetHitForce(hits::HitForce force) { _hitForce = force; }

 protected:
  void ReactOnShot(const ShotData& shot) override;

 private:
  hits::HitForce _hitForce = hits::HitForce::Weak;
};

// Launches the projectile template from the muzzle along the shot, on misses too; the projectile
// and the gun's own entity never collide, so it does not burst in the shooter's hands.
class CreateProjectileAfterShot : public ShotReactor {
 public:
  std::string_view Name() const override { return "CREATE PROJECTILE"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_projectileTemplate", &CreateProjectileAfterShot::_projectileTemplate);
  }
  void SetProjectileTemplate(engine::Template* projectile) { _projectileTemplate = engine::AssetRef<engine::Template>(projectile, ""); }

 protected:
  void ReactOnShot(const ShotData& shot) override;

 private:
  engine::AssetRef<engine::Template> _projectileTemplate;
};

// Hands the paintable on R one paint request per material it has decals for, in list order:
// the paintable keeps the ones of its own material (blood on skin, holes in cloth or metal).
class PaintDecalAfterShot : public ShotReactor {
 public:
  using DecalsOfMaterial = std::pair<PaintMaterialType, std::vector<engine::AssetRef<engine::PaintDecal>>>;
  std::string_view Name() const override { return "PAINT DECAL"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_decalsByMaterial", &PaintDecalAfterShot::_decalsByMaterial);
  }
  void SetDecals(PaintMaterialType type, std::vector<engine::PaintDecal*> decals);

 protected:
  void ReactOnShot(const ShotData& shot) override;

 private:
  std::vector<DecalsOfMaterial> _decalsByMaterial;
};

// Hands an IDamageable on C's own object a Damage of the preset, sent by the gun's entity root.
class DealDamageAfterShot : public ShotReactor {
 public:
  std::string_view Name() const override { return "DEAL DAMAGE"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_damageParameters", &DealDamageAfterShot::_damageParameters);
  }

 protected:
  void ReactOnShot(const ShotData& shot) override;

 private:
  engine::AssetRef<DamageParameters> _damageParameters;
};

// Detaches the body part on R, unless it is the pelvis (a body never loses its root).
class DetachAfterShot : public ShotReactor {
 public:
  std::string_view Name() const override { return "DETACH"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_detachCount", &DetachAfterShot::_detachCount);
    f.Field("_detachType", &DetachAfterShot::_detachType);
  }

 protected:
  void ReactOnShot(const ShotData& shot) override;

 private:
  int _detachCount = 1;  // kept for templates; one shot detaches one part
  DetachType _detachType = DetachType::Tear;
};

// Plays the gun's own particle systems, on misses too.
class PlayEffectAfterShot : public ShotReactor {
 public:
  std::string_view Name() const override { return "PLAY PARTICLE"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_particleSystems", &PlayEffectAfterShot::_particleSystems);
  }

 protected:
  void ReactOnShot(const ShotData& shot) override;

 private:
  std::vector<engine::Handle<engine::ParticleSystem>> _particleSystems;
};

// Plays the effects of the material the shot reached (flesh, metal, wood: particles, decals and
// sounds) through the effects library's ray trigger, with the bullet's tag.
class PlayHitEffectAfterShot : public ShotReactor {
 public:
  static constexpr float kVelocityScale = 100;
  static constexpr int32_t kPriorityOverride = 100;
  std::string_view Name() const override { return "PLAY HIT EFFECT"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_shotObject", &PlayHitEffectAfterShot::_shotObject);
    f.Field("_bulletTag", &PlayHitEffectAfterShot::_bulletTag);
  }

 protected:
  void ReactOnShot(const ShotData& shot) override;

 private:
  engine::Handle<engine::GameObject> _shotObject;
  ThudraTag _bulletTag;
};

// The flash and report at the muzzle, from the effects pools, on misses too. Its requests are
// built once, when initialised, and reused for every shot.
class PlayMuzzleFlashAfterShot : public ShotReactor {
 public:
  std::string_view Name() const override { return "PLAY MUZZLE FLASH"; }
  void Init(IShootable* reactSource) override;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_muzzleEffect", &PlayMuzzleFlashAfterShot::_muzzleEffect);
    f.Field("_muzzleAudioSource", &PlayMuzzleFlashAfterShot::_muzzleAudioSource);
    f.Field("_muzzleClip", &PlayMuzzleFlashAfterShot::_muzzleClip);
  }

 protected:
  void ReactOnShot(const ShotData& shot) override;

 private:
  EffectTemplate _muzzleEffect;
  EffectTemplate _muzzleAudioSource;
  engine::AssetRef<engine::AudioClip> _muzzleClip;
  ParticleInteractionResult _particleRequest;
  std::unique_ptr<AudioInteractionResult> _audioRequest;
};

// The shot's sound on the gun's own source, on misses too: one clip drawn uniformly from the
// list when random sounds are on and the list has clips, else the single clip (or nothing).
class PlaySoundAfterShot : public ShotReactor {
 public:
  std::string_view Name() const override { return "PLAY SOUND"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_audioSource", &PlaySoundAfterShot::_audioSource);
    f.Field("_useRandomSounds", &PlaySoundAfterShot::_useRandomSounds);
    f.Field("_shotClip", &PlaySoundAfterShot::_shotClip);
    f.Field("_shotClips", &PlaySoundAfterShot::_shotClips);
  }
  // For tests and guns assembled in code.
  void SetAudioSource(engine::AudioSource* source) { _audioSource = source; }
  void SetClips(engine::AudioClip* single, std::vector<engine::AudioClip*> clips, bool random);
  void SetSeed(uint32_t seed) { _random.SetSeed(seed); }

 protected:
  void ReactOnShot(const ShotData& shot) override;

 private:
  engine::Handle<engine::AudioSource> _audioSource;
  bool _useRandomSounds = false;
  engine::AssetRef<engine::AudioClip> _shotClip;
  std::vector<engine::AssetRef<engine::AudioClip>> _shotClips;
  engine::Random _random;
};

// Unpins the ragdoll muscle the shot reached and pushes it along the shot; with knock-out the
// character falls by physics. Giants (world scale x above 2) shrug it off; a puppet with no
// character controller above it (a creature rig) is pushed but not knocked out.
class RelaxAfterShot : public ShotReactor {
 public:
  static constexpr float kGiantScale = 2;
  std::string_view Name() const override { return "RELAX RAGDOLL"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_unpin", &RelaxAfterShot::_unpin);
    f.Field("_force", &RelaxAfterShot::_force);
    f.Field("_knockOut", &RelaxAfterShot::_knockOut);
  }

 protected:
  void ReactOnShot(const ShotData& shot) override;

 private:
  float _unpin = 0;
  float _force = 0;
  bool _knockOut = false;
};

}  // namespace bonebox
