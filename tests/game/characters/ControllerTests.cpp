// The humanoid character controller on the real puppet, made by the factory from its record:
// which requests it refuses unless balanced, what losing and regaining balance do and in which
// order, the airborne knock-down, the move input it writes and the end of health.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterPuppet.h"
#include "game/characters/HealthContainer.h"
#include "game/characters/StandInSeat.h"
#include "game/characters/UserControlThirdPerson.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/game/characters/RecordingCharacterParts.h"

namespace bonebox {
namespace {

using engine::Vector2;
using engine::Vector3;

// The recording parts and the tests write to one shared list of calls. A test can add its own
// entries from event handlers and then compare where they fall among the calls the controller
// forwarded.
class ControllerTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  RagdollCharacterController* SpawnWithParts(const Vector3& at = Vector3(0)) {
    return testing::AttachRecordingParts(Spawn(testing::kDummyRecord, at), _record);
  }
  bool Has(const std::string& call) const { return std::find(_calls.begin(), _calls.end(), call) != _calls.end(); }
  // Gives the place of the first matching call. A call that was never recorded gives -1, which
  // compares as earlier than any recorded one.
  int IndexOf(const std::string& call) const {
    auto found = std::find(_calls.begin(), _calls.end(), call);
    return found == _calls.end() ? -1 : static_cast<int>(found - _calls.begin());
  }

