/*
 * Builds a Bullet hinge between two bodies and steers it from the joint's limit, motor and spring
 * settings. The constraint comes from Build, and before each step PrePhysicsStep writes the
 * current settings onto it through Apply. A changed setting therefore needs no rebuild. Settings
 * are in degrees and Bullet works in radians, so values are converted on the way in and out.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ImplicitDrive.h"
#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::HingeJoint, "engine.HingeJoint")

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kRadToDeg = 57.2957795f;
constexpr float kDegToRad = 1 / kRadToDeg;

// Bullet turns a hinge about its frames' Z axis; the joint frames have the axis along X.
const btMatrix3x3 kAxisToZ(0, 0, 1, 1, 0, 0, 0, 1, 0);

btVector3 WorldAxis(const btHingeConstraint& h) {
  return h.getRigidBodyA().getWorldTransform().getBasis() * h.getAFrame().getBasis().getColumn(2);
}

}  // namespace

// The unchecked cast holds because Build creates nothing but btHingeConstraint; null stays null.
btHingeConstraint* HingeJoint::hinge() const { return static_cast<btHingeConstraint*>(constraint()); }

float HingeJoint::angle() const {
  btHingeConstraint* h = hinge();
  return h ? h->getHingeAngle() * kRadToDeg : 0;
}

float HingeJoint::velocity() const {
  btHingeConstraint* h = hinge();
  if (!h) return 0;
  const btVector3 axis = WorldAxis(*h);
  return (h->getRigidBodyA().getAngularVelocity() - h->getRigidBodyB().getAngularVelocity()).dot(axis) * kRadToDeg;
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& a, btRigidBody& b) {
  btTransform frameA, frameB;
  BuildFrames(a, b, Vector3(0, 1, 0), false, frameA, frameB);
  // Multiplying on the right reorders the frame's own axes: its X becomes Z, Y becomes X and Z
  // becomes Y, which keeps it right-handed.
  frameA.setBasis(frameA.getBasis() * kAxisToZ);
  frameB.setBasis(frameB.getBasis() * kAxisToZ);
  return std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
}

void HingeJoint::PrePhysicsStep(float dt) {
  // Goes first because the constraint is built in the base step, so a new hinge gets its settings
  // before it is first solved.
  AnchoredJoint::PrePhysicsStep(dt);
  if (btHingeConstraint* h = hinge()) Apply(*h, dt);
}

void HingeJoint::Apply(btHingeConstraint& h, float dt) {
  if (_useLimits) {
    // Swapped ends are accepted: min 30 and max -200 give -180 to 30 degrees.
    const float low = std::clamp(std::min(_limits.min, _limits.max), -180.0f, 180.0f) * kDegToRad;
    const float high = std::clamp(std::max(_limits.min, _limits.max), -180.0f, 180.0f) * kDegToRad;
    // Bullet's relaxation factor is the bounce off the limit.
    h.setLimit(low, high, 0.9f, 0.3f, std::clamp(_limits.bounciness, 0.0f, 1.0f));
  } else {
    h.setLimit(1, -1);  // an empty range means no limit
  }
  if (_useMotor) {
    // Bullet takes an impulse, hence force times dt: 10 N·m over 0.02 s allows 0.2.
    h.enableAngularMotor(true, _motor.targetVelocity * kDegToRad, std::max(0.0f, _motor.force) * dt);
    return;
  }
  if (!_useSpring || (_spring.spring <= 0 && _spring.damper <= 0)) {
    h.enableAngularMotor(false, 0, 0);
    return;
  }
  // The spring rides on the motor row: aim at the implicit spring's velocity with no more than
  // the impulse that spring would apply.
  const btVector3 axis = WorldAxis(h);
  const btRigidBody& a = h.getRigidBodyA();
  const btRigidBody& b = h.getRigidBodyB();
  const float inverse = axis.dot(a.getInvInertiaTensorWorld() * axis) + axis.dot(b.getInvInertiaTensorWorld() * axis);
  // Guards the division below when neither body can turn about the axis; the negated test also
  // catches NaN.
  if (!(inverse > 1e-12f)) return;
  const float current = h.getHingeAngle();
  const float speed = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
  const DriveRow row = ImplicitDrive(_spring.spring, _spring.damper, 3.402823e38f,
                                     _spring.targetPosition * kDegToRad - current, 0, speed, 1 / inverse, dt);
  // One of the two bounds is zero, so this picks the impulse's magnitude.
  h.enableAngularMotor(true, row.targetVelocity, std::max(-row.lowImpulse, row.highImpulse));
}

}  // namespace engine
