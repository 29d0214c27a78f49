#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::FixedJoint, "engine.FixedJoint")

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::Build(btRigidBody& a, btRigidBody& b) {
  // Frames chosen so the current relative pose is the rest pose: A's frame at A, B's frame
  // where A is seen from B.
  const btTransform inA = btTransform::getIdentity();
  const btTransform inB = b.getWorldTransform().inverse() * a.getWorldTransform();
  return std::make_unique<btFixedConstraint>(a, b, inA, inB);
}

}  // namespace engine
