// The creatures spawned from their catalogue records: they walk by force, jump with a cooldown,
// fire volleys every 0.1 s for as long as they shoot, die once into a loose body, rest their
// brain while another mind steers them, and fight through SkibidiCombat.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/core/Time.h"
#include "game/characters/creatures/Chicken.h"
#include "game/characters/creatures/Skibidi.h"
#include "game/entities/interactive/TargetCollector.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

constexpr const char* kSkibidiRecord = "9d9b9bd75d4d2de9d1b4c3f7a618ee53";
constexpr const char* kChickenRecord = "d42a087a4177fccd24d9e62106274821";

class CreatureTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  template <class T>
  T* SpawnCreature(const char* record, const Vector3& at = Vector3(0)) {
    InteractableObject* entity = Await(_factory.CreateProp(record, at, engine::Quaternion(1, 0, 0, 0), nullptr));
    RunFor(0.04f);  // its first frame: the body is taken and the brain wakes
    return entity ? entity->GetInteractive<T>() : nullptr;
  }
  static engine::BehaviourGraphOwner* Brain(Creature* creature) {
    return creature->gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true);
  }
  static engine::Rigidbody* Body(Creature* creature) { return creature->gameObject().GetComponent<engine::Rigidbody>(); }
  // Counts the shots a gun takes.
  struct ShotCounter {
    explicit ShotCounter(IShootable& gun) : _gun(gun) {
      _token = gun.Shoted.Subscribe([this](const ShotData&) { ++shots; });
    }
    ~ShotCounter() { _gun.Shoted.Unsubscribe(_token); }
    int shots = 0;

   private:
    IShootable& _gun;
    engine::SubscriptionToken _token;
  };
  static IShootable& GunOf(Creature& creature) {
    return *creature.Interactable()->GetAllInteractivesByType<IShootable>().front();
  }
};

TEST_F(CreatureTest, EachCreatureSpawnsFromItsRecordWithItsBrainAwake) {
  for (const char* record : {kSkibidiRecord, kChickenRecord}) {
    Creature* creature = SpawnCreature<Creature>(record);
    ASSERT_NE(creature, nullptr) << record;
    engine::BehaviourGraphOwner* brain = Brain(creature);
    ASSERT_TRUE(brain && brain->isRunning()) << record;
    EXPECT_EQ(brain->blackboard()->Get("skibidi")->objectValue.Get(), creature);
    EXPECT_TRUE(brain->blackboard()->Get("targetCollector")->objectValue.Get());
    EXPECT_EQ(creature->Name(), "Skibidi");
    EXPECT_TRUE(creature->Detectable());
  }
}

// The ground ray starts 1 m above the creature and is 1.3 m long.
TEST_F(CreatureTest, GroundCountsUpTo0Point3MetresBelow) {
  Skibidi* skibidi = SpawnCreature<Skibidi>(kSkibidiRecord, Vector3(0, 5, 0));
  ASSERT_NE(skibidi, nullptr);
  Body(skibidi)->SetIsKinematic(true);
  for (auto [height, grounded] : {std::pair{0.29f, true}, std::pair{0.31f, false}}) {
    skibidi->transform().SetPosition(Vector3(0, height, 0));
    Body(skibidi)->SetPosition(Vector3(0, height, 0));
    RunFor(0.04f);
    EXPECT_EQ(skibidi->Grounded(), grounded) << height;
  }
}

TEST_F(CreatureTest, WalksAtItsSpeedLimitAndTurnsOnlyForAClearWish) {
  Skibidi* skibidi = SpawnCreature<Skibidi>(kSkibidiRecord);
  ASSERT_NE(skibidi, nullptr);
  Brain(skibidi)->SetEnabled(false);
  RunFor(0.5f);
  const engine::Quaternion facing = skibidi->transform().rotation();
  const Vector3 start = skibidi->transform().position();
  skibidi->Move(Vector3(0.05f, 0, 0), false);  // a faint wish still pushes with full force
  RunFor(1.5f);
  EXPECT_GT(skibidi->transform().position().x - start.x, 1.0f);
  EXPECT_NEAR(glm::dot(facing, skibidi->transform().rotation()), 1.0f, 1e-3f);
  const Vector3 v = Body(skibidi)->velocity();
  EXPECT_LE(glm::length(Vector3(v.x, 0, v.z)), 2.5f * 1.15f);

  skibidi->Move(Vector3(0, 0, -1), false);
  RunFor(2);
  EXPECT_GT(glm::dot(skibidi->transform().forward(), Vector3(0, 0, -1)), 0.9f);
  skibidi->StopMoving();
  EXPECT_EQ(skibidi->MoveDirection(), Vector3(0));
}

TEST_F(CreatureTest, JumpsOnceWithinItsCooldownAndNeverInTheAir) {
  Skibidi* skibidi = SpawnCreature<Skibidi>(kSkibidiRecord);
  ASSERT_NE(skibidi, nullptr);
  Brain(skibidi)->SetEnabled(false);
  RunFor(0.5f);
  ASSERT_TRUE(skibidi->Grounded());
  skibidi->Jump();
  RunFor(0.06f);
  const float lift = Body(skibidi)->velocity().y;
  EXPECT_GT(lift, 1.0f);
  skibidi->Jump();  // in the air and within the cooldown
  RunFor(0.02f);
  EXPECT_LT(Body(skibidi)->velocity().y, lift);
}

