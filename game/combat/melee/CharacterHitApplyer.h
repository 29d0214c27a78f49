#pragma once
// A character's own melee strike, landed when its animation says so: on the clip event "ID_HIT"
// a sphere is cast from the striking point along its forward axis, and the nearest thing met
// (never the striker's own body) is, in this order, damaged (a Hit of the preset's amount),
// struck for its hit reaction, pushed at the hit point (a ragdoll's muscle with the ragdoll force,
// anything else with the ordinary one), loosened if it is a detachable part, and given the
// strike's collision effects and, on a character, painted with blood on the skin and torn cloth on
// the clothes. "ID_WHOOSH" plays the swing sound; other events are not its own.
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorReceivers.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/painting/PaintDecal.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/characters/AnimatorEventContracts.h"
#include "game/characters/hits/HitContracts.h"
#include "game/combat/damage/DamageParameters.h"
#include "game/core/util/ForceParameters.h"
#include "game/effects/core/ThudraTags.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace bonebox {

class CharacterHitApplyer : public engine::Component {
 public:
  static constexpr std::string_view HIT_EVENT_ID = "ID_HIT";
  static constexpr std::string_view WHOOSH_EVENT_ID = "ID_WHOOSH";
  static constexpr int32_t kPriorityOverride = 100;

  void OnEnable() override;
  void OnDisable() override;
  // What one animation event does.
  void React(std::string_view event);
  const std::vector<engine::AssetRef<engine::PaintDecal>>& BloodDecals() const { return _bloodDecals; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_animatorEventsProvider", &CharacterHitApplyer::_animatorEventsProvider);
    f.Field("_raycastPosition", &CharacterHitApplyer::_raycastPosition);
    f.Field("_raycastRadius", &CharacterHitApplyer::_raycastRadius);
    f.Field("_raycastDistance", &CharacterHitApplyer::_raycastDistance);
    f.Field("_detachCount", &CharacterHitApplyer::_detachCount);
    f.Field("_raycastLayers", &CharacterHitApplyer::_raycastLayers);
    f.Field("_audioSource", &CharacterHitApplyer::_audioSource);
    f.Field("_damageParameters", &CharacterHitApplyer::_damageParameters);
    f.Field("_hitReactionForce", &CharacterHitApplyer::_hitReactionForce);
    f.Field("_hitForce", &CharacterHitApplyer::_hitForce);
    f.Field("_hitRagdolForce", &CharacterHitApplyer::_hitRagdolForce);
    f.Field("_hitTag", &CharacterHitApplyer::_hitTag);
    f.Field("_bloodDecals", &CharacterHitApplyer::_bloodDecals);
    f.Field("_clothDecals", &CharacterHitApplyer::_clothDecals);
    f.Field("_ignoreColliders", &CharacterHitApplyer::_ignoreColliders);
  }

 private:
  void Strike();
  bool FindTarget(engine::RaycastHit& hit) const;
  void Push(const engine::RaycastHit& hit, const engine::Vector3& forward) const;
  void PlayEffects(const engine::RaycastHit& hit, const engine::Vector3& forward) const;
  void PaintDecals(const engine::RaycastHit& hit) const;

  engine::Handle<IAnimatorEventsProvider> _animatorEventsProvider;
  engine::Handle<engine::Transform> _raycastPosition;
  float _raycastRadius = 0.2f;
  float _raycastDistance = 0.6f;
  int _detachCount = 1;
  int _raycastLayers = ~(1 << 2);
  engine::Handle<engine::AudioSource> _audioSource;
  engine::AssetRef<DamageParameters> _damageParameters;
  hits::HitForce _hitReactionForce = hits::HitForce::Medium;
  engine::AssetRef<ForceParameters> _hitForce;
  engine::AssetRef<ForceParameters> _hitRagdolForce;
  ThudraTag _hitTag;
  std::vector<engine::AssetRef<engine::PaintDecal>> _bloodDecals;
  std::vector<engine::AssetRef<engine::PaintDecal>> _clothDecals;
  // The striker's own colliders: its arm reaches through the cast.
  engine::Handle<CollidersContainer> _ignoreColliders;
  engine::SubscriptionToken _token{};
  bool _subscribed = false;
};

}  // namespace bonebox
