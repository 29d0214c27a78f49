// The driver seat: a character sits with its simulation off and its hands, feet and body pinned
// to the seat, gets out where it is told, and a character removed while seated leaves the seat
// free; a driver whose health ended comes out knocked down.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/serialization/Template.h"
#include "game/characters/CharacterInteraction.h"
#include "game/characters/StandInSeat.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Puts a spawned character into a seat instantiated from its template, takes it out again, and
// checks both ends of the link: the seat's driver and the character's vehicle. PutDriver and
// OutDriver take effect within the call, so most checks follow at once without a step; the engine
// is stepped only where the body needs time to settle, stand or walk. Each test lets the character
// stand for a moment before seating it, since an unbalanced one is refused.
class SeatTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  StandInSeat* MakeSeat(const Vector3& at) {
    std::string error;
    engine::Template* source = _store.Load<engine::Template>("Characters/Seat/StandInSeat", &error);
    EXPECT_TRUE(source) << error;
    // The expectation above records the failure but does not stop the function, so null is
    // returned here and the tests assert on the pointer.
    if (!source) return nullptr;
    engine::InstantiateOptions options;
    options.position = at;
    engine::GameObject* object = engine::Instantiate(*source, options);
    return object ? object->GetComponent<StandInSeat>() : nullptr;
  }
};

TEST_F(SeatTest, SitsWithItsSimulationOffAndGetsOutAtTheExit) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  StandInSeat* seat = MakeSeat(Vector3(3, 0, 0));
  ASSERT_TRUE(character && seat);
  RunFor(0.5f);
  int sat = 0;
  // Subscribed before the character sits, because the event is raised inside PutDriver.
  seat->DriverSatDawn.Subscribe([&](IDriver*) { ++sat; });
  seat->PutDriver(character);
  ASSERT_EQ(character->CurentVehicle(), seat);
  EXPECT_EQ(seat->CurentDriver(), character);
  EXPECT_EQ(sat, 1);
  EXPECT_FALSE(character->GetCharacterPuppet()->enabled());
  EXPECT_FALSE(character->PuppetRig()->enabled());
  EXPECT_FALSE(character->GetCharacterAnimator()->Animator()->enabled());
  EXPECT_TRUE(character->Driver()->isKinematic());
  EXPECT_FALSE(character->Driver()->detectCollisions());
  engine::Transform& animated = character->GetCharacterAnimator()->transform();
  // The animated body hangs under the seat while driving. Getting out must put it back under the
  // capsule's transform, or it would stay with the seat when the character walks away.
  EXPECT_EQ(animated.parent(), seat->GetDriverData().Parent.Get());
  RunFor(0.5f);

  seat->OutDriver(character);
  EXPECT_EQ(character->CurentVehicle(), nullptr);
  EXPECT_EQ(seat->CurentDriver(), nullptr);
  EXPECT_TRUE(character->GetCharacterPuppet()->enabled());
  EXPECT_TRUE(character->GetCharacterAnimator()->Animator()->enabled());
  EXPECT_FALSE(character->Driver()->isKinematic());
  EXPECT_EQ(character->PuppetRig()->mode(), engine::PuppetMode::Active);
  EXPECT_EQ(animated.parent(), &character->Driver()->transform());
  // Read before any step, so it checks the placement itself and not where physics carries the
  // capsule afterwards.
  EXPECT_NEAR(glm::length(character->Driver()->position() - seat->ExitPosition()), 0, 1e-3f);
  RunFor(2);
  EXPECT_TRUE(character->IsBalanced()) << "stands again beside the seat";
}

