// Flying the shipped helicopter as the player: the binding picks the helicopter's controller, the
// lift buttons climb and descend, the stick flies, a high flight completes Acrophobia, and Out
// gives the character back beside the helicopter with its speed.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/player/controllers/CharacterController.h"
#include "game/player/controllers/HelicopterController.h"
#include "game/vehicles/helicopter/Helicopter.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/game/player/PlayerTestRoles.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Flies a helicopter built by the factory from this record, feeding it key and stick events and
// reading the results from the vehicle, the character, the camera and the task counter. Every test
// starts with Board, which fills the three pointers that the helpers and checks rely on; Height,
// for one, dereferences the helicopter unchecked. Controller looks up the player's current
// controller at each call, so it also shows when the helicopter's has been given up. The last
// tests leave the seat, by key or by a direct call, and check what the character gets back.
constexpr const char* kHelicopterRecord = "f03a1ecbe7b35b06afd9949b870b0a65";

class HelicopterControllerTest : public testing::PlayerFixture {
 protected:
  // The task counter is a member of this class, so it is already built when the constructor's body
  // passes its address to the player.
  HelicopterControllerTest() { _player->Construct(&_input, nullptr, &_tasks); }

  // The player's character beside the helicopter, then seated in it and flying it.
  void Board() {
    AddView();
    _character = Spawn(testing::kDummyRecord, Vector3(0));
    ASSERT_TRUE(_character);
    _entity = Await(_factory.CreateVehicle(kHelicopterRecord, Vector3(3, 0.05f, 0), engine::Quaternion(1, 0, 0, 0), "", nullptr));
    ASSERT_TRUE(_entity);
    _helicopter = _entity->GetInteractive<Helicopter>();
    ASSERT_TRUE(_helicopter);
    RunFor(0.5f);
    // Seating has two halves, the character's vehicle and the helicopter's driver. Both are set
    // before the binding, so the controller starts with a pilot in place.
    _character->Drive(_helicopter);
    _helicopter->PutDriver(_character);
    _player->BindInteractable(_entity);
  }
  // Null when the player controls nothing or something other than a helicopter, which lets the
  // tests use it as a check of the controller's kind.
  HelicopterController* Controller() { return dynamic_cast<HelicopterController*>(_player->CurentInteractableController()); }
  // Leaves the key in the given state after 0.1 s of frames, which let the queued event be
  // handled; a key put down stays down until a second call releases it.
  void Hold(const char* key, bool down) {
    Keys().QueueKey(key, down);
    RunFor(0.1f);
  }
  float Height() { return _helicopter->Rigidbody()->position().y; }

  player_test::TestTasks _tasks;
  RagdollCharacterController* _character = nullptr;
  InteractableObject* _entity = nullptr;
  Helicopter* _helicopter = nullptr;
};

TEST_F(HelicopterControllerTest, BindingAHelicopterGivesItsOwnControllerThoughItIsAVehicle) {
  Board();
  ASSERT_TRUE(Controller());
  EXPECT_EQ(Controller()->Helicopter(), static_cast<IHelicopter*>(_helicopter));
  EXPECT_TRUE(Controller()->Guns().empty());
  EXPECT_EQ(_character->CurentVehicle(), static_cast<IVehicle*>(_helicopter));
  EXPECT_EQ(_camera->CurentObserveSetup().Offset, _helicopter->TPPSetup().Offset);
}

TEST_F(HelicopterControllerTest, LiftAndLowerSendOneAndMinusOneAndReleasingSendsZero) {
  Board();
  struct Step {
    const char* key;
    bool down;
    float lift;
  };
  // Each release is checked before the next key goes down, so the zero has to come from letting go
  // and not from two opposite keys cancelling out.
  for (const Step& step : {Step{"space", true, 1}, Step{"space", false, 0}, Step{"leftAlt", true, -1}, Step{"leftAlt", false, 0}}) {
    Hold(step.key, step.down);
    EXPECT_EQ(_helicopter->HeliInput()->LiftValue(), step.lift) << step.key << (step.down ? " down" : " up");
  }
}

TEST_F(HelicopterControllerTest, PilotSpinsItUpClimbsWithLiftAndTurnsWithTheStick) {
  Board();
  RunFor(3.5f);
  EXPECT_NEAR(_helicopter->HeliInput()->StickyThrottle(), 1, 1e-4f);
  const float ground = Height();
  // With the 0.1 s that Hold itself runs, the key is down for about 3.1 s.
  Hold("space", true);
  RunFor(3);
  Hold("space", false);
  EXPECT_GT(Height(), ground + 5);
  const Vector3 heading = _helicopter->Rigidbody()->transform().forward();
  Keys().QueueControl("<Gamepad>/leftStick", engine::Vector2(1, 0));
  RunFor(2);
  const Vector3 turned = _helicopter->Rigidbody()->transform().forward();
  // For level unit headings the cross product's y is the sine of the turn: from (0,0,1) to (1,0,0)
  // it is 1, and a left turn makes it negative. The 0.2 asks for at least about 12 degrees.
  EXPECT_GT(glm::cross(heading, turned).y, 0.2f) << "turned right";
}

TEST_F(HelicopterControllerTest, AcrophobiaCountsOnlyAboveOneHundredMetres) {
  Board();
  // Kinematic, so gravity cannot pull it off the exact height under test.
  _helicopter->Rigidbody()->SetIsKinematic(true);
  for (float height : {100.0f, 100.1f}) {
    _tasks.completed.clear();
    _helicopter->TargetRoot()->SetPosition(Vector3(3, height, 0));
    // Ticked by hand with no engine frame between, so the count is exact: two ticks give 0 at
    // 100.0 and 2 at 100.1.
    Controller()->Tick();
    Controller()->Tick();
    EXPECT_EQ(_tasks.completed[TaskID::Acrophobia], height > 100 ? 2 : 0) << "at " << height << " m";
  }
}

TEST_F(HelicopterControllerTest, OutGivesTheCharacterBackBesideTheHelicopter) {
  Board();
  RunFor(0.5f);
  Press("f");
  EXPECT_EQ(_player->BindedInteractable(), _character->Interactable());
  EXPECT_EQ(_helicopter->CurentDriver(), nullptr);
  EXPECT_EQ(_character->CurentVehicle(), nullptr);
  EXPECT_EQ(_helicopter->HeliInput()->Engine(), -1);
  EXPECT_FALSE(Controller());
}

TEST_F(HelicopterControllerTest, PilotsViewHidesTheHeadAndLeavingFromItGivesTheHeadBack) {
  Board();
  engine::Transform* head = CharacterController::Head(*_character);
  ASSERT_TRUE(head);
  Press("x");
  EXPECT_EQ(_camera->CurentObserveSetup().Mode, ObserveMode::FPP);
  EXPECT_EQ(head->localScale(), Vector3(0));
  // Leaves straight from the first-person view without switching back, so getting out must itself
  // restore the head's scale.
  Press("f");
  EXPECT_EQ(_player->BindedInteractable(), _character->Interactable());
  EXPECT_EQ(head->localScale(), Vector3(1));
}

TEST_F(HelicopterControllerTest, LeavingWhileFlyingGivesTheCharacterTheHelicoptersSpeed) {
  Board();
  _helicopter->Rigidbody()->SetVelocity(Vector3(6, 2, 0));
  // Called directly, with no frame between setting the speed and reading it, so gravity and drag
  // have no time to change the value compared.
  _helicopter->OutDriver(_character);
  EXPECT_NEAR(glm::length(_character->Driver()->velocity() - Vector3(6, 2, 0)), 0, 1e-3f);
}

}  // namespace
}  // namespace bonebox
