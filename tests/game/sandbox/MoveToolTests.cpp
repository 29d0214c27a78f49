// The move tool: it carries a body at its catch distance ahead of the view, turns it about its own
// axes by the inputs, freezes and unfreezes it, knocks a held character down until it is dropped,
// and reports the aim every frame.
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Euler.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "tests/game/sandbox/MoveToolFixture.h"

namespace bonebox::sandboxtests {
namespace {

// Drives the move tool through aiming, holding, turning, freezing and dropping, and checks the
// body, its materials and the tool's reports after each step. HeldCrate() does the common start in
// the order the tool needs: activate, run frames so that the aim catches something, then hold. The
// eye stands in for the player's view, so moving or turning it is what carries the held body.
class MoveToolTest : public MoveToolFixture {
 protected:
  // A crate 4 units ahead of the eye, caught and held.
  InteractableObject* HeldCrate() {
    InteractableObject* crate = Crate({0, 0.5f, 4});
    EXPECT_NE(crate, nullptr);
    // Lets the crate settle on the ground before its centre is measured; the eye is then placed
    // exactly four units from that centre.
    Frames(10);
    const engine::Vector3 centre = crate->Rigidbody()->worldCenterOfMass();
    Look(centre - engine::Vector3(0, 0, 4), centre);
    _mover->Activate();
    Frames(2);
    EXPECT_EQ(_mover->LastCatchedInteractive(), crate);
    // EXPECT is used because a gtest ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(_mover->Hold());
    return crate;
  }
};

TEST_F(MoveToolTest, TheHeldBodyStaysAtItsCatchDistanceAsTheViewTurnsAndChasesASidestepAtTwentyPerUnit) {
  InteractableObject* crate = HeldCrate();
  ASSERT_NE(crate, nullptr);
  EXPECT_NEAR(_mover->CatchDistance(), 4, 1e-3f);
  EXPECT_EQ(_mover->HoldingObject(), crate->Rigidbody());
  Frames(1);
  // A sidestep of one unit: the first frame after it asks for 20 units per second towards the new point.
  _eye->SetPosition(_eye->position() + _eye->right());
  // One unit off target times 20 gives 20 units per second. Only one frame is run, because the gap
  // closes as the body follows and the speed falls with it.
  Frames(1);
  EXPECT_NEAR(glm::length(_mover->DesiredVelocity()), 20, 0.5f);
  EXPECT_GT(glm::dot(_mover->DesiredVelocity(), _eye->right()), 19);
  // A quarter turn of the view: the body ends up 4 units ahead again.
  _eye->SetRotation(_eye->rotation() * glm::angleAxis(glm::radians(90.0f), engine::Vector3(0, 1, 0)));
  // 1.2 seconds for the body to swing round to the new point ahead.
  Frames(60);
  const engine::Vector3 ahead = _eye->position() + _eye->forward() * 4.0f;
  EXPECT_LT(glm::distance(crate->Rigidbody()->worldCenterOfMass(), ahead), 0.1f);
}

TEST_F(MoveToolTest, TheTargetRotationKeepsTheTakenRotationWithoutInputAndTurnsFiveDegreesAFramePerUnit) {
  InteractableObject* crate = HeldCrate();
  ASSERT_NE(crate, nullptr);
  const engine::Quaternion taken = _mover->TargetRotation();
  Frames(5);
  EXPECT_NEAR(glm::angle(glm::inverse(taken) * _mover->TargetRotation()), 0, 1e-4f);
  // The input stays in force until it is set again, so three frames at 1 turn the target by 3 x 5
  // = 15 degrees, and the RotateY(0) below is needed to stop it before the body can catch up.
  _mover->RotateY(1);
  Frames(3);
  // The inverse of the taken rotation on the left gives the turn in the body's own frame, so the y
  // axis checked next is the body's and not the world's. The sign of the axis is left open.
  const engine::Quaternion turn = glm::inverse(taken) * _mover->TargetRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 15, 0.01f);
  EXPECT_NEAR(glm::abs(glm::axis(turn).y), 1, 1e-3f) << "about the body's own vertical";
  _mover->RotateY(0);
  Frames(60);
  EXPECT_LT(glm::degrees(glm::angle(glm::inverse(_mover->TargetRotation()) * crate->Rigidbody()->rotation())), 2.0f)
      << "the body follows its target rotation";
}

TEST_F(MoveToolTest, FreezingPinsTheBodyAndHoldingItAgainUnfreezesItFirst) {
  InteractableObject* crate = HeldCrate();
  ASSERT_NE(crate, nullptr);
  std::vector<bool> frozenReports;
  _mover->ObjectToFreezeStateChanged.Subscribe([&](bool frozen) { frozenReports.push_back(frozen); });
  _eye->SetPosition(_eye->position() + engine::Vector3(0, 2, 0));  // carried up into the air
  Frames(40);
  const engine::Vector3 lifted = crate->Rigidbody()->position();
  EXPECT_GT(lifted.y, 2.0f);
  _mover->Freeze();
  EXPECT_EQ(_mover->HoldingObject(), nullptr);
  EXPECT_TRUE(crate->IsFreezed());
  EXPECT_TRUE(crate->Rigidbody()->isKinematic());
  ASSERT_FALSE(frozenReports.empty());
  EXPECT_TRUE(frozenReports.back());
  const engine::Material* freeze = MaterialNamed("Sandbox/Materials/Freeze");
  EXPECT_TRUE(Painted(*crate, freeze));
  Frames(30);
  EXPECT_NEAR(glm::distance(crate->Rigidbody()->position(), lifted), 0, 1e-3f) << "it hangs where it was frozen";

  // Aimed at again, the frozen crate reports so, and holding it makes it dynamic again.
  frozenReports.clear();
  // The old reports were cleared, so whatever arrives now comes from aiming at the crate again.
  // The eye has not moved, and the crate hangs where it was carried, still straight ahead.
  Frames(2);
  ASSERT_EQ(_mover->LastCatchedInteractive(), crate);
  ASSERT_FALSE(frozenReports.empty());
  EXPECT_TRUE(frozenReports.back());
  EXPECT_TRUE(_mover->Hold());
  EXPECT_FALSE(crate->IsFreezed());
  EXPECT_FALSE(crate->Rigidbody()->isKinematic());
  // Hold() itself has to report the unfreezing, since no frame has run since the call.
  EXPECT_FALSE(frozenReports.back());
  EXPECT_FALSE(Painted(*crate, freeze));
  EXPECT_TRUE(Painted(*crate, MaterialNamed("Sandbox/Materials/MoveHold")));
}

TEST_F(MoveToolTest, SwitchingTheToolOffWhileHoldingDropsTheBodyWithItsVelocity) {
  InteractableObject* crate = HeldCrate();
  ASSERT_NE(crate, nullptr);
  _eye->SetPosition(_eye->position() + engine::Vector3(0, 1, 0));
  // Two frames are enough to get the crate moving but not to finish the lift, so there is a real
  // velocity to keep.
  Frames(2);
  const engine::Vector3 moving = crate->Rigidbody()->velocity();
  ASSERT_GT(moving.y, 1.0f);
  _mover->Deactivate();
  EXPECT_EQ(_mover->HoldingObject(), nullptr);
  EXPECT_EQ(_mover->LastCatchedInteractive(), nullptr);
  // No frame runs between the two readings, so gravity has no part in the comparison and any
  // difference would come from Deactivate().
  EXPECT_NEAR(glm::distance(crate->Rigidbody()->velocity(), moving), 0, 1e-4f);
  EXPECT_FALSE(Painted(*crate, MaterialNamed("Sandbox/Materials/MoveHold")));
  EXPECT_FALSE(_mover->MovePoint()->activeSelf());
  EXPECT_FALSE(_mover->Pivot()->activeSelf());
}

TEST_F(MoveToolTest, AimingAtTheSkyParksTheMarkerHighAndReportsNoCatchEveryFrame) {
  int noCatch = 0;
  _mover->HasObjectToCatchStateChanged.Subscribe([&](bool has) { noCatch += has ? 0 : 1; });
  Look({0, 2, 0}, {0, 10, 5});
  _mover->Activate();
  Frames(3);
  // Three frames give three reports, so a listener hears "nothing" each frame and not only when
  // the aim changes.
  EXPECT_EQ(noCatch, 3);
  EXPECT_EQ(_mover->MovePoint()->transform().position(), MoveTool::Nowhere());
  EXPECT_FALSE(_mover->Hold()) << "nothing is caught";
  EXPECT_TRUE(_mover->MovePoint()->activeSelf());
}

TEST_F(MoveToolTest, TheAimHighlightFollowsTheCaughtEntityAndLeavesItWithTheAim) {
  InteractableObject* crate = Crate({0, 0.5f, 4});
  ASSERT_NE(crate, nullptr);
  const engine::Material* aim = MaterialNamed("Sandbox/Materials/MoveAim");
  Look({0, 0.5f, 0}, {0, 0.5f, 4});
  _mover->Activate();
  Frames(2);
  EXPECT_TRUE(Painted(*crate, aim));
  Look({0, 0.5f, 0}, {0, 10, 4});
  Frames(2);
  EXPECT_FALSE(Painted(*crate, aim));
  EXPECT_EQ(_mover->LastCatchedInteractive(), nullptr);
}

TEST_F(MoveToolTest, AHeldCharacterFallsAndMayNotGetUpUntilDropped) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord, {0, 0, 4});
  ASSERT_NE(character, nullptr);
  auto* entity = character->GetComponentInParent<InteractableObject>();
  ASSERT_NE(entity, nullptr);
  // The character must first stand balanced, or the loss of balance after Hold() would prove
  // nothing.
  ASSERT_TRUE(RunUntil([&] { return character->IsBalanced(); }, 3));
  const engine::Vector3 centre = entity->Rigidbody()->worldCenterOfMass();
  Look(centre - engine::Vector3(0, 0, 3), centre);
  _mover->Activate();
  Frames(2);
  ASSERT_EQ(_mover->LastCatchedInteractive(), entity);
  ASSERT_TRUE(_mover->Hold());
  EXPECT_FALSE(character->IsBalanced());
  EXPECT_FALSE(character->PuppetBehaviour()->canGetUp);
  // The wait has to run out: balance must stay lost for the whole four seconds.
  EXPECT_FALSE(RunUntil([&] { return character->IsBalanced(); }, 4)) << "carried, it cannot get up";
  _mover->Drop();
  // Read straight after Drop(), so this checks the permission to get up, not the getting up
  // itself.
  EXPECT_TRUE(character->PuppetBehaviour()->canGetUp) << "dropped, it may get up again";
}

}  // namespace
}  // namespace bonebox::sandboxtests
