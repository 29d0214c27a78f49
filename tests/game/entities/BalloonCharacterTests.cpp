// A balloon tied to a humanoid relaxes its ragdoll, and letting go undoes exactly that, once.
#include <gtest/gtest.h>

#include <filesystem>

#include "EntityTestSupport.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/puppet/PuppetMaster.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/props/Balloon.h"
#include "tests/engine/puppet/HumanoidFixture.h"

namespace bonebox::test {
namespace {

// Loads the shipped humanoid, lets it run for a moment and records its puppet's mode and pin
// weight as the baseline. A balloon built from inline text is then tied to one limb, tied again
// and detached twice, and each stage is compared with that baseline. No engine step runs after the
// baseline is read, so the changes seen come from the balloon calls themselves and not from the
// simulation.
TEST(BalloonOnACharacter, TyingRelaxesThePuppetAndLettingGoPutsItBackOnce) {
  engine::Engine engine;
  engine::AssetStore store(std::filesystem::path(BONEBOX_SOURCE_DIR) / "content");
  puppet_test::MakeGround(engine);
  std::string error;
  const engine::Template* humanoid = store.Load<engine::Template>("Entities/Characters/HumanoidCharacter", &error);
  ASSERT_TRUE(humanoid) << error;
  InteractableObject* character = Spawn(*humanoid);
  auto* controller = character->GetInteractive<RagdollCharacterController>();
  ASSERT_TRUE(controller && controller->PuppetRig());
  engine::PuppetMaster* puppet = controller->PuppetRig();
  // Five steps of 0.02 s give the puppet 0.1 s of running before its mode and pin weight are taken
  // as the state to return to.
  for (int i = 0; i < 5; ++i) engine.Step(0.02f);
  const engine::PuppetNormalMode mode = puppet->normalMode();
  const float pin = puppet->pinWeight();
  engine::Rigidbody* limb = puppet->muscles().front().rigidbody.Get();
  ASSERT_TRUE(limb);

  // Equal ends in _randomLength leave one possible rope length, and the relax value 0.6 is the
  // amount the pin checks below subtract.
  auto balloonTemplate = ReadTemplate(R"({"name": "Balloon", "position": [0, 3, 0], "components": [
    {"$type": "engine.Rigidbody", "$id": 2, "mass": 0.05, "useGravity": false},
    {"$type": "engine.SphereCollider", "radius": 0.2},
    {"$type": "bonebox.InteractableObject", "Rigidbody": {"$ref": 2}, "Interactives": [
      {"$type": "bonebox.Balloon", "_selfRigidbody": {"$ref": 2}, "_randomLength": [1, 1],
       "_characterRagdollRelaxValue": 0.6}]}]})");
  InteractableObject* balloonEntity = Spawn(*balloonTemplate);
  auto* balloon = balloonEntity->GetInteractive<Balloon>();
  int raised = 0;
  balloon->AttachedToCharacter.Subscribe([&] { ++raised; });

  balloon->AttachTo(limb);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(puppet->normalMode(), engine::PuppetNormalMode::AlwaysActive);
  EXPECT_NEAR(puppet->pinWeight(), pin - 0.6f, 1e-5f);

  balloon->AttachTo(limb);  // tied again: the first tie is undone, not stacked
  // With a pin of 1 this expects 0.4; a stacked second tie would have taken off 1.2 in total.
  EXPECT_NEAR(puppet->pinWeight(), pin - 0.6f, 1e-5f);

  balloon->Detach();
  EXPECT_EQ(puppet->normalMode(), mode);
  EXPECT_NEAR(puppet->pinWeight(), pin, 1e-5f);
  // A detach that gave back 0.6 again would leave the pin above its baseline.
  balloon->Detach();  // as StopInteract and Dispose do when the balloon goes
  balloonEntity->Destroy();
  EXPECT_NEAR(puppet->pinWeight(), pin, 1e-5f) << "no ratchet: each detach after the first changes nothing";
}

}  // namespace
}  // namespace bonebox::test
