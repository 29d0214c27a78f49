// The older kit's gunman against a standing character that the player controls: it walks up,
// stops in range, fires bursts that hurt, and dies once, going limp with its gun silent.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/puppet/LightPuppet.h"
#include "game/characters/oldai/ActiveRagdoll.h"
#include "game/characters/oldai/HealthSystem.h"
#include "game/combat/damage/DamageSender.h"
#include "game/combat/enemy/EnemyBullet.h"
#include "game/combat/enemy/EnemyGunner.h"
#include "game/core/services/IPlayer.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Both of the gunner's ways into the scene, its spawn and its behaviour, hang on this record:
// SetUp asserts that the character built from it carries an EnemyGunner.
constexpr const char* kGunnerRecord = "5d0c1a7e3b9f4c28a61e0d4b7f2c9a13";

// Holds nothing but the bound interactable. The tests steer the gunner by changing that binding:
// the target character, the gunner itself, or null.
class StandInPlayer : public IPlayer {
 public:
  engine::Transform* Root() override { return nullptr; }
  void BindInteractable(IInteractable* entity) override { _bound = entity; }
  IInteractable* BindedInteractable() const override { return _bound; }

 private:
  IInteractable* _bound = nullptr;
};

class EnemyGunnerTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  void SetUp() override {
    _container.Bind<IPlayer>().FromInstance(&_player);
    _target = Spawn(testing::kDummyRecord, Vector3(0), false);
    ASSERT_NE(_target, nullptr);
    _player.BindInteractable(_target->Interactable());
    // The gunner appears 16 units along +Z from the target at the origin, so Distance() starts at
    // 16 and the limits in the tests are measured from there.
    InteractableObject* entity =
        Await(_factory.CreateCharacter(kGunnerRecord, Vector3(0, 0, 16), engine::Quaternion(1, 0, 0, 0), true));
    ASSERT_NE(entity, nullptr);
    _gunner = entity->GetInteractive<EnemyGunner>();
    ASSERT_NE(_gunner, nullptr);
  }
  // Measured on the ground plane: height is dropped, so a difference in y between the two roots
  // does not count. An offset of (3, 1, 4) gives 5.
  float Distance() const {
    Vector3 offset = _gunner->TargetRoot()->position() - _target->transform().position();
    offset.y = 0;
    return glm::length(offset);
  }
  HealthContainer* TargetHealth() const { return _target->gameObject().GetComponent<HealthContainer>(); }

  StandInPlayer _player;
  RagdollCharacterController* _target = nullptr;
  EnemyGunner* _gunner = nullptr;
};

TEST_F(EnemyGunnerTest, ItWalksIntoRangeThenStandsAndShootsTheTargetDown) {
  EXPECT_EQ(_gunner->Name(), "ENEMY GUNNER");
  RunFor(1.0f);
  // From a start of 16 it must have covered more than half a unit within the first second.
  EXPECT_LT(Distance(), 15.5f) << "walking at it";
  EXPECT_FALSE(_gunner->gameObject().GetComponentInChildren<EnemyFirearm>()->IsShooting()) << "out of range";
  ASSERT_TRUE(RunUntil([&] { return Distance() < 9.0f; }, 6)) << "it reaches its range";
  // Lets it come to a halt before its distance is read; that reading is the reference for the last
  // check.
  RunFor(0.5f);
  const float standing = Distance();
  EXPECT_GT(standing, 7.5f) << "it stops instead of walking into the target";
  EXPECT_TRUE(_gunner->gameObject().GetComponentInChildren<EnemyFirearm>()->IsShooting());
  EXPECT_TRUE(RunUntil([&] { return TargetHealth()->CurentHealth() < TargetHealth()->MaxHealth(); }, 6))
      << "its bullets hurt";
  // It must hold its place while it shoots, neither closing in further nor backing away.
  EXPECT_NEAR(Distance(), standing, 0.3f);
}

