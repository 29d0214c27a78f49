// Severing, killing aside: the puppet's modes, teleport, internal collisions and template faults on
// the humanoid, and the light puppet's offsets and callback on a two-muscle puppet built in code.
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/puppet/LightPuppet.h"
#include "tests/engine/puppet/HumanoidFixture.h"

namespace puppet_test {
namespace {

constexpr int kLeftUpperArm = 9, kLeftForearm = 10, kLeftHand = 11;

TEST_F(HumanoidTest, SeverCutsTheLimbOffOnceAndTheRestStaysAPuppet) {
  Run(0.5f);
  human.puppet->DisconnectMuscleRecursive(kLeftUpperArm, MuscleDisconnectMode::Sever);
  // Cutting the same limb again and naming a muscle that does not exist must both leave things as
  // the first cut made them.
  human.puppet->DisconnectMuscleRecursive(kLeftUpperArm, MuscleDisconnectMode::Sever);
  human.puppet->DisconnectMuscleRecursive(99, MuscleDisconnectMode::Sever);
  for (int i = 0; i < human.puppet->muscleCount(); ++i) {
    const Muscle& m = *human.puppet->GetMuscle(i);
    const bool cut = i == kLeftUpperArm || i == kLeftForearm || i == kLeftHand;
    EXPECT_EQ(m.isDisconnected, cut) << "muscle " << i;
    EXPECT_EQ(m.body()->GetComponent<MuscleCollisionBroadcaster>()->isDisconnected(), cut) << "muscle " << i;
    // Only the joint at the cut itself is switched off. The forearm and hand count as disconnected
    // too, yet their joints stay on, so the arm falls as one piece.
    if (m.joint) {
      EXPECT_EQ(m.joint->enabled(), i != kLeftUpperArm) << "the branch keeps its inner joints: " << i;
    }
  }
  Run(3);
  EXPECT_EQ(State(), 0) << "the rest of the body still stands";
  // The upper arm is measured against the body it hung from, and the forearm against the upper
  // arm: the first gap must open while the second stays short.
  const Vector3 shoulder = human.body(8).position();
  EXPECT_GT(glm::length(human.body(kLeftUpperArm).position() - shoulder), 0.4f) << "the arm fell away";
  EXPECT_LT(glm::length(human.body(kLeftForearm).position() - human.body(kLeftUpperArm).position()), 0.35f)
      << "the forearm is still jointed to the upper arm";
}

TEST_F(HumanoidTest, TeleportMovesEveryBodyRigidlyAndStopsThem) {
  Run(0.5f);
  std::vector<Vector3> before;
  for (int i = 0; i < human.puppet->muscleCount(); ++i) {
    before.push_back(human.body(i).transform().position());
    // A standing body is nearly at rest already, so each gets a clear speed for the teleport to
    // cancel.
    human.body(i).SetVelocity(Vector3(1, 2, 3));
  }
  const Quaternion turn = math::AngleAxis(90, Vector3(0, 1, 0));
  const Vector3 to(5, 0, 0);
  // The pivot of the move, read before the call changes it. A body 1 m straight above it lies on
  // the turn axis and must land at (5, 1, 0).
  const Vector3 from = human.puppet->transform().position();
  human.puppet->Teleport(to, turn, false);
  // No step runs between the teleport and these checks, so the transforms and velocities must be
  // right as soon as the call returns.
  for (int i = 0; i < human.puppet->muscleCount(); ++i) {
    EXPECT_LT(glm::length(human.body(i).transform().position() - (to + turn * (before[i] - from))), 1e-4f) << i;
    EXPECT_EQ(human.body(i).velocity(), Vector3(0)) << i;
  }
}

TEST_F(HumanoidTest, ModesSwitchBodiesBetweenDynamicKinematicAndOff) {
  Run(0.5f);
  human.puppet->SwitchToMode(PuppetMode::Kinematic);
  Run(0.1f);
  EXPECT_TRUE(human.puppet->isRootKinematic());
  EXPECT_LT(human.puppet->PinDrift(*human.puppet->GetMuscle(0)), 0.02f) << "kinematic bodies sit on their targets";

  // With `true` the switch is immediate: the mode, bodies and joints are checked before another
  // step runs. The plain switch to Disabled at the end of this test takes time instead.
  human.puppet->SwitchToDisabledMode(true);
  EXPECT_EQ(human.puppet->mode(), PuppetMode::Disabled);
  for (const Muscle& m : human.puppet->muscles()) {
    EXPECT_FALSE(m.body()->gameObject().activeSelf());
    if (m.joint) {
      EXPECT_FALSE(m.joint->isActiveAndEnabled()) << "joints leave the world with their bodies";
    }
  }
  Run(0.1f);
  human.puppet->SwitchToMode(PuppetMode::Active);
  for (const Muscle& m : human.puppet->muscles()) {
    EXPECT_TRUE(m.body()->gameObject().activeSelf());
    EXPECT_FALSE(m.body()->isKinematic());
    if (m.joint) {
      EXPECT_TRUE(m.joint->isActiveAndEnabled()) << "joints come back";
    }
  }
  // Time to settle after coming back: the puppet must be balanced with its pelvis at standing
  // height, not merely have its bodies switched on.
  Run(2);
  EXPECT_EQ(State(), 0);
  EXPECT_NEAR(human.body(0).position().y, 0.95f, 0.05f);

  human.puppet->SwitchToMode(PuppetMode::Disabled);  // fades out first
  EXPECT_TRUE(human.body(0).gameObject().activeSelf());
  Run(0.5f);
  EXPECT_FALSE(human.body(0).gameObject().activeSelf());
}

TEST_F(HumanoidTest, InternalCollisionsAreOffByDefaultAndSwitchable) {
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  const Collider& leftThigh = *human.puppet->GetMuscle(1)->colliders.at(0);
  const Collider& rightThigh = *human.puppet->GetMuscle(4)->colliders.at(0);
  EXPECT_TRUE(world.GetIgnoreCollision(leftThigh, rightThigh));
  human.puppet->SetInternalCollisions(true);
  EXPECT_FALSE(world.GetIgnoreCollision(leftThigh, rightThigh));
  human.puppet->SetInternalCollisions(false);
  EXPECT_TRUE(world.GetIgnoreCollision(leftThigh, rightThigh));
  // Internal collisions are off again at this point, so it is the cut alone that lets the two
  // thighs collide.
  human.puppet->DisconnectMuscleRecursive(1, MuscleDisconnectMode::Sever);
  EXPECT_FALSE(world.GetIgnoreCollision(leftThigh, rightThigh)) << "a cut-off leg collides with the body";
}

TEST_F(HumanoidTest, KinematicNormalModeGoesActiveWhenHit) {
  human.puppet->SetNormalMode(PuppetNormalMode::Kinematic);
  Run(0.2f);
  EXPECT_EQ(human.puppet->mode(), PuppetMode::Kinematic);
  human.puppet->Hit(0, 1e5f, Vector3(0, 0, 60), human.body(0).position());
  // Checked before any step: the hit itself has to make the puppet active, or the push would meet
  // kinematic bodies. The fall shows up in the steps that follow.
  EXPECT_EQ(human.puppet->mode(), PuppetMode::Active);
  Run(0.1f);
  EXPECT_EQ(State(), 1);
}

// ---------------------------------------------------------------- template faults

struct Fault {
  // Searched for inside the text of the logged errors, so it has to match part of the message's
  // wording.
  const char* what;
  void (*spoil)(std::vector<Muscle>&);
};

// HumanoidTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class TemplateFault : public HumanoidTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(TemplateFault, IsLoggedAndLeavesThePuppetInert) {
  // A copy of the working muscles is spoiled and handed back, so each case differs from a valid
  // puppet by one fault only.
  std::vector<Muscle> muscles = human.puppet->muscles();
  GetParam().spoil(muscles);
  human.puppet->SetMuscles(std::move(muscles));
  EXPECT_FALSE(human.puppet->isValid());
  bool logged = false;
  for (const auto& e : log.Entries()) logged = logged || (e.level == log::Level::Error && e.text.find(GetParam().what) != std::string::npos);
  EXPECT_TRUE(logged) << GetParam().what;
  // Nothing is expected of these calls except that an invalid puppet gets through them, and
  // through the steps after them, without crashing.
  human.puppet->Hit(0, 1e5f, Vector3(1), Vector3(0));
  human.puppet->Teleport(Vector3(1), Quaternion(1, 0, 0, 0), true);
  Run(0.2f);
}

// In the cycle case each parent index is in range by itself, so a range check alone would let it
// pass.
INSTANTIATE_TEST_SUITE_P(
    Faults, TemplateFault,
    ::testing::Values(Fault{"no rigidbody", [](std::vector<Muscle>& m) { m[3].rigidbody = nullptr; }},
                      Fault{"no target", [](std::vector<Muscle>& m) { m[5].target = nullptr; }},
                      Fault{"bad parent index", [](std::vector<Muscle>& m) { m[2].parentIndex = 40; }},
                      Fault{"cycle", [](std::vector<Muscle>& m) {
                              m[0].parentIndex = 2;  // pelvis → calf → thigh → pelvis
                            }}));

// ---------------------------------------------------------------- light puppet

class LightPuppetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* rig = engine.CreateGameObject("Rig");
    GameObject* ragdoll = engine.CreateGameObject("Ragdoll");
    std::vector<Muscle> muscles(2);
    // Targets hang under the rig and bodies under the ragdoll, so moving the rig moves the targets
    // alone. The first pass makes the root, with parent index -1 and its target at height 2; the
    // second hangs a muscle from it at 1.5.
    for (int i = 0; i < 2; ++i) {
      targets[i] = &engine.CreateGameObject("Bone", i == 0 ? &rig->transform() : targets[0])->transform();
      targets[i]->SetPosition(Vector3(0, 2 - i * 0.5f, 0));
      GameObject* body = engine.CreateGameObject("Muscle", &ragdoll->transform());
      body->transform().SetPosition(targets[i]->position());
      body->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f));
      muscles[i].rigidbody = body->AddComponent<Rigidbody>();
      muscles[i].target = targets[i];
      muscles[i].parentIndex = i - 1;
      // Without gravity the bodies do not sag, so any gap to their targets is one the test has
      // made.
      muscles[i].rigidbody->SetUseGravity(false);
    }
    puppet = ragdoll->AddComponent<LightPuppet>();
    puppet->SetMuscles(std::move(muscles));
    ASSERT_TRUE(puppet->isValid());
  }

  Engine engine;
  Transform* targets[2] = {};
  LightPuppet* puppet = nullptr;
};