TEST_F(CreatureTest, TheFirstVolleyComesAfterATenthOfASecondAndStoppingEndsTheFire) {
  Skibidi* skibidi = SpawnCreature<Skibidi>(kSkibidiRecord);
  ASSERT_NE(skibidi, nullptr);
  Brain(skibidi)->SetEnabled(false);
  ASSERT_EQ(skibidi->CollectedShootables().size(), 1u);
  ShotCounter counter(GunOf(*skibidi));
  skibidi->Shot();
  RunFor(0.06f);
  EXPECT_EQ(counter.shots, 0);
  RunFor(0.1f);
  EXPECT_EQ(counter.shots, 1);
  // Asking again while the volleys run must not start a second sequence that outlives the stop.
  skibidi->Shot();
  skibidi->Shot();
  RunFor(0.5f);
  skibidi->StopShooting();
  const int fired = counter.shots;
  EXPECT_LE(fired, 7);
  RunFor(1);
  EXPECT_EQ(counter.shots, fired);
  EXPECT_FALSE(skibidi->IsShooting());
}

TEST_F(CreatureTest, EachCreatureDiesOnceIntoALooseBody) {
  for (const char* record : {kSkibidiRecord, kChickenRecord}) {
    Creature* creature = SpawnCreature<Creature>(record);
    ASSERT_NE(creature, nullptr);
    int deaths = 0;
    creature->HealthEnded.Subscribe([&](IHealth*) { ++deaths; });
    creature->Shot();
    creature->EndHealth();
    creature->EndHealth();  // a second kill (a flush, a plunger) changes nothing
    creature->gameObject().GetComponent<DamageSender>()->TakeDamage(Damage{500});
    EXPECT_EQ(deaths, 1) << record;
    EXPECT_TRUE(creature->IsHealthEnded());
    EXPECT_FALSE(creature->Detectable());
    EXPECT_FALSE(creature->IsShooting());
    engine::Rigidbody* body = Body(creature);
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_FLOAT_EQ(body->mass(), Creature::kDeadMass);
    creature->Shot();
    EXPECT_FALSE(creature->IsShooting());
    RunFor(0.5f);
    EXPECT_FALSE(Brain(creature)->isRunning() && Brain(creature)->currentStateName() != "Dead");
  }
}

TEST_F(CreatureTest, DamageTakesTruncatedHealthAndKillsAtZero) {
  Chicken* chicken = SpawnCreature<Chicken>(kChickenRecord);
  ASSERT_NE(chicken, nullptr);
  auto* health = chicken->gameObject().GetComponent<HealthContainer>();
  auto* sender = chicken->gameObject().GetComponent<DamageSender>();
  const int full = health->CurentHealth();
  sender->TakeDamage(Damage{10.9f});
  EXPECT_EQ(health->CurentHealth(), full - 10);
  EXPECT_FALSE(chicken->IsHealthEnded());
  sender->TakeDamage(Damage{static_cast<float>(full)});
  EXPECT_TRUE(chicken->IsHealthEnded());
}

// A shot that meets a creature's body reaches its health through the damage sender beside it.
TEST_F(CreatureTest, AShotAtTheBodyHurtsTheCreature) {
  Skibidi* shooter = SpawnCreature<Skibidi>(kSkibidiRecord, Vector3(-3, 0, 0));
  Chicken* chicken = SpawnCreature<Chicken>(kChickenRecord, Vector3(0, 0, 5));
  ASSERT_TRUE(shooter && chicken);
  Brain(shooter)->SetEnabled(false);
  Brain(chicken)->SetEnabled(false);
  RunFor(0.3f);
  auto* health = chicken->gameObject().GetComponent<HealthContainer>();
  const int full = health->CurentHealth();
  GunOf(*shooter).Shot(Vector3(0, 0.3f, 2), Vector3(0, 0, 1));
  EXPECT_LT(health->CurentHealth(), full);
}

// The chicken fires the gun second in its entity; its current shootable is the eye laser, whose
// beams go off with the fire even when they were never on.
TEST_F(CreatureTest, TheChickenFiresItsSecondInteractiveAndShowsItsLaser) {
  Chicken* chicken = SpawnCreature<Chicken>(kChickenRecord);
  ASSERT_NE(chicken, nullptr);
  Brain(chicken)->SetEnabled(false);
  ASSERT_NE(chicken->Eyes(), nullptr);
  auto* laser = dynamic_cast<SkibidiRayEyes*>(chicken->CurentShootable());
  ASSERT_NE(laser, nullptr);
  EXPECT_NE(chicken->CurentShootable(), chicken->Eyes());
  ShotCounter counter(*chicken->Eyes());
  chicken->Shot();
  RunFor(0.5f);
  EXPECT_GE(counter.shots, 3);
  chicken->StopShooting();
  EXPECT_FALSE(laser->LeftRay()->IsActive());
  EXPECT_FALSE(laser->RightRay()->IsActive());
  EXPECT_FALSE(laser->LeftRay()->gameObject().GetComponent<engine::LineRenderer>()->enabled());
}

