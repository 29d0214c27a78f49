// The older AI kit: one death per life from its health system (on its own or following a health
// container), the muscle groups of its active ragdoll with the stagger, the limp death and
// indices the puppet lacks, footsteps from the feet, and the animator wrapper's parameters.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/puppet/LightPuppet.h"
#include "engine/serialization/Template.h"
#include "game/characters/HealthContainer.h"
#include "game/characters/oldai/ActiveRagdoll.h"
#include "game/characters/oldai/CharacterAnimator.h"
#include "game/characters/oldai/FootStepsAudioSystem.h"
#include "game/characters/oldai/HealthSystem.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

// The record handed to CreateCharacter by the tests that need a whole character, with an active
// ragdoll and a puppet below it.
constexpr const char* kGunnerRecord = "5d0c1a7e3b9f4c28a61e0d4b7f2c9a13";

// Small kits are built from JSON text through FromText, while whole characters come from the
// factory of CharacterFixture, which also supplies the asset store, the log and RunFor.
class OldKitTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  // Returns null after recording a failure when the text does not parse, so each caller asserts on
  // the result before using it. ASSERT_TRUE cannot be used here because the function returns a
  // value.
  engine::GameObject* FromText(const std::string& text) {
    auto tpl = engine::Template::FromText(text, "Kit.json", _store.Resolver());
    EXPECT_TRUE(tpl.ok()) << (tpl.ok() ? "" : tpl.error());
    if (!tpl.ok()) return nullptr;
    // The template is kept before it is instantiated, so it lives until the fixture is torn down
    // and not just to the end of this call.
    _templates.push_back(std::move(tpl).value());
    return engine::Instantiate(*_templates.back());
  }
  std::vector<std::unique_ptr<engine::Template>> _templates;
};

// With 30 health the first blow of 20 leaves 10 and raises nothing. The second uses up the rest
// and raises OnDead. The further damage and the Kill after that must not raise it again, which is
// why the count is checked last.
TEST_F(OldKitTest, AHealthOfItsOwnDiesOnceAtZero) {
  engine::GameObject* object = FromText(R"({"name": "Kit", "components": [{"$type": "bonebox.ai.HealthSystem", "_health": 30}]})");
  ASSERT_NE(object, nullptr);
  auto* health = object->GetComponent<ai::HealthSystem>();
  int deaths = 0;
  health->OnDead.Subscribe([&](ai::HealthSystem* dead) {
    EXPECT_EQ(dead, health);
    ++deaths;
  });
  EXPECT_EQ(health->CurentHealth(), 30);
  EXPECT_FALSE(health->IsDead());
  health->TakeDamage(20);
  EXPECT_EQ(deaths, 0);
  health->TakeDamage(20);
  EXPECT_TRUE(health->IsDead());
  health->TakeDamage(5);
  health->Kill();
  EXPECT_EQ(deaths, 1);
}

// The numbers run through both components: 50 less 20 taken from the container is 30, and 10 more
// through the health system leaves 20 in the container. Two ends and a Kill then still make a
// single death.
TEST_F(OldKitTest, FollowingAHealthContainerItDiesOnceWhenTheContainerEnds) {
  engine::GameObject* object = FromText(R"({"name": "Kit", "components": [
    {"$type": "bonebox.HealthContainer", "$id": 2, "_maxHealth": 50, "_curentHealth": 50},
    {"$type": "bonebox.ai.HealthSystem", "_healthContainer": {"$ref": 2}}]})");
  ASSERT_NE(object, nullptr);
  auto* health = object->GetComponent<ai::HealthSystem>();
  auto* container = object->GetComponent<HealthContainer>();
  int deaths = 0;
  health->OnDead.Subscribe([&](ai::HealthSystem*) { ++deaths; });
  EXPECT_EQ(health->CurentHealth(), 50) << "the container's health, not its own 100";
  container->DecreaseHealthCount(20);
  EXPECT_EQ(health->CurentHealth(), 30);
  health->TakeDamage(10);
  EXPECT_EQ(container->CurentHealth(), 20) << "damage goes through the container";
  container->EndHealth();
  container->EndHealth();  // an ended container raises its end again
  health->Kill();
  EXPECT_TRUE(health->IsDead());
  EXPECT_EQ(deaths, 1);
}

