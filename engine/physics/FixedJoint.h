#pragma once
// Holds two bodies (or a body and the world) in the relative pose they had when it was built.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b) override;
};

}  // namespace engine
