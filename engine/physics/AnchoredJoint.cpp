/*
 * Turns an anchor, an axis and a connected anchor into the two frames a Bullet constraint is built
 * from. Setters store their value and call Invalidate, and those that bear on the connected anchor
 * refresh it in between. BuildFrames reads the bodies' poses at the moment it is called, so what
 * it returns depends on when the constraint is built.
 */
#include "engine/physics/AnchoredJoint.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

btMatrix3x3 BasisMatrix(Vector3 axis, Vector3 secondary) {
  if (glm::dot(axis, axis) < 1e-10f) axis = Vector3(1, 0, 0);
  axis = glm::normalize(axis);
  Vector3 z = glm::cross(axis, secondary);
  // The cross product vanishes when `secondary` is zero or parallel to the axis. World Y stands
  // in, or Z when the axis itself is close to Y: for axis and secondary both (0, 1, 0), z becomes
  // X and y becomes Z.
  if (glm::dot(z, z) < 1e-10f) z = glm::cross(axis, std::abs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1));
  z = glm::normalize(z);
  const Vector3 y = glm::cross(z, axis);
  // btMatrix3x3 takes its values row by row, so the three basis vectors end up as columns.
  return btMatrix3x3(axis.x, y.x, z.x, axis.y, y.y, z.y, axis.z, y.z, z.z);
}

}  // namespace

btQuaternion AnchoredJoint::JointBasis(const Vector3& axis, const Vector3& secondary) {
  btQuaternion q;
  BasisMatrix(axis, secondary).getRotation(q);
  return q;
}

void AnchoredJoint::SetAnchor(const Vector3& anchor) {
  _anchor = anchor;
  // Has to follow the assignment, because the refresh reads _anchor through worldAnchor().
  RefreshConnectedAnchor();
  Invalidate();
  WakeBodies();
}

void AnchoredJoint::SetAxis(const Vector3& axis) {
  _axis = axis;
  Invalidate();
  WakeBodies();
}

void AnchoredJoint::SetConnectedAnchor(const Vector3& anchor) {
  _connectedAnchor = anchor;
  RefreshConnectedAnchor();  // automatic wins
  Invalidate();
  WakeBodies();
}

void AnchoredJoint::SetAutoConfigureConnectedAnchor(bool on) {
  _autoConfigureConnectedAnchor = on;
  // Switching the flag off leaves the last computed connected anchor in place, as the refresh then
  // returns before writing.
  RefreshConnectedAnchor();
  Invalidate();
}

Vector3 AnchoredJoint::worldAnchor() const { return transform().TransformPoint(_anchor); }

Vector3 AnchoredJoint::worldConnectedAnchor() const {
  const Rigidbody* other = connectedBody();
  return other ? other->transform().TransformPoint(_connectedAnchor) : _connectedAnchor;
}

// Goes through world space: an anchor at world (2, 0, 0) becomes (-3, 0, 0) for an unrotated,
// unscaled body at (5, 0, 0), and stays (2, 0, 0) without a body.
void AnchoredJoint::RefreshConnectedAnchor() {
  if (!_autoConfigureConnectedAnchor) return;
  const Vector3 world = worldAnchor();
  const Rigidbody* other = connectedBody();
  _connectedAnchor = other ? other->transform().InverseTransformPoint(world) : world;
}

void AnchoredJoint::PrePhysicsStep(float dt) {
  // Repeats on each step until a constraint exists, so objects may still be moved before that.
  // Afterwards _builtOnce stops it, and a later rebuild uses the anchor from the last refresh.
  if (!_builtOnce && !constraint()) RefreshConnectedAnchor();
  Joint::PrePhysicsStep(dt);
  if (constraint()) _builtOnce = true;
}

void AnchoredJoint::BuildFrames(const btRigidBody& a, const btRigidBody& b, const Vector3& secondary,
                                bool axesInWorld, btTransform& frameA, btTransform& frameB) const {
  const btTransform& poseA = a.getWorldTransform();
  const btTransform& poseB = b.getWorldTransform();
  Vector3 axis = _axis;
  Vector3 second = secondary;
  if (axesInWorld) {
    axis = transform().InverseTransformDirection(axis);
    second = transform().InverseTransformDirection(second);
  }
  frameA.setBasis(BasisMatrix(axis, second));
  // Bullet's body origin is the centre of mass, so the anchor goes by way of world space and not
  // straight from object space.
  frameA.setOrigin(poseA.inverse() * ToBt(worldAnchor()));
  // Chosen so that poseB * frameB equals poseA * frameA in rotation; the transpose is the inverse
  // of a rotation matrix. With A turned 90 degrees, B unturned and frameA unrotated, frameB is
  // that 90 degree turn.
  frameB.setBasis(poseB.getBasis().transpose() * poseA.getBasis() * frameA.getBasis());
  frameB.setOrigin(poseB.inverse() * ToBt(worldConnectedAnchor()));
}

}  // namespace engine
