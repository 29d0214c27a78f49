/*
 * Declares twelve reactors that plug into one explosion event through the ExplosionReactor base.
 * Each gives a fixed label in Name, does its work in ExplodedReact and lists its settings in
 * DeclareFields, after those of engine::Component. The settings are read afresh at each explosion,
 * so a change takes effect at the next one. Where a reactor points at scene objects it holds
 * handles, and where it uses a preset or clip it holds an asset reference; both may be empty.
 */
#pragma once
// The older explosion reactors, as components. "Contact", "distance" and "centre" as for the
// current reactors; distance tests are strict.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/damage/DamageParameters.h"
#include "game/combat/damage/DeformContracts.h"
#include "game/combat/explosions/older/ExplodeableSystem.h"
#include "game/core/util/ForceParameters.h"

namespace bonebox::explodeable {

// Moves its source to the centre and plays the clip once on it.
class ExplodeAudioPlayer : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "PLAY AUDIO"; }
  void ExplodedReact(const ExplosionData& data) override;
  template <class L>
  static void DeclareFields(L& f) {
    // Component is named directly, so nothing that ExplosionReactor itself holds is declared
    // through here: its link to the explodeable is made at run time by Init.
    engine::Component::DeclareFields(f);
    // The string is the key the field is declared under. Renaming the member leaves the key alone,
    // while changing the string changes the key.
    f.Field("_audioSource", &ExplodeAudioPlayer::_audioSource);
    f.Field("_audioClip", &ExplodeAudioPlayer::_audioClip);
  }

 private:
  // Both the source and the clip are needed; with either one missing the reaction returns before
  // it moves anything.
  engine::Handle<engine::AudioSource> _audioSource;
  engine::AssetRef<engine::AudioClip> _audioClip;
};

// Dents the deformable on each contact's body with the preset, at the contact point, pushing
// away from the centre.
class ExplodeDeformer : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "DEFORM"; }
  void ExplodedReact(const ExplosionData& data) override;
  // Sets the preset from code instead of through the declared field. With a null preset
  // ExplodedReact returns before it looks at a contact.
  void SetDeformParameters(DeformParameters* parameters) { _deformParameters = engine::AssetRef<DeformParameters>(parameters, ""); }
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_deformParameters", &ExplodeDeformer::_deformParameters);
  }

 private:
  engine::AssetRef<DeformParameters> _deformParameters;
};

// Loosens (relax value 0) whatever takes relax requests on each contact's body.
class ExplodeRagdollRelaxer : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "RELAX RAGDOLL"; }
  void ExplodedReact(const ExplosionData& data) override;
  // Nothing to tune: the relax value is fixed in ExplodedReact.
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }
};

// Kept for templates: buildings are not destroyed by explosions.
class ExplodeBuildingDestructor : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "DESTROY BUILDINGS"; }
  // The empty override still has to be here for the class to be created and subscribed like the
  // other reactors; an explosion reaches it and changes nothing.
  void ExplodedReact(const ExplosionData&) override {}
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }
};

// Hands the contacts to the shared damage rule with a distance limit and the damage count from the
// preset. It keeps no record between explosions, so each new explosion deals its damage again.
class ExplodeDamageDealer : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "DEAL DAMAGE"; }
  void ExplodedReact(const ExplosionData& data) override;
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_damageDistance", &ExplodeDamageDealer::_damageDistance);
    f.Field("_damageParameters", &ExplodeDamageDealer::_damageParameters);
  }

 private:
  // Compared with a contact's distance from the centre, so it is a limit inside the explosion's
  // own reach: contacts that the explosion did not collect cannot be added by raising it.
  float _damageDistance = 0;
  engine::AssetRef<DamageParameters> _damageParameters;
};

// Switches off a fixed list of objects, whatever the contacts were. Nothing here switches them on
// again, so an object that is to be reused has to be reactivated elsewhere.
class ExplodeDeactiveObjects : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "DEACTIVATE OBJECTS"; }
  void ExplodedReact(const ExplosionData& data) override;
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_deactivateObjects", &ExplodeDeactiveObjects::_deactivateObjects);
  }

 private:
  // Handles, since a listed object may be gone by the time of the explosion; such entries are
  // skipped and the rest are still switched off.
  std::vector<engine::Handle<engine::GameObject>> _deactivateObjects;
};

// Hides the skins of every character near enough, each character once.
class ExplodeDecalPainter : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "PAINT DECAL"; }
  void ExplodedReact(const ExplosionData& data) override;
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_paintDistance", &ExplodeDecalPainter::_paintDistance);
  }

 private:
  // At the default of 0 no character is hidden, because no distance is below 0.
  float _paintDistance = 0;
};

// Plays the land or the air effect, by where the explosion went off.
class ExplodeEffectPlayer : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "PLAY PARTICLES"; }
  void ExplodedReact(const ExplosionData& data) override;
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_landEffect", &ExplodeEffectPlayer::_landEffect);
    f.Field("_airEffect", &ExplodeEffectPlayer::_airEffect);
  }

 private:
  // The effects are independent: if the one that fits the explosion is unset, nothing plays, and
  // the other does not stand in for it.
  engine::Handle<engine::ParticleSystem> _landEffect;
  engine::Handle<engine::ParticleSystem> _airEffect;
};

// Pushes bodies through the shared rule, which gets the explosion's centre and radius as well as
// the contacts. Unlike the damage, paint and detach reactors it has no distance of its own.
class ExplodeForceApplyer : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "APPLY FORCE"; }
  void ExplodedReact(const ExplosionData& data) override;
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_layerMask", &ExplodeForceApplyer::_layerMask);
    f.Field("_addForceParameters", &ExplodeForceApplyer::_addForceParameters);
  }

 private:
  // -1 has every bit set, so by default the mask leaves out no layer. A mask of 8 (1 << 3) would
  // keep layer 3 alone.
  int _layerMask = -1;
  engine::AssetRef<ForceParameters> _addForceParameters;
};

// Leaves the choice of what comes off to the shared rule and supplies only the contacts and the
// distance limit. It needs no preset, so there is no null case to guard.
class ExplodeLimbDetacher : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "DETACH LIMB"; }
  void ExplodedReact(const ExplosionData& data) override;
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_detachDistance", &ExplodeLimbDetacher::_detachDistance);
  }

 private:
  float _detachDistance = 0;
};

// Destroys its own object a while after the explosion.
class ExplodeSelfDestroyer : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "DESTROY SELF"; }
  void ExplodedReact(const ExplosionData& data) override;
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_destroyAfter", &ExplodeSelfDestroyer::_destroyAfter);
  }

 private:
  engine::Sequence DestroyLater();
  // In seconds, counted from the explosion and not from when the object was made.
  float _destroyAfter = 5;
};

// Writes one line for the explosion type and then one per contact, so a body with three contacts
// is named three times. A contact without a rigidbody is logged as "null".
class DebugLogExplodeInfo : public ExplosionReactor {
 public:
  std::string_view Name() const override { return "DEBUG LOG"; }
  void ExplodedReact(const ExplosionData& data) override;
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }
};

}  // namespace bonebox::explodeable
