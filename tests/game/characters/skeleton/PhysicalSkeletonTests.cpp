// The physical skeleton prototype over the shipped humanoid rig: the copy of the animated bones,
// the muscles joined on the bones' own bodies with the default set-up, and the body pin.
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/geometric.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/skeleton/PhysicalBonesBlender.h"
#include "game/characters/skeleton/PhysicalSkeletonData.h"
#include "game/characters/skeleton/PinRigidbodyByForce.h"
#include "tests/engine/puppet/HumanoidFixture.h"

namespace bonebox {
namespace {

using engine::HumanBodyBones;
using engine::Vector3;

// Each test starts with a spawned humanoid and one separate object that carries the skeleton data
// and the blender, but with no bone copied yet. The skeleton copies the animated bones under that
// object, and the blender then puts bodies and joints on the copies, so a test has to create the
// skeleton before it asks for muscles.
class PhysicalSkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _human = puppet_test::Humanoid::Spawn(_store);
    ASSERT_NE(_human.animator, nullptr);
    _owner = _engine.CreateGameObject("PhysicalSkeleton");
    // The muscle test needs this body: it shows that muscles use the bodies on the bone copies
    // instead of this one, and that destroying the muscles leaves this one alone. Being kinematic,
    // it isn't moved by forces or joints.
    _owner->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);  // a body of the blender's own
    _skeleton = _owner->AddComponent<PhysicalSkeletonData>();
    _skeleton->SetUp(_human.animator, nullptr, &_human.root->transform());
    _blender = _owner->AddComponent<PhysicalBonesBlender>();
  }
  // Counts the transforms below the owner. The owner itself is left out explicitly, so zero means
  // that no copy is left in the hierarchy.
  size_t PhysicalObjects() const {
    size_t count = 0;
    for (engine::Transform* t : _engine.FindObjectsOfType<engine::Transform>(true))
      if (t->IsChildOf(_owner->transform()) && t != &_owner->transform()) ++count;
    return count;
  }
  void Step(float seconds) {
    // The added half rounds to the nearest whole step. A quotient that comes out as 0.9999 would
    // otherwise be cut to zero steps and the simulation would not advance.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) _engine.Step(0.02f);
  }

  // Declared first, so it is destroyed last, after the store and the humanoid that were set up
  // against it.
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  puppet_test::Humanoid _human;
  engine::GameObject* _owner = nullptr;
  PhysicalSkeletonData* _skeleton = nullptr;
  PhysicalBonesBlender* _blender = nullptr;
};

TEST_F(PhysicalSkeletonTest, CopiesTheBonesTheModelHasParentedLikeTheAnimatedOnes) {
  _skeleton->CreatePhysicalSkeletonByAnimatorBones();
  const auto pairs = _skeleton->BonesPairs();
  ASSERT_FALSE(pairs.empty());
  EXPECT_LT(pairs.size(), static_cast<size_t>(engine::kHumanBoneCount)) << "the rig has no eyes";
  // A bone the model lacks gets no pair at all, and looking it up answers null, so callers have to
  // check the result.
  EXPECT_EQ(_skeleton->FindPair(HumanBodyBones::LeftEye), nullptr);
  const BonesPair* hips = _skeleton->FindPair(HumanBodyBones::Hips);
  const BonesPair* spine = _skeleton->FindPair(HumanBodyBones::Spine);
  ASSERT_TRUE(hips && spine);
  // The topmost copy hangs from the owner and the next one from the copy of its parent, so the
  // copies mirror the animated hierarchy and don't lie flat under the owner.
  EXPECT_EQ(hips->PhysicalTransform()->parent(), &_owner->transform());
  EXPECT_EQ(spine->PhysicalTransform()->parent(), hips->PhysicalTransform());
  // Compared in world space, since a copy with the right parent could still stand in the wrong
  // pose.
  EXPECT_LT(glm::length(spine->PhysicalTransform()->position() - spine->AnimatorTransform()->position()), 1e-4f);
  EXPECT_EQ(spine->BoneName(), spine->AnimatorTransform()->gameObject().name());
}

TEST_F(PhysicalSkeletonTest, CreatingTwiceAppendsASecondSetAndDestroyingRemovesEveryCopy) {
  _skeleton->CreatePhysicalSkeletonByAnimatorBones();
  // The size of one set depends on the rig, so it is measured here and not written as a number.
  const size_t once = _skeleton->BonesPairs().size();
  _skeleton->CreatePhysicalSkeletonByAnimatorBones();
  EXPECT_EQ(_skeleton->BonesPairs().size(), 2 * once);
  _skeleton->DestroyPhysicalSkeleton();
  EXPECT_TRUE(_skeleton->BonesPairs().empty());
  EXPECT_TRUE(_skeleton->SkinnedMeshes().empty());
  // The lists are empty as soon as the call returns, but the objects are counted after a step,
  // which gives deferred destruction time to finish.
  Step(0.02f);
  EXPECT_EQ(PhysicalObjects(), 0u);
}

