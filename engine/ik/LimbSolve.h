#pragma once
// Solves one two-bone limb toward an effector and bend goal, scaled by a master weight; does
// nothing when a bone is missing or the effector has no weight.
#include "engine/ik/IKGoals.h"

namespace engine::ik {

void SolveLimb(const IKLimb& limb, const IKEffector& effector, const IKBendGoal& bend, float weight);

}  // namespace engine::ik
