// Collision and trigger events: counts, order, normal direction, impulse and ignored pairs.
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/CollisionHandlers.h"

namespace engine::test {
namespace {

// Builds small scenes, steps the engine and checks which collision and trigger callbacks arrive,
// how often and with what data. Tests that count callbacks attach a Listener through Listen, which
// ties it to a Journal; the counters accumulate, while the vectors hold the latest enter event.
// Listeners and ignore rules go in before the steps they should affect, because counts are read as
// totals from the start of the scene. The ignore test works on the pair lists alone and needs no
// journal.
struct Journal {
  int enter = 0, stay = 0, exit = 0;
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  Vector3 enterNormal{0};
  Vector3 enterImpulse{0};
  Vector3 enterRelativeVelocity{0};
};

class Listener : public Component, public ICollisionHandler, public ITriggerHandler {
 public:
  // Dereferenced unchecked in each callback, so it must be set before the first step; Listen does
  // this.
  Journal* journal = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    ++journal->enter;
    // With no contact points the normal becomes zero, which fails the 0.99 checks on y instead of
    // reading past an empty list.
    journal->enterNormal = c.contacts.empty() ? Vector3(0) : c.contacts[0].normal;
    journal->enterImpulse = c.impulse;
    journal->enterRelativeVelocity = c.relativeVelocity;
  }
  void OnCollisionStay(const Collision&) override { ++journal->stay; }
  void OnCollisionExit(const Collision&) override { ++journal->exit; }
  void OnTriggerEnter(Collider&) override { ++journal->triggerEnter; }
  void OnTriggerStay(Collider&) override { ++journal->triggerStay; }
  void OnTriggerExit(Collider&) override { ++journal->triggerExit; }
};

class ContactEventTest : public PhysicsFixture {
 protected:
  // The listener keeps the address of j, so the journal must outlive the steps that can raise
  // events.
  Listener* Listen(GameObject* o, Journal& j) {
    auto* l = o->AddComponent<Listener>();
    l->journal = &j;
    return l;
  }
  Journal ball, floor;
};

TEST_F(ContactEventTest, AFallingBallEntersOnceStaysThenExitsWhenLifted) {
  GameObject* f = Floor();
  GameObject* b = Sphere(Vector3(0, 1, 0));
  Listen(f, floor);
  Listen(b, ball);
  Step(40);
  EXPECT_EQ(ball.enter, 1);
  EXPECT_EQ(floor.enter, 1);
  EXPECT_GT(ball.stay, 10);
  EXPECT_EQ(ball.exit, 0);
  // The normal points out of the other collider into the receiver.
  EXPECT_GT(ball.enterNormal.y, 0.99f);
  EXPECT_LT(floor.enterNormal.y, -0.99f);
  // The floor pushed the ball up; the ball was falling onto the floor.
  EXPECT_GT(ball.enterImpulse.y, 0);
  EXPECT_LT(floor.enterImpulse.y, 0);
  EXPECT_GT(ball.enterRelativeVelocity.y, 0) << "other minus this: the floor rises towards the ball";

  // Saved before the lift, so the final comparison shows that neither the exit step nor the two
  // after it raised another stay.
  const int stays = ball.stay;
  b->transform().SetPosition(Vector3(0, 5, 0));
  Step();
  EXPECT_EQ(ball.exit, 1);
  EXPECT_EQ(floor.exit, 1);
  Step(2);
  EXPECT_EQ(ball.stay, stays);
}

TEST_F(ContactEventTest, DisablingAColliderRaisesNoExit) {
  Floor();
  GameObject* b = Sphere(Vector3(0, 0.6f, 0));
  Listen(b, ball);
  Step(10);
  ASSERT_EQ(ball.enter, 1);
  // The contact ends here without an exit callback; three steps leave room for a late one to show
  // up.
  b->GetComponent<SphereCollider>()->SetEnabled(false);
  Step(3);
  EXPECT_EQ(ball.exit, 0);
}

TEST_F(ContactEventTest, TheBodyObjectHearsItsChildColliders) {
  Floor();
  GameObject* root = engine.CreateGameObject("Car");
  root->transform().SetPosition(Vector3(0, 1, 0));
  root->AddComponent<Rigidbody>();
  // The body sits on the root and the collider on the child, yet one contact must reach the
  // listeners on both objects, once each.
  GameObject* part = engine.CreateGameObject("Part", &root->transform());
  part->AddComponent<BoxCollider>();
  Journal rootJournal, partJournal;
  Listen(root, rootJournal);
  Listen(part, partJournal);
  Step(40);
  EXPECT_EQ(rootJournal.enter, 1);
  EXPECT_EQ(partJournal.enter, 1);
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.02f) << "the child's box rests on the floor";
}