// Runs against a real gunner. The tests drive the ActiveRagdoll and read the outcome from the
// puppet's muscles, so they cover what reaches the puppet and not only the ragdoll's own figures.
class KitRagdollTest : public OldKitTest {
 protected:
  void SetUp() override {
    InteractableObject* gunner = Await(_factory.CreateCharacter(kGunnerRecord, Vector3(0), engine::Quaternion(1, 0, 0, 0), true));
    ASSERT_NE(gunner, nullptr);
    _ragdoll = gunner->gameObject().GetComponent<ai::physics::ActiveRagdoll>();
    ASSERT_NE(_ragdoll, nullptr);
    _puppet = gunner->gameObject().GetComponentInChildren<engine::LightPuppet>();
    ASSERT_NE(_puppet, nullptr);
    // Gives the ragdoll some frames to write its multipliers to the muscles before a test reads
    // them.
    RunFor(0.1f);
  }
  // Takes the index of a muscle in the puppet, which must exist since the result is not checked
  // for null.
  float Pin(int muscle) const { return _puppet->GetMuscle(muscle)->pinWeightMultiplier; }

  ai::physics::ActiveRagdoll* _ragdoll = nullptr;
  engine::LightPuppet* _puppet = nullptr;
};

TEST_F(KitRagdollTest, EachGroupHoldsItsMusclesByItsMultipliers) {
  EXPECT_FLOAT_EQ(_ragdoll->CurentUnpin(), 1);
  EXPECT_FLOAT_EQ(Pin(1), 1) << "a leg";
  // With the unpin value at 1 the group's own multiplier shows through unchanged, so the arm reads
  // 0.8 where the leg reads 1.
  EXPECT_FLOAT_EQ(Pin(9), 0.8f) << "an arm";
}

// The checks fall about 0.04, 0.54 and 1.14 seconds after the blow: weak at first, partly
// recovered in the middle, and back to exactly 1 at the end. Changing the recovery time in the
// gunner's data can move these windows.
TEST_F(KitRagdollTest, AHitWeakensTheMusclesAndTheyRecoverOverTheRecoveryTime) {
  _ragdoll->Hit();
  RunFor(0.04f);
  EXPECT_LT(_ragdoll->CurentUnpin(), 0.4f);
  EXPECT_LT(Pin(1), 0.4f);
  RunFor(0.5f);
  EXPECT_GT(_ragdoll->CurentUnpin(), 0.5f);
  EXPECT_LT(_ragdoll->CurentUnpin(), 0.9f);
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(_ragdoll->CurentUnpin(), 1);
}

// The checks fall about 0.1 and 1.2 seconds after the deactivation. In the first the muscles are
// at a tenth or less but not yet limp; by the second both the pin and the muscle weight have
// reached 0.
TEST_F(KitRagdollTest, DeactivatedTheMusclesFadeFromATenthToLimpWithinTheFadeTime) {
  _ragdoll->DeactivateRagdoll();
  RunFor(0.1f);
  EXPECT_TRUE(_ragdoll->Deactivated());
  EXPECT_LE(Pin(9), 0.1f) << "the arms' own multiplier no longer applies";
  EXPECT_GT(Pin(9), 0.0f);
  // Were the arm group's 0.8 still applied, muscle 9 would lie below muscle 1, so equality shows
  // that the fade ignores the groups.
  EXPECT_EQ(Pin(9), Pin(1)) << "every muscle alike";
  RunFor(1.1f);
  EXPECT_EQ(Pin(1), 0);
  EXPECT_EQ(_puppet->GetMuscle(1)->muscleWeightMultiplier, 0);
  _ragdoll->Hit();  // a dead ragdoll takes no more blows
  RunFor(0.1f);
  EXPECT_EQ(Pin(1), 0);
}

// The puppet has 16 muscles, so 0 to 15 are valid. Of the four listed ids only 3 can be used; -1
// and 16 test both edges. The bad ids must not keep the good one from getting its 0.5.
TEST_F(OldKitTest, MusclesThePuppetLacksAreReportedAndSkipped) {
  InteractableObject* gunner = Await(_factory.CreateCharacter(kGunnerRecord, Vector3(0), engine::Quaternion(1, 0, 0, 0), true));
  ASSERT_NE(gunner, nullptr);
  auto* puppet = gunner->gameObject().GetComponentInChildren<engine::LightPuppet>();
  // The component starts disabled because its puppet is handed over from code. It is enabled only
  // once SetLightPuppet has been called.
  engine::GameObject* holder = FromText(R"({"name": "Holder", "components": [
    {"$type": "bonebox.ai.ActiveRagdoll", "enabled": false,
     "muscleGroups": [{"GroupName": "Broken", "MuscleIds": [-1, 3, 16, 99], "PinMultiplier": 0.5}]}]})");
  ASSERT_NE(holder, nullptr);
  auto* ragdoll = holder->GetComponent<ai::physics::ActiveRagdoll>();
  ragdoll->SetLightPuppet(puppet);
  ragdoll->SetEnabled(true);
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(puppet->GetMuscle(3)->pinWeightMultiplier, 0.5f);
  EXPECT_GE(testing::IndexOfLogLine(_log, "group \"Broken\" names muscle 16, which the puppet (16 muscles) does not have"), 0);
  EXPECT_GE(testing::IndexOfLogLine(_log, "names muscle -1"), 0);
}

