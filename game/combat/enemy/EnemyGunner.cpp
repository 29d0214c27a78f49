/*
 * Picks chase, attack or idle on each update from the distance to the character the player
 * controls, and drives the walker, gun and animator to match. Health events arrive through
 * subscriptions made in OnEnable: damage staggers the ragdoll, while death latches _dead, after
 * which Update does nothing. Strafing and aiming pass through setters that remember the last
 * state, so the branches can ask for them every frame without repeating the calls beneath.
 * Construct supplies the player, without whom no target is found.
 */
#include "game/combat/enemy/EnemyGunner.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/IPlayer.h"

namespace bonebox {
namespace {

constexpr const char* kTag = "[ENEMY GUNNER] ";

}  // namespace

bool EnemyGunner::IsHealthEnded() const {
  const ai::HealthSystem* health = _health.Get();
  // Asking the health system as well covers a death whose OnDead did not reach this component, for
  // instance while it was disabled.
  return _dead || (health && health->IsDead());
}

void EnemyGunner::EndHealth() {
  // Leaves _dead alone: that changes only in ReactOnDead, when OnDead arrives.
  if (ai::HealthSystem* health = _health.Get()) health->Kill();
}

engine::Transform* EnemyGunner::TargetRoot() const {
  const CharacterMovement* walker = _movement.Get();
  return walker ? &walker->transform() : &transform();
}

void EnemyGunner::OnEnable() {
  if (ai::HealthSystem* health = _health.Get()) {
    _deadToken = health->OnDead.Subscribe([this](ai::HealthSystem*) { ReactOnDead(); });
    if (HealthContainer* container = health->FollowedContainer()) {
      // Remembered so that OnDisable unsubscribes from this same container, even if the health
      // system follows another by then.
      _listenedContainer = container;
      _damageToken = container->OnHealthDecreased.Subscribe([this](HealthContainer*, float) { ReactOnDamage(); });
    }
  }
}

void EnemyGunner::OnDisable() {
  if (ai::HealthSystem* health = _health.Get()) health->OnDead.Unsubscribe(_deadToken);
  if (HealthContainer* container = _listenedContainer.Get()) container->OnHealthDecreased.Unsubscribe(_damageToken);
  _deadToken = {};
  _damageToken = {};
  _listenedContainer = nullptr;
  // The gun runs its own firing sequence, which would otherwise go on without the mind.
  if (EnemyFirearm* gun = _firearm.Get()) gun->StopShooting();
}

bool EnemyGunner::ControlledByPlayer() const {
  // Without the _interactable check, a gunner with no entity would match a player bound to
  // nothing, since both pointers are null.
  return _player && _interactable && _player->BindedInteractable() == _interactable;
}

engine::Transform* EnemyGunner::FindTarget() const {
  IInteractable* bound = _player ? _player->BindedInteractable() : nullptr;
  if (!bound || bound == _interactable) return nullptr;
  ITarget* target = bound->GetInteractive<ITarget>();
  if (!target || !target->Detectable()) return nullptr;
  // A target without a health role still counts; only one whose health has ended is refused.
  if (IHealth* health = bound->GetInteractive<IHealth>(); health && health->IsHealthEnded()) return nullptr;
  return target->TargetAimRoot() ? target->TargetAimRoot() : target->TargetRoot();
}

void EnemyGunner::Update() {
  if (_dead) return;
  if (ControlledByPlayer()) {
    // The player walks it now: the mind holds fire and leaves the walker alone.
    StandDown();
    _curentTarget = nullptr;
    return;
  }
  engine::Transform* target = FindTarget();
  const CharacterMovement* walker = _movement.Get();
  if (!target || !walker) {
    Idle();
    return;
  }
  const engine::Vector3 point = target->position();
  engine::Vector3 offset = point - walker->transform().position();
  // Height is ignored: a target 9 across and 5 up counts as 9 and is attacked at the default range
  // of 10, though its straight distance is about 10.3.
  offset.y = 0;
  const float distance = glm::length(offset);
  // Both limits are inclusive: with the defaults, exactly 40 still chases and exactly 10 attacks.
  if (distance > _sightDistance) Idle();
  else if (distance > _attackDistance) Chase(point);
  else Attack(point);
  _curentTarget = distance > _sightDistance ? nullptr : target;
}

void EnemyGunner::Chase(const engine::Vector3& point) {
  StandDown();
  if (CharacterMovement* walker = _movement.Get()) {
    walker->MoveToPoint(point);
    walker->RotateTo(point);
  }
}

void EnemyGunner::Attack(const engine::Vector3& point) {
  if (CharacterMovement* walker = _movement.Get()) {
    walker->StopMoving();
    SetStrafe(true);  // a strafing walker turns on the spot
    walker->RotateTo(point);
  }
  SetAiming(true);
  if (engine::Transform* gun = _gunAim.Get()) gun->LookAt(point);
  // StartShooting begins its wait anew, so calling it on every frame could keep the first shot
  // from ever coming.
  if (EnemyFirearm* gun = _firearm.Get(); gun && !gun->IsShooting()) {
    gun->StartShooting();
    engine::log::Info(std::string(kTag) + EntityName() + " opens fire");
  }
}

void EnemyGunner::Idle() {
  _curentTarget = nullptr;
  StandDown();
  if (CharacterMovement* walker = _movement.Get()) walker->StopMoving();
}

void EnemyGunner::StandDown() {
  if (EnemyFirearm* gun = _firearm.Get(); gun && gun->IsShooting()) gun->StopShooting();
  SetStrafe(false);
  SetAiming(false);
}

void EnemyGunner::SetStrafe(bool strafe) {
  if (strafe == _strafing) return;
  _strafing = strafe;
  if (CharacterMovement* walker = _movement.Get()) walker->Strafe(strafe);
}

void EnemyGunner::SetAiming(bool aiming) {
  if (aiming == _aiming) return;
  _aiming = aiming;
  engine::Animator* animator = _animator.Get();
  // With no animator or a layer of -1 only the flag changes.
  if (animator && _aimLayer >= 0) animator->SetLayerWeight(_aimLayer, aiming ? 1.0f : 0.0f);
}

void EnemyGunner::ReactOnDamage() {
  if (ai::physics::ActiveRagdoll* ragdoll = _ragdoll.Get()) ragdoll->Hit();
  // The cast drops any fraction, so listeners get whole health.
  if (const ai::HealthSystem* health = _health.Get()) HealthChanged.Raise(static_cast<int>(health->CurentHealth()));
}

void EnemyGunner::ReactOnDead() {
  if (_dead) return;
  // Latched before the rest, so a second OnDead, even one raised during this cleanup, does
  // nothing.
  _dead = true;
  _curentTarget = nullptr;
  if (EnemyFirearm* gun = _firearm.Get()) gun->StopShooting();
  if (CharacterMovement* walker = _movement.Get()) {
    walker->StopMoving();
    if (_strafing) walker->Strafe(false);
    // The body falls as a ragdoll; the walker's capsule stays put and gets out of its way.
    walker->SetEnabled(false);
    if (engine::Rigidbody* body = walker->Rigidbody()) {
      // Stopped first, then made kinematic, so that forces no longer move it.
      body->SetVelocity(engine::Vector3(0));
      body->SetIsKinematic(true);
    }
  }
  _strafing = false;
  SetAiming(false);
  if (engine::Collider* capsule = _bodyCollider.Get()) capsule->SetEnabled(false);
  if (ai::physics::ActiveRagdoll* ragdoll = _ragdoll.Get()) ragdoll->DeactivateRagdoll();
  engine::log::Info(std::string(kTag) + EntityName() + " is dead");
  // Raised last, so handlers find the gun silent, the walker off and the ragdoll already released.
  HealthEnded.Raise(this);
}

std::string EnemyGunner::EntityName() const {
  const IInteractable* entity = _interactable;
  const engine::Transform* root = entity ? entity->Root() : nullptr;
  // Falls back to this object's own name while no entity or root is set.
  return root ? root->gameObject().name() : gameObject().name();
}

ENGINE_REGISTER_COMPONENT(EnemyGunner, "bonebox.EnemyGunner")

}  // namespace bonebox
