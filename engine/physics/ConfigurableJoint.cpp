/*
 * Implements a joint whose settings its constraint reads while the simulation runs. Setters that
 * alter the joint frames call Invalidate as well as waking the bodies, while a motion change needs
 * just the wake. Build hands the constraint a reference to this joint, and PrePhysicsStep gives it
 * the step length before the solver asks for its rows.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJointConstraint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::ConfigurableJoint, "engine.ConfigurableJoint")

namespace engine {

ConfigurableJoint::ConfigurableJoint() = default;

void ConfigurableJoint::SetSecondaryAxis(const Vector3& axis) {
  _secondaryAxis = axis;
  Invalidate();
  WakeBodies();
}

void ConfigurableJoint::SetConfiguredInWorldSpace(bool on) {
  _configuredInWorldSpace = on;
  Invalidate();
  WakeBodies();
}

void ConfigurableJoint::SetSwapBodies(bool swap) {
  _swapBodies = swap;
  Invalidate();
  WakeBodies();
}

void ConfigurableJoint::SetMotion(int axis, ConfigurableJointMotion motion) {
  // ApplyLimits reads the motions again at each solver setup, so no Invalidate is needed. The
  // index is not range-checked: it must be 0 to 5.
  _motion[axis] = motion;
  WakeBodies();
}

void ConfigurableJoint::SetTargetRotationLocal(const Quaternion& localRotation, const Quaternion& startLocalRotation) {
  // The joint basis in this object's space, as the constraint is built with it.
  btTransform frameA, frameB;
  Vector3 axis = this->axis(), secondary = _secondaryAxis;
  if (_configuredInWorldSpace) {
    axis = transform().InverseTransformDirection(axis);
    secondary = transform().InverseTransformDirection(secondary);
  }
  const btQuaternion b = JointBasis(axis, secondary);
  // glm takes w first, while Bullet's constructor takes it last.
  const Quaternion basis(b.w(), b.x(), b.y(), b.z());
  // The turn from the start pose, seen in joint space.
  SetTargetRotation(glm::inverse(basis) * glm::inverse(startLocalRotation) * localRotation * basis);
}

void ConfigurableJoint::SetTargetRotationLocal(const Quaternion& localRotation) {
  SetTargetRotationLocal(localRotation, _startLocalRotation);
}

void ConfigurableJoint::OnEnable() {
  AnchoredJoint::OnEnable();
  _startLocalRotation = transform().localRotation();
}

void ConfigurableJoint::PrePhysicsStep(float dt) {
  AnchoredJoint::PrePhysicsStep(dt);
  // The cast holds because Build creates no other constraint type.
  if (auto* c = static_cast<ConfigurableJointConstraint*>(constraint())) c->SetStep(dt);
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::Build(btRigidBody& a, btRigidBody& b) {
  btTransform frameA, frameB;
  BuildFrames(a, b, _secondaryAxis, _configuredInWorldSpace, frameA, frameB);
  // Bodies and frames swap together, so `a` becomes the constraint's B, whose frame sets the axes
  // for the radial limit and the drives.
  if (_swapBodies) return std::make_unique<ConfigurableJointConstraint>(b, a, frameB, frameA, *this);
  return std::make_unique<ConfigurableJointConstraint>(a, b, frameA, frameB, *this);
}

}  // namespace engine
