// What sets explosive props off: a contact, the end of their health, a fuse. Whatever it is, a
// prop goes off once and is gone, even in a chain of blasts that reach back to it.
#include <gtest/gtest.h>

#include "game/characters/HealthContainer.h"
#include "game/combat/damage/DamageApplyer.h"
#include "game/combat/damage/DamageParameters.h"
#include "game/combat/damage/DamageSender.h"
#include "game/combat/explosions/ExplosiveTriggers.h"
#include "tests/game/combat/ExplosionFixture.h"

namespace bonebox::test {
namespace {

class ExplosiveTriggerTest : public ExplosionFixture {
 protected:
  void SetUp() override {
    Box("Ground", engine::Vector3(0, -0.05f, 0), false, engine::Vector3(20, 0.1f, 20));
    Preset<DamageParameters>("Harm", R"({"_damageCount": 50})");
  }
  // Counts the explosions of `entity` from now on.
  int* Count(InteractableObject* entity) {
    counts.push_back(std::make_unique<int>(0));
    int* n = counts.back().get();
    if (IExplodeable* explosive = ExplosiveOf(entity)) explosive->Exploded.Subscribe([n](const ExplosionData&) { ++*n; });
    return n;
  }
  // A barrel at `at` whose health of 10 ends in a blast that damages everything within 3 m.
  InteractableObject* Barrel(const engine::Vector3& at) {
    centre = at;
    return Explosive(R"([{"$type": "bonebox.explosions.DealDamage", "_damageDistance": 3, "_damageParameters": "Harm"}])",
                     "bonebox.SphericalExplosion",
                     R"({"$type": "engine.Rigidbody", "useGravity": false},
                        {"$type": "engine.BoxCollider", "size": [0.6, 0.9, 0.6]},
                        {"$type": "bonebox.HealthContainer", "$id": 3, "_maxHealth": 10, "_curentHealth": 10},
                        {"$type": "bonebox.DamageSender", "$id": 4},
                        {"$type": "bonebox.DamageApplyer", "_healthContainer": {"$ref": 3}, "_damageSenders": [{"$ref": 4}]},
                        {"$type": "bonebox.ExplodeWhenHealthEnds", "_healthContainer": {"$ref": 3}})");
  }
  // Held by handle: a destroyed entity is freed at the end of its frame.
  static bool Gone(const engine::Handle<InteractableObject>& entity) {
    InteractableObject* e = entity.Get();
    return !e || e->IsBeingDestroyed() || e->gameObject().IsBeingDestroyed();
  }

  std::vector<std::unique_ptr<int>> counts;
};

TEST_F(ExplosiveTriggerTest, AContactSetsAMineOffOnceEvenWhenSeveralBeginInOneStep) {
  centre = engine::Vector3(0, 0.3f, 0);
  // Two feet side by side touch the ground in the same step.
  InteractableObject* mine = Explosive("[]", "bonebox.SphericalExplosion",
                                       R"({"$type": "engine.Rigidbody"},
                                          {"$type": "engine.BoxCollider", "center": [-0.3, 0, 0], "size": [0.2, 0.1, 0.2]},
                                          {"$type": "engine.BoxCollider", "center": [0.3, 0, 0], "size": [0.2, 0.1, 0.2]},
                                          {"$type": "bonebox.ExplodeWhenCollide"})");
  ASSERT_NE(mine, nullptr);
  engine::Handle<InteractableObject> held(mine);
  int* blasts = Count(mine);
  for (int i = 0; i < 50 && *blasts == 0; ++i) Step();
  EXPECT_EQ(*blasts, 1);
  EXPECT_TRUE(Gone(held));
  Step(5);
  EXPECT_EQ(*blasts, 1);
}

TEST_F(ExplosiveTriggerTest, AContactTriggerWithoutAnExplosiveLeavesItsEntityWhole) {
  centre = engine::Vector3(0, 0.3f, 0);
  const std::string text = R"({"name": "Dud", "$id": 1, "position": [0, 0.3, 0], "components": [
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Interactives": []},
      {"$type": "engine.Rigidbody"}, {"$type": "engine.BoxCollider", "size": [0.3, 0.1, 0.3]},
      {"$type": "bonebox.ExplodeWhenCollide"}]})";
  templates.push_back(TemplateFromText(text));
  engine::Handle<InteractableObject> dud(SpawnFrom(*templates.back()));
  Step(50);
  EXPECT_FALSE(Gone(dud));
}

TEST_F(ExplosiveTriggerTest, ABarrelGoesOffWhenItsHealthEndsAndAChainNeverSetsOneOffTwice) {
  InteractableObject* first = Barrel(engine::Vector3(0, 1, 0));
  InteractableObject* second = Barrel(engine::Vector3(1.5f, 1, 0));
  InteractableObject* third = Barrel(engine::Vector3(8, 1, 0));
  int* a = Count(first);
  int* b = Count(second);
  int* c = Count(third);
  Step();
  // The second barrel's blast reaches the first, which is going off at that moment.
  first->gameObject().GetComponent<DamageSender>()->TakeDamage(Damage(5));
  EXPECT_EQ(*a, 0) << "health left: no blast";
  first->gameObject().GetComponent<DamageSender>()->TakeDamage(Damage(5));
  EXPECT_EQ(*a, 1);
  EXPECT_EQ(*b, 1) << "caught in the first blast";
  EXPECT_EQ(*c, 0) << "out of reach";
  EXPECT_TRUE(Gone(engine::Handle<InteractableObject>(first)));
  EXPECT_TRUE(Gone(engine::Handle<InteractableObject>(second)));
  EXPECT_FALSE(Gone(engine::Handle<InteractableObject>(third)));
}

TEST_F(ExplosiveTriggerTest, AFuseGoesOffAfterItsTimeOnce) {
  centre = engine::Vector3(0, 1, 0);
  InteractableObject* dynamite = Explosive("[]", "bonebox.SphericalExplosion",
                                           R"({"$type": "bonebox.ExplodeAfterFuse", "_fuseSeconds": 1})");
  engine::Handle<InteractableObject> held(dynamite);
  int* blasts = Count(dynamite);
  Step(45);
  EXPECT_EQ(*blasts, 0);
  Step(10);
  EXPECT_EQ(*blasts, 1);
  EXPECT_TRUE(Gone(held));
}

}  // namespace
}  // namespace bonebox::test