TEST_F(EnemyGunnerTest, ItDiesOnceAndFallsLimpWithItsGunSilent) {
  RunFor(0.5f);
  int ended = 0, dead = 0;
  _gunner->HealthEnded.Subscribe([&](IHealth*) { ++ended; });
  _gunner->gameObject().GetComponent<ai::HealthSystem>()->OnDead.Subscribe([&](ai::HealthSystem*) { ++dead; });
  _gunner->EndHealth();
  // The repeated call must change nothing: both counters below stay at 1.
  _gunner->EndHealth();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(dead, 1);
  EXPECT_TRUE(_gunner->IsHealthEnded());
  EXPECT_FALSE(_gunner->Detectable());
  // Time enough for the body to fall and for any bullet to be gone before the scene is searched
  // for one.
  RunFor(3.0f);
  EXPECT_FALSE(_gunner->gameObject().GetComponentInChildren<EnemyFirearm>()->IsShooting());
  EXPECT_TRUE(_gunner->gameObject().GetComponent<ai::physics::ActiveRagdoll>()->Deactivated());
  EXPECT_TRUE(_engine.FindObjectsOfType<EnemyBullet>().empty());
  auto* puppet = _gunner->gameObject().GetComponentInChildren<engine::LightPuppet>();
  EXPECT_LT(puppet->GetMuscle(12)->body()->position().y, 0.7f) << "the head is down";
  // It died about 16 units away, still out of range, so the target must not have lost any health.
  EXPECT_EQ(TargetHealth()->CurentHealth(), TargetHealth()->MaxHealth());
}

TEST_F(EnemyGunnerTest, ShotsStaggerItAndEnoughOfThemKillIt) {
  RunFor(0.3f);
  auto* puppet = _gunner->gameObject().GetComponentInChildren<engine::LightPuppet>();
  auto* chest = puppet->GetMuscle(8)->body()->gameObject().GetComponent<DamageSender>();
  ASSERT_NE(chest, nullptr) << "every body part takes damage";
  auto* ragdoll = _gunner->gameObject().GetComponent<ai::physics::ActiveRagdoll>();
  int ended = 0;
  _gunner->HealthEnded.Subscribe([&](IHealth*) { ++ended; });
  chest->TakeDamage(Damage(30));
  // Kept very short so that the stagger is read before the body has time to recover from it.
  RunFor(0.04f);
  EXPECT_LT(ragdoll->CurentUnpin(), 0.5f) << "a blow staggers it";
  EXPECT_FALSE(_gunner->IsHealthEnded());
  // Five blows of 30 make 150 sent in all. One must leave it alive, all five must end its health,
  // and HealthEnded must still be raised just once.
  for (int i = 0; i < 4; ++i) chest->TakeDamage(Damage(30));
  EXPECT_TRUE(_gunner->IsHealthEnded());
  EXPECT_EQ(ended, 1);
}

TEST_F(EnemyGunnerTest, TakenOverByThePlayerItWalksWhereItIsToldAndHoldsFire) {
  auto* entity = _gunner->gameObject().GetComponent<InteractableObject>();
  EXPECT_TRUE(entity->HasInteractive<IMindController>()) << "a character, saved as one";
  ASSERT_NE(entity->GetInteractive<IObserveable>(), nullptr);
  EXPECT_EQ(entity->GetInteractive<IObserveable>()->TPPSetup().Root.Get(), _gunner->TargetRoot()) << "the view follows it";
  // The gunner is now what the player controls, so the former target is no longer bound and there
  // is nothing for it to fire at.
  _player.BindInteractable(_gunner->Interactable());
  IMoveable* legs = entity->GetInteractive<IMoveable>();
  ASSERT_NE(legs, nullptr);
  legs->Move(Vector3(1, 0, 0), false);
  RunFor(1.5f);
  // It started at x = 0 and was given a single Move order, so passing 2 shows that the order keeps
  // working over many frames.
  EXPECT_GT(_gunner->TargetRoot()->position().x, 2) << "its mind does not stop the walk";
  EXPECT_FALSE(_gunner->gameObject().GetComponentInChildren<EnemyFirearm>()->IsShooting());
}

TEST_F(EnemyGunnerTest, WithNothingToShootItStands) {
  _player.BindInteractable(nullptr);
  RunFor(1.5f);
  EXPECT_NEAR(Distance(), 16, 0.2f);
  EXPECT_EQ(_gunner->CurentTarget(), nullptr);
  _player.BindInteractable(_target->Interactable());
  // Ended before the next frame runs, so the gunner does not get a single update with a living
  // target bound.
  _target->EndHealth();  // a dead target is nothing to shoot either
  RunFor(1.0f);
  EXPECT_NEAR(Distance(), 16, 0.2f);
}

}  // namespace
}  // namespace bonebox
