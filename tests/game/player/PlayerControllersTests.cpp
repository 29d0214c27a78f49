// The controllers the player picks beyond walking a character: taking over a mind and giving it
// back (the NPC behaviour graph off while controlled), getting into a vehicle, steering a
// creature and steering a plain thing. Vehicles and creatures are test stand-ins.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/behaviour/BehaviourGraphOwner.h"
#include "game/player/controllers/CharacterController.h"
#include "game/player/controllers/InteractableController.h"
#include "game/player/controllers/SkibidiController.h"
#include "game/player/controllers/VehicleController.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/game/player/PlayerTestRoles.h"

namespace bonebox {
namespace {

using engine::Vector3;
using player_test::Journal;

// Role fragments for Entity, which makes an interactive of the named type. The tests then fetch it
// with GetInteractive to read what the controller told it.
constexpr const char* kVehicle = R"({"$type": "bonebox.player_test.TestVehicle"})";
constexpr const char* kCreature = R"({"$type": "bonebox.player_test.TestCreature"})";
constexpr const char* kMover = R"({"$type": "bonebox.player_test.TestMover"})";

class PlayerControllersTest : public testing::PlayerFixture {
 protected:
  // The journal is shared by all the tests here, so it is emptied on both sides of each one; a
  // leftover entry would break the exact comparisons.
  PlayerControllersTest() {
    Journal().clear();
    _player->Construct(&_input, nullptr, &_tasks);
  }
  ~PlayerControllersTest() override { Journal().clear(); }

  // A standing character with an NPC behaviour runner, switched on or off.
  RagdollCharacterController* Npc(const Vector3& at, bool behaviourOn) {
    RagdollCharacterController* character = Spawn(testing::kDummyRecord, at);
    if (!character) return nullptr;
    // The humanoid carries its graph owner (off until a behaviour is given).
    Behaviour(*character) = character->Interactable()->Root()->gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true);
    // The switch is set explicitly either way, so a test can start a character in the state
    // opposite to the one it expects later.
    Behaviour(*character)->SetEnabled(behaviourOn);
    return character;
  }
  // Returns the map's own slot, which lets Npc assign through it. A character that did not come
  // from Npc would get a new null slot, and BehaviourOn would then dereference null.
  engine::BehaviourGraphOwner*& Behaviour(RagdollCharacterController& character) { return _behaviours[&character]; }
  bool BehaviourOn(RagdollCharacterController& character) { return Behaviour(character)->enabled(); }
  bool InstantTurning(RagdollCharacterController& character) { return character.GetCharacterPuppet()->InstantSmoothRotation; }
  // The order matters: a second to come to rest, then the binding, then the view turned down, then
  // time for camera and detector to settle before a test asks what is offered.
  void ControlPlayerCharacter(RagdollCharacterController& character) {
    RunFor(1.0f);
    _player->BindInteractable(character.Interactable());
    LookDown();
    RunFor(0.6f);
  }
  template <class T>
  T* Controller() {
    // Null when the current controller is of another kind, so the tests use it as a check of the
    // controller's type.
    return dynamic_cast<T*>(_player->CurentInteractableController());
  }
  void Stick(float x, float y) { Keys().QueueControl("<Gamepad>/leftStick", engine::Vector2(x, y)); }

