// Punches and kicks of the shipped humanoid: a blow opens a hit window that tests the limb every
// frame, the first contact ends it and is reported once, a blow that meets nothing stops testing
// when the window runs out, and a blow in the air does nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterCombat.h"
#include "game/characters/CharacterInventory.h"
#include "game/characters/CharacterLimb.h"
#include "game/characters/CharacterPuppet.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

class CombatTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  void SetUp() override {
    character = Spawn(testing::kDummyRecord);
    ASSERT_TRUE(character);
    combat = character->gameObject().GetComponent<CharacterCombat>();
    ASSERT_TRUE(combat);
    // Every limb of the character is listened to, so a hit reported by a limb other than the
    // striking one would show up in the count as well.
    for (CharacterLimb* limb : character->gameObject().GetComponents<CharacterLimb>())
      _tokens.push_back({limb, limb->Hitted.Subscribe([this](const LimbHit& hit) {
                           ++hits;
                           struck = hit.collider;
                         })});
    // The listeners are already in place during this half second, so a hit reported while the
    // character settles would spoil the counts below.
    RunFor(0.5f);
  }
  void TearDown() override {
    // The handlers write to members of this class, which are destroyed before the engine in the
    // base class, so they are removed while both still exist.
    for (auto& [limb, token] : _tokens) limb->Hitted.Unsubscribe(token);
  }
  // A light loose box where the named muscle is.
  engine::Collider* BoxAt(const std::string& muscle) {
    // The muscle's name has to exist among the character's transforms; if several share it, the
    // last one is taken.
    engine::Transform* at = nullptr;
    for (engine::Transform* t : character->gameObject().GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject().name() == muscle) at = t;
    engine::GameObject* box = _engine.CreateGameObject("Target");
    box->transform().SetPosition(at->position() + Vector3(0, 0, 0.12f));
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->SetSize(Vector3(0.1f));
    auto* body = box->AddComponent<engine::Rigidbody>();
    // Being kinematic, the box neither falls nor gets pushed away, so it is still in place when
    // the blow arrives.
    body->SetIsKinematic(true);
    return collider;
  }

  RagdollCharacterController* character = nullptr;
  CharacterCombat* combat = nullptr;
  int hits = 0;
  engine::Collider* struck = nullptr;
  std::vector<std::pair<CharacterLimb*, engine::SubscriptionToken>> _tokens;
};

struct Blow {
  const char* name;
  // A pointer to the controller's method lets the same tests run for both blows.
  void (RagdollCharacterController::*request)();
  const char* limbMuscle;
};

class Blows : public CombatTest, public ::testing::WithParamInterface<Blow> {};

TEST_P(Blows, HitOncePerWindowAndEndTheWindow) {
  engine::Collider* target = BoxAt(GetParam().limbMuscle);
  (character->*GetParam().request)();
  // The window opens within the request itself, before the engine takes a step.
  EXPECT_TRUE(combat->HitWindowOpen());
  RunFor(0.1f);
  EXPECT_EQ(hits, 1) << "one contact, one hit";
  EXPECT_EQ(struck, target);
  EXPECT_FALSE(combat->HitWindowOpen()) << "the first contact ends the window";
  // The target is still within reach during this half second, so a limb that went on testing would
  // report it again.
  RunFor(0.5f);
  EXPECT_EQ(hits, 1) << "the window is closed";
}

TEST_P(Blows, MeetingNothingStopsTestingWhenTheWindowRunsOut) {
  (character->*GetParam().request)();
  // No target is placed here. This stops 0.2 seconds before the window's end, and the next 0.4
  // seconds go 0.2 past it, which leaves ten steps of margin on either side.
  RunFor(CharacterCombat::kHitWindow - 0.2f);
  EXPECT_TRUE(combat->HitWindowOpen());
  EXPECT_EQ(hits, 0) << "its own body and the floor are no targets";
  RunFor(0.4f);
  EXPECT_FALSE(combat->HitWindowOpen());
}

INSTANTIATE_TEST_SUITE_P(Combat, Blows,
                         ::testing::Values(Blow{"Punch", &RagdollCharacterController::Punch, "RightHandMuscle"},
                                           Blow{"Kick", &RagdollCharacterController::Kick, "RightFootMuscle"}),
                         [](const ::testing::TestParamInfo<Blow>& info) { return std::string(info.param.name); });

TEST_F(CombatTest, ABlowInTheAirDoesNothing) {
  // The flag is set by hand and no step runs before the blows, so the simulation cannot put the
  // character back on the ground. The blows go straight to the combat part, so the refusal is its
  // own and not the controller's.
  character->GetCharacterPuppet()->SetOnGround(false);
  combat->Punch();
  combat->Kick();
  EXPECT_FALSE(combat->HitWindowOpen());
}

TEST_F(CombatTest, AimingNeedsAFirearmInHand) {
  int aimed = 0;
  auto token = combat->Aimed.Subscribe([&](IAimer*, IAimable*, bool) { ++aimed; });
  combat->Aim(true);
  EXPECT_FALSE(combat->IsAiming());
  // Ending an aim that never began has to stay silent too, so the count covers both calls.
  combat->Aim(false);
  EXPECT_EQ(aimed, 0);
  // The handler refers to a local variable, while the combat part lives on after the test body, so
  // it is removed here.
  combat->Aimed.Unsubscribe(token);
}

}  // namespace
}  // namespace bonebox
