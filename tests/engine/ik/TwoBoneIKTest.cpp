/*
 * Checks the two-bone solver on a thigh, calf and foot whose two bones are each 0.5 long, so the
 * foot can get at most 1 away from the thigh. Each test solves once from the same straight pose
 * and reads the result back from the transforms.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ik/TwoBoneIK.h"

using namespace engine;

namespace {

// A straight-down leg: thigh at the origin, knee 0.5 m below, foot 0.5 m below that.
struct Leg : ::testing::Test {
  Engine engine;
  Transform* thigh = &engine.CreateGameObject("Thigh")->transform();
  Transform* calf = &engine.CreateGameObject("Calf", thigh)->transform();
  Transform* foot = &engine.CreateGameObject("Foot", calf)->transform();
  void SetUp() override {
    calf->SetLocalPosition({0, -0.5f, 0});
    foot->SetLocalPosition({0, -0.5f, 0});
  }
  ik::TwoBoneGoal Goal(Vector3 target, Vector3 bend) {
    ik::TwoBoneGoal g;
    g.position = target;
    g.positionWeight = 1;
    g.bendGoal = bend;
    return g;
  }
};

}  // namespace

TEST_F(Leg, ReachesAReachableTargetBendingTowardTheGoal) {
  const Vector3 target(0.2f, -0.6f, 0.1f);
  ik::SolveTwoBone(*thigh, *calf, *foot, Goal(target, {0, -0.5f, 1}));
  EXPECT_NEAR(glm::distance(foot->position(), target), 0, 1e-4);
  EXPECT_GT(calf->position().z, 0.1f);  // the knee points at the bend goal
  EXPECT_NEAR(glm::distance(calf->position(), thigh->position()), 0.5f, 1e-4);  // bones keep their lengths
  EXPECT_NEAR(glm::distance(foot->position(), calf->position()), 0.5f, 1e-4);
}

TEST_F(Leg, StretchesStraightTowardAnUnreachableTarget) {
  // The target is 2 away but the bones span 0.5 + 0.5 = 1, so the foot stops at x = 1 with the
  // knee halfway.
  const Vector3 target(2, 0, 0);
  ik::SolveTwoBone(*thigh, *calf, *foot, Goal(target, {0, 0, 1}));
  EXPECT_NEAR(foot->position().x, 1, 1e-3);
  EXPECT_NEAR(foot->position().y, 0, 1e-3);
  EXPECT_NEAR(glm::distance(calf->position(), Vector3(0.5f, 0, 0)), 0, 1e-2);
}

TEST_F(Leg, WeightsBlendBetweenTheAnimatedAndTheSolvedPose) {
  ik::TwoBoneGoal g = Goal({0, -0.8f, 0.3f}, {0, -0.5f, 1});
  // The target is within reach, so any pull at weight 0 would lift the foot off y = -1. Rotation
  // has its own weight: half of 90 degrees gives 45.
  g.positionWeight = 0;
  g.rotation = glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0));
  g.rotationWeight = 0.5f;
  ik::SolveTwoBone(*thigh, *calf, *foot, g);
  EXPECT_NEAR(foot->position().y, -1, 1e-5);  // position untouched at weight 0
  EXPECT_NEAR(glm::degrees(glm::angle(foot->rotation())), 45, 1e-2);
}