  player_test::TestTasks _tasks;
  std::map<RagdollCharacterController*, engine::BehaviourGraphOwner*> _behaviours;
};

// P takes over the character the detector offers; O gives it back. Whoever the player leaves
// runs its own behaviour again and turns smoothly on its own; whoever it steers does neither.
TEST_F(PlayerControllersTest, TakingOverAMindAndGivingItBackSwitchesTheNpcBehaviour) {
  AddView();
  // The two start in opposite states, the player's own with its behaviour off and the other with
  // it on, so every switch below is a visible change.
  RagdollCharacterController* own = Npc(Vector3(0), false);
  RagdollCharacterController* npc = Npc(Vector3(0.8f, 0, 1.6f), true);
  ASSERT_TRUE(own && npc);
  ControlPlayerCharacter(*own);
  EXPECT_FALSE(InstantTurning(*own));
  // P acts on what the detector offers, so without this the key press would prove nothing.
  ASSERT_EQ(_detector->NearestObject(), npc->Interactable());

  Press("p");
  EXPECT_EQ(_player->BindedInteractable(), npc->Interactable());
  EXPECT_TRUE(Controller<CharacterController>());
  // This link to the taker is what O follows back; giving the mind back clears it.
  EXPECT_EQ(npc->OtherMindController(), own);
  EXPECT_FALSE(BehaviourOn(*npc));
  EXPECT_FALSE(InstantTurning(*npc));
  EXPECT_TRUE(BehaviourOn(*own)) << "the character left behind runs its behaviour";
  EXPECT_TRUE(InstantTurning(*own));

  Press("o");
  EXPECT_EQ(_player->BindedInteractable(), own->Interactable());
  EXPECT_EQ(npc->OtherMindController(), nullptr);
  EXPECT_TRUE(BehaviourOn(*npc));
  EXPECT_TRUE(InstantTurning(*npc));
  EXPECT_FALSE(BehaviourOn(*own));

  // The link is empty now, so a second O has nowhere to go and the binding stays.
  Press("o");
  EXPECT_EQ(_player->BindedInteractable(), own->Interactable()) << "a mind nobody took is not given back";
}

// The controlled character remembers its taker by a plain pointer; once the taker is removed,
// giving the mind back must not follow that pointer.
TEST_F(PlayerControllersTest, GivingBackAMindWhoseTakerWasRemovedKeepsTheControl) {
  AddView();
  RagdollCharacterController* own = Npc(Vector3(0), false);
  RagdollCharacterController* npc = Npc(Vector3(0.8f, 0, 1.6f), true);
  ASSERT_TRUE(own && npc);
  ControlPlayerCharacter(*own);
  Press("p");
  ASSERT_EQ(_player->BindedInteractable(), npc->Interactable());
  // The wait lets the removal take effect, so that O meets a taker that no longer exists.
  own->Interactable()->Destroy();
  RunFor(0.2f);

  Press("o");
  EXPECT_EQ(_player->BindedInteractable(), npc->Interactable());
  EXPECT_TRUE(Controller<CharacterController>());
  // Control stays where it was, yet the stale link is dropped, and the log line shows that the
  // refusal was deliberate.
  EXPECT_EQ(npc->OtherMindController(), nullptr);
  EXPECT_GE(testing::IndexOfLogLine(_log, "The entity that took this mind over is gone"), 0);
}

// F next to a vehicle lets its driver out, seats the player's character and binds the vehicle,
// which the vehicle controller then drives.
TEST_F(PlayerControllersTest, DriveSeatsTheCharacterInTheOfferedVehicleAndCountsTowardsTheTask) {
  AddView();
  RagdollCharacterController* character = Npc(Vector3(0), false);
  ASSERT_TRUE(character);
  InteractableObject* car = Entity("Car", kVehicle, Vector3(0.4f, 0.3f, 1.4f));
  ASSERT_TRUE(car);
  // Lives on the test's stack and is seated only by pointer. It is there so that the journal can
  // show somebody being let out.
  player_test::TestDriver previous;
  auto* vehicle = car->GetInteractive<player_test::TestVehicle>();
  vehicle->SetDriver(&previous);
  ControlPlayerCharacter(*character);
  ASSERT_EQ(_detector->NearestObject(), car);

  Press("f");
  // The exact order is checked: the old driver leaves before the new one is seated.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"out driver", "put driver"}));
  EXPECT_EQ(vehicle->CurentDriver(), character);
  EXPECT_EQ(character->CurentVehicle(), vehicle);
  EXPECT_EQ(_player->BindedInteractable(), car);
  EXPECT_TRUE(Controller<VehicleController>());
  EXPECT_EQ(_tasks.increased[TaskID::DriverLicense], 1);
}

// Three presses of F against one running count: 0 with nothing near, 1 beside a box, still 1 once
// the character has lost its balance.
TEST_F(PlayerControllersTest, DriveCountsNextToAnyEntityButNotAloneNorOffBalance) {
  AddView();
  RagdollCharacterController* character = Npc(Vector3(0), false);
  ASSERT_TRUE(character);
  ControlPlayerCharacter(*character);
  Press("f");
  EXPECT_EQ(_tasks.increased[TaskID::DriverLicense], 0) << "nothing near";

  InteractableObject* box = Entity("Box", "", Vector3(0.4f, 0.3f, 1.4f));
  // Gives the detector time to notice the box, which appeared after the character had settled.
  RunFor(0.3f);
  ASSERT_EQ(_detector->NearestObject(), box);
  Press("f");
  EXPECT_EQ(_tasks.increased[TaskID::DriverLicense], 1) << "next to a thing that is no vehicle";
  // The task counts the attempt, not a ride: nothing was boarded, so the player still controls the
  // character.
  EXPECT_EQ(_player->BindedInteractable(), character->Interactable());

  character->LoseBalanceByRagdoll();
  RunFor(0.1f);
  ASSERT_FALSE(character->IsBalanced());
  Press("f");
  EXPECT_EQ(_tasks.increased[TaskID::DriverLicense], 1) << "off balance";
}

TEST_F(PlayerControllersTest, ACreatureFightsAndLooksWithThePlayerAndGivesTheMindBack) {
  AddView();
  InteractableObject* taker = Entity("Taker", kCreature, Vector3(5, 0, 0));
  InteractableObject* entity = Entity("Creature", kCreature, Vector3(0, 0, 0));
  ASSERT_TRUE(taker && entity);
  auto* creature = entity->GetInteractive<player_test::TestCreature>();
  // Set by hand in place of a real takeover, so that O at the end has a mind to return to.
  creature->SetMindController(taker->GetInteractive<IMindController>());
  _player->BindInteractable(entity);
  ASSERT_TRUE(Controller<SkibidiController>());
  EXPECT_EQ(_camera->CurentObserveSetup().Offset, creature->tpp.Offset);
  std::vector<bool> combatChanges;
  creature->CombatModeChanged.Subscribe([&](bool combat) { combatChanges.push_back(combat); });

  // V toggles combat, and view and head go together: the aim preset with the camera's target to
  // look at, then the third-person preset with none.
  Press("v");
  EXPECT_EQ(_camera->CurentObserveSetup().Offset, creature->aim.Offset);
  EXPECT_EQ(creature->lookTarget, _camera->Target()) << "the head follows the player's aim";
  Press("v");
  EXPECT_EQ(_camera->CurentObserveSetup().Offset, creature->tpp.Offset);
  EXPECT_EQ(creature->lookTarget, nullptr);
  EXPECT_EQ(combatChanges, (std::vector<bool>{true, false}));

  Press("x");
  EXPECT_EQ(_camera->CurentObserveSetup().Offset, creature->tpp.Offset) << "no view switch for a creature";

  // Drops what the steps above wrote, so that only the shot's own calls are compared.
  Journal().clear();
  // The second V left combat off, so the press has to enter combat before it shoots; the release
  // then stops the shooting.
  Keys().QueueMouseButton(0, true);
  RunFor(0.1f);
  Keys().QueueMouseButton(0, false);
  RunFor(0.1f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"creature combat", "creature shot in combat", "creature stop shooting"}))
      << "the first shot also enters combat";

  Journal().clear();
  Press("o");
  // The shot left the creature in combat, so it stops and relaxes first; its own look target and
  // the freed mind come after.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"creature stop", "creature relax", "creature own target", "creature mind free"}));
  EXPECT_EQ(_player->BindedInteractable(), taker);
}

