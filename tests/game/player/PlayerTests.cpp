// The player object on real characters made by the factory: which controller a binding picks,
// the events of binding, the watch over the bound entity's death and removal, and a character
// driven through the shipped input-actions document by injected keys and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/CharacterCameraPresets.h"
#include "game/player/controllers/CharacterController.h"
#include "game/player/controllers/InteractableController.h"
#include "game/player/controllers/VehicleController.h"
#include "tests/game/player/PlayerFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

using PlayerTest = testing::PlayerFixture;

// Runs one player through a series of bindings and checks after each the kind of controller, the
// bound and last entities, and the change event.
TEST_F(PlayerTest, BindingPicksTheControllerForTheEntityAndTellsAfterwards) {
  InteractableObject* character = Entity(Spawn(testing::kDummyRecord));
  ASSERT_TRUE(character);
  InteractableObject* prop = SpawnProp();
  InteractableObject* car = Entity("Car", R"({"$type": "bonebox.player_test.TestVehicle"})", Vector3(5, 0, 0));
  struct Case {
    const char* what;
    IInteractable* entity;
    bool character, vehicle, plain;
  };
  // The rows run in order on the same player, so each starts from what the one before left.
  // Binding the same prop twice checks that a repeat is not skipped.
  const std::vector<Case> cases{{"a character", character, true, false, false},
                                {"a vehicle", car, false, true, false},
                                {"a prop", prop, false, false, true},
                                {"the same prop again", prop, false, false, true},
                                {"nothing", nullptr, false, false, false}};
  // The entity bound by the previous row, null at the start.
  IInteractable* before = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IInteractableController* old = _player->CurentInteractableController();
    _player->BindInteractable(c.entity);
    IInteractableController* now = _player->CurentInteractableController();
    EXPECT_EQ(dynamic_cast<CharacterController*>(now) != nullptr, c.character);
    EXPECT_EQ(dynamic_cast<VehicleController*>(now) != nullptr, c.vehicle);
    EXPECT_EQ(dynamic_cast<InteractableController*>(now) != nullptr, c.plain);
    if (now) {
      EXPECT_NE(now, old) << "a binding always makes a new controller";
    }
    EXPECT_EQ(_player->BindedInteractable(), c.entity);
    // Going down the rows, the last entity is null, the character, the car, the prop and, after
    // unbinding, the prop still. Binding nothing therefore does not push the bound entity out of
    // this slot.
    EXPECT_EQ(_player->LastInteractable(), c.entity ? before : prop) << "unbinding keeps the last entity";
    ASSERT_FALSE(_changes.empty());
    EXPECT_EQ(_changes.back(), c.entity);
    if (c.entity) before = c.entity;
  }
  // One event for each binding, with the repeated prop and the unbinding counted too: five in all.
  EXPECT_EQ(_changes.size(), cases.size());
}

// The count covers the whole test, so each expected number includes the deaths reported before it.
TEST_F(PlayerTest, TheDeathOfTheBoundEntityIsReportedOnceAndOnlyWhileBound) {
  RagdollCharacterController* first = Spawn(testing::kDummyRecord);
  RagdollCharacterController* second = Spawn(testing::kDummyRecord, Vector3(3, 0, 0));
  ASSERT_TRUE(first && second);
  _player->BindInteractable(Entity(first));
  first->EndHealth();
  // Ending the health of a character that is already dead must not add a second report.
  first->EndHealth();
  EXPECT_EQ(_deaths, 1);

  _player->BindInteractable(Entity(second));
  EXPECT_EQ(_deaths, 1);
  // Binding the living second character left the count at 1. The first one is dead already, so
  // binding it again raises the count to 2 with no further EndHealth.
  _player->BindInteractable(Entity(first));
  EXPECT_EQ(_deaths, 2) << "an entity bound dead reports at once";

  // The second character is bound and released while alive, so its later death must leave the
  // count at 2.
  _player->BindInteractable(Entity(second));
  _player->BindInteractable(nullptr);
  second->EndHealth();
  EXPECT_EQ(_deaths, 2) << "an unbound entity is no longer watched";
}

