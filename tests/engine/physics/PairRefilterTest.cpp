// Dropping the pairs a filter change makes stale: one by one, gathered in a batch, and for the
// triggers riding on a body whose detectCollisions goes off.
#include <btBulletDynamicsCommon.h>

#include "PhysicsFixture.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::test {
namespace {

class TriggerCount : public Component, public ITriggerHandler {
 public:
  int stay = 0, exit = 0;
  void OnTriggerStay(Collider&) override { ++stay; }
  void OnTriggerExit(Collider&) override { ++exit; }
};

class PairRefilterTest : public PhysicsFixture {
 protected:
  PhysicsWorld& World() { return PhysicsWorld::Of(engine); }
  int Manifolds() { return World().bullet().getDispatcher()->getNumManifolds(); }

  // Two balls resting on the floor, far apart: each holds one manifold with it.
  void RestTwoBalls() {
    floor = Floor()->GetComponent<Collider>();
    a = Sphere(Vector3(-5, 0.5f, 0));
    b = Sphere(Vector3(5, 0.5f, 0));
    Step(10);
    ASSERT_EQ(Manifolds(), 2);
  }
  void IgnoreFloor(GameObject* ball) { World().IgnoreCollision(*floor, *ball->GetComponent<Collider>(), true); }

  Collider* floor = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
};

TEST_F(PairRefilterTest, ABatchDropsTheStalePairsWhenTheOutermostOneCloses) {
  RestTwoBalls();
  {
    PhysicsWorld::RefilterBatch outer(World());
    {
      PhysicsWorld::RefilterBatch inner(World());
      IgnoreFloor(a);
    }
    IgnoreFloor(b);
    EXPECT_EQ(Manifolds(), 2);  // noted, not yet dropped
  }
  EXPECT_EQ(Manifolds(), 0);
  // Nothing stale holds them up: both fall through the floor they now ignore.
  Step(30);
  EXPECT_LT(a->transform().position().y, -0.5f);
  EXPECT_LT(b->transform().position().y, -0.5f);
}

TEST_F(PairRefilterTest, WithoutABatchEachChangeDropsItsPairsAtOnce) {
  RestTwoBalls();
  IgnoreFloor(a);
  EXPECT_EQ(Manifolds(), 0);  // the floor's pairs went too; the one with b comes back
  Step(30);
  EXPECT_LT(a->transform().position().y, -0.5f);
  EXPECT_GT(b->transform().position().y, 0.4f);
}

TEST_F(PairRefilterTest, ABatchSurvivesAnObjectRemovedBeforeItCloses) {
  RestTwoBalls();
  {
    PhysicsWorld::RefilterBatch batch(World());
    IgnoreFloor(a);
    IgnoreFloor(b);
    a->SetActive(false);  // its body and collider leave the world, and their pairs with them
  }
  Step(30);
  EXPECT_LT(b->transform().position().y, -0.5f);
}

// The triggers riding on a body follow it when it moves to another body, and stop touching
// when their body stops detecting collisions.
TEST_F(PairRefilterTest, TriggersRidingOnABodyStopTouchingWhenItsDetectionGoesOff) {
  // Each body sits in a static block of its own, far from the other.
  Box(Vector3(-3, 0, 0), Vector3(1), false);
  Box(Vector3(3, 0, 0), Vector3(1), false);
  GameObject* first = Sphere(Vector3(-3, 0, 0), 0.2f);
  GameObject* second = Sphere(Vector3(3, 0, 0), 0.2f);
  for (GameObject* body : {first, second}) body->GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* sensor = engine.CreateGameObject("Sensor");
  sensor->transform().SetParent(&first->transform(), false);
  sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
  auto* count = sensor->AddComponent<TriggerCount>();
  Step(3);
  ASSERT_GT(count->stay, 0);

  sensor->transform().SetParent(&second->transform(), false);  // leaves the first block
  Step(3);
  first->GetComponent<Rigidbody>()->SetDetectCollisions(false);  // no longer its body
  const int stays = count->stay;
  const int exits = count->exit;
  Step(3);
  EXPECT_GT(count->stay, stays);
  EXPECT_EQ(count->exit, exits);

  second->GetComponent<Rigidbody>()->SetDetectCollisions(false);
  Step(2);
  const int after = count->stay;
  Step(3);
  EXPECT_EQ(count->stay, after);
  EXPECT_GT(count->exit, exits);
}

}  // namespace
}  // namespace engine::test
