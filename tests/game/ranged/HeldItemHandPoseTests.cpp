// The shipped character's hands take their pose on what they hold: on a gun the right hand's
// trigger finger lies straight along the guard while the others close round the grip; once the
// gun is let go the fingers are as they were before.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/handposing/HeldItemHandPoser.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

constexpr const char* kPistolRecord = "e5bc370924697b8e40a8b1ef55257057";

// How far a bone is turned from straight, in degrees.
float Bent(const engine::Transform* bone) { return glm::degrees(glm::angle(bone->localRotation())); }

class HeldItemHandPoseTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  void SetUp() override {
    character = Spawn(testing::kDummyRecord, Vector3(0), false);
    ASSERT_TRUE(character);
    poser = character->gameObject().GetComponent<handposing::HeldItemHandPoser>();
    ASSERT_NE(poser, nullptr);
    engine::Animator* skeleton = character->GetCharacterAnimator()->Animator();
    index = skeleton->GetBoneTransform(engine::HumanBodyBones::RightIndexProximal);
    middle = skeleton->GetBoneTransform(engine::HumanBodyBones::RightMiddleProximal);
    ASSERT_TRUE(index && middle);
    InteractableObject* gun = Await(_factory.CreateProp(kPistolRecord, Vector3(0.6f, 0.3f, 0), engine::Quaternion(1, 0, 0, 0), nullptr));
    ASSERT_TRUE(gun);
    pistol = gun->GetInteractive<IGrabbable>();
    RunFor(0.5f);
  }

  RagdollCharacterController* character = nullptr;
  handposing::HeldItemHandPoser* poser = nullptr;
  engine::Transform* index = nullptr;
  engine::Transform* middle = nullptr;
  IGrabbable* pistol = nullptr;
};

TEST_F(HeldItemHandPoseTest, AGunIsHeldWithTheTriggerFingerAlongTheGuard) {
  character->Grab(pistol);
  RunFor(0.3f);
  ASSERT_NE(poser->CurentPose(), nullptr);
  EXPECT_NEAR(Bent(index), 20, 1) << "the trigger finger lies nearly straight";
  EXPECT_NEAR(Bent(middle), 75, 1) << "the others close round the grip";
  EXPECT_TRUE(poser->LeftHandPosed() || !pistol->LeftHandHandle());
}

TEST_F(HeldItemHandPoseTest, LettingGoGivesTheFingersBackTheirPoseFromBeforeTheGrab) {
  const engine::Quaternion before = index->localRotation();
  character->Grab(pistol);
  RunFor(0.3f);
  character->Ungrab();
  RunFor(0.5f);
  EXPECT_EQ(poser->CurentPose(), nullptr);
  EXPECT_NEAR(std::abs(glm::dot(index->localRotation(), before)), 1, 1e-4f);
}

}  // namespace
}  // namespace bonebox
