#pragma once
// A car's tyre as weapons see it: an integer health worn down by the hits its damage senders
// take. When the health falls below zero the tyre bursts (the wheel shrinks to its rim and its
// explosion, a small blast, goes off); a detach throws the wheel off the car as a free body. Burst
// and detach are independent, each happens once.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/damage/Damage.h"
#include "game/combat/damage/DamageSender.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/combat/explosions/ExplosionKinds.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace bonebox {


class Wheel : public engine::Component, public IDetachable {
 public:
  engine::Event<Damage> DamageTaken;  // declared for the role; the wheel itself raises none

  bool Detached() const override { return _detached; }
  bool Burst() const { return _curentHealth < 0; }
  int CurentHealth() const { return _curentHealth; }
  engine::WheelCollider* GetWheelCollider() const { return _wheelCollider.Get(); }

  // For wheels assembled in code, before the wheel is enabled.
  void SetParts(engine::Transform* physicalRoot, engine::Transform* visualRoot, engine::Transform* visualParentAfterDetach,
                engine::WheelCollider* collider, CollidersContainer* colliders, std::vector<DamageSender*> senders, int health,
                bool explosionBlocked) {
    _physicalRoot = physicalRoot;
    _visualRoot = visualRoot;
    _visualParentAfterDetach = visualParentAfterDetach;
    _wheelCollider = collider;
    _wheelColliders = colliders;
    _damageSenders.assign(senders.begin(), senders.end());
    _health = health;
    _explosionBlocked = explosionBlocked;
  }
  void SetExplosion(std::unique_ptr<SphericalExplosion> explosion) { _explosion = std::move(explosion); }

  void OnEnable() override;
  void OnDisable() override;

  void TakeDamage(const Damage& damage);
  void Explode();
  void Detach(DetachType) override;
  void ReduceAttach(int, DetachType type) override { Detach(type); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_physicalRoot", &Wheel::_physicalRoot);
    f.Field("_dynamicVisualRoot", &Wheel::_dynamicVisualRoot);
    f.Field("_visualRoot", &Wheel::_visualRoot);
    f.Field("_visualParentAfterDetach", &Wheel::_visualParentAfterDetach);
    f.Field("_wheelCollider", &Wheel::_wheelCollider);
    f.Field("_wheelColliders", &Wheel::_wheelColliders);
    f.Field("_damageSenders", &Wheel::_damageSenders);
    f.Field("_detachClip", &Wheel::_detachClip);
    f.Field("_detachSource", &Wheel::_detachSource);
    f.Field("_wheelColliderRadiusAfterExploded", &Wheel::_wheelColliderRadiusAfterExploded);
    f.Field("_wheelCollidersScaleAfterExploded", &Wheel::_wheelCollidersScaleAfterExploded);
    f.Field("_explosionBlocked", &Wheel::_explosionBlocked);
    f.Field("_explosion", &Wheel::_explosion);
    f.Field("_health", &Wheel::_health);
    f.Field("_mass", &Wheel::_mass);
  }

 private:
  engine::Handle<engine::Transform> _physicalRoot;
  engine::Handle<engine::Transform> _dynamicVisualRoot;
  engine::Handle<engine::Transform> _visualRoot;
  engine::Handle<engine::Transform> _visualParentAfterDetach;
  engine::Handle<engine::WheelCollider> _wheelCollider;
  engine::Handle<CollidersContainer> _wheelColliders;
  std::vector<engine::Handle<DamageSender>> _damageSenders;
  engine::AssetRef<engine::AudioClip> _detachClip;
  engine::Handle<engine::AudioSource> _detachSource;
  float _wheelColliderRadiusAfterExploded = 0.3f;
  engine::Vector3 _wheelCollidersScaleAfterExploded{0.8f};
  bool _explosionBlocked = false;
  std::unique_ptr<SphericalExplosion> _explosion;
  int _health = 100;
  float _mass = 20;

  bool _detached = false;
  int _curentHealth = 0;
  engine::Vector3 _initialLocalPosition{0};
  std::vector<engine::SubscriptionToken> _tokens;
  bool _explosionReady = false;
};

}  // namespace bonebox
