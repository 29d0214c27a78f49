#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Awake and simulated or kinematic (the world's fixed body and static bodies never move).
bool Moving(const btRigidBody& body) {
  return body.isActive() && (body.isKinematicObject() || !body.isStaticObject());
}

// A limit of 0 (or below) breaks at the next step whatever the load, even an unloaded joint.
bool OverLimit(float value, float limit) { return limit <= 0 || value > limit; }

}  // namespace

struct Joint::Feedback {
  btJointFeedback data;
};

Joint::Joint() : _feedback(std::make_unique<Feedback>()) {}

Joint::~Joint() {
  RemoveConstraint();
  if (_world) _world->RemoveParticipant(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  _hadConnectedBody = body != nullptr;
  Invalidate();
  OnConnectedBodyChanged();
  WakeBodies();
}

Rigidbody* Joint::ownBody() const { return gameObject().GetComponent<Rigidbody>(); }

void Joint::WakeBodies() const {
  if (Rigidbody* own = ownBody()) own->WakeUp();
  if (Rigidbody* other = _connectedBody.Get()) other->WakeUp();
}

void Joint::SetBreakForce(float force) {
  _breakForce = force;
  WakeBodies();  // a sleeping pair is not checked: a lowered limit must be tested at the next step
}

void Joint::SetBreakTorque(float torque) {
  _breakTorque = torque;
  WakeBodies();
}

void Joint::SetEnableCollision(bool enable) {
  _enableCollision = enable;
  Invalidate();
}

void Joint::OnEnable() {
  // A body read from a template arrives through the field, not the setter.
  if (_connectedBody) _hadConnectedBody = true;
  _world = &PhysicsWorld::Of(gameObject());
  _world->AddParticipant(*this);
}

void Joint::OnDisable() {
  RemoveConstraint();
  if (_world) _world->RemoveParticipant(*this);
  _world = nullptr;
}

void Joint::Invalidate() { RemoveConstraint(); }

void Joint::RemoveConstraint() {
  if (!_constraint) return;
  if (_world) _world->bullet().removeConstraint(_constraint.get());
  _constraint.reset();
  _linkedA = _linkedB = nullptr;
}

void Joint::PrePhysicsStep(float) {
  if (_constraint || _broken) return;
  Rigidbody* own = ownBody();
  if (!own || !own->bulletBody() || !own->bulletBody()->isInWorld()) return;
  Rigidbody* other = _connectedBody.Get();
  // The connected body was destroyed while it or this body was out of the world.
  if (_hadConnectedBody && !other) return DestroyWithBody();
  if (_hadConnectedBody && !other->bulletBody()) return;
  btRigidBody& b = other ? *other->bulletBody() : btTypedConstraint::getFixedBody();
  _constraint = Build(*own->bulletBody(), b);
  _linkedA = own;
  _linkedB = other;
  _constraint->setJointFeedback(&_feedback->data);
  _constraint->enableFeedback(true);
  _world->bullet().addConstraint(_constraint.get(), !_enableCollision);
  own->WakeUp();
  if (other) other->WakeUp();
}

void Joint::PostPhysicsStep(float dt) {
  if (!_constraint || dt <= 0) return;
  // Bullet does not solve a sleeping island: the feedback and both poses are as they were at the
  // last reading, so the force, the torque and the break decision would come out the same.
  if (!Moving(_constraint->getRigidBodyA()) && !Moving(_constraint->getRigidBodyB())) return;
  // Bullet's feedback holds force already (impulse divided by the step). Its torque is about
  // the body's centre of mass; the joint's own torque is what remains about the pivot.
  const btVector3& applied = _feedback->data.m_appliedForceBodyA;
  const btVector3 lever = ToBt(TorquePivot()) - _constraint->getRigidBodyA().getCenterOfMassPosition();
  _currentForce = applied.length();
  _currentTorque = (_feedback->data.m_appliedTorqueBodyA - lever.cross(applied)).length();
  if (!OverLimit(_currentForce, _breakForce) && !OverLimit(_currentTorque, _breakTorque)) return;
  const float force = _currentForce;
  RemoveConstraint();
  _broken = true;
  Handle<Joint> self(this);
  const auto& components = gameObject().components();
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* handler = dynamic_cast<IJointBreakHandler*>(components[i].get())) handler->OnJointBreak(force);
  if (self) Engine::Current().Destroy(this);
}

Vector3 Joint::TorquePivot() const {
  return _constraint ? ToGlm(_constraint->getRigidBodyA().getCenterOfMassPosition()) : Vector3(0);
}

void Joint::OnBodyRemoved(Rigidbody& body) {
  const bool ours = &body == _linkedA || &body == _linkedB || &body.gameObject() == &gameObject() ||
                    &body == _connectedBody.Get();
  if (!ours) return;
  RemoveConstraint();
  // A deactivated or disabled body takes the joint out of the world with it; the next step after
  // it is back builds the joint again.
  if (!body.IsBeingDestroyed()) return;
  DestroyWithBody();
}

void Joint::DestroyWithBody() {
  RemoveConstraint();
  _broken = true;  // no callback: the joint goes with its body
  if (Engine* engine = Engine::TryCurrent()) engine->Destroy(this);
}

void Joint::OnWorldGone() {
  RemoveConstraint();
  _world = nullptr;
}

}  // namespace engine