// The seat's solver bends the legs and lowers the hips into the seat; the standing clips do not key
// every bone, so out of the seat the character would stay in that crouch and shuffle.
TEST_F(SeatTest, OutOfTheSeatItStandsAndWalksAsBefore) {
  // Hip height is measured from the capsule, not the world, so the figures before and after
  // sitting compare although the character has been moved to the exit. A difference of more than
  // 0.05 means that some of the seated pose was left behind.
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  StandInSeat* seat = MakeSeat(Vector3(3, 0, 0));
  ASSERT_TRUE(character && seat);
  RunFor(1);
  engine::Rigidbody& pelvis = *character->PuppetRig()->GetMuscle(0)->body();
  const float standing = pelvis.position().y - character->Driver()->position().y;
  seat->PutDriver(character);
  RunFor(1);
  seat->OutDriver(character);
  RunFor(1.5f);
  ASSERT_TRUE(character->IsBalanced());
  EXPECT_NEAR(pelvis.position().y - character->Driver()->position().y, standing, 0.05f) << "the hips stand as high as before";
  const Vector3 start = character->Driver()->position();
  character->Move(engine::Vector2(0, 1));
  RunFor(2);
  // More than 1.5 in 2 s means an average above 0.75 per second, which includes the time taken to
  // get going.
  EXPECT_GT(glm::length(character->Driver()->position() - start), 1.5f) << "it walks off at its walking speed";
  EXPECT_TRUE(character->IsBalanced());
}

TEST_F(SeatTest, StopDriveWhileNotSeatedOnlyLogs) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  const Vector3 before = character->Driver()->position();
  // Names no vehicle and gives a target well away from the character, so that a wrongly applied
  // exit would show as a move. Nothing is stepped before the check, which is why the positions can
  // be compared exactly.
  character->StopDrive(nullptr, Vector3(5, 0, 5));
  EXPECT_NE(testing::IndexOfLogLine(_log, "STOP"), -1);
  EXPECT_EQ(character->Driver()->position(), before);
}

TEST_F(SeatTest, ARemovedDriverLeavesTheSeatFreeAtTheExitNotTheOrigin) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  StandInSeat* seat = MakeSeat(Vector3(3, 0, 2));
  ASSERT_TRUE(character && seat);
  RunFor(0.3f);
  seat->PutDriver(character);
  ASSERT_EQ(seat->CurentDriver(), character);
  // Calls the interaction's own stop instead of destroying the character, so that its vehicle and
  // position can still be read afterwards.
  character->GetCharacterInteraction()->StopInteract();
  EXPECT_EQ(seat->CurentDriver(), nullptr) << "the seat would keep naming a character that is gone";
  EXPECT_EQ(character->CurentVehicle(), nullptr);
  // The seat stands at (3, 0, 2), about 3.6 from the origin, so an exit beside it lies well beyond
  // 1 while a character dropped at the origin would measure about 0.
  EXPECT_GT(glm::length(character->Driver()->position()), 1.0f) << "set down at the world origin";
}

TEST_F(SeatTest, ADriverWhoseHealthEndedComesOutKnockedDown) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  StandInSeat* seat = MakeSeat(Vector3(3, 0, 0));
  ASSERT_TRUE(character && seat);
  RunFor(0.3f);
  seat->PutDriver(character);
  int ended = 0;
  character->HealthEnded.Subscribe([&](IHealth*) { ++ended; });
  character->CharacterHealth()->DecreaseHealthCount(1000);
  seat->OutDriver(character);
  // Counted across both the damage and the exit, so getting out must not announce the end of
  // health a second time.
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(character->IsBalanced());
  EXPECT_FALSE(character->Detectable());
}

TEST_F(SeatTest, AnUnbalancedCharacterIsNotSeated) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  StandInSeat* seat = MakeSeat(Vector3(3, 0, 0));
  ASSERT_TRUE(character && seat);
  RunFor(0.3f);
  character->LoseBalanceImmediatly(false);
  seat->PutDriver(character);
  // A refusal has to leave both ends of the link empty; with only one set, the seat and the
  // character would disagree about who is driving.
  EXPECT_EQ(seat->CurentDriver(), nullptr);
  EXPECT_EQ(character->CurentVehicle(), nullptr);
}

}  // namespace
}  // namespace bonebox
