#pragma once
// A trigger volume that strikes the bodies it sweeps into (a swinging hazard, a club's head): a
// body that answers to hits gets a hit reaction of `_hitForce`, a push of `_force` away from the
// trigger at the nearest point of its collider, and the strike's collision effects. After a strike
// the trigger rests for `_cooldown` seconds, so one swing through a ragdoll strikes once.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Sequence.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/hits/HitContracts.h"
#include "game/core/util/ForceParameters.h"
#include "game/effects/core/ThudraTags.h"

namespace bonebox {

class HitTriggerApplyer : public engine::Component, public engine::ITriggerHandler {
 public:
  static constexpr int32_t kPriorityOverride = 100;

  void OnTriggerEnter(engine::Collider& other) override;
  bool IsBusy() const { return _isBussy; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_hitForce", &HitTriggerApplyer::_hitForce);
    f.Field("_force", &HitTriggerApplyer::_force);
    f.Field("_cooldown", &HitTriggerApplyer::_cooldown);
    f.Field("_thudraTag", &HitTriggerApplyer::_thudraTag);
  }

 private:
  void Strike(engine::Collider& other, engine::Rigidbody& body, hits::IHittable& hittable);
  engine::Sequence Rest();

  hits::HitForce _hitForce = hits::HitForce::Medium;
  engine::AssetRef<ForceParameters> _force;
  float _cooldown = 0.5f;
  ThudraTag _thudraTag;
  bool _isBussy = false;
};

}  // namespace bonebox
