/*
 * Declares a component whose settings come from its declared fields and whose only run-time state
 * is the current event subscription. Enabling and disabling open and close that subscription; in
 * between, event texts pass through React to the private Stomp.
 */
#pragma once
// A heavy character's stomp: at its clip's "ID_STOMP" the ground around its foot is struck at
// once (see AreaBlow), the stomp's dust plays at the foot and its thud sounds.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/AnimatorEventContracts.h"
#include "game/core/util/ForceParameters.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace bonebox {

class StompAttack : public engine::Component {
 public:
  // Compared as a whole and case-sensitively, so the clip's event text must match it exactly.
  static constexpr std::string_view STOMP_EVENT_ID = "ID_STOMP";
  // Fixed in code and passed to the blow as its TearDistance, unlike the radii below, which are
  // declared fields.
  static constexpr float kTearDistance = 1.5f;

  void OnEnable() override;
  void OnDisable() override;
  void React(std::string_view event);

  // The subscription members are left out because they describe a live connection, which OnEnable
  // builds anew.
  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_animatorEventsProvider", &StompAttack::_animatorEventsProvider);
    f.Field("_foot", &StompAttack::_foot);
    f.Field("_stompEffect", &StompAttack::_stompEffect);
    f.Field("_ignoreColliders", &StompAttack::_ignoreColliders);
    f.Field("_source", &StompAttack::_source);
    f.Field("_attackClip", &StompAttack::_attackClip);
    f.Field("_castLayer", &StompAttack::_castLayer);
    f.Field("_castRadius", &StompAttack::_castRadius);
    f.Field("_explosionRadius", &StompAttack::_explosionRadius);
    f.Field("_upwardsModifier", &StompAttack::_upwardsModifier);
    f.Field("_stompForce", &StompAttack::_stompForce);
  }

 private:
  void Stomp();

  engine::Handle<IAnimatorEventsProvider> _animatorEventsProvider;
  engine::Handle<engine::Transform> _foot;
  engine::Handle<engine::ParticleSystem> _stompEffect;
  engine::Handle<CollidersContainer> _ignoreColliders;
  engine::Handle<engine::AudioSource> _source;
  engine::AssetRef<engine::AudioClip> _attackClip;
  // All bits are set, so by default no layer is masked out.
  int _castLayer = ~0;
  float _castRadius = 1.5f;
  float _explosionRadius = 3;
  float _upwardsModifier = 1;
  engine::AssetRef<ForceParameters> _stompForce;
  // Remembers the provider actually subscribed to, so OnDisable leaves the right one even if
  // _animatorEventsProvider has changed since.
  engine::Handle<IAnimatorEventsProvider> _subscribedTo;
  engine::SubscriptionToken _token{};
};

}  // namespace bonebox