// The switch distance is 0.1. Raised to 0.3 the left foot counts as in the air, which is silent;
// back at 0.05 it lands and plays one clip. The right foot stays at 0.05 throughout and so adds no
// step to the count.
TEST_F(OldKitTest, AFootPutDownAgainPlaysOneStep) {
  engine::GameObject* object = FromText(R"({"name": "Feet", "$id": 1, "components": [
    {"$type": "bonebox.ai.FootStepsAudioSystem", "_root": {"$ref": 1}, "_leftFoot": {"$ref": 4},
     "_rightFoot": {"$ref": 5}, "_audioSource": {"$ref": 2}, "_switchStateDistance": 0.1,
     "_stepClips": ["Sounds/Characters/Footstep1"]}],
    "children": [{"name": "Left", "$id": 4, "position": [-0.1, 0.05, 0]}, {"name": "Right", "$id": 5, "position": [0.1, 0.05, 0]},
                 {"name": "Source", "components": [{"$type": "engine.AudioSource", "$id": 2, "playOnAwake": false}]}]})");
  ASSERT_NE(object, nullptr);
  auto* steps = object->GetComponent<ai::FootStepsAudioSystem>();
  auto* source = object->GetComponentInChildren<engine::AudioSource>();
  engine::Transform* left = object->transform().Find("Left");
  left->SetLocalPosition(Vector3(-0.1f, 0.3f, 0));
  RunFor(0.04f);
  EXPECT_EQ(steps->LeftStep(), ai::FootStepsAudioSystem::StepState::Air);
  EXPECT_EQ(source->oneShotCount(), 0);
  left->SetLocalPosition(Vector3(-0.1f, 0.05f, 0));
  RunFor(0.04f);
  EXPECT_EQ(steps->LeftStep(), ai::FootStepsAudioSystem::StepState::Land);
  EXPECT_EQ(source->oneShotCount(), 1);
  // The source starts at its own place under the root, so equal positions mean it was moved to the
  // foot for the step.
  EXPECT_EQ(source->transform().position(), left->position()) << "the step sounds from the foot";
}

// Before a pace is set the input is multiplied away to 0. At Run it is doubled, so 0.5 forward
// gives 1.0 and 0.25 sideways gives 0.5.
TEST_F(OldKitTest, TheAnimatorWrapperScalesMoveInputByThePace) {
  engine::GameObject* object = FromText(R"({"name": "Kit", "components": [
    {"$type": "engine.Animator", "$id": 2, "controller": "Animations/Controllers/Humanoid"},
    {"$type": "bonebox.ai.CharacterAnimator", "_animator": {"$ref": 2}, "_forwardMoveInput": "Forward",
     "_sideMoveInput": "Right", "_straifing": "Strafe", "_jumpTrigger": ""}]})");
  ASSERT_NE(object, nullptr);
  auto* kit = object->GetComponent<ai::CharacterAnimator>();
  engine::Animator* animator = kit->Animator();
  kit->SetMoveInput(engine::Vector2(0.5f, 0.25f));
  EXPECT_EQ(animator->GetFloat("Forward"), 0) << "no pace set yet";
  EXPECT_EQ(animator->GetFloat("Right"), 0);
  kit->SetMovingSpeedState(ai::MovingSpeed::Run);
  kit->SetMoveInput(engine::Vector2(0.5f, 0.25f));
  EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 1.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Right"), 0.5f);
  kit->SetStraifing(true);
  EXPECT_TRUE(animator->GetBool("Strafe"));
  kit->Jump();  // no parameter named: nothing is written, nothing is warned
  // A negative index means no log line holds the text, so this passes only if the empty trigger
  // name caused no complaint about a parameter.
  EXPECT_LT(testing::IndexOfLogLine(_log, "parameter"), 0);
}

// A kick's state is its type name with Kick added, while hits and recoils use the bare name.
// Animator states are looked up by text, so a renamed enum value would not be caught by the
// compiler.
TEST(OldKitNames, KicksAndHitsNameTheirStates) {
  EXPECT_EQ(ai::KickStateName(ai::KickType::HighRight), "HighRightKick");
  EXPECT_EQ(ai::KickStateName(ai::KickType::MidBack), "MidBackKick");
  EXPECT_EQ(ai::NameOf(ai::HitType::Cross), "Cross");
  EXPECT_EQ(ai::NameOf(ai::RecoilType::Powerful), "Powerful");
}

}  // namespace
}  // namespace bonebox
