/*
 * Runs the shared limb solver on this component's own limb, effector, bend goal and weight.
 */
#include "engine/ik/LimbIK.h"

#include "engine/ik/LimbSolve.h"
#include "engine/serialization/Registration.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LimbIK, "engine.LimbIK")

void LimbIK::Solve() { ik::SolveLimb(limb, goal, bendGoal, weight); }

}  // namespace engine
