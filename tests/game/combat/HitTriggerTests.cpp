// A striking trigger: a body that answers to hits is struck once (a hit reaction of the trigger's
// force, facing the trigger), then the trigger rests for its cooldown; bodies that cannot be
// struck, and colliders without a body, are passed over without starting the rest.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/hits/HitSender.h"
#include "game/combat/melee/HitTriggerApplyer.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Calls the trigger's enter handler directly with a chosen collider instead of moving bodies into
// each other, so contacts happen exactly when a test says so. A strike goes from the collider to
// its body's hit sender, whose event is counted and kept here within the same call. Only Run()
// lets the cooldown pass.
class HitTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* club = _engine.CreateGameObject("Club");
    trigger = club->AddComponent<HitTriggerApplyer>();
    engine::GameObject* target = _engine.CreateGameObject("Target");
    target->transform().SetPosition(Vector3(0, 0, 2));
    collider = target->AddComponent<engine::BoxCollider>();
    target->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    sender = target->AddComponent<hits::HitSender>();
    _token = sender->Hitted.Subscribe([this](hits::IHittable*, const hits::HitData& d) {
      ++hits;
      last = d;
    });
  }
  void TearDown() override { sender->Hitted.Unsubscribe(_token); }
  // Adding 0.5 before the cast rounds to the nearest step: 0.3 s gives 15 steps even if the float
  // division lands just under 15.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) _engine.Step(0.02f);
  }

  engine::Engine _engine;
  HitTriggerApplyer* trigger = nullptr;
  engine::BoxCollider* collider = nullptr;
  hits::HitSender* sender = nullptr;
  int hits = 0;
  // Empty until the first strike, so assert on the hit count before reading it.
  std::optional<hits::HitData> last;
  engine::SubscriptionToken _token{};
};

TEST_F(HitTriggerTest, StrikesOnceThenRestsForItsCooldown) {
  trigger->OnTriggerEnter(*collider);
  ASSERT_EQ(hits, 1);
  EXPECT_EQ(last->HitForce, hits::HitForce::Medium);
  EXPECT_NEAR(last->HitPoint.z, 1.5f, 1e-4f) << "the near face of the box";
  EXPECT_NEAR(last->HitNormal.z, -1, 1e-4f) << "facing the trigger";
  EXPECT_TRUE(trigger->IsBusy());
  trigger->OnTriggerEnter(*collider);
  Run(0.3f);
  trigger->OnTriggerEnter(*collider);
  EXPECT_EQ(hits, 1);
  // The trigger still rests at 0.3 s and is ready at 0.6 s, so the cooldown ends between the two.
  Run(0.3f);
  EXPECT_FALSE(trigger->IsBusy());
  trigger->OnTriggerEnter(*collider);
  EXPECT_EQ(hits, 2);
}

// The wall has a hit sender but no body, and the crate a body but no hit sender; a strike needs
// both. The real target is then struck at once, which shows that neither attempt started the rest.
TEST_F(HitTriggerTest, PassesOverWhatCannotBeStruck) {
  engine::GameObject* wall = _engine.CreateGameObject("Wall");
  auto* staticCollider = wall->AddComponent<engine::BoxCollider>();
  wall->AddComponent<hits::HitSender>();
  engine::GameObject* crate = _engine.CreateGameObject("Crate");
  auto* crateCollider = crate->AddComponent<engine::BoxCollider>();
  crate->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  trigger->OnTriggerEnter(*staticCollider);
  trigger->OnTriggerEnter(*crateCollider);
  EXPECT_FALSE(trigger->IsBusy());
  trigger->OnTriggerEnter(*collider);
  EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace bonebox
