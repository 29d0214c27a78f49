/*
 * Simulates a wheel as a ray cast plus impulses on the Bullet body above it. Enabling registers it
 * with the physics world as a step participant, and PrePhysicsStep then finds the ground, applies
 * the suspension push and solves motor, brake and grip. That order matters: the suspension load
 * limits the grip, and the tyre speeds are read after the push has changed the body's velocity.
 * Contact state and wheel speed last between steps, for the getters and to tell whether a sleeping
 * body's wheel has moved.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ImplicitDrive.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::WheelCollider, "engine.WheelCollider")

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kMinRadius = 1e-3f;
constexpr float kTwoPi = 6.28318531f;
// Below this ground speed slip ratios use it instead, so a standing wheel has a finite slip.
constexpr float kSlipSpeedFloor = 0.1f;

// 1 / (effective mass) of a body for an impulse along `dir` at offset `r` from its centre of mass.
float InverseMassAt(const btRigidBody& body, const btVector3& r, const btVector3& dir) {
  // `dir` must be unit length. The further the impulse passes from the centre of mass, the more it
  // also turns the body and the larger the result; straight through the centre only the inverse
  // mass remains.
  const btVector3 rxd = r.cross(dir);
  return body.getInvMass() + rxd.dot(body.getInvInertiaTensorWorld() * rxd);
}

}  // namespace

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  // OnDisable and OnWorldGone both clear _world, so this runs only for a wheel destroyed while
  // still registered.
  if (_world) _world->RemoveParticipant(*this);
}

// For these three sizes a non-finite value keeps the old one. The floors on radius and mass keep
// the wheel's inertia above zero, which PrePhysicsStep divides by.
void WheelCollider::SetRadius(float radius) { _radius = std::isfinite(radius) ? std::max(radius, kMinRadius) : _radius; }
void WheelCollider::SetMass(float mass) { _mass = std::isfinite(mass) ? std::max(mass, 1e-3f) : _mass; }
void WheelCollider::SetSuspensionDistance(float d) { _suspensionDistance = std::isfinite(d) ? std::max(d, 0.0f) : _suspensionDistance; }

void WheelCollider::SetMotorTorque(float torque) {
  _motorTorque = std::isfinite(torque) ? torque : 0;
  // Any nonzero torque wakes the body, even an unchanged one, because PrePhysicsStep returns early
  // for a resting sleeper and would never apply it.
  if (_motorTorque != 0)
    if (Rigidbody* body = attachedRigidbody()) body->WakeUp();
}

void WheelCollider::SetBrakeTorque(float torque) { _brakeTorque = std::isfinite(torque) ? std::max(torque, 0.0f) : 0; }

void WheelCollider::SetSteerAngle(float degrees) {
  if (!std::isfinite(degrees)) return;
  // Only a changed angle wakes the body, so setting the same angle every frame lets a parked car
  // sleep.
  if (degrees != _steerAngle)
    if (Rigidbody* body = attachedRigidbody()) body->WakeUp();
  _steerAngle = degrees;
}

float WheelCollider::rpm() const { return _angularVelocity * 60 / kTwoPi; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  hit = _grounded ? _hit : WheelHit{};
  return _grounded;
}

Rigidbody* WheelCollider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  const float length = _grounded ? _length : _suspensionDistance;
  position = t.TransformPoint(_center) - t.up() * length;
  // Applied right to left: spin about the axle, then steer, then the object's rotation, so the
  // axle turns with the steering.
  rotation = t.rotation() * math::AngleAxis(_steerAngle, Vector3(0, 1, 0)) *
             math::AngleAxis(glm::degrees(_spin), Vector3(1, 0, 0));
}

void WheelCollider::OnEnable() {
  _world = &PhysicsWorld::Of(gameObject());
  _world->AddParticipant(*this);
}

void WheelCollider::OnDisable() {
  if (_world) _world->RemoveParticipant(*this);
  _world = nullptr;
  Lose();
}

// With the pointer cleared, a later OnDisable or destructor does not call into a world that is
// gone.
void WheelCollider::OnWorldGone() { _world = nullptr; }

// Wheel speed and spin angle are left alone, so a wheel leaving the ground keeps turning.
void WheelCollider::Lose() {
  _grounded = false;
  _hit = WheelHit{};
  _length = _suspensionDistance;
  _compression = 0;
}

bool WheelCollider::FindGround(const Vector3& top, const Vector3& down, const Rigidbody& own, RaycastHit& ground) {
  // The ray starts at the wheel's centre at the top of its travel, so it needs the radius as well
  // to reach the tyre's lowest point: 0.3 + 0.5 = 0.8 by default.
  const int n = Physics::RaycastNonAlloc(top, down, _castBuffer, _suspensionDistance + _radius,
                                         Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    const RaycastHit& h = _castBuffer[static_cast<size_t>(i)];
    if (h.rigidbody == &own) continue;
    ground = h;
    return true;
  }
  return false;
}

void WheelCollider::PrePhysicsStep(float dt) {
  Rigidbody* own = attachedRigidbody();
  btRigidBody* body = own ? own->bulletBody() : nullptr;
  // A step of zero length must stop here, since the load below is an impulse divided by dt.
  if (!body || !body->isInWorld() || own->isKinematic() || dt <= 0) {
    Lose();
    return;
  }
  const Transform& t = transform();
  const Vector3 up = t.up();
  const Vector3 top = t.TransformPoint(_center);
  RaycastHit ground;
  // A solid disc, ½·m·r²: the defaults give 0.5 · 20 · 0.25 = 2.5.
  const float inertia = 0.5f * _mass * _radius * _radius;
  if (!FindGround(top, -up, *own, ground)) {
    // In the air the wheel keeps spinning, driven by its motor and stopped by its brake.
    Lose();
    _angularVelocity += _motorTorque * dt / inertia;
    const float brake = _brakeTorque * dt / inertia;
    // The brake takes off at most the speed that is left, so it stops the wheel and never reverses
    // it. With inertia 2.5, torque 100 and dt 0.02 it removes 0.8 rad/s, and a wheel at 0.5 ends
    // at 0.
    _angularVelocity = std::abs(_angularVelocity) <= brake ? 0 : _angularVelocity - std::copysign(brake, _angularVelocity);
    _spin = std::fmod(_spin + _angularVelocity * dt, kTwoPi);
    return;
  }
  // A hit at 0.65 with radius 0.5 leaves the suspension extended by 0.15; ground nearer than the
  // radius clamps to 0, full compression.
  const float length = std::clamp(ground.distance - _radius, 0.0f, _suspensionDistance);
  // A resting car sleeps; a wheel that just landed, was switched on or changed wakes it.
  if (!body->isActive()) {
    // _length still holds the last solved step's value, so slow changes are measured from there.
    // Within 1 mm the earlier hit stays valid and no impulse is applied.
    if (_grounded && std::abs(length - _length) < 1e-3f) return;
    body->activate(true);
  }

  const float compression = _suspensionDistance - length;
  _length = length;
  _compression = compression;
  _grounded = true;

  const Vector3 normal = ground.normal;
  const btVector3 point = ToBt(ground.point);
  const btVector3 r = point - body->getCenterOfMassPosition();
  // Kinematic ground takes no impulse and adds no inverse mass, but groundVelocity still subtracts
  // its motion, so a wheel on a moving platform grips relative to it.
  btRigidBody* other = ground.rigidbody && !ground.rigidbody->isKinematic() ? ground.rigidbody->bulletBody() : nullptr;
  const btVector3 rOther = other ? point - other->getCenterOfMassPosition() : btVector3(0, 0, 0);
  auto push = [&](const Vector3& impulse) {
    body->applyImpulse(ToBt(impulse), r);
    if (other) other->applyImpulse(ToBt(-impulse), rOther);
  };
  auto groundVelocity = [&]() {
    Vector3 v = ToGlm(body->getVelocityInLocalPoint(r));
    if (ground.rigidbody && ground.rigidbody->bulletBody())
      v -= ToGlm(ground.rigidbody->bulletBody()->getVelocityInLocalPoint(point - ground.rigidbody->bulletBody()->getCenterOfMassPosition()));
    return v;
  };

  // The suspension as an implicit spring-damper along the normal (four explicit springs on one
  // body ring at 50 Hz); it pushes, never pulls.
  const btVector3 n = ToBt(normal);
  // One impulse moves both bodies, so their inverse masses add.
  const float inverseNormal = InverseMassAt(*body, r, n) + (other ? InverseMassAt(*other, rOther, n) : 0);
  const DriveRow spring = ImplicitDrive(_suspensionSpring.spring, _suspensionSpring.damper, FLT_MAX,
                                        compression - _suspensionSpring.targetPosition * _suspensionDistance, 0,
                                        glm::dot(groundVelocity(), normal), 1 / inverseNormal, dt);
  // Kept as a force because the hit reports it and both grip caps scale with it; a pulling result
  // becomes zero load, and so zero grip.
  const float load = std::max(0.0f, spring.lowImpulse + spring.highImpulse) / dt;
  push(normal * (load * dt));

  // Tyre directions on the ground plane, steered about the wheel's up.
  const Quaternion steer = t.rotation() * math::AngleAxis(_steerAngle, Vector3(0, 1, 0));
  Vector3 forward = steer * Vector3(0, 0, 1);
  forward -= normal * glm::dot(forward, normal);
  // A wheel whose forward axis lies along the normal has no rolling direction to normalize, so it
  // gets suspension but no grip.
  if (glm::dot(forward, forward) < 1e-8f) return;
  forward = glm::normalize(forward);
  const Vector3 sideways = glm::cross(normal, forward);

  // Motor, then brake and grip solved together: first try the wheel held by its brake; if the
  // brake cannot hold it, it slips at its full torque and the wheel rolls with the ground as far
  // as the grip allows. Splitting them lets the light wheel spin straight back up.
  _angularVelocity += _motorTorque * dt / inertia;
  const Vector3 v = groundVelocity();
  const float forwardSpeed = glm::dot(v, forward);
  const float sideSpeed = glm::dot(v, sideways);
  // A tyre surface at 11 m/s over ground passing at 10 gives 0.1. Near standstill the floor
  // divides instead: 0.05 m/s of difference gives 0.5.
  _hit.forwardSlip = (_angularVelocity * _radius - forwardSpeed) / std::max(std::abs(forwardSpeed), kSlipSpeedFloor);
  _hit.sidewaysSlip = std::atan2(-sideSpeed, std::max(std::abs(forwardSpeed), kSlipSpeedFloor));

  const btVector3 f = ToBt(forward);
  const float inverseForward = InverseMassAt(*body, r, f) + (other ? InverseMassAt(*other, rOther, f) : 0);
  const float forwardCap = _forwardFriction.Evaluate(_hit.forwardSlip) * load * dt;
  const float brakeBudget = _brakeTorque * dt;
  float forwardImpulse = std::clamp(-forwardSpeed / inverseForward, -forwardCap, forwardCap);
  // What the brake must absorb to leave the wheel at exactly zero speed once the ground's reaction
  // is counted. Within budget, the update after the push cancels _angularVelocity completely.
  float brakeImpulse = inertia * _angularVelocity - forwardImpulse * _radius;
  if (std::abs(brakeImpulse) > brakeBudget) {
    brakeImpulse = std::copysign(brakeBudget, brakeImpulse);
    // Solves for the impulse after which tyre surface and ground move at the same speed, counting
    // the change in both. With surface 11, ground 10, no brake, inverseForward 0.001 and
    // r²/inertia 0.1, it is 1 / 0.101 ≈ 9.9, and both end near 10.01.
    const float free = (_angularVelocity * _radius - brakeImpulse * _radius / inertia - forwardSpeed) /
                       (inverseForward + _radius * _radius / inertia);
    forwardImpulse = std::clamp(free, -forwardCap, forwardCap);
  }
  push(forward * forwardImpulse);
  _angularVelocity -= (forwardImpulse * _radius + brakeImpulse) / inertia;

  // Sideways: the impulse that stops the sideways slide, within the grip.
  const btVector3 s = ToBt(sideways);
  const float inverseSide = InverseMassAt(*body, r, s) + (other ? InverseMassAt(*other, rOther, s) : 0);
  // This cap comes from the same load but its own curve, so grip spent forward does not reduce it.
  const float sideCap = _sidewaysFriction.Evaluate(_hit.sidewaysSlip) * load * dt;
  const float sideImpulse = std::clamp(-sideSpeed / inverseSide, -sideCap, sideCap);
  push(sideways * sideImpulse);

  // Wrapping to one turn keeps the angle small, so float precision does not fade on a long drive.
  _spin = std::fmod(_spin + _angularVelocity * dt, kTwoPi);
  _hit.point = ground.point;
  _hit.normal = normal;
  _hit.forwardDir = forward;
  _hit.sidewaysDir = sideways;
  _hit.force = load;
  _hit.collider = ground.collider;
}

}  // namespace engine