// An entity that is not what the chicken expects leaves it unarmed, never reading past its list.
struct ListedEntity : IInteractable {
  std::vector<InteractiveEntry> list;
  engine::Transform* Root() const override { return nullptr; }
  std::span<const InteractiveEntry> Interactives() const override { return list; }
  std::span<const InteractiveActionEntry> InteractiveActions() const override { return {}; }
  void StopInteract() override {}
  engine::SequenceHandle StartSequence(engine::Sequence) override { return {}; }
  void StopSequence(engine::SequenceHandle) override {}
  void Destroy() override {}
};

TEST_F(CreatureTest, AChickenOnAnEntityWithoutItsGunIsUnarmed) {
  Chicken* chicken = SpawnCreature<Chicken>(kChickenRecord);
  ASSERT_NE(chicken, nullptr);
  Brain(chicken)->SetEnabled(false);
  IInteractable* own = chicken->Interactable();
  struct Case {
    const char* name;
    int entries;  // the chicken itself, as often as this
  };
  for (const Case& c : {Case{"empty", 0}, Case{"only itself", 1}, Case{"itself second", 2}}) {
    ListedEntity entity;
    for (int i = 0; i < c.entries; ++i) entity.list.emplace_back(static_cast<IInteractive<IInteractable>*>(chicken));
    chicken->Init(&entity);
    EXPECT_EQ(chicken->Eyes(), nullptr) << c.name;
    chicken->Shot();
    RunFor(0.3f);
    chicken->StopShooting();
  }
  chicken->Init(own);
  EXPECT_NE(chicken->Eyes(), nullptr);
}

TEST_F(CreatureTest, AnotherMindRestsTheBrainUntilItIsGivenBack) {
  Skibidi* skibidi = SpawnCreature<Skibidi>(kSkibidiRecord);
  ASSERT_NE(skibidi, nullptr);
  Chicken* other = SpawnCreature<Chicken>(kChickenRecord, Vector3(5, 0, 0));
  ASSERT_NE(other, nullptr);
  skibidi->SetMindController(other);
  EXPECT_FALSE(Brain(skibidi)->isRunning());
  skibidi->RemoveMindController();
  EXPECT_TRUE(Brain(skibidi)->isRunning());
}

// The Skibidi fights a soldier: combat mode on, its head on the soldier, two seconds of fire and
// two of pause; once the soldier is gone the task ends, combat mode goes off and the head rests.
TEST_F(CreatureTest, SkibidiCombatFightsTheNearestTargetAndLetsGoWhenItIsGone) {
  Skibidi* skibidi = SpawnCreature<Skibidi>(kSkibidiRecord);
  RagdollCharacterController* soldier = Spawn(testing::kSoldierRecord, Vector3(0, 0, 8));
  ASSERT_TRUE(skibidi && soldier);
  std::vector<bool> modes;
  skibidi->CombatModeChanged.Subscribe([&](bool on) { modes.push_back(on); });
  ASSERT_TRUE(RunUntil([&] { return Brain(skibidi)->currentStateName() == "Fight"; }, 3));
  EXPECT_EQ(modes, std::vector<bool>{true});
  EXPECT_EQ(skibidi->LookAtSolver()->target.Get(), soldier->TargetAimRoot());
  RunFor(1);
  EXPECT_TRUE(skibidi->IsShooting());
  RunFor(2);
  EXPECT_FALSE(skibidi->IsShooting());

  soldier->Interactable()->Destroy();
  ASSERT_TRUE(RunUntil([&] { return Brain(skibidi)->currentStateName() == "Watch"; }, 4));
  EXPECT_EQ(modes, (std::vector<bool>{true, false}));
  EXPECT_EQ(skibidi->LookAtSolver()->target.Get(), skibidi->Target());
  EXPECT_FALSE(skibidi->IsShooting());
}

// Left alone, a chicken and a Skibidi see each other and shoot until one of them is dead.
TEST_F(CreatureTest, AChickenAndASkibidiFightUntilOneDies) {
  Skibidi* skibidi = SpawnCreature<Skibidi>(kSkibidiRecord, Vector3(0, 0, 0));
  Chicken* chicken = SpawnCreature<Chicken>(kChickenRecord, Vector3(1, 0, 6));
  ASSERT_TRUE(skibidi && chicken);
  const bool someoneDied = RunUntil([&] { return skibidi->IsHealthEnded() || chicken->IsHealthEnded(); }, 20);
  EXPECT_TRUE(someoneDied) << Brain(skibidi)->currentStateName() << " / " << Brain(chicken)->currentStateName() << " "
                           << skibidi->gameObject().GetComponent<HealthContainer>()->CurentHealth() << " "
                           << chicken->gameObject().GetComponent<HealthContainer>()->CurentHealth();
}

}  // namespace
}  // namespace bonebox
