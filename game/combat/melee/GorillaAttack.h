#pragma once
// A gorilla's two-handed slam: at its clip's "ID_GORILLA_ATTACK" the hand drops what it holds,
// and at the end of that frame everything around the hand is struck (see AreaBlow); the impact's
// dust plays on the floor under the hand (at the hand when there is no floor within reach) and
// the slam sounds. Every event runs its own slam: two quick events strike twice.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/AnimatorEventContracts.h"
#include "game/core/util/ForceParameters.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/GrabContracts.h"

namespace bonebox {

class GorillaAttack : public engine::Component {
 public:
  static constexpr std::string_view GORILLA_ATTACK_EVENT_ID = "ID_GORILLA_ATTACK";
  static constexpr float kTearDistance = 2;
  static constexpr float kFloorReach = 5;

  void OnEnable() override;
  void OnDisable() override;
  void React(std::string_view event);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_animatorEventsProvider", &GorillaAttack::_animatorEventsProvider);
    f.Field("_grabber", &GorillaAttack::_grabber);
    f.Field("_hand", &GorillaAttack::_hand);
    f.Field("_hitEffect", &GorillaAttack::_hitEffect);
    f.Field("_ignoreColliders", &GorillaAttack::_ignoreColliders);
    f.Field("_source", &GorillaAttack::_source);
    f.Field("_attackClip", &GorillaAttack::_attackClip);
    f.Field("_castLayer", &GorillaAttack::_castLayer);
    f.Field("_floorLayer", &GorillaAttack::_floorLayer);
    f.Field("_castRadius", &GorillaAttack::_castRadius);
    f.Field("_explosionRadius", &GorillaAttack::_explosionRadius);
    f.Field("_upwardsModifier", &GorillaAttack::_upwardsModifier);
    f.Field("_hitForce", &GorillaAttack::_hitForce);
  }

 private:
  engine::Sequence Slam();

  engine::Handle<IAnimatorEventsProvider> _animatorEventsProvider;
  engine::Handle<IGrabber> _grabber;
  engine::Handle<engine::Transform> _hand;
  engine::Handle<engine::ParticleSystem> _hitEffect;
  engine::Handle<CollidersContainer> _ignoreColliders;
  engine::Handle<engine::AudioSource> _source;
  engine::AssetRef<engine::AudioClip> _attackClip;
  int _castLayer = ~0;
  int _floorLayer = ~0;
  float _castRadius = 1.5f;
  float _explosionRadius = 3;
  float _upwardsModifier = 1;
  engine::AssetRef<ForceParameters> _hitForce;
  engine::Handle<IAnimatorEventsProvider> _subscribedTo;
  engine::SubscriptionToken _token{};
};

}  // namespace bonebox