// A creature walks at full speed for any deflection; a plain thing moves at the stick's
// deflection along the full view, pitch included.
TEST_F(PlayerControllersTest, TheStickMovesACreatureAtFullSpeedAndAPlainThingAtItsDeflection) {
  AddView();
  // Turned down before anything is bound, so the forward push must carry a downward part for both
  // kinds of entity.
  LookDown();
  RunFor(0.1f);
  // The stick is pushed halfway in both cases: the creature still gets a direction of length 1,
  // the plain thing one of 0.5.
  const struct {
    const char* what;
    const char* role;
    float length;
  } cases[] = {{"a creature", kCreature, 1.0f}, {"a plain thing", kMover, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InteractableObject* entity = Entity(c.what, c.role, Vector3(0));
    ASSERT_TRUE(entity);
    _player->BindInteractable(entity);
    Stick(0, 0.5f);
    RunFor(0.1f);
    // Each entity has just one of the two roles, so one lookup fills this in. If neither did, the
    // zero length would fail the check.
    Vector3 moved(0);
    if (auto* creature = entity->GetInteractive<player_test::TestCreature>()) moved = creature->moved;
    if (auto* mover = entity->GetInteractive<player_test::TestMover>()) moved = mover->moved;
    EXPECT_NEAR(glm::length(moved), c.length, 1e-3f);
    EXPECT_LT(moved.y, -0.01f) << "the view looks down";
    // Centred again before the next entity is bound, so that it does not start with the stick
    // already pushed.
    Stick(0, 0);
    RunFor(0.1f);
  }
}

TEST_F(PlayerControllersTest, APlainThingTakesItsOwnViewAndJumps) {
  AddView();
  InteractableObject* entity = Entity("Mover", kMover, Vector3(0));
  ASSERT_TRUE(entity);
  _player->BindInteractable(entity);
  EXPECT_GE(testing::IndexOfLogLine(_log, "SIMPLE BINDED!"), 0);
  // Binding alone is enough for the camera to take the view that the entity itself supplies; no
  // key is pressed for it.
  EXPECT_EQ(_camera->CurentObserveSetup().Offset, entity->GetInteractive<player_test::TestMover>()->tpp.Offset);
  Press("space");
  // The journal was emptied in the constructor, so this also shows that binding wrote nothing and
  // that one press makes one jump.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"mover jump"}));
}

}  // namespace
}  // namespace bonebox
