#pragma once
// The mind of the older kit's gunman, and the roles the rest of the game asks it through (its
// health and its target). It goes for the character the player controls: beyond
// `_attackDistance` (and within `_sightDistance`) it walks at it, within range it stands, turns to
// it, points its gun at it and fires the gun's bursts; out of sight, or with nothing to shoot, it
// stands and holds fire. While it fires, its animator's aiming layer (`_aimLayer`, -1 for none)
// raises its arms. Every blow makes its ragdoll stagger. It dies once, when its health
// system says so: fire stops, the walker stops and lets go of the body (its capsule no longer
// collides) and the ragdoll goes limp. It logs "[ENEMY GUNNER] <name> opens fire" each time it
// starts firing and "[ENEMY GUNNER] <name> is dead". While the player controls it, the mind rests.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/CharacterContracts.h"
#include "game/characters/movement/CharacterMovement.h"
#include "game/characters/oldai/ActiveRagdoll.h"
#include "game/characters/oldai/HealthSystem.h"
#include "game/combat/enemy/EnemyFirearm.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/ObserveSetup.h"

namespace bonebox {

class IPlayer;

class EnemyGunner : public engine::Component,
                    public IInteractive<IInteractable>,
                    public IHealth,
                    public ITarget,
                    public IObserveable {
 public:
  void Construct(engine::Optional<IPlayer> player) { _player = player; }

  // IInteractive
  std::string_view Name() const override { return "ENEMY GUNNER"; }
  IInteractable* Interactable() const override { return _interactable; }
  void Init(IInteractable* entity) override { _interactable = entity; }
  void Dispose() override {}
  void StopInteract() override {}

  // IHealth
  bool IsHealthEnded() const override;
  void EndHealth() override;

  // ITarget
  engine::Transform* TargetAimRoot() const override { return _aimRoot.Get(); }
  engine::Transform* TargetRoot() const override;
  bool Detectable() const override { return !_dead; }
  const std::vector<TargetTag>& TargetTags() const override { return _targetTags; }
  void SetTargetTags(std::vector<TargetTag> tags) override { _targetTags = std::move(tags); }

  // IObserveable: the views of a player who has taken it over.
  const ObserveSetup& FPPSetup() const override { return _fppSetup; }
  const ObserveSetup& TPPSetup() const override { return _tppSetup; }

  bool IsDead() const { return _dead; }
  // Where it is heading or shooting this frame; none while it stands idle.
  engine::Transform* CurentTarget() const { return _curentTarget.Get(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_movement", &EnemyGunner::_movement);
    f.Field("_firearm", &EnemyGunner::_firearm);
    f.Field("_health", &EnemyGunner::_health);
    f.Field("_ragdoll", &EnemyGunner::_ragdoll);
    f.Field("_gunAim", &EnemyGunner::_gunAim);
    f.Field("_aimRoot", &EnemyGunner::_aimRoot);
    f.Field("_bodyCollider", &EnemyGunner::_bodyCollider);
    f.Field("_animator", &EnemyGunner::_animator);
    f.Field("_aimLayer", &EnemyGunner::_aimLayer);
    f.Field("_attackDistance", &EnemyGunner::_attackDistance);
    f.Field("_sightDistance", &EnemyGunner::_sightDistance);
    f.Field("_targetTags", &EnemyGunner::_targetTags);
    f.Field("_fppSetup", &EnemyGunner::_fppSetup);
    f.Field("_tppSetup", &EnemyGunner::_tppSetup);
  }

 private:
  bool ControlledByPlayer() const;
  engine::Transform* FindTarget() const;
  void Chase(const engine::Vector3& point);
  void Attack(const engine::Vector3& point);
  void Idle();
  // Holds fire, stops strafing and lowers the gun.
  void StandDown();
  void SetStrafe(bool strafe);
  void SetAiming(bool aiming);
  void ReactOnDamage();
  void ReactOnDead();
  std::string EntityName() const;

  engine::Handle<CharacterMovement> _movement;
  engine::Handle<EnemyFirearm> _firearm;
  engine::Handle<ai::HealthSystem> _health;
  engine::Handle<ai::physics::ActiveRagdoll> _ragdoll;
  engine::Handle<engine::Transform> _gunAim;
  engine::Handle<engine::Transform> _aimRoot;
  engine::Handle<engine::Collider> _bodyCollider;
  engine::Handle<engine::Animator> _animator;
  int _aimLayer = -1;
  float _attackDistance = 10;
  float _sightDistance = 40;
  std::vector<TargetTag> _targetTags;
  ObserveSetup _fppSetup;
  ObserveSetup _tppSetup;

  IPlayer* _player = nullptr;
  IInteractable* _interactable = nullptr;
  engine::Handle<engine::Transform> _curentTarget;
  bool _dead = false;
  bool _strafing = false;
  bool _aiming = false;
  engine::SubscriptionToken _deadToken;
  engine::SubscriptionToken _damageToken;
  engine::Handle<HealthContainer> _listenedContainer;
};

}  // namespace bonebox
