// The developers' test-rig components: wheels turned about their right direction, a line laid
// between two objects, skinned meshes switched, bones copied out, a point kept in its parent's
// space, joints driven toward a target's rotation or made free and slerp-driven, and an agent
// sent from point to point.
#include <gtest/gtest.h>

#if !defined(BONEBOX_RELEASE)  // developer components exist only in developer builds
#include <glm/gtc/quaternion.hpp>

#include "EntityTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/entities/dev/TestRigComponents.h"

namespace bonebox::test {
namespace {

// Builds small rigs from JSON, steps the engine by hand in 0.02 s steps and reads the resulting
// physics, joint or agent state. The templates are declared after the engine and are therefore
// destroyed before it.
class TestRig : public ::testing::Test {
 protected:
  // Keeps each template for the whole test and returns the new instance. A test may call it
  // several times, since growing the vector moves only the owning pointers and not the templates.
  engine::GameObject* Make(const std::string& json) {
    _templates.push_back(ReadTemplate(json));
    return engine::Instantiate(*_templates.back());
  }

  engine::Engine _engine;
  std::vector<std::unique_ptr<engine::Template>> _templates;
};

TEST_F(TestRig, WheelsTurnAboutTheirRightDirectionEveryStep) {
  engine::GameObject* car = Make(R"({"name": "Car", "components": [
    {"$type": "bonebox.TestCAr", "_wheels": [{"$ref": 2}], "_speed": 50, "_forceMode": 3}],
    "children": [{"name": "Wheel", "components": [{"$type": "engine.Rigidbody", "$id": 2, "useGravity": false},
                                                   {"$type": "engine.SphereCollider", "radius": 0.3}]}]})");
  // Gravity is off and nothing touches the wheel, so the spin read afterwards comes from the
  // component alone. The wheel is not rotated, which makes its right direction the world's x axis
  // and leaves y and z near zero.
  for (int step = 0; step < 5; ++step) _engine.Step(0.02f);
  const engine::Vector3 spin = car->transform().children().front()->gameObject().GetComponent<engine::Rigidbody>()->angularVelocity();
  EXPECT_GT(spin.x, 1.0f);
  EXPECT_NEAR(spin.y, 0.0f, 1e-4f);
  EXPECT_NEAR(spin.z, 0.0f, 1e-4f);
}

TEST_F(TestRig, TheLineIsLaidBetweenTheTwoObjects) {
  engine::GameObject* line = Make(R"({"name": "Line", "components": [
    {"$type": "engine.LineRenderer"}, {"$type": "bonebox.LineRendererTesting", "_firstPoint": {"$ref": 2},
     "_secondPoint": {"$ref": 3}}],
    "children": [{"name": "A", "position": [1, 2, 3], "$id": 2},
                 {"name": "B", "position": [4, 5, 6], "$id": 3}]})");
  // Called directly without a step. The parent sits at the origin, so the children's local
  // positions are also the world positions expected on the line.
  line->GetComponent<LineRendererTesting>()->Apply();
  auto* renderer = line->GetComponent<engine::LineRenderer>();
  ASSERT_EQ(renderer->positionCount(), 2);
  EXPECT_EQ(renderer->GetPosition(0), engine::Vector3(1, 2, 3));
  EXPECT_EQ(renderer->GetPosition(1), engine::Vector3(4, 5, 6));
}