TEST_F(PlayerTest, DestroyingTheBoundEntityRebindsToTheLastOneOrToNothing) {
  InteractableObject* character = Entity(Spawn(testing::kDummyRecord));
  InteractableObject* prop = SpawnProp();
  ASSERT_TRUE(character);
  _player->BindInteractable(character);
  _player->BindInteractable(prop);
  // The checks follow with no engine step between, so the player has to fall back to the character
  // during Destroy itself.
  prop->Destroy();
  EXPECT_EQ(_player->BindedInteractable(), character);
  EXPECT_TRUE(dynamic_cast<CharacterController*>(_player->CurentInteractableController()));
  // Lets the engine step on with the rebound controller after the prop is gone.
  RunFor(0.1f);

  // The prop is already destroyed, so there is no earlier entity to fall back to. The player must
  // end up with nothing bound and no controller, and must tell its listeners so with a null.
  character->Destroy();
  EXPECT_EQ(_player->BindedInteractable(), nullptr) << "the last entity is gone too";
  EXPECT_EQ(_player->CurentInteractableController(), nullptr);
  EXPECT_EQ(_changes.back(), nullptr);
  RunFor(0.1f);
}

// A handler of the controller that leads to a rebinding (here the character's jump) disposes the
// controller while it still runs; the rest of the dispatch must find it whole and inert.
TEST_F(PlayerTest, RebindingFromInsideTheControllersOwnHandlerIsSafe) {
  RagdollCharacterController* character = SpawnWithParts();
  ASSERT_TRUE(character);
  InteractableObject* prop = SpawnProp();
  // Gives the character a second to settle on its feet before it is asked to jump.
  RunFor(1.0f);
  _player->BindInteractable(Entity(character));
  character->Jumped.Subscribe([&] { _player->BindInteractable(prop); });
  // Space performs Lift as well as Jump, as the document's own test shows, so there is more to
  // dispatch after the jump handler has replaced the controller.
  Keys().QueueKey("space", true);
  RunFor(0.1f);
  EXPECT_EQ(_player->BindedInteractable(), prop);
  Keys().QueueKey("space", false);
  // Z would make the first character kick and leave "kick" in its recorded calls if the old
  // controller were still listening.
  Keys().QueueKey("z", true);
  RunFor(0.1f);
  EXPECT_EQ(std::count(_calls->begin(), _calls->end(), "kick"), 0) << "the disposed controller hears nothing";
}