  std::shared_ptr<std::vector<std::string>> _record = std::make_shared<std::vector<std::string>>();
  // This is a reference to the vector made just above, so _record has to be declared first, and
  // the list is emptied between phases, never replaced by a new one.
  std::vector<std::string>& _calls = *_record;
};

struct GatedCase {
  std::string name;
  std::function<void(RagdollCharacterController&)> request;
  // What shows the request went through (a forwarded call, or a raised event).
  std::string forwarded;
};

class GatedRequests : public ControllerTest, public ::testing::WithParamInterface<GatedCase> {};

// Each request is made twice on the same character: once knocked down, when it must leave no
// trace, and once after it has stood up again, when it must go through.
TEST_P(GatedRequests, GoThroughOnlyWhileBalanced) {
  const GatedCase& c = GetParam();
  RagdollCharacterController* character = SpawnWithParts();
  ASSERT_TRUE(character);
  RunFor(0.5f);
  ASSERT_TRUE(character->IsBalanced());
  // The seat sits on the character itself so that the Drive case, which receives only the
  // controller, can find it with GetComponent.
  StandInSeat* seat = character->gameObject().AddComponent<StandInSeat>();
  // Jumping and crouching are seen through the controller's events, so their handlers write to the
  // same list and one check serves nearly all cases.
  character->Jumped.Subscribe([&] { _calls.push_back("jumped"); });
  character->CrouchChanged.Subscribe([&](bool) { _calls.push_back("crouched"); });

  character->LoseBalanceImmediatly(false);
  ASSERT_FALSE(character->IsBalanced());
  // Losing balance forwards calls of its own, among them an ungrab, which would otherwise be taken
  // for the Ungrab request going through.
  _calls.clear();
  c.request(*character);
  EXPECT_FALSE(Has(c.forwarded)) << c.name << " went through while off balance";
  // Driving shows in the current vehicle, so that is what this case checks.
  if (c.name == "Drive") {
    EXPECT_EQ(character->CurentVehicle(), nullptr);
  }

  // Getting up takes simulated time, at most 15 seconds or 750 steps here. The half second after
  // it lets the character settle before the list is emptied again.
  ASSERT_TRUE(RunUntil([&] { return character->IsBalanced(); }, 15)) << "never stood up again";
  RunFor(0.5f);
  _calls.clear();
  if (c.name == "Drive") {
    character->Drive(seat);
    EXPECT_EQ(character->CurentVehicle(), seat);
  } else {
    c.request(*character);
    EXPECT_TRUE(Has(c.forwarded)) << c.name << " was refused while balanced";
  }
}

// The name serves as the test's suffix and also selects the separate Drive checks above, so the
// two have to be changed together.
INSTANTIATE_TEST_SUITE_P(
    Controller, GatedRequests,
    ::testing::Values(GatedCase{"Jump", [](RagdollCharacterController& c) { c.Jump(); }, "jumped"},
                      GatedCase{"Crouch", [](RagdollCharacterController& c) { c.Crouch(true); }, "crouched"},
                      GatedCase{"SwitchCrouch", [](RagdollCharacterController& c) { c.SwitchCrouch(); }, "crouched"},
                      GatedCase{"Grab", [](RagdollCharacterController& c) { c.Grab(); }, "grab"},
                      GatedCase{"GrabItem", [](RagdollCharacterController& c) { c.Grab(nullptr); }, "grab item"},
                      GatedCase{"Ungrab", [](RagdollCharacterController& c) { c.Ungrab(); }, "ungrab"},
                      GatedCase{"Throw", [](RagdollCharacterController& c) { c.Throw(nullptr); }, "throw"},
                      GatedCase{"Shot", [](RagdollCharacterController& c) { c.Shot(); }, "shot"},
                      GatedCase{"Hit", [](RagdollCharacterController& c) { c.Hit(); }, "hit"},
                      GatedCase{"Punch", [](RagdollCharacterController& c) { c.Punch(); }, "punch"},
                      GatedCase{"Kick", [](RagdollCharacterController& c) { c.Kick(); }, "kick"},
                      GatedCase{"Drive", [](RagdollCharacterController& c) { c.Drive(c.gameObject().GetComponent<StandInSeat>()); }, "drive"}),
    [](const ::testing::TestParamInfo<GatedCase>& info) { return info.param.name; });

TEST_F(ControllerTest, NeverGatedRequestsGoThroughOffBalance) {
  RagdollCharacterController* character = SpawnWithParts();
  ASSERT_TRUE(character);
  RunFor(0.5f);
  character->LoseBalanceImmediatly(false);
  ASSERT_FALSE(character->IsBalanced());
  // The fall itself records a stop shooting call, so without this the check at the end would pass
  // even if the request below were refused.
  _calls.clear();
  character->Aim(true);
  character->StopShooting();
  character->Move(Vector2(1, 0));
  // Read before StopMoving, since the test wants to see that the move itself was written while off
  // balance.
  EXPECT_GT(glm::length(character->CharacterControlls()->state.move), 0.0f);
  character->StopMoving();
  character->LookAt(Vector3(0, 1, 5));
  EXPECT_EQ(character->CharacterControlls()->state.lookPos, Vector3(0, 1, 5));
  EXPECT_TRUE(Has("aim"));
  EXPECT_TRUE(Has("stop shooting"));
}

TEST_F(ControllerTest, LosingBalanceLetsGoAndRelaxesBeforeTheEventWhileStillReadingBalanced) {
  RagdollCharacterController* character = SpawnWithParts();
  ASSERT_TRUE(character);
  RunFor(0.5f);
  // Both modes and the aim are moved away from what the fall should leave behind, so that there is
  // something to undo.
  character->ApplyCharacterSetup(CharacterStandMode::Combat, CharacterMoveMode::Strafe);
  character->Aim(true);
  bool stillBalanced = false;
  // These start with the values from before the fall, so they pass the checks below only if the
  // handler really read the relaxed modes.
  CharacterStandMode stand = CharacterStandMode::Combat;
  CharacterMoveMode move = CharacterMoveMode::Strafe;
  int lost = 0;
  // The handler copies the state at the moment of the event, because by the time
  // LoseBalanceByRagdoll returns the character no longer reads as balanced. Its own entry in the
  // list marks where the event falls among the forwarded calls.
  character->LoseBalance.Subscribe([&] {
    ++lost;
    stillBalanced = character->IsBalanced();
    stand = character->CurentCharacterStandMode();
    move = character->CurentCharacterMoveMode();
    _calls.push_back("lose balance");
  });
  // Drops what the setup and the aim recorded, so the order below is that of the fall alone.
  _calls.clear();
  character->LoseBalanceByRagdoll();
  ASSERT_EQ(lost, 1);
  EXPECT_TRUE(stillBalanced) << "the event must come before the state leaves balanced";
  EXPECT_FALSE(character->IsBalanced());
  EXPECT_EQ(stand, CharacterStandMode::FullRelax);
  EXPECT_EQ(move, CharacterMoveMode::Directional);
  // The three checks form a chain: the aim ends, shooting stops, the hands let go, and only then
  // do listeners hear of the fall.
  EXPECT_LT(IndexOf("aim off"), IndexOf("stop shooting"));
  EXPECT_LT(IndexOf("stop shooting"), IndexOf("ungrab"));
  EXPECT_LT(IndexOf("ungrab"), IndexOf("lose balance"));
  EXPECT_TRUE(character->PuppetRig()->internalCollisions());
  // No standing capsule where the ragdoll lies for thrown things to bounce off.
  engine::Rigidbody* capsule = character->Driver();
  EXPECT_FALSE(capsule->detectCollisions());

  int regained = 0;
  // Counting, not just noting, the event shows that standing up reports it a single time.
  character->RegainBalance.Subscribe([&] { ++regained; });
  ASSERT_TRUE(RunUntil([&] { return regained > 0; }, 15)) << "never regained balance";
  EXPECT_EQ(regained, 1);
  EXPECT_TRUE(character->IsBalanced());
  EXPECT_FALSE(character->PuppetRig()->internalCollisions());
  // The capsule is back under the standing body, colliding and driven by physics again.
  EXPECT_TRUE(capsule->detectCollisions());
  EXPECT_FALSE(capsule->isKinematic());
  const engine::Vector3 apart = character->AnimatorRoot()->position() - capsule->position();
  // Only the horizontal distance is compared; the height of the animated root may differ from the
  // capsule's.
  EXPECT_LT(std::hypot(apart.x, apart.z), 0.01f);
}

TEST_F(ControllerTest, TheRagdollKnockTopplesTheCharacterWithoutThrowingItIntoTheAir) {
  RagdollCharacterController* character = SpawnWithParts();
  ASSERT_TRUE(character);
  RunFor(0.5f);
  // The body of muscle 0 serves as the pelvis, and its standing height is the measure for both
  // limits below.
  engine::Rigidbody* pelvis = character->PuppetRig()->GetMuscle(0)->body();
  const float standing = pelvis->position().y;
  character->LoseBalanceByRagdoll();
  float highest = standing;
  // 100 steps are 2 seconds. The highest point is kept over all of them, because a launch could be
  // over by the time the final height is read.
  for (int i = 0; i < 100; ++i) {
    _engine.Step(0.02f);
    highest = std::max(highest, pelvis->position().y);
  }
  EXPECT_FALSE(character->IsBalanced());
  EXPECT_LT(highest, standing + 0.5f) << "a knock over, not a launch";
  EXPECT_LT(pelvis->position().y, standing * 0.5f) << "it lies on the ground";
}

TEST_F(ControllerTest, LosingBalanceClearsAPendingThrowSoTheCharacterCanActAgain) {
  RagdollCharacterController* character = SpawnWithParts();
  ASSERT_TRUE(character);
  RunFor(0.5f);
  CharacterAnimator* animator = character->GetCharacterAnimator();
  // The throw goes straight to the animator and no step runs before the fall, so its timeout
  // cannot be what clears it.
  animator->Throw([] {});
  ASSERT_TRUE(animator->ThrowPending());
  character->LoseBalanceImmediatly(false);
  EXPECT_FALSE(animator->ThrowPending());
}

TEST_F(ControllerTest, StandingCharacterStaysBalancedAndOnGround) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord, Vector3(2, 0, 1));
  ASSERT_TRUE(character);
  int lost = 0;
  character->LoseBalance.Subscribe([&] { ++lost; });
  // Four seconds is well beyond the time after which an airborne character is knocked down, so a
  // character that wrongly read as off the ground would have fallen by now.
  RunFor(4);
  EXPECT_EQ(lost, 0);
  EXPECT_TRUE(character->IsBalanced());
  EXPECT_TRUE(character->GetCharacterPuppet()->onGround());
}