TEST_F(TestRig, SkinnedMeshesAreSwitchedAndTheirBonesCopiedOut) {
  engine::GameObject* body = Make(R"({"name": "Body", "components": [{"$type": "engine.SkinnedMeshRenderer"},
    {"$type": "bonebox.SkinnedMeshDebug"}, {"$type": "bonebox.SwapSkinnedMeshesVisual"}]})");
  engine::GameObject* other = Make(R"({"name": "Other", "components": [{"$type": "engine.SkinnedMeshRenderer"}]})");
  // One renderer starts on and the other off, so a swap that merely switched everything on or off
  // would fail one of the two checks. The second renderer is on a separate object, which means the
  // swap reaches beyond its own.
  other->GetComponent<engine::SkinnedMeshRenderer>()->SetEnabled(false);
  body->GetComponent<SwapSkinnedMeshesVisual>()->Swap();
  EXPECT_FALSE(body->GetComponent<engine::SkinnedMeshRenderer>()->enabled());
  EXPECT_TRUE(other->GetComponent<engine::SkinnedMeshRenderer>()->enabled());

  // The bone belongs to the other object, so the copied list can only match if it was taken from
  // the renderer's bones and not from the body's own children.
  body->GetComponent<engine::SkinnedMeshRenderer>()->SetBones({engine::Handle<engine::Transform>(&other->transform())});
  body->GetComponent<SkinnedMeshDebug>()->ShowBones();
  ASSERT_EQ(body->GetComponent<SkinnedMeshDebug>()->Bones().size(), 1u);
  EXPECT_EQ(body->GetComponent<SkinnedMeshDebug>()->Bones().front().Get(), &other->transform());
}

TEST_F(TestRig, ThePointFollowsTheLocalPoseTakenIntoItsParentsSpace) {
  engine::GameObject* root = Make(R"({"name": "Root", "components": [
    {"$type": "bonebox.TransformPointTesting", "firstPoint": {"$ref": 3}, "secondPoint": {"$ref": 4}}],
    "children": [{"name": "Parent", "position": [10, 0, 0], "rotation": [0, 90, 0],
                  "children": [{"name": "First", "$id": 3}]},
                 {"name": "Second", "position": [1, 0, 0], "$id": 4}]})");
  // The following happens during the step: the second point's local pose is read as if it were
  // local to the first point's parent.
  _engine.Step(0.02f);
  engine::Transform* parent = root->transform().children().front();
  engine::Transform* first = parent->children().front();
  // The parent is at x = 10 and turned 90 degrees about y, which carries its local x axis onto
  // world -z. The local point (1, 0, 0) therefore ends up at (10, 0, -1).
  const engine::Vector3 expected = parent->TransformPoint(engine::Vector3(1, 0, 0));
  EXPECT_NEAR(glm::distance(first->position(), expected), 0.0f, 1e-4f);
  // The second point has no rotation of its own, so the first ends up with its parent's. The
  // absolute dot product is used because q and -q describe the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(first->rotation(), parent->rotation())), 1.0f, 1e-4f);
  root->GetComponent<TransformPointTesting>()->SetLocalPosition();
  // Here the local position is written as it stands, with no trip through world space, so an exact
  // comparison holds.
  EXPECT_EQ(first->localPosition(), engine::Vector3(1, 0, 0));
}

TEST_F(TestRig, TheJointIsDrivenTowardTheTargetsRotationFromWhereItStarted) {
  engine::GameObject* arm = Make(R"({"name": "Arm", "rotation": [0, 0, 30], "components": [
    {"$type": "engine.Rigidbody", "useGravity": false}, {"$type": "engine.BoxCollider"},
    {"$type": "engine.ConfigurableJoint"}, {"$type": "bonebox.MuscleTest", "_target": {"$ref": 2}}],
    "children": [{"name": "Target", "rotation": [45, 0, 0], "$id": 2}]})");
  _engine.Step(0.02f);
  const engine::Quaternion target = arm->transform().children().front()->localRotation();
  // The joint's target is expressed relative to the rotation the arm started with, here 30 degrees
  // about z. If the target's local rotation equalled that start, the product would be the identity
  // and the joint would be asked for no turn.
  const engine::Quaternion expected = glm::inverse(target) * arm->transform().localRotation();
  const engine::Quaternion driven = arm->GetComponent<engine::ConfigurableJoint>()->targetRotation();
  // The arm's rotation is read after one physics step and may have moved slightly from its start,
  // hence a wider tolerance than for plain transforms.
  EXPECT_NEAR(std::abs(glm::dot(driven, expected)), 1.0f, 1e-3f);
}

