#pragma once
// Turns the body about one axis through the anchor (loose panels, doors, wheels on axles).
// Limits, spring and motor are switchable and may change every frame; the motor wins over the
// spring when both are on. angle() is the own body's turn about the axis relative to the pose
// the joint was built in, in degrees (positive by the right-hand rule about the world axis).
#include "engine/physics/AnchoredJoint.h"
#include "engine/physics/JointTypes.h"

class btHingeConstraint;

namespace engine {

class HingeJoint : public AnchoredJoint {
 public:
  bool useLimits() const { return _useLimits; }
  void SetUseLimits(bool on) { _useLimits = on; WakeBodies(); }
  const JointLimits& limits() const { return _limits; }
  void SetLimits(const JointLimits& limits) { _limits = limits; WakeBodies(); }
  bool useSpring() const { return _useSpring; }
  void SetUseSpring(bool on) { _useSpring = on; WakeBodies(); }
  const JointSpring& spring() const { return _spring; }
  void SetSpring(const JointSpring& spring) { _spring = spring; WakeBodies(); }
  bool useMotor() const { return _useMotor; }
  void SetUseMotor(bool on) { _useMotor = on; WakeBodies(); }
  const JointMotor& motor() const { return _motor; }
  void SetMotor(const JointMotor& motor) { _motor = motor; WakeBodies(); }

  // Degrees, and degrees per second; 0 before the joint's first step.
  float angle() const;
  float velocity() const;

  void PrePhysicsStep(float dt) override;

  template <class L>
  static void DeclareFields(L& f) {
    AnchoredJoint::DeclareFields(f);
    f.Field("useLimits", &HingeJoint::_useLimits);
    f.Field("limits", &HingeJoint::_limits);
    f.Field("useSpring", &HingeJoint::_useSpring);
    f.Field("spring", &HingeJoint::_spring);
    f.Field("useMotor", &HingeJoint::_useMotor);
    f.Field("motor", &HingeJoint::_motor);
  }

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b) override;

 private:
  btHingeConstraint* hinge() const;
  // Limits, and the motor row serving either the motor or the implicit spring.
  void Apply(btHingeConstraint& hinge, float dt);

  bool _useLimits = false;
  JointLimits _limits;
  bool _useSpring = false;
  JointSpring _spring;
  bool _useMotor = false;
  JointMotor _motor;
};

}  // namespace engine