// Nothing to do, the capsule sleeps and costs nothing; a command or something thrown at it
// wakes it at once, and it sleeps again once still.
TEST_F(ControllerTest, AStillCharactersCapsuleSleepsAndWakesOnAMoveOrAHit) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord, Vector3(2, 0, 1));
  ASSERT_TRUE(character);
  engine::Rigidbody* capsule = character->Driver();
  ASSERT_TRUE(RunUntil([&] { return capsule->IsSleeping(); }, 6)) << "a still capsule never fell asleep";
  EXPECT_TRUE(character->IsBalanced());
  EXPECT_TRUE(character->GetCharacterPuppet()->onGround());

  const Vector3 start = capsule->position();
  character->Move(Vector2(0, 1));
  // Five steps are enough to see the capsule awake; the further second gives it time to cover the
  // distance checked next.
  RunFor(0.1f);
  EXPECT_FALSE(capsule->IsSleeping());
  RunFor(1);
  EXPECT_GT(glm::length(capsule->position() - start), 0.2f);
  character->StopMoving();
  // The ball is thrown only once the capsule sleeps again, otherwise the last check would pass
  // without any hit.
  ASSERT_TRUE(RunUntil([&] { return capsule->IsSleeping(); }, 6)) << "asleep again once still";

  engine::GameObject* ball = _engine.CreateGameObject("Ball");
  ball->transform().SetPosition(capsule->position() + Vector3(-1.5f, 1, 0));
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
  auto* body = ball->AddComponent<engine::Rigidbody>();
  RunFor(0.02f);
  // The ball starts 1.5 to the side, so at 10 per second it gets there in about 0.15 seconds, well
  // within the half second allowed.
  body->SetVelocity(Vector3(10, 0, 0));
  EXPECT_TRUE(RunUntil([&] { return !capsule->IsSleeping(); }, 0.5f)) << "the hit did not wake it";
}