TEST_F(TestRig, WithoutASceneLoaderTheSceneIsNotReloaded) {
  // The capture has to exist before the call so that the message is recorded.
  engine::log::LogCapture log;
  Make(R"({"name": "Reset", "components": [{"$type": "bonebox.ResetScene"}]})")->GetComponent<ResetScene>()->ResettScene();
  EXPECT_TRUE(log.Contains("The scene is not reloaded: no scene loader or no loaded scene"));
}

TEST_F(TestRig, TheBodyFacesItsTargetLevelAndEveryMuscleGetsAFreeSlerpDrive) {
  engine::GameObject* rig = Make(R"({"name": "Rig", "components": [
    {"$type": "bonebox.RagdollBodyTest", "_joint": {"$ref": 2}, "_pelvisTransform": {"$ref": 3}, "_target": {"$ref": 4},
     "_muscles": [{"$ref": 5}], "_pelvis": {"$ref": 6}, "spring": 100, "damper": 5, "maxForce": 300,
     "pelvisSpring": 900, "pelvisDamper": 50, "pelvisMaxForce": 2000}],
    "children": [
      {"name": "Body", "components": [{"$type": "engine.Rigidbody", "useGravity": false}, {"$type": "engine.BoxCollider"},
                                      {"$type": "engine.ConfigurableJoint", "$id": 2}]},
      {"name": "Pelvis", "$id": 3, "components": [{"$type": "engine.Rigidbody", "useGravity": false},
                                                 {"$type": "engine.BoxCollider"}, {"$type": "engine.ConfigurableJoint", "$id": 6}]},
      {"name": "Target", "$id": 4, "position": [10, 4, 0]},
      {"name": "Arm", "position": [3, 0, 0], "components": [{"$type": "engine.Rigidbody", "useGravity": false},
                                                          {"$type": "engine.BoxCollider"}, {"$type": "engine.ConfigurableJoint", "$id": 5}]}]})");
  // One step is enough for both halves of the test: the muscles' drives are set up at the start,
  // and the body's target is updated as the step runs.
  _engine.Step(0.02f);
  auto* body = rig->transform().children()[0]->gameObject().GetComponent<engine::ConfigurableJoint>();
  // Facing +X on the level: a quarter turn about the vertical, taken back by the joint.
  const engine::Quaternion facing = glm::angleAxis(glm::radians(90.0f), engine::Vector3(0, 1, 0));
  // The target at (10, 4, 0) is 4 higher than the pelvis. That height is dropped for the facing,
  // since otherwise the body would tilt upward, and the joint receives the inverse of the turn.
  EXPECT_NEAR(std::abs(glm::dot(body->targetRotation(), glm::inverse(facing))), 1.0f, 1e-3f);
  // The position keeps the height of 4 that the facing leaves out.
  EXPECT_EQ(body->targetPosition(), engine::Vector3(10, 4, 0));
  struct Case {
    int child;
    float spring, damper, maxForce;
  };
  // Children are indexed in template order: 3 is the arm, listed in _muscles, and 1 is the pelvis.
  // Their numbers differ throughout, so mixing up the two sets of settings would be noticed.
  for (const Case c : {Case{3, 100, 5, 300}, Case{1, 900, 50, 2000}}) {
    SCOPED_TRACE(c.child);
    auto* joint = rig->transform().children()[c.child]->gameObject().GetComponent<engine::ConfigurableJoint>();
    EXPECT_EQ(joint->rotationDriveMode(), engine::RotationDriveMode::Slerp);
    EXPECT_EQ(joint->angularXMotion(), engine::ConfigurableJointMotion::Free);
    EXPECT_FLOAT_EQ(joint->slerpDrive().positionSpring, c.spring);
    EXPECT_FLOAT_EQ(joint->slerpDrive().positionDamper, c.damper);
    EXPECT_FLOAT_EQ(joint->slerpDrive().maximumForce, c.maxForce);
  }
}