TEST_F(PlayerTest, KeysAndMouseDriveTheBoundCharacter) {
  RagdollCharacterController* character = SpawnWithParts();
  ASSERT_TRUE(character);
  RunFor(1.0f);
  _player->BindInteractable(Entity(character));
  int jumps = 0;
  character->Jumped.Subscribe([&] { ++jumps; });
  // Measured on the character's driver body, the same one that is read again after the walk.
  const Vector3 start = character->Driver()->position();

  Keys().QueueKey("w", true);
  RunFor(2.0f);
  Keys().QueueKey("w", false);
  // Half a second with the key up lets the character come to a stop before its position and its
  // move input are read.
  RunFor(0.5f);
  const Vector3 walked = character->Driver()->position() - start;
  EXPECT_GT(walked.z, 1.0f) << "W walks away from the view, along +z without a camera";
  EXPECT_LT(std::abs(walked.x), 0.5f);
  EXPECT_EQ(glm::length(character->CharacterControlls()->state.move), 0.0f) << "released keys stand still";

  Keys().QueueKey("space", true);
  RunFor(0.1f);
  Keys().QueueKey("space", false);
  EXPECT_EQ(jumps, 1);
  // Leaves time for the jump to end, so that the presses below start from a character on the
  // ground.
  RunFor(2.0f);

  // Each entry injects both the press and the release through its `down` flag; for the trigger
  // that means 1 and then 0. The expected calls are written in alphabetical order, because the
  // recorded ones are sorted before they are compared.
  const struct {
    const char* what;
    std::function<void(engine::InputSystem&, bool)> press;
    std::vector<std::string> calls;
  } presses[] = {
      {"G grabs nothing when nothing is offered", [](auto& in, bool down) { in.QueueKey("g", down); }, {}},
      {"F throws", [](auto& in, bool down) { in.QueueKey("f", down); }, {"throw"}},
      {"Z kicks", [](auto& in, bool down) { in.QueueKey("z", down); }, {"kick"}},
      {"the left button punches and hits", [](auto& in, bool down) { in.QueueMouseButton(0, down); },
       {"hit", "punch"}},
      {"the right button aims", [](auto& in, bool down) { in.QueueMouseButton(1, down); }, {"aim"}},
      {"the right trigger punches and hits", [](auto& in, bool down) { in.QueueControl("<Gamepad>/rightTrigger", {down ? 1.0f : 0.0f, 0}); },
       {"hit", "punch"}},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(p.what);
    // Without this, the calls of the previous entry would be counted again.
    _calls->clear();
    p.press(Keys(), true);
    RunFor(0.1f);
    p.press(Keys(), false);
    RunFor(0.1f);
    std::vector<std::string> calls = *_calls;
    // Grabbing and throwing lower an aim first; releasing a trigger stops shooting.
    for (const char* incidental : {"stop shooting", "aim off"})
      calls.erase(std::remove(calls.begin(), calls.end(), incidental), calls.end());
    // Several actions answer one button, and the order in which they reach the character is not
    // part of what is checked.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, p.calls);
  }
  // The flag has been set by the binding and has to be taken back on release, or the character
  // would go on shooting as if a player steered it.
  EXPECT_TRUE(character->ShotFromPlayer());
  _player->BindInteractable(nullptr);
  EXPECT_FALSE(character->ShotFromPlayer()) << "a released character shoots along its weapon again";
}

// N throws the character off balance; the camera pulls back for the fall and comes close again
// once the character stands.
TEST_F(PlayerTest, TheRagdollKeyFellsTheCharacterAndTheCameraFollowsTheFall) {
  // The fixture makes the player without a camera. It is added here and Awake is called
  // afterwards, as AddView does, though without the detector.
  auto* camera = _player->gameObject().AddComponent<PlayerCamera>();
  _player->Awake();
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  RunFor(1.0f);
  _player->BindInteractable(Entity(character));
  ASSERT_TRUE(CharacterController::Presets(*character)) << "the humanoid template carries its camera presets";
  // A copy of the ordinary offset, kept to compare with once the character is up again.
  const Vector3 near = CharacterController::ThirdPersonView(*character)->Offset;
  EXPECT_EQ(camera->CurentObserveSetup().Offset, near);
  Keys().QueueKey("n", true);
  RunFor(0.1f);
  Keys().QueueKey("n", false);
  EXPECT_FALSE(character->IsBalanced());
  // The fall view has to be chosen within the 0.1 seconds that the key was held, while the
  // character is still down.
  EXPECT_EQ(camera->CurentObserveSetup().Offset, CharacterController::LoseBalanceView(*character)->Offset);
  // It lies still, then stands up at the first try, front or back.
  EXPECT_TRUE(RunUntil([&] { return character->IsBalanced(); }, 12.0f));
  // Getting up must bring back the very offset the camera had before the fall, with no key pressed
  // for it.
  EXPECT_EQ(camera->CurentObserveSetup().Offset, near);
}

