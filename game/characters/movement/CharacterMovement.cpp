/*
 * Turns requests for direction, crouch, strafe and jump into rigid-body velocity and animator
 * parameters. The request methods mostly set flags and a unit move direction. FixedUpdate then
 * probes the ground, eases the body's velocity toward the wanted one and writes it, while Update
 * derives the movement state, the animator values and the crouch offset from the flags the latest
 * physics step left. Jump acts on the body at once and starts a short pause in which FixedUpdate
 * leaves the velocity alone.
 */
#include "game/characters/movement/CharacterMovement.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"

namespace bonebox {
namespace {

const engine::Vector3 kUp(0, 1, 0);
// The animator parameters, hashed once: they are written every frame.
const int kForward = engine::Animator::StringToHash("Forward");
const int kRight = engine::Animator::StringToHash("Right");
const int kCrouch = engine::Animator::StringToHash("Crouch");
const int kAir = engine::Animator::StringToHash("Air");
const int kStrafe = engine::Animator::StringToHash("Strafe");

// Removes the part of the vector along up, so (1, 2, 3) becomes (1, 0, 3).
engine::Vector3 Horizontal(const engine::Vector3& v) { return v - kUp * glm::dot(v, kUp); }

// The length test comes before the division, so a zero or tiny vector gives zero instead of NaN.
engine::Vector3 UnitOrZero(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length <= CharacterMovement::kZeroLength ? engine::Vector3(0) : v / length;
}

}  // namespace

// Flattening comes before normalising, so a slanted direction still walks at full speed: (3, 4, 0)
// becomes (1, 0, 0). A vertical direction stops the walk.
void CharacterMovement::Move(const engine::Vector3& direction, bool) { _moveDirection = UnitOrZero(Horizontal(direction)); }

// Sets the direction once and does not watch for arrival: the walker keeps going past the point
// until a caller aims it again or stops it.
void CharacterMovement::MoveToPoint(const engine::Vector3& point) {
  const engine::Transform* from = _orientation.Get();
  const engine::Vector3 origin = from ? from->position() : transform().position();
  Move(UnitOrZero(point - origin), false);
}

// The flag changes before the event, so listeners that query the walker see the new value. The
// event is raised even when the value stays the same.
void CharacterMovement::Crouch(bool crouch) {
  _isCrouching = crouch;
  CrouchStateChanged.Raise(crouch);
}

void CharacterMovement::Strafe(bool strafe) {
  _isStraifing = strafe;
  StrafeStateChanged.Raise(strafe);
}

// Needs ground from the latest physics step and no running pause. An accepted jump raises Jumped
// even when there is no body to push.
void CharacterMovement::Jump() {
  if (!_isGrounded || _slopePaused) return;
  if (_isCrouching) {  // the first press only stands the character up
    Crouch(false);
    return;
  }
  // The vertical speed is cleared first, so the impulse gives the same take-off whether the body
  // was moving up or down a slope. The horizontal speed carries into the jump.
  if (engine::Rigidbody* body = _rigidbody.Get()) {
    const engine::Vector3 velocity = body->velocity();
    body->SetVelocity(engine::Vector3(velocity.x, 0, velocity.z));
    body->AddForce(kUp * _jumpForce, engine::ForceMode::Impulse);
  }
  if (engine::Animator* animator = _animator.Get()) {
    animator->SetTrigger("Jump");
    animator->SetBool("Air", true);
  }
  slopePausing = StartSequence(SlopePausing());
  Jumped.Raise();
}

// While the flag is set, FixedUpdate writes no velocity and Jump returns early. The body may still
// be within ground reach just after take-off, so without this pause the next step would overwrite
// the impulse.
engine::Sequence CharacterMovement::SlopePausing() {
  _slopePaused = true;
  co_await engine::WaitForSeconds(kSlopePauseSeconds);
  _slopePaused = false;
  slopePausing = {};
}

// A walker that is neither strafing nor moving keeps its facing. The animator's transform is
// turned, not this component's own, so without an animator nothing happens.
void CharacterMovement::RotateTo(const engine::Vector3& point) {
  if (!_isStraifing && glm::dot(_moveDirection, _moveDirection) < 1e-10f) return;
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  engine::Transform& body = animator->transform();
  // Only the heading counts, so a higher or lower point does not tilt the body. The length test
  // below keeps a point straight overhead from being normalised as a zero vector.
  const engine::Vector3 direction = Horizontal(point - body.position());
  if (glm::dot(direction, direction) < 1e-10f) return;
  const engine::Quaternion look = engine::math::LookRotation(glm::normalize(direction), kUp);
  body.SetRotation(engine::math::Slerp(body.rotation(), look, engine::Time::deltaTime() * _rotationSmooth));
}

// Without an orientation the world direction is returned unchanged.
engine::Vector3 CharacterMovement::LocalMoveDirection() const {
  const engine::Transform* frame = _orientation.Get();
  return frame ? frame->InverseTransformDirection(_moveDirection) : _moveDirection;
}

// Eases only the horizontal part and puts the body's current vertical speed back unchanged. It
// reads _targetSpeed, which FixedUpdate must set first.
engine::Vector3 CharacterMovement::WalkingVelocity() const {
  const engine::Rigidbody* body = _rigidbody.Get();
  const engine::Vector3 current = body ? body->velocity() : engine::Vector3(0);
  // Sideways walking can be slower than straight ahead: scale the part along the body's right.
  engine::Vector3 wanted = _moveDirection * _targetSpeed;
  if (const engine::Transform* frame = _orientation.Get()) {
    const engine::Vector3 right = UnitOrZero(Horizontal(frame->right()));
    const float side = glm::dot(wanted, right);
    // Adds the difference between scaled and full side speed: with side 2 and multiplier 0.5 it
    // adds -1, leaving 1. A multiplier of 1 adds nothing.
    wanted += right * (side * (_sideSpeedMultiplier - 1));
  }
  // The share of the gap closed in this step: smoothing 10 with a 0.02 s step closes 0.2 of it.
  // Clamping to 1 keeps a long step from overshooting.
  const float ease = engine::math::Clamp01(_movementSmooth * engine::Time::fixedDeltaTime());
  const engine::Vector3 horizontal = engine::math::Lerp(Horizontal(current), wanted, ease);
  return horizontal + kUp * glm::dot(current, kUp);
}

// Tilts the horizontal velocity onto the slope without changing its length, dropping the vertical
// part. A slope exactly at _slopeAngle already counts as too steep.
engine::Vector3 CharacterMovement::AlongGround(engine::Vector3 velocity) const {
  if (!_isGrounded) return velocity;
  const engine::Vector3 normal = _groundHit.normal;
  if (engine::math::Angle(kUp, normal) >= _slopeAngle) return velocity;  // too steep: leave it be
  return engine::math::FromToRotation(kUp, normal) * Horizontal(velocity);
}

// The order matters: WalkingVelocity reads the target speed, and AlongGround reads the grounded
// flag and the hit from the cast.
void CharacterMovement::FixedUpdate() {
  _targetSpeed = _isCrouching ? _crouchSpeed : _speed;
  const engine::Transform* from = _orientation.Get();
  const engine::Vector3 origin = from ? from->position() : transform().position();
  const float reach = _height * 0.5f + _groundCheckOffset - _groundCastSphereRadius;
  // One cast serves both: ground within reach, and no ground even a little farther down.
  const bool below = engine::Physics::SphereCast(origin, _groundCastSphereRadius, -kUp, _groundHit,
                                                 reach + kInAirExtraDistance, _groundLayers,
                                                 engine::QueryTriggerInteraction::Ignore);
  // With the default sizes reach is 0.9 + 0.1 - 0.3 = 0.7 and the cast goes to 1.4. A hit at 1.0
  // is therefore neither grounded nor in the air, which keeps small steps down from showing the
  // air animation.
  _isGrounded = below && _groundHit.distance <= reach;
  _inAir = !below;
  _computedVelocity = AlongGround(engine::math::ClampMagnitude(WalkingVelocity(), _speed));
  const float timeScale = engine::Time::timeScale();
  if (!_isGrounded || _slopePaused || timeScale <= 0) return;
  // At a time scale of 0.5 a computed 2 m/s is written as 4 m/s. The guard above has already ruled
  // out dividing by zero.
  if (engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(_computedVelocity / timeScale);
}

void CharacterMovement::Update() {
  UpdateMovementState();
  UpdateAnimator();
  UpdateCrouchPosition();
}

// The ground test comes first, so crouching in mid-air still reads as jumping or falling. A
// vertical speed of exactly 0 off the ground counts as falling.
void CharacterMovement::UpdateMovementState() {
  const engine::Rigidbody* body = _rigidbody.Get();
  const engine::Vector3 velocity = body ? body->velocity() : engine::Vector3(0);
  if (!_isGrounded) _curentMovementState = velocity.y > 0 ? MovementState::Jumping : MovementState::Falling;
  else if (glm::length(velocity) > kMovingSpeed)
    _curentMovementState = _isCrouching ? MovementState::Crouching : MovementState::Walking;
  else _curentMovementState = MovementState::Standing;
}

// In the orientation's frame z is forward and x is right. Both values are eased from their last
// ones so the blend does not snap when the direction changes, and they keep easing without an
// animator.
void CharacterMovement::UpdateAnimator() {
  const engine::Vector3 local = UnitOrZero(LocalMoveDirection());
  const float ease = engine::math::Clamp01(engine::Time::deltaTime() * _movementSmooth);
  oldVerticalInput = engine::math::Lerp(oldVerticalInput, local.z, ease);
  oldHorizontalInput = engine::math::Lerp(oldHorizontalInput, local.x, ease);
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetFloat(kForward, oldVerticalInput, "Forward");
  animator->SetFloat(kRight, oldHorizontalInput, "Right");
  animator->SetBool(kCrouch, _isCrouching, "Crouch");
  animator->SetBool(kAir, _inAir, "Air");
  animator->SetBool(kStrafe, _isStraifing, "Strafe");
}

// Closes a share of the remaining distance each frame, so the move starts quickly and slows near
// its goal.
void CharacterMovement::UpdateCrouchPosition() {
  engine::Transform* crouch = _crouchPosition.Get();
  if (!crouch) return;
  const engine::Vector3 goal = _isCrouching ? _crouchOrientationPosition : _standOrientationPosition;
  crouch->SetLocalPosition(
      engine::math::Lerp(crouch->localPosition(), goal, engine::math::Clamp01(_crouchSmooth * engine::Time::deltaTime())));
}

ENGINE_REGISTER_COMPONENT(CharacterMovement, "bonebox.CharacterMovement")

}  // namespace bonebox