TEST_F(PhysicalSkeletonTest, MusclesMoveTheBonesOwnBodiesWithTheDefaultSetUp) {
  _skeleton->CreatePhysicalSkeletonByAnimatorBones();
  PhysicalMuscleGroup trunk;
  // The order matters: the checks below take muscle 0 for the hips and muscle 1 for the spine.
  trunk.BonesInGroup = {HumanBodyBones::Hips, HumanBodyBones::Spine, HumanBodyBones::Chest};
  _blender->SetUp(_skeleton, trunk.BonesInGroup, {trunk}, {ParametersSetup{"Standard"}});
  _blender->CreatePhysicalMuscules();
  ASSERT_EQ(_blender->PhysicalMuscles().size(), 3u);
  for (const PhysicalMuscle& muscle : _blender->PhysicalMuscles()) {
    ASSERT_NE(muscle.rigidbody.Get(), nullptr);
    EXPECT_EQ(&muscle.rigidbody.Get()->gameObject(), &muscle.physicalBone.PhysicalTransform()->gameObject())
        << muscle.physicalBone.BoneName() << ": the joint's own body, not the blender's";
  }
  const PhysicalMuscle& spine = _blender->PhysicalMuscles()[1];
  // The spine's joint is tied to the body of the hips, its parent bone, which is what chains the
  // muscles together.
  EXPECT_EQ(spine.configurableJoint.Get()->connectedBody(), _blender->PhysicalMuscles()[0].rigidbody.Get());

  // The muscles must exist before they are bound to their groups, and the binding comes before a
  // set-up is applied by name. An unknown name is answered with false, and a valid name still
  // works afterwards.
  _blender->BindBonesWithMuscleGroups();
  EXPECT_FALSE(_blender->ApplySetupParametersToPjysicalMusclesBySetupName("No such set-up"));
  ASSERT_TRUE(_blender->ApplySetupParametersToPjysicalMusclesBySetupName("Standard"));
  const engine::ConfigurableJoint* joint = spine.configurableJoint.Get();
  // The set-up was given nothing but its name, so these figures are its defaults. Changing a
  // default means changing them here too.
  EXPECT_EQ(joint->slerpDrive().positionSpring, 300);
  EXPECT_EQ(joint->slerpDrive().positionDamper, 30);
  EXPECT_EQ(joint->slerpDrive().maximumForce, 1e8f);
  EXPECT_EQ(joint->massScale(), 10);
  EXPECT_EQ(spine.rigidbody.Get()->mass(), 10);
  EXPECT_EQ(joint->rotationDriveMode(), engine::RotationDriveMode::Slerp);

  _blender->DestroyPhysicalMuscules();
  Step(0.02f);
  EXPECT_TRUE(_blender->PhysicalMuscles().empty());
  EXPECT_NE(_owner->GetComponent<engine::Rigidbody>(), nullptr) << "the blender's own body stays";
  // The pair is still found and its object still stands: destroying the muscles takes the bodies
  // off the bone copies but keeps the copies.
  EXPECT_EQ(_skeleton->FindPair(HumanBodyBones::Spine)->PhysicalTransform()->gameObject().GetComponent<engine::Rigidbody>(),
            nullptr);
}

// One pin goes through both of its ranges. It starts 3 mm off, inside the 5 mm limit, and must
// land on the target without speed; then the target jumps a metre away and the same pin has to
// pull.
TEST(PinRigidbodyByForceTest, WithinFiveMillimetresItSnapsOntoTheTargetAndStops) {
  engine::Engine engine;
  engine::GameObject* target = engine.CreateGameObject("Target");
  target->transform().SetPosition(Vector3(0, 2, 0));
  engine::GameObject* object = engine.CreateGameObject("Pinned");
  object->transform().SetPosition(Vector3(0.003f, 2, 0));
  auto* body = object->AddComponent<engine::Rigidbody>();
  // Gravity would add a speed of its own and blur the check that the snap leaves the body at rest.
  body->SetUseGravity(false);
  // The strength is set through a template, as shipped content would do it. The pin therefore
  // lives on an object of its own and moves the body handed to it in SetUp.
  auto tpl = engine::Template::FromText(R"({"name": "Pin", "components": [{"$type": "bonebox.PinRigidbodyByForce",
    "followPositionStrength": 10}]})", "Pin.json", {});
  ASSERT_TRUE(tpl.ok());
  auto source = std::move(tpl).value();
  auto* pin = engine::Instantiate(*source)->GetComponent<PinRigidbodyByForce>();
  pin->SetUp(body, &target->transform());
  pin->StartPining();
  engine.Step(0.02f);
  EXPECT_LT(glm::length(body->position() - Vector3(0, 2, 0)), 1e-4f);
  EXPECT_LT(glm::length(body->velocity()), 1e-4f);
  target->transform().SetPosition(Vector3(1, 2, 0));
  engine.Step(0.02f);
  // Strength 10 over a distance of 1 m gives 10, so a bound of 5 leaves room for how one step
  // applies the pull while still ruling out a weak one.
  EXPECT_GT(body->velocity().x, 5) << "a far target pulls at the follow strength";
  pin->StopPinning();
  EXPECT_FALSE(pin->Pinning());
}

}  // namespace
}  // namespace bonebox