// The views a steered humanoid takes come from its template: each follows the body (the first-person
// one the head), the combat view closer behind and the fall view farther than the ordinary one.
TEST_F(PlayerTest, TheHumanoidCarriesAFollowableViewForEachSituation) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  const CharacterCameraPresets* presets = CharacterController::Presets(*character);
  ASSERT_TRUE(presets);
  engine::Transform* body = &character->Driver()->transform();
  // `view` refers into the character's presets, so the table is valid only as long as the
  // character lives.
  const struct {
    const char* what;
    const ObserveSetup& view;
    engine::Transform* root;
    ObserveMode mode;
  } views[] = {{"third person", presets->TPPSetup(), body, ObserveMode::TPP},
               {"first person", presets->FPPSetup(), CharacterController::Head(*character), ObserveMode::FPP},
               {"combat", presets->TPPCombatCameraSetup(), body, ObserveMode::TPP},
               {"losing balance", presets->TPPLoseBalanceCameraSetup(), body, ObserveMode::TPP}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.what);
    // A missing head or body stops the test here, since two null roots would otherwise compare as
    // equal.
    ASSERT_TRUE(v.root);
    EXPECT_EQ(v.view.Root.Get(), v.root);
    EXPECT_EQ(v.view.Mode, v.mode);
    EXPECT_GT(v.view.Duration, 0.0f);
  }
  // The length of an offset is the view's distance from the root it follows. The three must come
  // out as combat, then ordinary, then losing balance, from the nearest to the farthest.
  const float near = glm::length(presets->TPPSetup().Offset);
  EXPECT_LT(glm::length(presets->TPPCombatCameraSetup().Offset), near);
  EXPECT_GT(glm::length(presets->TPPLoseBalanceCameraSetup().Offset), near);
}

// X looks from the eyes and back, the character staying on its feet; the right button aims from the eyes and,
// pressed again, only stops aiming.
TEST_F(PlayerTest, ViewSwitchAndAimMoveTheCameraBetweenFirstAndThirdPerson) {
  auto* camera = _player->gameObject().AddComponent<PlayerCamera>();
  _player->Awake();
  RagdollCharacterController* character = SpawnWithParts();
  ASSERT_TRUE(character);
  engine::Transform* head = CharacterController::Head(*character);
  ASSERT_TRUE(head);
  RunFor(1.0f);
  _player->BindInteractable(Entity(character));
  ASSERT_TRUE(character->IsBalanced());
  // Holds the input for 0.1 seconds and lets it go for another 0.1, so that each step begins with
  // the button up and the next press counts as a new one.
  auto press = [&](auto inject) {
    inject(true);
    RunFor(0.1f);
    inject(false);
    RunFor(0.1f);
  };
  auto x = [&](bool down) { Keys().QueueKey("x", down); };
  auto rightButton = [&](bool down) { Keys().QueueMouseButton(1, down); };
  press(rightButton);  // the first press on the scene only takes the mouse into the game
  ASSERT_FALSE(character->IsAiming());
  struct Step {
    const char* what;
    std::function<void(bool)> inject;
    ObserveMode mode;
    bool aiming;
  };
  // The steps build on each other. X goes to first person and back, then aiming enters first
  // person again. The second press of the right button ends the aim but leaves the view in first
  // person, so the mode stays FPP while `aiming` turns false.
  const std::vector<Step> steps{{"X to first person", x, ObserveMode::FPP, false},
                                {"X back to third person", x, ObserveMode::TPP, false},
                                {"aim", rightButton, ObserveMode::FPP, true},
                                {"aim again", rightButton, ObserveMode::FPP, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    press(step.inject);
    EXPECT_EQ(camera->CurentObserveSetup().Mode, step.mode);
    // Only the first-person steps check the root: the view has to sit on the head, whether X or
    // aiming led there.
    if (step.mode == ObserveMode::FPP) {
      EXPECT_EQ(camera->CurentObserveSetup().Root.Get(), head);
    }
    // Checked after each step, as neither switching the view nor aiming may knock the character
    // over.
    EXPECT_TRUE(character->IsBalanced());
    EXPECT_EQ(character->IsAiming(), step.aiming);
  }
}

}  // namespace
}  // namespace bonebox