TEST_F(TestRig, TheWalkerIsSentToOneOfItsPointsAfterATenthOfASecondAndStopsWhenAsked) {
  engine::GameObject* floor = _engine.CreateGameObject("Floor");
  // The box is 1 high and centred at -0.5, which puts its top at y = 0, level with the walker and
  // its point.
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
  _engine.CreateGameObject("Level")->AddComponent<engine::NavMeshSurface>()->settings().agentRadius = 0.4f;
  // The surface builds its mesh during this step, so the walker and its agent are made only
  // afterwards.
  _engine.Step(0.02f);
  ASSERT_NE(engine::NavMesh::Active(), nullptr);
  engine::GameObject* walker = Make(R"({"name": "Walker", "components": [{"$type": "engine.NavMeshAgent"},
    {"$type": "bonebox.SimpleAITesting", "Points": [{"$ref": 2}], "changeDirectionRangeTime": [5, 5]}],
    "children": [{"name": "Point", "$id": 2, "position": [6, 0, 4]}]})");
  auto* agent = walker->GetComponent<engine::NavMeshAgent>();
  // Copied now because the point is a child of the walker and would be carried along once the
  // walker moves.
  const engine::Vector3 point = walker->transform().children().front()->position();
  _engine.Step(0.02f);
  EXPECT_GT(glm::distance(agent->destination(), point), 0.5f);  // not before the first tenth
  // With the step above this makes nine steps, or 0.18 s, which is past the first tenth but far
  // short of the 5 s set for the next change of direction.
  for (int frame = 0; frame < 8; ++frame) _engine.Step(0.02f);
  // Half a metre of slack allows for the destination being fitted to the navigation mesh.
  EXPECT_LT(glm::distance(agent->destination(), point), 0.5f);
  walker->GetComponent<SimpleAITesting>()->StopWalking();
  agent->ResetPath();
  // The only point is moved to the opposite side, so any later choice would send the agent visibly
  // elsewhere.
  walker->transform().children().front()->SetPosition({-6, 0, -4});
  // 300 steps are 6 s, longer than the fixed 5 s between choices, so a walker that had not been
  // stopped would have chosen again by now.
  for (int frame = 0; frame < 300; ++frame) _engine.Step(0.02f);
  EXPECT_LT(glm::distance(agent->destination(), point), 0.5f);  // never sent on to the moved point
}

TEST_F(TestRig, ThePuppetIsLeftInAgonyAndTheBodySpinsTheOtherWayAfterEachSwitchTime) {
  engine::GameObject* rig = Make(R"({"name": "Rig", "components": [
    {"$type": "engine.PuppetMaster", "$id": 2}, {"$type": "engine.BehaviourPuppet", "$id": 3},
    {"$type": "bonebox.TestPuppetRotation", "_puppetMaster": {"$ref": 2}, "_behaviourPuppet": {"$ref": 3},
     "_body": {"$ref": 4}, "_force": 10, "switchDirectionTime": 0.1}],
    "children": [{"name": "Body", "components": [{"$type": "engine.Rigidbody", "$id": 4, "useGravity": false},
                                                 {"$type": "engine.BoxCollider"}]}]})");
  // Checked before any step: the puppet is already unpinned, at full muscle weight and barred from
  // getting up once it has been instantiated.
  EXPECT_FLOAT_EQ(rig->GetComponent<engine::PuppetMaster>()->pinWeight(), 0.0f);
  EXPECT_FLOAT_EQ(rig->GetComponent<engine::PuppetMaster>()->muscleWeight(), 1.0f);
  EXPECT_FALSE(rig->GetComponent<engine::BehaviourPuppet>()->canGetUp);
  auto* body = rig->transform().children().front()->gameObject().GetComponent<engine::Rigidbody>();
  // Five steps of 0.02 s add up to the switch time of 0.1 s, so the body has been pushed one way
  // up to here.
  for (int step = 0; step < 5; ++step) _engine.Step(0.02f);
  const float spunUp = body->angularVelocity().x;
  EXPECT_GT(spunUp, 0.0f);
  // Four more steps reach 0.18 s, before a second switch at 0.2 s could turn the push round again.
  // The reversed push has only to slow the spin, so the check asks for a lower value and not a
  // negative one.
  for (int step = 0; step < 4; ++step) _engine.Step(0.02f);  // past the switch: pushed back
  EXPECT_LT(body->angularVelocity().x, spunUp);
}

}  // namespace
}  // namespace bonebox::test
#endif
