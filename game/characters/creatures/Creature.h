#pragma once
// The body every controllable creature shares: a rigid body pushed by force along the wanted
// direction on the ground, turned smoothly towards where it walks (or, in combat, towards its
// head's look target), jumping with a cooldown, its head shaking without pause, taking damage
// through its damage sender and dying once into a loose body. What differs between creatures is
// only what a volley fires: each one implements FireVolley and its current shootable.
//
// A volley sequence runs every 0.1 s while the creature shoots; asking to shoot while one runs
// changes nothing, so releasing the trigger always ends the fire.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/ik/LookAtIK.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/CharacterContracts.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/damage/Damage.h"
#include "game/combat/damage/DamageSender.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/CreatureContracts.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/entities/interactive/ObserveSetup.h"


namespace bonebox {


class Creature : public engine::Component,
                 public IInteractive<IInteractable>,
                 public ISkibidi,
                 public ITarget,
                 public IMoveable,
                 public ILookable,
                 public IJumpable,
                 public IObserveable,
                 public IHealth,
                 public IMindController,
                 public IShooter {
 public:
  static constexpr float kVolleySeconds = 0.1f;
  static constexpr float kGroundRayLift = 1.0f;
  static constexpr float kGroundRayLength = 1.3f;
  static constexpr float kDeadMass = 50.0f;
  static constexpr float kDeadSoundPitch = 1.3f;

  Creature();

  // IInteractive
  std::string_view Name() const override { return "Skibidi"; }
  IInteractable* Interactable() const override { return _interactable; }
  void Init(IInteractable* entity) override { _interactable = entity; }
  void Dispose() override {}
  void StopInteract() override {}

  // ISkibidi
  bool CombatMode() const override { return combatMode; }
  void SetCombatMode(bool combat) override;
  const ObserveSetup& TPPAimSetup() const override { return _tppAimSetup; }
  void SetLookTarget(engine::Transform* target) override;
  engine::Transform* Target() const override { return _target.Get(); }
  void ResetTarget() override;
  engine::LookAtIK* LookAtSolver() const { return _lookAtSolver.Get(); }

  // IMoveable, ILookable, IJumpable
  void Move(const engine::Vector3& direction, bool local) override { moveDirection = direction; }
  void Move(const engine::Vector2& input) override { _input = engine::Vector3(input.x, input.y, 0); }
  void StopMoving() override { moveDirection = engine::Vector3(0.0f); }
  void LookInput(const engine::Vector3&) override {}
  void LookAt(const engine::Vector3&) override {}
  void Jump() override;

  // IObserveable
  const ObserveSetup& FPPSetup() const override { return _fppSetup; }
  const ObserveSetup& TPPSetup() const override { return _tppSetup; }

  // IHealth
  bool IsHealthEnded() const override;
  void EndHealth() override;

  // IMindController
  bool CanControllMind() const override { return _canControllMind; }
  void SetCanControllMind(bool value) override { _canControllMind = value; }
  IMindController* OtherMindController() const override { return _otherMindController; }
  // While another mind steers the creature its own behaviour graph rests, so the two never fight
  // over it; it wakes again from its first state when the mind is given back.
  void SetMindController(IMindController* controller) override;
  void RemoveMindController() override;

  // IShooter. A creature only ever shoots for itself: who aims is told by its mind controller.
  bool ShotFromPlayer() const override;
  void SetShotFromPlayer(bool fromPlayer) override;
  void Shot() override;
  void Shot(const engine::Vector3&) override {}
  void StopShooting() override;
  bool IsShooting() const;

  // ITarget
  engine::Transform* TargetAimRoot() const override { return _targetAimRoot.Get(); }
  engine::Transform* TargetRoot() const override { return _targetRoot.Get(); }
  bool Detectable() const override { return _detectable; }
  const std::vector<TargetTag>& TargetTags() const override { return _targetTags; }
  void SetTargetTags(std::vector<TargetTag> tags) override { _targetTags = std::move(tags); }

  bool Grounded() const { return grounded; }
  const engine::Vector3& MoveDirection() const { return moveDirection; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &Creature::_rigidbody);
    f.Field("_healthContainer", &Creature::_healthContainer);
    f.Field("Target", &Creature::_target);
    f.Field("LookAtSolver", &Creature::_lookAtSolver);
    f.Field("Colliders", &Creature::_colliders);
    f.Field("DeadBodyMaterial", &Creature::_deadBodyMaterial);
    f.Field("DamageSender", &Creature::_damageSender);
    f.Field("HeadBone", &Creature::_headBone);
    f.Field("HeadCollider", &Creature::_headCollider);
    f.Field("jumpCooldown", &Creature::_jumpCooldown);
    f.Field("deadSource", &Creature::_deadSource);
    f.Field("deadClip", &Creature::_deadClip);
    f.Field("_jumpForce", &Creature::_jumpForce);
    f.Field("_rotationLerp", &Creature::_rotationLerp);
    f.Field("_shakeDuration", &Creature::_shakeDuration);
    f.Field("_strength", &Creature::_strength);
    f.Field("_vibrato", &Creature::_vibrato);
    f.Field("_randomless", &Creature::_randomless);
    f.Field("FPPSetup", &Creature::_fppSetup);
    f.Field("TPPSetup", &Creature::_tppSetup);
    f.Field("TPPAimSetup", &Creature::_tppAimSetup);
    f.Field("CanControllMind", &Creature::_canControllMind);
    f.Field("TargetAimRoot", &Creature::_targetAimRoot);
    f.Field("TargetRoot", &Creature::_targetRoot);
    f.Field("Detectable", &Creature::_detectable);
    f.Field("TargetTags", &Creature::_targetTags);
    f.Field("moveSpeed", &Creature::_moveSpeed);
    f.Field("groundDrag", &Creature::_groundDrag);
    f.Field("airMultiplier", &Creature::_airMultiplier);
    f.Field("whatIsGround", &Creature::_whatIsGround);
  }