TEST_F(ControllerTest, AirborneTooLongKnocksTheCharacterDown) {
  // Under ordinary gravity a body falls about 11 metres in 1.5 seconds, so from a height of 40 the
  // ground plays no part in the times checked.
  RagdollCharacterController* character = Spawn(testing::kDummyRecord, Vector3(0, 40, 0));
  ASSERT_TRUE(character);
  // -1 means not knocked down yet, and it also ends the loop as soon as the handler has set a
  // time.
  float lostAt = -1;
  float t = 0;
  character->LoseBalance.Subscribe([&] { lostAt = t; });
  for (int i = 0; i < 150 && lostAt < 0; ++i) {
    _engine.Step(0.02f);
    // The time is advanced after the step, so the handler sees the time at which its step began: a
    // knock-down in the 60th step is noted as about 1.18.
    t += 0.02f;
  }
  ASSERT_GE(lostAt, 0) << "a falling character was never knocked down";
  EXPECT_GT(lostAt, 1.1f);
  EXPECT_LT(lostAt, 1.5f);
}

TEST_F(ControllerTest, JumpWhileCrouchedStandsUpThenASecondPressJumps) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  RunFor(0.5f);
  int jumps = 0;
  std::vector<bool> crouches;
  character->Jumped.Subscribe([&] { ++jumps; });
  character->CrouchChanged.Subscribe([&](bool c) { crouches.push_back(c); });
  character->Crouch(true);
  // Crouch(true) accounts for the true in the list and this press for the false. The press is
  // spent on standing up, so no jump is counted yet.
  character->Jump();
  EXPECT_EQ(jumps, 0);
  EXPECT_EQ(crouches, (std::vector<bool>{true, false}));
  character->Jump();
  EXPECT_EQ(jumps, 1);
  // Not yet consumed by the locomotion: a second request is ignored.
  character->Jump();
  EXPECT_EQ(jumps, 1);
}

struct StickCase {
  Vector2 input;
  // The expected length of the move written to the controls: 1 for input that counts, 0 for input
  // inside the dead zone.
  float length;
};

class StickInput : public ControllerTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickInput, AnyInputOutsideTheDeadZoneMovesAtFullSpeed) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  character->Move(GetParam().input);
  // The direction is kept but the strength is not: (0.3, -0.2) is about 0.36 long and still gives
  // 1. An input of length 0.0014 also gives 1, while one of about 0.0000014 gives 0.
  EXPECT_NEAR(glm::length(character->CharacterControlls()->state.move), GetParam().length, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Controller, StickInput,
                         ::testing::Values(StickCase{Vector2(0.001f, 0.001f), 1}, StickCase{Vector2(1e-6f, 1e-6f), 0},
                                           StickCase{Vector2(0.3f, -0.2f), 1}, StickCase{Vector2(0, 0), 0}));

