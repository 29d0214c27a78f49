// A character's damage system assembled in code: each body part takes truncate(amount × its
// first multiplier for the kind of damage) off the health, and every damage, even one that
// removes nothing or comes after death, is reported and remembered as the last.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/bodyparts/CharacterDamageSystem.h"

namespace bonebox::test {
namespace {

// A bare source of damage that passes on what it receives under its own name, so the system's sums
// can be tested without a real body part.
class Sender : public engine::Component, public IDamageable {
 public:
  void TakeDamage(const Damage& damage) override { DamageTaken.Raise(damage, this); }
};

// Wires one body part to a health container of 100 and counts what the system reports. Build is
// called once by each test, because the multipliers differ between them.
class CharacterDamageTest : public ::testing::Test {
 protected:
  void Build(std::vector<DamageMultiplier> multipliers) {
    engine::GameObject* root = _engine.CreateGameObject("Character");
    // The character stays inactive while it is put together, so the system first becomes active
    // with its health container and body part in place.
    root->SetActive(false);
    health = root->AddComponent<HealthContainer>();
    health->SetMaxHealth(100);
    sender = _engine.CreateGameObject("Head")->AddComponent<Sender>();
    system = root->AddComponent<CharacterDamageSystem>();
    system->SetHealthContainer(health);
    system->AddBodyPart(std::make_unique<CharacterBodyPart>("Head", std::move(multipliers), std::vector<IDamageable*>{sender}));
    _tokens.push_back(system->DamageTaked.Subscribe([this](Damage d, IDamageable* s) {
      // This handler runs for each report and checks, at that moment, that the system has already
      // stored the damage it is announcing.
      ++reports;
      EXPECT_EQ(s, sender);
      EXPECT_EQ(system->LastDamage().DamageCount, d.DamageCount) << "remembered before it is told";
    }));
    root->SetActive(true);
  }
  void TearDown() override {
    // The handler captures the fixture, so it is removed before the fixture's members go. The
    // check covers a test that ended before Build made the system.
    if (system) system->DamageTaked.Unsubscribe(_tokens[0]);
  }

  engine::Engine _engine;
  HealthContainer* health = nullptr;
  Sender* sender = nullptr;
  CharacterDamageSystem* system = nullptr;
  int reports = 0;
  std::vector<engine::SubscriptionToken> _tokens;
};

struct DamageCase {
  const char* name;
  std::vector<DamageMultiplier> multipliers;
  DamageType type;
  float amount;
  int lost;
};

class RegionDamage : public CharacterDamageTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RegionDamage, TakesTheTruncatedProductOfTheFirstMatchingMultiplier) {
  const DamageCase& c = GetParam();
  Build(c.multipliers);
  engine::GameObject* striker = _engine.CreateGameObject("Striker");
  sender->TakeDamage(Damage(c.amount, &striker->transform(), nullptr, c.type, {}, {}, {}));
  EXPECT_EQ(health->CurentHealth(), 100 - c.lost);
  EXPECT_EQ(reports, 1) << "reported even when nothing was taken";
  // The sender is the transform named in the damage, the one who struck. The receiver is the body
  // part's damageable that passed the damage on.
  EXPECT_EQ(system->LastDamageSender(), &striker->transform());
  EXPECT_EQ(system->LastDamageReceiver(), sender);
  EXPECT_EQ(system->LastDamage().DamageType, c.type);
}

// Without a matching multiplier the factor is 1, so 3 stays 3. Otherwise 2.5 × 3 = 7.5 loses the
// fraction and takes 7, 0.9 takes nothing, and of two entries for a cut the first counts: 2 × 3 =
// 6, not 9.
INSTANTIATE_TEST_SUITE_P(
    CharacterDamage, RegionDamage,
    ::testing::Values(DamageCase{"NoMultiplierForTheType", {{DamageType::Shot, 2}}, DamageType::Punch, 3, 3},
                      DamageCase{"TwoAndAHalfTimesThree", {{DamageType::Shot, 2.5f}}, DamageType::Shot, 3, 7},
                      DamageCase{"LessThanOnePoint", {}, DamageType::Hit, 0.9f, 0},
                      DamageCase{"TheFirstOfTwoCounts", {{DamageType::Cut, 2}, {DamageType::Cut, 3}}, DamageType::Cut, 3, 6}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterDamageTest, DamageAfterDeathIsStillReportedAndASwitchedOffSystemHearsNothing) {
  Build({});
  sender->TakeDamage(Damage(150));
  // 150 from 100 stops at zero and doesn't go negative.
  EXPECT_EQ(health->CurentHealth(), 0);
  sender->TakeDamage(Damage(5));
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(system->LastDamage().DamageCount, 5);
  system->SetEnabled(false);
  sender->TakeDamage(Damage(5));
  // The count is unchanged from before, so a disabled system neither reports the damage nor stores
  // it as a new one.
  EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace bonebox::test
