/*
 * Translates a limb's component settings into a two-bone goal, after checking that there is
 * something to solve.
 */
#include "engine/ik/LimbSolve.h"

#include <algorithm>

#include "engine/ik/TwoBoneIK.h"

namespace engine::ik {

void SolveLimb(const IKLimb& limb, const IKEffector& effector, const IKBendGoal& bend, float weight) {
  weight = std::clamp(weight, 0.0f, 1.0f);
  if (!limb.complete() || !effector.active() || weight <= 0) return;
  TwoBoneGoal goal;
  goal.position = effector.GoalPosition();
  goal.rotation = effector.GoalRotation();
  // The master weight scales both effector weights but not the bend weight, which only picks the
  // bending direction.
  goal.positionWeight = effector.positionWeight * weight;
  goal.rotationWeight = effector.rotationWeight * weight;
  // Left unset, the bend goal makes the limb keep its current bend.
  if (bend.target && bend.weight > 0) {
    goal.bendGoal = bend.target->position();
    goal.bendGoalWeight = bend.weight;
  }
  SolveTwoBone(*limb.upper, *limb.middle, *limb.end, goal);
}

}  // namespace engine::ik