TEST_F(LightPuppetTest, PositionOffsetIsTheCentreOfMassGapPerStepWhilePinned) {
  struct Case {
    float fixedDt;
    float pinWeight;
  };
  // A gap of 0.1 gives an offset of 5 at a step of 0.02 s and 10 at 0.01 s, and none with the pin
  // weight at 0. The unpinned case comes last because its bodies are not pulled back onto their
  // targets for a following case.
  for (const Case& c : {Case{0.02f, 1}, Case{0.01f, 1}, Case{0.02f, 0}}) {
    engine.time().fixedDeltaTime = c.fixedDt;
    puppet->SetPinWeight(c.pinWeight);
    const Vector3 gap(0.1f, 0, 0);
    targets[0]->parent()->SetPosition(targets[0]->parent()->position() + gap);
    engine.Step(0.0f);  // reads the moved targets without stepping
    // The body sat on its target, so the gap to cover is the one just made.
    const Vector3 expected = c.pinWeight > 0 ? gap / c.fixedDt : Vector3(0);
    engine.Step(c.fixedDt);
    const Vector3 offset = puppet->GetMuscle(1)->positionOffset;
    // The tolerance grows with the expected length: 0.005 for an offset of 5, but still 0.001 when
    // the expected offset is zero.
    EXPECT_LT(glm::length(offset - expected), 1e-3f * std::max(1.0f, glm::length(expected)))
        << "dt " << c.fixedDt << " pin " << c.pinWeight;
    // Lets the pinned bodies close the gap, since the next case counts on starting from none.
    for (int i = 0; i < 50; ++i) engine.Step(c.fixedDt);
  }
}

TEST_F(LightPuppetTest, OneAfterWriteCallbackReplacesTheLast) {
  int first = 0, second = 0;
  puppet->SetPostWrite([&] { ++first; });
  engine.Step(0.02f);
  puppet->SetPostWrite([&] { ++second; });
  engine.Step(0.02f);
  engine.Step(0.02f);
  // Had the second callback been added beside the first, the first would have run in all three
  // steps.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace puppet_test