TEST_F(ControllerTest, WalkingHalvesOnlyTheDirectionMove) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  character->SetWalking(true);
  // The height is dropped, which leaves (3, 0, 4) with length 5; that is brought to length 1 and
  // then halved for walking.
  character->Move(Vector3(3, 5, 4), false);
  EXPECT_NEAR(glm::length(character->CharacterControlls()->state.move), 0.5f, 1e-5f);
  EXPECT_NEAR(character->CharacterControlls()->state.move.y, 0, 1e-6f);
  // Walking is still switched on here, yet the stick's move keeps its full length of 1.
  character->Move(Vector2(1, 0));
  EXPECT_NEAR(glm::length(character->CharacterControlls()->state.move), 1, 1e-5f);
}

TEST_F(ControllerTest, NpcAimsBelowATargetAheadWhileThePlayerAimsAtIt) {
  RagdollCharacterController* npc = Spawn(testing::kDummyRecord);
  // Spawned 3 to the side so that the two characters do not stand in each other's way.
  RagdollCharacterController* player = SpawnPlayer(SkinID::Player, Vector3(3, 0, 0));
  ASSERT_TRUE(npc && player);
  RunFor(0.3f);
  auto* target = _engine.CreateGameObject("Target");
  for (RagdollCharacterController* c : {npc, player}) {
    c->LookAt(Vector3(0));  // settle
    engine::Transform* eyes = c->GetCharacterAnimator()->Animator()->FindBone("Head");
    ASSERT_TRUE(eyes);
    // The target lies on the head's own forward line, 5 away, so aiming straight at it needs no
    // pitch. That makes 0 the expected angle for the player, and a larger one the NPC's own
    // lowering.
    target->transform().SetPosition(eyes->position() + eyes->forward() * 5.0f);
    c->SetLookTarget(&target->transform());
    // Updated by hand so that the aim is worked out for the new target without a step of the
    // engine moving the head first.
    c->Update();
  }
  EXPECT_TRUE(player->CanControllMind());
  // A positive angle pitches the aim down (about the eyes' right axis).
  EXPECT_GT(npc->GetCharacterAnimator()->AimInput().y, 5.0f);
  EXPECT_NEAR(player->GetCharacterAnimator()->AimInput().y, 0.0f, 0.5f);
}

TEST_F(ControllerTest, WalksForwardOnTheLocomotionAndStaysBalanced) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  RunFor(0.5f);
  const Vector3 start = character->Driver()->position();
  // Only the control input is set; the distance checked below is read from the capsule, so it
  // shows that the input reached the body.
  character->Move(Vector2(0, 1));
  RunFor(3);
  const Vector3 end = character->Driver()->position();
  EXPECT_GT(end.z - start.z, 1.0f) << "the root motion did not move the capsule";
  EXPECT_TRUE(character->IsBalanced());
  character->StopMoving();
  // The capsule need not be completely at rest after 1.5 seconds, only slower than 0.5, but the
  // puppet has to be back on high friction.
  RunFor(1.5f);
  EXPECT_LT(glm::length(character->Driver()->velocity()), 0.5f);
  EXPECT_TRUE(character->GetCharacterPuppet()->UsesHighFriction());
}

TEST_F(ControllerTest, EndHealthRaisesHealthEndedOnceAndLeavesAnUndetectableRagdoll) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  RunFor(0.3f);
  int ended = 0;
  character->HealthEnded.Subscribe([&](IHealth*) { ++ended; });
  // One call has to do all of it: raise the event, hide the character from detection, disable
  // driving and kicking, and let the puppet die.
  character->EndHealth();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(character->IsHealthEnded());
  EXPECT_FALSE(character->Detectable());
  EXPECT_TRUE(character->DrivingDisabled());
  EXPECT_TRUE(character->KickDisabled());
  EXPECT_FALSE(character->PuppetRig()->isAlive());
  character->EndHealth();
  // The end is asked for again by both routes, through the controller and on the health itself,
  // and neither may raise the event a second time.
  character->CharacterHealth()->EndHealth();
  EXPECT_EQ(ended, 1);
}

TEST_F(ControllerTest, EndHealthEndsAHealthAboveTheFixedAmount) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  // One call has to end even a health this large, and the puppet has to die with it just as at the
  // usual amount.
  character->CharacterHealth()->SetMaxHealth(50000);
  int ended = 0;
  character->HealthEnded.Subscribe([&](IHealth*) { ++ended; });
  character->EndHealth();
  EXPECT_TRUE(character->IsHealthEnded());
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(character->PuppetRig()->isAlive());
}

}  // namespace
}  // namespace bonebox