 protected:
  // One volley of every gun the creature fires with.
  virtual void FireVolley() = 0;
  // Tells the creature's guns to stop once the volleys stopped.
  virtual void StopGuns() = 0;
  // Where a volley's shots go when the creature aims by itself: from `origin` to the head's look
  // point; zero when the two meet.
  engine::Vector3 AimFrom(const engine::Vector3& origin) const;
  // The view's position and forward of a creature the player controls; false without a camera.
  static bool CameraAim(engine::Vector3& origin, engine::Vector3& direction);
  void Die();
  // The creature's own graph, on its object or below: its blackboard learns the creature's parts
  // ("skibidi", "moveable", "targetCollector", "moveableRoot") and it starts with its senses.
  void WakeBrain();
  void SetBrainEnabled(bool enabled);

 private:
  engine::Sequence Volleys();
  engine::Sequence JumpCooldown();
  void OnDamage(const Damage& damage);
  void StartHeadShake();

  IInteractable* _interactable = nullptr;
  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<HealthContainer> _healthContainer;
  engine::Handle<engine::Transform> _target;
  engine::Handle<engine::LookAtIK> _lookAtSolver;
  engine::Handle<CollidersContainer> _colliders;
  engine::AssetRef<engine::PhysicMaterial> _deadBodyMaterial;
  engine::Handle<DamageSender> _damageSender;
  engine::Handle<engine::Transform> _headBone;
  engine::Handle<engine::Collider> _headCollider;
  float _jumpCooldown = 0.5f;
  engine::Handle<engine::AudioSource> _deadSource;
  engine::AssetRef<engine::AudioClip> _deadClip;
  float _jumpForce = 5.0f;
  float _rotationLerp = 5.0f;
  float _shakeDuration = 1.0f;
  float _strength = 1.0f;
  int _vibrato = 10;
  float _randomless = 90.0f;
  ObserveSetup _fppSetup, _tppSetup, _tppAimSetup;
  bool _canControllMind = false;
  IMindController* _otherMindController = nullptr;
  engine::Vector3 _input{0.0f};
  bool readyToJump = true;
  bool grounded = false;
  bool combatMode = false;
  engine::Handle<engine::Transform> _targetAimRoot;
  engine::Handle<engine::Transform> _targetRoot;
  bool _detectable = true;
  std::vector<TargetTag> _targetTags;
  float _moveSpeed = 3.0f;
  float _groundDrag = 4.0f;
  float _airMultiplier = 0.4f;
  int _whatIsGround = -1;
  engine::Vector3 moveDirection{0.0f};
  engine::Handle<engine::Rigidbody> rb;  // the one on the creature's own object, which walks
  engine::SequenceHandle shooting;
  engine::SubscriptionToken _damageToken;
  engine::Handle<DamageSender> _subscribedSender;
};

}  // namespace bonebox
