/*
 * Applies the body effector and then hands each limb, with its effector and bend goal, to the
 * shared limb solver. One clamped master weight scales them all, and at zero the pose is left
 * untouched. The accessors map enum values to the public members and return references, so callers
 * edit the solver's own settings.
 */
#include "engine/ik/FullBodyIK.h"

#include <algorithm>

#include "engine/ik/LimbSolve.h"
#include "engine/serialization/Registration.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FullBodyIK, "engine.FullBodyIK")

IKEffector& FullBodyIK::effector(FullBodyEffector which) {
  switch (which) {
    case FullBodyEffector::Body: return body;
    case FullBodyEffector::LeftHand: return leftHand;
    case FullBodyEffector::RightHand: return rightHand;
    case FullBodyEffector::LeftFoot: return leftFoot;
    case FullBodyEffector::RightFoot: return rightFoot;
  }
  // Reached only by a value outside the enum; the caller then gets the body effector rather than
  // an invalid reference.
  return body;
}

IKLimb& FullBodyIK::limb(FullBodyLimb which) {
  switch (which) {
    case FullBodyLimb::LeftArm: return leftArm;
    case FullBodyLimb::RightArm: return rightArm;
    case FullBodyLimb::LeftLeg: return leftLeg;
    case FullBodyLimb::RightLeg: return rightLeg;
  }
  return leftArm;
}

IKBendGoal& FullBodyIK::bendGoal(FullBodyLimb which) {
  switch (which) {
    case FullBodyLimb::LeftArm: return leftArmBend;
    case FullBodyLimb::RightArm: return rightArmBend;
    case FullBodyLimb::LeftLeg: return leftLegBend;
    case FullBodyLimb::RightLeg: return rightLegBend;
  }
  return leftArmBend;
}

void FullBodyIK::Solve() {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  if (w <= 0) return;
  // The body offset comes first, so the limbs then reach from where the body ends up.
  if (Transform* bone = bodyBone.Get(); bone && body.active()) {
    // The effector weight is multiplied by the master weight: 0.8 at a master weight of 0.5 moves
    // the bone 0.4 of the way.
    const float pw = std::clamp(body.positionWeight * w, 0.0f, 1.0f);
    const float rw = std::clamp(body.rotationWeight * w, 0.0f, 1.0f);
    // The mix starts from the bone's current position, so a second solve on an already moved pose
    // goes further toward the goal.
    if (pw > 0) bone->SetPosition(glm::mix(bone->position(), body.GoalPosition(), pw));
    if (rw > 0) bone->SetRotation(glm::normalize(glm::slerp(bone->rotation(), body.GoalRotation(), rw)));
  }
  ik::SolveLimb(leftArm, leftHand, leftArmBend, w);
  ik::SolveLimb(rightArm, rightHand, rightArmBend, w);
  ik::SolveLimb(leftLeg, leftFoot, leftLegBend, w);
  ik::SolveLimb(rightLeg, rightFoot, rightLegBend, w);
}

}  // namespace engine
