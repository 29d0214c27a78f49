#pragma once
// Base of the joints: links the body on this object to a connected body (none = the world). The
// Bullet constraint is built at the first step after both bodies are in the world, from their
// poses at that moment. Breaking is ours: after each step the joint's force and torque are read
// (impulse / dt, so slow motion does not change it) and a joint over either limit is removed,
// its object's IJointBreakHandler components are told once, and the joint is destroyed. A joint
// one of whose bodies is destroyed is destroyed too, without a callback. A body that is only
// deactivated or disabled takes the joint out of the world with it, and the joint is built again
// (from the poses of that moment, see AnchoredJoint) at the first step after both are back.
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsStepParticipant.h"
#include "engine/physics/Rigidbody.h"  // complete for the connectedBody field

class btTypedConstraint;
class btRigidBody;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component, public IPhysicsStepParticipant {
 public:
  Joint();
  ~Joint() override;

  Rigidbody* connectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(Rigidbody* body);
  float breakForce() const { return _breakForce; }
  // Setting a limit wakes both bodies, so a sleeping pair is checked against it at the next step.
  // A limit of 0 breaks the joint at the next step.
  void SetBreakForce(float force);
  float breakTorque() const { return _breakTorque; }
  void SetBreakTorque(float torque);
  bool enableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);

  // The joint's force and torque of the last step (zero before its first).
  float currentForce() const { return _currentForce; }
  float currentTorque() const { return _currentTorque; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("connectedBody", &Joint::_connectedBody);
    f.Property("breakForce", &Joint::breakForce, &Joint::SetBreakForce);
    f.Property("breakTorque", &Joint::breakTorque, &Joint::SetBreakTorque);
    f.Property("enableCollision", &Joint::enableCollision, &Joint::SetEnableCollision);
  }

  void OnEnable() override;
  void OnDisable() override;
  void PrePhysicsStep(float dt) override;
  void PostPhysicsStep(float dt) override;
  void OnBodyRemoved(Rigidbody& body) override;
  void OnWorldGone() override;

 protected:
  // Builds the constraint between `a` (this object's body) and `b` (the connected body or
  // Bullet's fixed body), in their current poses.
  virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b) = 0;
  // Rebuilds at the next step (a setting that Bullet cannot change in place changed).
  void Invalidate();
  // The body on this object (null without one).
  Rigidbody* ownBody() const;
  // The live constraint, null until built and after it was removed.
  btTypedConstraint* constraint() const { return _constraint.get(); }
  // Wakes both bodies, so a changed target or limit acts on bodies that went to sleep.
  void WakeBodies() const;
  // The world point the break torque is measured about (the first Bullet body's centre of mass
  // unless the joint has an anchor), so a lever's load counts as torque.
  virtual Vector3 TorquePivot() const;
  // The connected body changed (the constraint is already invalidated).
  virtual void OnConnectedBodyChanged() {}

 private:
  void RemoveConstraint();
  // One of the bodies was destroyed: the joint goes too, without a callback.
  void DestroyWithBody();

  Handle<Rigidbody> _connectedBody;
  bool _hadConnectedBody = false;
  float _breakForce = std::numeric_limits<float>::infinity();
  float _breakTorque = std::numeric_limits<float>::infinity();
  bool _enableCollision = false;
  float _currentForce = 0;
  float _currentTorque = 0;
  bool _broken = false;

  PhysicsWorld* _world = nullptr;
  std::unique_ptr<btTypedConstraint> _constraint;
  Rigidbody* _linkedA = nullptr;  // the bodies the constraint was built on
  Rigidbody* _linkedB = nullptr;
  struct Feedback;
  std::unique_ptr<Feedback> _feedback;
};

}  // namespace engine
