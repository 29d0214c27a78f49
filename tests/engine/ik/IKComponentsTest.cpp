/*
 * These tests pose small hand-built skeletons with inverse kinematics solvers and measure where
 * the bones end up. Bones are plain transforms in a parent chain, and solvers are components that
 * run during an engine step or when Solve is called directly. Most tests set a goal and weights,
 * step once, then compare positions or angles with a tolerance. Solvers write into the bones'
 * rotations, so tests that solve repeatedly put the bones back to identity first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/FullBodyIK.h"
#include "engine/ik/LimbIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/math/VectorMath.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;

// Hips 1 m up; a left leg straight down (0.45 m bones) and a left arm straight out along -X
// (0.3 m bones) from a chest 0.5 m above the hips.
class BodyTest : public ::testing::Test {
 protected:
  // Takes the position relative to the parent; a null parent makes a root, whose local position is
  // also its world position. The engine creates the object, so the pointer is good only while the
  // fixture's engine lives.
  Transform* Bone(const char* name, Transform* parent, const Vector3& local) {
    Transform* t = &engine.CreateGameObject(name, parent)->transform();
    t->SetLocalPosition(local);
    return t;
  }

  // The bones already exist here, since the member initialisers below run before SetUp.
  void SetUp() override {
    ik = engine.CreateGameObject("Rig")->AddComponent<FullBodyIK>();
    ik->bodyBone = hips;
    ik->leftLeg = {thigh, calf, foot};
    ik->leftArm = {upperArm, forearm, hand};
  }

  // Must stay the first member: the initialisers below call Bone, which uses the engine, and
  // members are initialised in declaration order. For the same reason each parent stands before
  // its children.
  Engine engine;
  Transform* hips = Bone("Hips", nullptr, {0, 1, 0});
  Transform* thigh = Bone("LeftThigh", hips, {-0.1f, 0, 0});
  Transform* calf = Bone("LeftCalf", thigh, {0, -0.45f, 0});
  Transform* foot = Bone("LeftFoot", calf, {0, -0.45f, 0});
  Transform* chest = Bone("Chest", hips, {0, 0.5f, 0});
  Transform* upperArm = Bone("LeftUpperArm", chest, {-0.2f, 0, 0});
  Transform* forearm = Bone("LeftForearm", upperArm, {-0.3f, 0, 0});
  // In world space the hand starts at x = -0.2 - 0.3 - 0.3 = -0.8 and y = 1 + 0.5 = 1.5, at the
  // arm's full reach of 0.6 from the shoulder.
  Transform* hand = Bone("LeftHand", forearm, {-0.3f, 0, 0});
  FullBodyIK* ik = nullptr;
};

}  // namespace

TEST_F(BodyTest, AHandEffectorPullsTheHandToItsTargetAfterTheAnimatorsPass) {
  // About 0.40 m from the shoulder at (-0.2, 1.5, 0), within the 0.6 m reach, so the arm can
  // arrive there only by bending.
  Transform* goal = Bone("Wound", nullptr, {-0.3f, 1.2f, 0.25f});
  Transform* bend = Bone("ElbowGoal", nullptr, {-0.5f, 1.3f, -1});
  ik->leftHand.target = goal;
  ik->leftHand.positionWeight = 1;
  ik->leftArmBend = {bend, 1};
  // Stands in for the animator: writes the arm's animated pose earlier in the same phase.
  engine.AddPhaseCallback(FramePhase::PostAnimation, [&] { upperArm->SetLocalRotation(Quaternion(1, 0, 0, 0)); }, 0);
  // The callback resets the upper arm during this step. If the solver ran before it, the reset
  // would carry the hand off its goal again.
  engine.Step(kDt);
  EXPECT_LT(glm::distance(hand->position(), goal->position()), 1e-3f);
  EXPECT_LT(forearm->position().z, upperArm->position().z) << "the elbow bends toward its goal, backwards";
}

TEST_F(BodyTest, WeightsAndTheSwitchDecideHowMuchMoves) {
  const Vector3 animatedHand = hand->position();
  ik->leftHand.position = {-0.4f, 1.1f, 0.3f};  // no target: the effector's own position
  struct Case {
    float effectorWeight, masterWeight;
    bool enabled;
    bool moves;
  };
  // The hand moves only if the effector weight, the master weight and the switch are all on; each
  // of the first three cases turns one of them off.
  for (const Case& c : {Case{0, 1, true, false}, Case{1, 0, true, false}, Case{1, 1, false, false}, Case{1, 1, true, true}}) {
    // Starts every case from the straight arm, so that any distance from animatedHand comes from
    // this step alone.
    upperArm->SetLocalRotation(Quaternion(1, 0, 0, 0));
    forearm->SetLocalRotation(Quaternion(1, 0, 0, 0));
    ik->leftHand.positionWeight = c.effectorWeight;
    ik->weight = c.masterWeight;
    ik->SetEnabled(c.enabled);
    engine.Step(kDt);
    EXPECT_EQ(glm::distance(hand->position(), animatedHand) > 1e-3f, c.moves)
        << c.effectorWeight << " " << c.masterWeight << " " << c.enabled;
  }
  ik->SetEnabled(false);
  ik->Solve();  // on demand, even while switched off
  EXPECT_LT(glm::distance(hand->position(), ik->leftHand.position), 1e-3f);
}

TEST_F(BodyTest, TheBodyOffsetComesFirstAndAPlantedFootStaysPut) {
  const Vector3 planted = foot->position();
  ik->leftFoot.position = planted;
  ik->leftFoot.positionWeight = 1;
  // At half weight the hips go halfway from (0, 1, 0) to this point, ending at (0, 0.9, 0.1).
  ik->body.position = {0, 0.8f, 0.2f};
  ik->body.positionWeight = 0.5f;
  engine.Step(kDt);
  EXPECT_LT(glm::distance(hips->position(), Vector3(0, 0.9f, 0.1f)), 1e-4f);
  // The lowered thigh is about 0.81 m from the foot's old place, less than the 0.9 m leg, so the
  // knee can bend to keep it there. Solving the leg before moving the hips would drag the foot
  // along.
  EXPECT_LT(glm::distance(foot->position(), planted), 1e-3f);
}

TEST_F(BodyTest, ALimbSolverWorksAloneAndCanBeSwitchedOff) {
  auto* limb = engine.CreateGameObject("RightHandIK")->AddComponent<LimbIK>();
  limb->limb = {upperArm, forearm, hand};
  limb->goal.position = {-0.5f, 1.3f, 0.2f};
  limb->goal.positionWeight = 1;
  engine.Step(kDt);
  EXPECT_LT(glm::distance(hand->position(), limb->goal.position), 1e-3f);
  limb->SetEnabled(false);
  // Straightens the arm again. With the solver off, nothing pulls the hand back, and it stays
  // about 0.41 m from the goal.
  upperArm->SetLocalRotation(Quaternion(1, 0, 0, 0));
  forearm->SetLocalRotation(Quaternion(1, 0, 0, 0));
  engine.Step(kDt);
  EXPECT_GT(glm::distance(hand->position(), limb->goal.position), 0.1f);
}

namespace {

// A neck of two spine bones and a head looking along +Z, with a target to the right.
class LookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    look = engine.CreateGameObject("Look")->AddComponent<LookAtIK>();
    Transform* spine1 = &engine.CreateGameObject("Spine1")->transform();
    Transform* spine2 = &engine.CreateGameObject("Spine2", spine1)->transform();
    spine2->SetLocalPosition({0, 0.3f, 0});
    head = &engine.CreateGameObject("Head", spine2)->transform();
    head->SetLocalPosition({0, 0.3f, 0});
    look->spine = {spine1, spine2};
    look->head = head;
    look->target = &engine.CreateGameObject("Target")->transform();
    look->target->SetPosition({3, 0.6f, 0});  // 90 degrees to the right, at head height
  }
  // In degrees; 0 means the head faces the target exactly.
  float HeadAngleToTarget() const { return math::Angle(head->forward(), look->target->position() - head->position()); }

  Engine engine;
  LookAtIK* look = nullptr;
  Transform* head = nullptr;
};

}  // namespace

TEST_F(LookTest, TheHeadEndsLookingAtTheTargetWithTheSpineTakingItsShare) {
  engine.Step(kDt);
  EXPECT_LT(HeadAngleToTarget(), 0.5f);
  // The lowest spine bone must have turned as well, which rules out the head doing all the work.
  EXPECT_GT(math::Angle(look->spine[0]->rotation(), Quaternion(1, 0, 0, 0)), 5.0f);
  EXPECT_EQ(look->lookPosition(), look->target->position());
}

// The target lies 90 degrees to the side. Weight 0.5 gives 0.5 * 90 = 45, a limit of 30 stops a
// full-weight turn at 30, and weight 0 gives no turn. The tolerance is 3 degrees.
TEST_F(LookTest, WeightFadesTheTurnAndMaxAngleLimitsIt) {
  struct Case {
    float weight, maxAngle, expectedTurn;
  };
  for (const Case& c : {Case{0.5f, 90, 45}, Case{1, 30, 30}, Case{0, 90, 0}}) {
    // Undoes the previous case's turn, which would otherwise count toward this one.
    for (const auto& b : look->spine) b->SetLocalRotation(Quaternion(1, 0, 0, 0));
    head->SetLocalRotation(Quaternion(1, 0, 0, 0));
    look->weight = c.weight;
    look->maxAngle = c.maxAngle;
    engine.Step(kDt);
    EXPECT_NEAR(math::Angle(head->forward(), Vector3(0, 0, 1)), c.expectedTurn, 3.0f) << c.weight << " " << c.maxAngle;
  }
}

TEST_F(LookTest, WithoutATargetItLooksAtTheSetPoint) {
  look->target = nullptr;
  look->SetLookPosition({0, 0.6f, -3});  // behind
  // The point is straight behind, so a smaller limit would stop the head short of it.
  look->maxAngle = 180;
  engine.Step(kDt);
  EXPECT_LT(math::Angle(head->forward(), Vector3(0, 0, -1)), 1.0f);
}

TEST(AimTest, AnExplicitSolvePointsTheAimTransformAtTheGoal) {
  Engine engine;
  Transform* spine = &engine.CreateGameObject("Spine")->transform();
  Transform* arm = &engine.CreateGameObject("Arm", spine)->transform();
  arm->SetLocalPosition({0, 0.5f, 0});
  Transform* gun = &engine.CreateGameObject("Gun", arm)->transform();
  gun->SetLocalPosition({0.3f, 0, 0.2f});  // off the chain's axis, so one pass is not enough
  auto* aim = engine.CreateGameObject("Aim")->AddComponent<AimIK>();
  aim->aimTransform = gun;
  aim->bones = {spine, arm};
  aim->targetPosition = {2, 1, 3};
  aim->SetEnabled(false);  // solved by hand, after something else wrote the pose
  engine.Step(kDt);
  EXPECT_GT(aim->AimError(), 10.0f) << "a switched-off solver leaves the pose alone";
  aim->Solve();
  EXPECT_LT(aim->AimError(), 0.5f);

  // Weight 0 holds even for an explicit Solve: with the bones back at identity, the aim stays off.
  aim->weight = 0;
  spine->SetLocalRotation(Quaternion(1, 0, 0, 0));
  arm->SetLocalRotation(Quaternion(1, 0, 0, 0));
  aim->Solve();
  EXPECT_GT(aim->AimError(), 10.0f);
}
