/*
 * Turns animation root motion and player input into capsule velocity, ground state and the
 * animator's parameters. Move gathers root motion per frame, and FixedUpdate spends it: it sets
 * gravity first, because every vertical/horizontal split depends on it, then moves the body,
 * probes the ground, picks the friction and handles jumps. MoveBody therefore works with the
 * ground state, sticky pull and platform velocity that the previous step's GroundCheck left
 * behind. Update smooths the input for the animation, and LateUpdate turns the skeleton's root.
 */
#include "game/characters/CharacterPuppet.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterAnimationDriver.h"
#include "game/characters/RagdollCharacterController.h"

namespace bonebox {

namespace m = engine::math;
using engine::Vector3;

namespace {
// Compared with a squared length, so a vector counts as zero below a length of 1e-5.
constexpr float kZeroMoveSqr = 1e-10f;
bool IsZero(const Vector3& v) { return glm::dot(v, v) < kZeroMoveSqr; }
}  // namespace

void CharacterPuppet::Start() {
  _capsule = gameObject().GetComponent<engine::CapsuleCollider>();
  _r = gameObject().GetComponent<engine::Rigidbody>();
  _zeroFrictionMaterial = std::make_unique<engine::PhysicMaterial>();
  _zeroFrictionMaterial->dynamicFriction = 0;
  _zeroFrictionMaterial->staticFriction = 0;
  _zeroFrictionMaterial->bounciness = 0;
  _zeroFrictionMaterial->frictionCombine = engine::PhysicMaterialCombine::Minimum;
  _zeroFrictionMaterial->bounceCombine = engine::PhysicMaterialCombine::Minimum;
  _highFrictionMaterial = std::make_unique<engine::PhysicMaterial>();
  // Contacts must not topple the capsule; the heading is turned on the animator root instead.
  if (auto* r = _r.Get()) r->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  if (auto* capsule = _capsule.Get()) {
    capsule->SetMaterial(_zeroFrictionMaterial.get());
    // The muscles hang around the capsule: they must not push it (nor it them).
    engine::Transform* owner = transform().parent() ? transform().parent() : &transform();
    for (engine::Collider* collider : owner->gameObject().GetComponentsInChildren<engine::Collider>(true))
      if (collider != capsule) engine::Physics::IgnoreCollision(*capsule, *collider);
  }
  _onGround = true;
  _animState.onGround = true;
  _timeToFall = engine::Time::time();
  if (!_puppet.Get() && transform().parent())
    _puppet = transform().parent()->gameObject().GetComponentInChildren<engine::BehaviourPuppet>(true);
  // Smoothed turning starts from the stored rotation, so without this the first turn would begin
  // at identity.
  if (auto* root = _animatorRoot.Get()) _oldRotation = root->rotation();
}

// The controller's answer wins; the puppet is asked only when there is no controller, and with
// neither the character counts as balanced.
bool CharacterPuppet::Balanced() const {
  if (auto* owner = _ragdollCharacter.Get()) return owner->IsBalanced();
  auto* puppet = _puppet.Get();
  return !puppet || puppet->IsBalanced();
}

bool CharacterPuppet::UsesHighFriction() const { return _highFriction; }

Vector3 CharacterPuppet::Up() const { return transform().up(); }

// With zero gravity there is no vertical axis, so the whole vector counts as horizontal.
Vector3 CharacterPuppet::VerticalPart(const Vector3& v) const {
  if (IsZero(_gravity)) return Vector3(0);
  return m::Project(v, _gravity);
}

void CharacterPuppet::Move(const Vector3& deltaPosition, const engine::Quaternion&) {
  if (!Balanced()) {
    if (auto* input = _userControl.Get()) input->state.move = Vector3(0);
    return;
  }
  // Displacement and time grow together, since their ratio is the speed the steps walk at.
  _rootMotion += deltaPosition;
  _rootMotionTime += engine::Time::deltaTime();
}

void CharacterPuppet::ZeroMove() {
  _moveDirection = Vector3(0);
  const Vector3 move = _userControl.Get() ? _userControl->state.move : Vector3(0);
  if (moveMode == MoveMode::Directional) _moveDirection = Vector3(0, 0, glm::length(move));
  else if (moveMode == MoveMode::Strafe) _moveDirection = move;
}

void CharacterPuppet::Update() {
  const float dt = engine::Time::deltaTime();
  const UserControlThirdPerson::State input = _userControl.Get() ? _userControl->state : UserControlThirdPerson::State{};
  _animState.onGround = _onGround;
  Vector3 target(0);
  // Directional keeps only the input's length, as LateUpdate turns the root toward the input: (3,
  // 0, 4) becomes (0, 0, 5).
  if (moveMode == MoveMode::Directional) target = Vector3(0, 0, glm::length(input.move));
  else if (moveMode == MoveMode::Strafe) target = input.move;
  _moveDirection = m::SmoothDamp(_moveDirection, target, _moveDirectionVelocity, smoothAccelerationTime,
                                 std::numeric_limits<float>::infinity(), dt);
  // The linear pass after the damping lets the value arrive at the target exactly, adding up to
  // 0.06 in a 0.02 s frame at speed 3.
  _moveDirection = m::MoveTowards(_moveDirection, target, dt * linearAccelerationSpeed);
  Vector3 animMove = _moveDirection;
  if (moveMode == MoveMode::Strafe) {
    // The input is in world space; the inverse root rotation makes it relative to the way the
    // skeleton faces.
    if (auto* root = _animatorRoot.Get()) animMove = glm::inverse(root->rotation()) * _moveDirection;
  }
  _animState.moveDirection = animMove;
  // Closes a fifth of the gap in a 0.02 s frame; the clamp prevents overshoot in frames longer
  // than 0.1 s.
  _animState.yVelocity += (_velocityY - _animState.yVelocity) * m::Clamp01(dt * 10);
  _animState.crouch = input.crouch;
  _animState.isStrafing = moveMode == MoveMode::Strafe;
}

void CharacterPuppet::FixedUpdate() {
  auto* r = _r.Get();
  if (!r || r->isKinematic()) return;
  const float dt = engine::Time::fixedDeltaTime();
  const float now = engine::Time::time();
  // Taken before the sleep test, which needs it, and so the gathered motion is emptied even when
  // the step ends early.
  const Vector3 stepMotion = TakeStepRootMotion(dt);
  if (StaysAsleep(*r, stepMotion)) {
    // Standing still where it stands: the ground is where it was, so the probe is skipped too.
    // The fall timer waits, as it does on the ground.
    _timeToFall = now;
    _velocityY = 0;
    return;
  }
  if (fullMotion) _gravity = Vector3(0);
  else if (auto* target = gravityTarget.Get())
    _gravity = m::Normalize(target->position() - r->position()) * glm::length(engine::Physics::gravity());
  else _gravity = engine::Physics::gravity();

  const Vector3 verticalVelocity = VerticalPart(r->velocity());
  _velocityY = glm::length(verticalVelocity);
  // Signed speed along the gravity axis, positive when rising: a fall at 4 m/s gives -4.
  // GroundCheck relies on the sign to let falling bodies land.
  if (!IsZero(_gravity) && glm::dot(verticalVelocity, _gravity) > 0) _velocityY = -_velocityY;

  r->SetInterpolation(smoothPhysics ? engine::RigidbodyInterpolation::Interpolate : engine::RigidbodyInterpolation::None);
  MoveBody(stepMotion, dt);
  GroundCheck(dt);

  UserControlThirdPerson* control = _userControl.Get();
  const Vector3 move = control ? control->state.move : Vector3(0);
  // Uses the distance GroundCheck has just measured; with a threshold of 0.6 the ground must be
  // nearer than 0.3.
  _highFriction = IsZero(move) && _groundDistance < airborneThreshold * 0.5f;
  if (auto* capsule = _capsule.Get())
    capsule->SetMaterial(_highFriction ? _highFrictionMaterial.get() : _zeroFrictionMaterial.get());

  // Without input, a grounded body slower than 0.5 m/s is held still with gravity off, so it does
  // not creep down a slope. Faster bodies keep sliding until friction slows them.
  const bool stopSlide = !fullMotion && _onGround && IsZero(move) && glm::length(r->velocity()) < 0.5f &&
                         _groundDistance < airborneThreshold * 0.5f;
  if (gravityTarget.Get()) {
    r->SetUseGravity(false);
    if (!stopSlide) r->AddForce(_gravity);
  }
  if (stopSlide) {
    r->SetUseGravity(false);
    r->SetVelocity(Vector3(0));
  } else if (!gravityTarget.Get()) {
    r->SetUseGravity(true);
  }

  if (_onGround) {
    _animState.jump = TryJump();
    // The request is used up even when TryJump refuses it, so it does not fire later by itself.
    if (control) control->state.jump = false;
    _doubleJumped = false;
    _jumpReleased = false;
  } else if (control && !control->state.jump) {
    // A double jump needs an airborne step without the jump input first, so a button held since
    // take-off is not a second press.
    _jumpReleased = true;
  } else if (_jumpReleased && !_doubleJumped && doubleJumpEnabled) {
    _jumpEndTime = now + 0.1f;
    _animState.doubleJump = true;
    _doubleJumped = true;
  }
}

Vector3 CharacterPuppet::TakeStepRootMotion(float dt) {
  const uint64_t frame = engine::Time::frameCount();
  if (_rootMotionTime > 0) {
    // If 0.06 m was animated over 0.03 s, a 0.02 s step gets 0.04 m, which MoveBody turns back
    // into 2 m/s.
    _stepRootMotion = _rootMotion * (dt / _rootMotionTime);
    _stepRootMotionFrame = frame;
  } else if (frame != _stepRootMotionFrame) {
    // A new frame that brought no root motion stops the walk instead of repeating the old speed.
    _stepRootMotion = Vector3(0);
  }
  _rootMotion = Vector3(0);
  _rootMotionTime = 0;
  return _stepRootMotion;
}

bool CharacterPuppet::StaysAsleep(const engine::Rigidbody& r, const Vector3& stepMotion) const {
  if (!r.IsSleeping() || fullMotion || !_onGround || !Balanced()) return false;
  const UserControlThirdPerson* control = _userControl.Get();
  if (control && (!IsZero(control->state.move) || control->state.jump)) return false;
  return IsZero(stepMotion) && IsZero(_platformVelocity);
}

void CharacterPuppet::MoveBody(const Vector3& d, float dt) {
  auto* r = _r.Get();
  Vector3 v = dt > 0 ? d / dt : Vector3(0);
  if (fullMotion) {
    r->SetVelocity(v);
    return;
  }
  v += HorizontalPart(_platformVelocity);
  if (!_onGround) {
    const Vector3 move = _userControl.Get() ? _userControl->state.move : Vector3(0);
    // In the air root motion is replaced by steering: a 0.02 s step with airControl 2 moves the
    // velocity 4% toward the input's.
    v = m::Lerp(r->velocity(), HorizontalPart(move * airSpeed), m::Clamp01(dt * airControl));
  } else if (engine::Time::time() > _jumpEndTime) {
    // Must precede the reading of the vertical part below, which carries this pull into the final
    // velocity. It waits until the jump window ends so that it does not eat into the take-off.
    WriteVelocity(r->velocity() - Up() * _stickyForce * dt);
  }
  Vector3 vertical = VerticalPart(r->velocity());
  // A negative dot product means rising, so only upward speed is capped and falling is left alone.
  if (_onGround && !IsZero(_gravity) && glm::dot(vertical, _gravity) < 0)
    vertical = m::ClampMagnitude(vertical, maxVerticalVelocityOnGround);
  WriteVelocity(HorizontalPart(v) + vertical);
}

void CharacterPuppet::WriteVelocity(const Vector3& v) {
  auto* r = _r.Get();
  if (!IsZero(v - r->velocity())) r->SetVelocity(v);
}

bool CharacterPuppet::GroundHit(engine::RaycastHit& hit) const {
  const Vector3 up = Up();
  // Starting above the body lets the probe find ground slightly higher than its position as well
  // as below it.
  const Vector3 origin = _r->position() + up * airborneThreshold;
  const engine::Transform& own = transform().parent() ? *transform().parent() : transform();
  return engine::Physics::SphereCast(origin, spherecastRadius, -up, hit, airborneThreshold * 2, groundLayers,
                                     engine::QueryTriggerInteraction::Ignore, &own);
}

void CharacterPuppet::GroundCheck(float dt) {
  auto* r = _r.Get();
  const Vector3 up = Up();
  const float now = engine::Time::time();
  engine::RaycastHit hit;
  _platformTargetVelocity = Vector3(0);
  if (GroundHit(hit)) {
    // Only height along the up axis counts, so a hit at the sphere's side is not measured as
    // farther away.
    _groundDistance = glm::length(m::Project(r->position() - hit.point, up));
  } else {
    // No ground within the probe: it counts as lying at the probe's threshold exactly (computed
    // from a made-up point, rounding could put it a hair inside and keep a falling body "on ground").
    hit = engine::RaycastHit{};
    hit.point = r->position() - up * airborneThreshold;
    hit.normal = up;
    _groundDistance = airborneThreshold;
  }

  if (_onGround) _timeToFall = now;
  if (now - _timeToFall > timeToFallCD && Balanced()) {
    // Restarting the timer spaces repeated requests by timeToFallCD instead of sending one each
    // step.
    _timeToFall = now;
    if (auto* owner = _ragdollCharacter.Get()) owner->LoseBalanceImmediatly(false);
  }

  if (now > _jumpEndTime && _velocityY < jumpPower * 0.5f) {
    const bool wasOnGround = _onGround;
    _onGround = false;
    // Two limits prevent flicker: at a distance of 0.45 with a threshold of 0.6, a grounded
    // character stays grounded while an airborne one stays in the air.
    const float maxDistance = wasOnGround ? airborneThreshold : airborneThreshold * 0.5f;
    if (_groundDistance < maxDistance) {
      _stickyForce = groundStickyEffect * glm::length(HorizontalPart(r->velocity())) * maxDistance;
      // Velocity at the contact point includes the platform's spin, not just its travel.
      if (hit.rigidbody) _platformTargetVelocity = hit.rigidbody->GetPointVelocity(hit.point);
      _onGround = true;
    } else {
      _stickyForce = 0;
    }
  } else {
    _stickyForce = 0;
  }
  _platformVelocity = m::Lerp(_platformVelocity, _platformTargetVelocity, m::Clamp01(dt * platformFriction));
  if (!_onGround) _lastAirTime = now;
}

bool CharacterPuppet::TryJump() {
  if (!Balanced()) return false;
  UserControlThirdPerson* control = _userControl.Get();
  if (!control || !control->state.jump || control->state.crouch) return false;
  auto* driver = _characterAnimation.Get();
  if (driver && !driver->animationGrounded()) return false;
  const float now = engine::Time::time();
  if (now < _lastAirTime + jumpRepeatDelayTime) return false;
  // Cleared at once so the next MoveBody neither applies the sticky pull nor caps the rising
  // speed.
  _onGround = false;
  _jumpEndTime = now + 0.1f;
  // The jump power is a take-off speed (the ground search waits while the body still rises faster
  // than half of it), so it is given as a change of velocity: a heavy character jumps as high.
  if (smoothJump) _r->AddForce(Vector3(0, 1, 0) * jumpPower, engine::ForceMode::VelocityChange);
  return true;
}

void CharacterPuppet::LateUpdate() {
  if (!canRotate) return;
  engine::Transform* root = _animatorRoot.Get();
  if (!root) return;
  const UserControlThirdPerson::State input = _userControl.Get() ? _userControl->state : UserControlThirdPerson::State{};
  Vector3 facing = root->forward();
  const bool moving = !IsZero(input.move);
  if (moveMode == MoveMode::Directional && moving) {
    facing = input.move;
  } else if ((moveMode == MoveMode::Strafe && moving) || (!moving && lookInCameraDirection)) {
    // Flattened onto the root's plane so looking up or down does not tilt the body; a look point
    // straight overhead leaves nothing and keeps the current facing.
    const Vector3 flat = m::ProjectOnPlane(input.lookPos - root->position(), root->up());
    facing = glm::length(flat) > 1e-5f ? flat / glm::length(flat) : Vector3(0);
  }
  if (IsZero(facing)) facing = root->forward();
  const engine::Quaternion target = m::LookRotation(facing, root->up());
  engine::Quaternion result = target;
  // Turns from the last stored result, covering a tenth of the remaining angle in a 0.02 s frame
  // at turnSpeed 5.
  if (smoothRotation || InstantSmoothRotation) result = m::Slerp(_oldRotation, target, engine::Time::deltaTime() * turnSpeed);
  root->SetRotation(result);
  _oldRotation = result;
}

ENGINE_REGISTER_COMPONENT(CharacterPuppet, "bonebox.CharacterPuppet")

}  // namespace bonebox
