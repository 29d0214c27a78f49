/*
 * Holds a body's settings and turns calls on it into Bullet state. Setters store their value first
 * and pass it on only while _world is set, either straight to the Bullet body or through
 * PhysicsWorld when more than the body itself must be refreshed. Motion takes three routes:
 * velocities are written to Bullet at once, forces and torques add up in _pending, and poses go
 * through the transform. Nonzero pushes on a kinematic body go through PushStandIn first, whose
 * handler may make it dynamic before the push is applied or dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsConstants.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::Rigidbody, "engine.Rigidbody")

namespace engine {

using namespace physics_detail;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Members are destroyed after this body runs, so the world lets go while _body and _compound
  // still exist.
  if (_world) _world->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(gameObject()).AddBody(*this); }

void Rigidbody::OnDisable() {
  if (_world) _world->RemoveBody(*this);
}

// Infinite or NaN input becomes 1, and zero or negative input rises to kMinMass. The finite test
// is needed because std::max would pass a NaN first argument through.
void Rigidbody::SetMass(float mass) {
  // Mass 0 would make Bullet treat the body as static.
  _mass = std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
  if (_world) _world->BodyPropertiesChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  if (_world) _world->BodyPropertiesChanged(*this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  if (_detectCollisions == detect) return;
  _detectCollisions = detect;
  if (!_world) return;
  // The riders are Bullet objects of their own, so the body's pairs do not cover theirs. The batch
  // closes at the end of this function and drops all of them in one walk.
  PhysicsWorld::RefilterBatch batch(*_world);
  _world->RefilterPairs(_body.get());
  for (Collider* c : _riders) _world->RefilterPairs(c->bulletObject());
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  // ApplyFlags uses _body without a null check, so a set _world must imply that _body exists.
  if (_world) ApplyFlags();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  _collisionDetectionMode = mode;
  if (_world) _world->BodyPropertiesChanged(*this);
}

void Rigidbody::SetSleepThreshold(float threshold) {
  _sleepThreshold = std::max(0.0f, threshold);
  if (_world) ApplyFlags();
}

Vector3 Rigidbody::centerOfMass() const { return _customCenterOfMass.value_or(_autoCenterOfMass); }

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  _customCenterOfMass = local;
  if (_world) _world->BodyPropertiesChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
  _customCenterOfMass.reset();
  if (_world) _world->BodyPropertiesChanged(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  // Bullet keeps a body's origin at its centre of mass, so no offset is needed here.
  if (_body) return ToGlm(_body->getCenterOfMassPosition());
  return transform().TransformPoint(centerOfMass());
}

// _autoInertia is per unit mass, so the automatic tensor follows the mass: the default 1/6 at mass
// 3 gives 0.5 per axis. A custom tensor is used as given and does not change with the mass.
Vector3 Rigidbody::inertiaTensor() const { return _customInertia.value_or(_autoInertia * _mass); }

void Rigidbody::SetInertiaTensor(const Vector3& diagonal) {
  // A zero component makes Bullet use a zero inverse inertia, so torque cannot turn the body about
  // that axis.
  _customInertia = glm::max(diagonal, Vector3(0));
  if (_world) ApplyMassProperties();
}

void Rigidbody::ResetInertiaTensor() {
  _customInertia.reset();
  if (_world) ApplyMassProperties();
}

void Rigidbody::ApplyMassProperties() {
  if (_isKinematic) {
    _body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    _body->setMassProps(std::max(_mass, kMinMass), ToBt(inertiaTensor()));
  }
  // setMassProps changes only the local inverse inertia; this derives the world one from it and
  // the current rotation. The sleep limits also depend on mass and inertia, so they follow.
  _body->updateInertiaTensor();
  ApplySleepThresholds();
}

void Rigidbody::ApplyFlags() {
  int flags = _body->getCollisionFlags();
  if (_isKinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    _body->setActivationState(DISABLE_DEACTIVATION);
  } else if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) {
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet's setActivationState is ignored while the state is DISABLE_DEACTIVATION, so leaving
    // kinematic mode has to force the change. Clearing the timer makes the body earn its sleep
    // from zero.
    _body->forceActivationState(ACTIVE_TAG);
    _body->setDeactivationTime(0);
  }
  _body->setCollisionFlags(flags);
  // A factor of 0 cancels forces and impulses along that world axis: FreezePositionY alone gives a
  // linear factor of (1, 0, 1).
  auto axis = [&](RigidbodyConstraints flag) { return HasFlag(_constraints, flag) ? 0.0f : 1.0f; };
  _body->setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX), axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
  _body->setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX), axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
  ApplySleepThresholds();
  // Bullet's own damping stays off so that it does not add to _drag and _angularDrag.
  _body->setDamping(0, 0);
}

void Rigidbody::ApplySleepThresholds() {
  // The threshold is kinetic energy per unit mass: v²/2 for moving, ω·Iω/(2m) for turning.
  // Bullet compares speeds, so each is set to the speed that alone carries that energy, the
  // turn about the body's hardest axis. A small limb turning a little carries almost no energy;
  // one limit for every body would keep a hand twitching on the floor (and its ragdoll) awake.
  const float speed = std::sqrt(2 * _sleepThreshold);
  const Vector3 inertia = inertiaTensor();
  const float hardest = std::max(inertia.x, std::max(inertia.y, inertia.z));
  const float mass = std::max(_mass, kMinMass);
  // With the default threshold 0.005 and inertia of mass/6, speed is sqrt(0.01) = 0.1 and
  // angularSpeed is sqrt(0.01 * 6), about 0.245. Without inertia the linear limit is reused, which
  // avoids dividing by zero.
  const float angularSpeed = hardest > 0 ? std::sqrt(2 * _sleepThreshold * mass / hardest) : speed;
  _body->setSleepingThresholds(speed, angularSpeed);
}

Vector3 Rigidbody::velocity() const { return _body ? ToGlm(_body->getLinearVelocity()) : _storedVelocity; }

// The flag is read again after the handler, which may have switched the body to dynamic. A
// kinematic body without a handler yields false.
bool Rigidbody::PushStandIn() {
  if (_isKinematic && _standInHandler) _standInHandler->OnStandInPushed(*this);
  return !_isKinematic;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  // Zero is tested first, so stopping a kinematic body never alerts its handler. If the body stays
  // kinematic the write is dropped, stored value included.
  if (_isKinematic && (glm::dot(v, v) == 0 || !PushStandIn())) return;
  _storedVelocity = v;
  if (_body) {
    _body->setLinearVelocity(ToBt(v));
    // Writing zero does not wake a sleeping body.
    if (glm::dot(v, v) > 0) _body->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const { return _body ? ToGlm(_body->getAngularVelocity()) : _storedAngularVelocity; }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (_isKinematic && (glm::dot(w, w) == 0 || !PushStandIn())) return;
  _storedAngularVelocity = w;
  if (_body) {
    _body->setAngularVelocity(ToBt(w));
    if (glm::dot(w, w) > 0) _body->activate(true);
  }
}

Vector3 Rigidbody::position() const {
  if (!_body) return transform().position();
  // Steps back from the centre of mass to the object's origin in the body's rotated frame.
  // Unrotated, with a local centre of (0, 1, 0) and Bullet's origin at height 5, the result is
  // height 4.
  return ToGlm((_body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-centerOfMass()))).getOrigin());
}

Quaternion Rigidbody::rotation() const {
  return _body ? ToGlm(_body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& p) {
  // A pose write is a teleport: it goes through the transform, which the next step reads.
  transform().SetPosition(p);
  if (_body) _body->activate(true);
}

void Rigidbody::SetRotation(const Quaternion& q) {
  transform().SetRotation(q);
  if (_body) _body->activate(true);
}

void Rigidbody::MovePosition(const Vector3& p) {
  // Only the latest target is kept; a second call before the step replaces the first.
  if (_isKinematic) _movePosition = p;
  else SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (_isKinematic) _moveRotation = q;
  else SetRotation(q);
}

void Rigidbody::QueueLinear(const Vector3& v, ForceMode mode) {
  if (glm::dot(v, v) == 0 || (_isKinematic && !PushStandIn())) return;
  // Each mode has its own sum because mass and step length enter each differently.
  switch (mode) {
    case ForceMode::Force: _pending.force += v; break;
    case ForceMode::Acceleration: _pending.acceleration += v; break;
    case ForceMode::Impulse: _pending.impulse += v; break;
    case ForceMode::VelocityChange: _pending.velocityChange += v; break;
  }
  _pending.any = true;
}

void Rigidbody::QueueAngular(const Vector3& v, ForceMode mode) {
  if (glm::dot(v, v) == 0 || (_isKinematic && !PushStandIn())) return;
  switch (mode) {
    case ForceMode::Force: _pending.torque += v; break;
    case ForceMode::Acceleration: _pending.angularAcceleration += v; break;
    case ForceMode::Impulse: _pending.angularImpulse += v; break;
    case ForceMode::VelocityChange: _pending.angularVelocityChange += v; break;
  }
  _pending.any = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { QueueLinear(force, mode); }

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  // The direction is turned to world space now, so later rotation of the object does not redirect
  // the queued force.
  QueueLinear(transform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) { QueueAngular(torque, mode); }

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  QueueAngular(transform().TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  QueueLinear(force, mode);
  // The lever arm runs from the centre of mass: force (0, 0, 10) applied 2 along x from it gives
  // torque (0, -20, 0).
  QueueAngular(glm::cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vector3 p = ClosestPointOnBounds(centre);
  const float d = glm::length(p - centre);
  if (radius > 0 && d > radius) return;
  // Falls off linearly to zero at the radius: force 100, radius 5 and distance 2 give 60. A radius
  // of zero or less means full force at any distance.
  const float magnitude = radius > 0 ? force * (1 - d / radius) : force;
  // Lowering the source tilts only the direction upwards; the falloff still uses the true centre.
  const Vector3 from = centre - Vector3(0, upwardsModifier, 0);
  Vector3 dir = p - from;
  const float len = glm::length(dir);
  // From inside, push along the line from the centre of the explosion to the body.
  if (len < 1e-5f) dir = worldCenterOfMass() - from;
  const float len2 = glm::length(dir);
  // The source also coincides with the centre of mass, so there is no direction to push in.
  if (len2 < 1e-5f) return;
  AddForceAtPosition(dir / len2 * magnitude, p, mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::ClosestPointOnBounds(const Vector3& p) const {
  // The answer for a body without solid colliders.
  Vector3 best = worldCenterOfMass();
  float bestDistance = std::numeric_limits<float>::max();
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
    // The search also reaches colliders below nested bodies, which belong to those bodies.
    if (c->attachedRigidbody() != this || c->isTrigger()) continue;
    const Vector3 q = c->ClosestPoint(p);
    const float d = glm::dot(q - p, q - p);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

void Rigidbody::Sleep() {
  if (_body && !_isKinematic) {
    // Velocities are cleared first, or the old motion would resume on waking.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (isStandIn()) PushStandIn();
  if (_body) _body->activate(true);
}

// Bodies outside a world and kinematic ones never count as sleeping.
bool Rigidbody::IsSleeping() const { return _body && !_isKinematic && !_body->isActive(); }

}  // namespace engine
