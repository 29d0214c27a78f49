#pragma once
// A rigid-body walker for a character: it keeps a horizontal move direction, finds the ground with
// two sphere casts (grounded, and "in the air" 0.7 m further down), walks, jumps, crouches,
// strafes, turns the animated body toward a point and feeds the animator's movement parameters
// ("Forward", "Right", "Crouch", "Air", "Strafe"; "Jump" on a jump).
//
// Each physics step the horizontal velocity is eased toward move direction × target speed (the
// sideways part, against `_orientation`'s right, scaled by `_sideSpeedMultiplier`) at
// `_movementSmooth`, capped at `_speed`, laid along walkable ground and written to the body
// divided by the time scale, so slow motion does not slow the walk; at a time scale of 0 nothing
// is written (the world is paused). For 0.1 s after a jump the walker leaves the body alone and
// refuses another jump.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/math/Types.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/movement/MovementState.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/MovementCapabilities.h"

namespace bonebox {

// What the older player rig and the panic-flee task ask of a walker; it adds nothing to turning.
class ICharacterMovement : public IRotateable {};

class CharacterMovement : public engine::Component,
                          public IInteractive<IInteractable>,
                          public IMoveable,
                          public ICroucheable,
                          public IJumpable,
                          public ICharacterMovement {
 public:
  static constexpr float kSlopePauseSeconds = 0.1f;
  static constexpr float kInAirExtraDistance = 0.7f;
  static constexpr float kMovingSpeed = 0.1f;  // m/s above which a grounded body walks
  static constexpr float kZeroLength = 1e-5f;

  engine::Event<bool> CrouchStateChanged;
  engine::Event<bool> StrafeStateChanged;

  // IInteractive
  std::string_view Name() const override { return "CHARACTER MOVEMENT"; }
  IInteractable* Interactable() const override { return _interactable; }
  void Init(IInteractable* entity) override { _interactable = entity; }
  void Dispose() override {}
  void StopInteract() override {}

  // IMoveable: `local` changes nothing, callers pass world directions.
  void Move(const engine::Vector3& direction, bool local) override;
  // Stick input has no meaning for this walker; callers give directions.
  void Move(const engine::Vector2&) override {}
  void StopMoving() override { _moveDirection = engine::Vector3(0); }
  void MoveToPoint(const engine::Vector3& point);

  // ICroucheable: the walker neither raises CrouchChanged nor tests the block.
  bool CrouchBlocked() const override { return _crouchBlocked; }
  void SetCrouchBlocked(bool blocked) override { _crouchBlocked = blocked; }
  void Crouch(bool crouch) override;
  void SwitchCrouch() override {}

  void Strafe(bool strafe);
  void Jump() override;
  void RotateTo(const engine::Vector3& point) override;

  engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
  MovementState CurentMovementState() const { return _curentMovementState; }
  const engine::Vector3& MoveDirection() const { return _moveDirection; }
  engine::Vector3 LocalMoveDirection() const;
  bool IsCrouching() const { return _isCrouching; }
  bool IsStraifing() const { return _isStraifing; }
  bool IsGrounded() const { return _isGrounded; }
  bool InAir() const { return _inAir; }
  bool SlopePaused() const { return _slopePaused; }
  float TargetSpeed() const { return _targetSpeed; }
  // The velocity this step worked out before the time scale was applied.
  const engine::Vector3& ComputedVelocity() const { return _computedVelocity; }

  void FixedUpdate() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_rigidbody", &CharacterMovement::_rigidbody);
    f.Field("_orientation", &CharacterMovement::_orientation);
    f.Field("_crouchPosition", &CharacterMovement::_crouchPosition);
    f.Field("_animator", &CharacterMovement::_animator);
    f.Field("_groundLayers", &CharacterMovement::_groundLayers);
    f.Field("_height", &CharacterMovement::_height);
    f.Field("_groundCastSphereRadius", &CharacterMovement::_groundCastSphereRadius);
    f.Field("_slopeAngle", &CharacterMovement::_slopeAngle);
    f.Field("_speed", &CharacterMovement::_speed);
    f.Field("_sideSpeedMultiplier", &CharacterMovement::_sideSpeedMultiplier);
    f.Field("_crouchSpeed", &CharacterMovement::_crouchSpeed);
    f.Field("_airMultiplier", &CharacterMovement::_airMultiplier);
    f.Field("_groundCheckOffset", &CharacterMovement::_groundCheckOffset);
    f.Field("_jumpForce", &CharacterMovement::_jumpForce);
    f.Field("_movementSmooth", &CharacterMovement::_movementSmooth);
    f.Field("_rotationSmooth", &CharacterMovement::_rotationSmooth);
    f.Field("_crouchSmooth", &CharacterMovement::_crouchSmooth);
    f.Field("_standOrientationPosition", &CharacterMovement::_standOrientationPosition);
    f.Field("_crouchOrientationPosition", &CharacterMovement::_crouchOrientationPosition);
  }

 private:
  engine::Vector3 WalkingVelocity() const;
  engine::Vector3 AlongGround(engine::Vector3 velocity) const;
  void UpdateMovementState();
  void UpdateAnimator();
  void UpdateCrouchPosition();
  engine::Sequence SlopePausing();

  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<engine::Transform> _orientation;
  engine::Handle<engine::Transform> _crouchPosition;
  engine::Handle<engine::Animator> _animator;
  int _groundLayers = engine::Physics::kDefaultRaycastLayers;
  float _height = 1.8f;
  float _groundCastSphereRadius = 0.3f;
  float _slopeAngle = 45;
  float _speed = 2;
  float _sideSpeedMultiplier = 1;
  float _crouchSpeed = 1;
  float _airMultiplier = 1;  // kept for templates: air control is not this walker's
  float _groundCheckOffset = 0.1f;
  float _jumpForce = 0;
  float _movementSmooth = 10;
  float _rotationSmooth = 10;
  float _crouchSmooth = 10;
  engine::Vector3 _standOrientationPosition{0};
  engine::Vector3 _crouchOrientationPosition{0};

  MovementState _curentMovementState = MovementState::Standing;
  float _targetSpeed = 0;
  engine::Vector3 _moveDirection{0};
  engine::Vector3 _computedVelocity{0};
  bool _slopePaused = false;
  bool _isGrounded = false;
  bool _isCrouching = false;
  bool _isStraifing = false;
  bool _inAir = false;
  bool _crouchBlocked = false;
  engine::RaycastHit _groundHit;
  engine::SequenceHandle slopePausing;
  float oldVerticalInput = 0;
  float oldHorizontalInput = 0;
  IInteractable* _interactable = nullptr;
};

}  // namespace bonebox
