// The developers' test-rig components: wheels turned about their right direction, a line laid
// between two objects, skinned meshes switched, bones copied out, a point kept in its parent's
// space and a joint driven toward a target's rotation.
#include <gtest/gtest.h>

#if !defined(BONEBOX_RELEASE)  // developer components exist only in developer builds
#include <glm/gtc/quaternion.hpp>

#include "EntityTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "game/entities/dev/TestRigComponents.h"

namespace bonebox::test {
namespace {

class TestRig : public ::testing::Test {
 protected:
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
  other->GetComponent<engine::SkinnedMeshRenderer>()->SetEnabled(false);
  body->GetComponent<SwapSkinnedMeshesVisual>()->Swap();
  EXPECT_FALSE(body->GetComponent<engine::SkinnedMeshRenderer>()->enabled());
  EXPECT_TRUE(other->GetComponent<engine::SkinnedMeshRenderer>()->enabled());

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
  _engine.Step(0.02f);
  engine::Transform* parent = root->transform().children().front();
  engine::Transform* first = parent->children().front();
  const engine::Vector3 expected = parent->TransformPoint(engine::Vector3(1, 0, 0));
  EXPECT_NEAR(glm::distance(first->position(), expected), 0.0f, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(first->rotation(), parent->rotation())), 1.0f, 1e-4f);
  root->GetComponent<TransformPointTesting>()->SetLocalPosition();
  EXPECT_EQ(first->localPosition(), engine::Vector3(1, 0, 0));
}

TEST_F(TestRig, TheJointIsDrivenTowardTheTargetsRotationFromWhereItStarted) {
  engine::GameObject* arm = Make(R"({"name": "Arm", "rotation": [0, 0, 30], "components": [
    {"$type": "engine.Rigidbody", "useGravity": false}, {"$type": "engine.BoxCollider"},
    {"$type": "engine.ConfigurableJoint"}, {"$type": "bonebox.MuscleTest", "_target": {"$ref": 2}}],
    "children": [{"name": "Target", "rotation": [45, 0, 0], "$id": 2}]})");
  _engine.Step(0.02f);
  const engine::Quaternion target = arm->transform().children().front()->localRotation();
  const engine::Quaternion expected = glm::inverse(target) * arm->transform().localRotation();
  const engine::Quaternion driven = arm->GetComponent<engine::ConfigurableJoint>()->targetRotation();
  EXPECT_NEAR(std::abs(glm::dot(driven, expected)), 1.0f, 1e-3f);
}

TEST_F(TestRig, WithoutASceneLoaderTheSceneIsNotReloaded) {
  engine::log::LogCapture log;
  Make(R"({"name": "Reset", "components": [{"$type": "bonebox.ResetScene"}]})")->GetComponent<ResetScene>()->ResettScene();
  EXPECT_TRUE(log.Contains("The scene is not reloaded: no scene loader or no loaded scene"));
}

}  // namespace
}  // namespace bonebox::test
#endif