TEST_F(ContactEventTest, TriggersReportOverlapsAndNeverPush) {
  GameObject* zone = Box(Vector3(0, 0, 0), Vector3(4, 1, 4), false);
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  GameObject* b = Sphere(Vector3(0, 2, 0));
  Journal zoneJournal;
  Listen(zone, zoneJournal);
  Listen(b, ball);
  Step(60);  // falls right through
  // The zone spans y from -0.5 to 0.5. Sixty steps of 0.02 s are 1.2 s, a free fall of about 7 m
  // from y = 2, so the ball has entered and left the zone well before this check.
  EXPECT_LT(b->transform().position().y, -2);
  EXPECT_EQ(zoneJournal.triggerEnter, 1);
  EXPECT_EQ(ball.triggerEnter, 1);
  EXPECT_GT(zoneJournal.triggerStay, 0);
  EXPECT_EQ(zoneJournal.triggerExit, 1);
  EXPECT_EQ(ball.enter, 0);
}

TEST_F(ContactEventTest, IgnoredPairsPassThroughAndStayQuiet) {
  GameObject* f = Floor();
  GameObject* b = Sphere(Vector3(0, 1, 0));
  Listen(b, ball);
  // Set before the first step, so the pair never gets to touch. In 0.8 s the ball falls about 3 m
  // from y = 1, passing -1 only if the floor does not hold it.
  Physics::IgnoreCollision(*f->GetComponent<BoxCollider>(), *b->GetComponent<SphereCollider>());
  Step(40);
  EXPECT_LT(b->transform().position().y, -1);
  EXPECT_EQ(ball.enter, 0);
}

TEST_F(ContactEventTest, AnIgnoredPairLastsUntilChangedOrUntilEitherColliderIsDestroyed) {
  // A small ragdoll's worth of colliders, each ignoring every other.
  std::vector<Collider*> parts;
  for (int i = 0; i < 5; ++i) parts.push_back(Sphere(Vector3(i * 2.0f, 0, 0), 0.5f, false)->GetComponent<Collider>());
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j) Physics::IgnoreCollision(*parts[i], *parts[j]);
  Physics::IgnoreCollision(*parts[0], *parts[1]);  // twice is once
  // Each of the five colliders lists the other four; the repeated call must not add a fifth entry.
  EXPECT_EQ(parts[0]->ignoredColliders().size(), 4u);
  EXPECT_TRUE(Physics::GetIgnoreCollision(*parts[3], *parts[1]));

  Physics::IgnoreCollision(*parts[0], *parts[1], false);
  // The arguments are swapped relative to the call above, because a pair has no order.
  EXPECT_FALSE(Physics::GetIgnoreCollision(*parts[1], *parts[0]));
  parts[2]->SetEnabled(false);  // a disabled collider keeps its pairs
  EXPECT_TRUE(Physics::GetIgnoreCollision(*parts[2], *parts[4]));

  engine.Destroy(&parts[3]->gameObject());
  Step();
  // parts[0] began with 1, 2, 3 and 4, lost 1 when that ignore was lifted and 3 through
  // destruction; the disabled 2 still counts.
  EXPECT_EQ(parts[0]->ignoredColliders().size(), 2u);  // 2 and 4
  EXPECT_EQ(parts[4]->ignoredColliders().size(), 3u);  // 0, 1 and 2
  for (Collider* c : parts[4]->ignoredColliders()) EXPECT_NE(c, parts[3]);
}

TEST_F(ContactEventTest, LayerMatrixSeparatesLayers) {
  GameObject* f = Floor();
  f->SetLayer(8);
  GameObject* b = Sphere(Vector3(0, 1, 0));
  b->SetLayer(9);
  Physics::IgnoreLayerCollision(8, 9);
  Step(40);
  EXPECT_LT(b->transform().position().y, -1);
  // The matrix is set through static calls, not on the objects, so the test turns the pair back
  // on. The check above is an EXPECT, which lets this line run even when it fails.
  Physics::IgnoreLayerCollision(8, 9, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

}  // namespace
}  // namespace engine::test
