// Islands: a body sleeps while what overlaps it is only colliders it may not touch (a walking
// capsule among its own puppet's limbs), wakes when such an ignore is lifted, and a sleeping
// compound hit by a thrown body still reports the contact, with its impulse, and wakes.
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/CollisionHandlers.h"

namespace engine::test {
namespace {

class ContactLog : public Component, public ICollisionHandler {
 public:
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    impulse += glm::length(c.impulse);
  }
  int enters = 0;
  float impulse = 0;
};

class IslandTest : public PhysicsFixture {
 protected:
  // A body of two 0.3 m boxes side by side along X (a compound), centred at `at`.
  GameObject* Compound(const Vector3& at) {
    GameObject* o = engine.CreateGameObject("Compound");
    o->transform().SetPosition(at);
    for (float x : {-0.15f, 0.15f}) {
      GameObject* child = engine.CreateGameObject("Part");
      child->transform().SetParent(&o->transform());
      child->transform().SetLocalPosition(Vector3(x, 0, 0));
      child->AddComponent<BoxCollider>()->SetSize(Vector3(0.3f));
    }
    o->AddComponent<Rigidbody>();
    return o;
  }
  static void Ignore(GameObject& a, GameObject& b, bool ignore) {
    for (Collider* x : a.GetComponentsInChildren<Collider>())
      for (Collider* y : b.GetComponentsInChildren<Collider>()) Physics::IgnoreCollision(*x, *y, ignore);
  }
  // Steps while `mover` jiggles in place, fast enough never to sleep; the steps it took `still`
  // to fall asleep, or -1.
  int StepsToSleep(Rigidbody& still, Rigidbody& mover, int steps) {
    for (int i = 0; i < steps; ++i) {
      mover.SetVelocity(Vector3(i % 2 ? 0.5f : -0.5f, 0, 0));
      Step();
      if (still.IsSleeping()) return i;
    }
    return -1;
  }
};

struct OverlapCase {
  const char* name;
  bool moverIsCompound;
};

class IgnoredOverlapTest : public IslandTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(IgnoredOverlapTest, ABodyAmongMovingCollidersItIgnoresSleepsAndWakesWhenTheIgnoreIsLifted) {
  Floor();
  GameObject* still = Box(Vector3(0, 0.25f, 0), Vector3(0.5f));
  // Floating through the resting box.
  GameObject* mover = GetParam().moverIsCompound ? Compound(Vector3(0, 0.4f, 0)) : Box(Vector3(0, 0.4f, 0), Vector3(0.3f));
  auto* moverBody = mover->GetComponent<Rigidbody>();
  moverBody->SetUseGravity(false);
  Ignore(*still, *mover, true);
  auto* stillBody = still->GetComponent<Rigidbody>();
  EXPECT_GE(StepsToSleep(*stillBody, *moverBody, 200), 0) << "kept awake by colliders it never touches";
  EXPECT_FALSE(moverBody->IsSleeping());
  // Touching again, they share an island: the moving one wakes it.
  Ignore(*still, *mover, false);
  StepsToSleep(*stillBody, *moverBody, 2);
  EXPECT_FALSE(stillBody->IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(Movers, IgnoredOverlapTest,
                         ::testing::Values(OverlapCase{"OneCollider", false}, OverlapCase{"Compound", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The thrown crate and the lying character: the target sleeps, its neighbour (a capsule that
// ignores it) sleeps too, and the crate must still hurt it.
TEST_F(IslandTest, ASleepingCompoundHitByAThrownBodyReportsTheContactAndWakes) {
  Floor();
  GameObject* target = Compound(Vector3(0, 0.15f, 0));
  auto* log = target->AddComponent<ContactLog>();
  GameObject* neighbour = Box(Vector3(0, 0.5f, 0), Vector3(0.4f, 1, 0.4f));
  Ignore(*target, *neighbour, true);
  auto* targetBody = target->GetComponent<Rigidbody>();
  Step(5);
  targetBody->Sleep();
  neighbour->GetComponent<Rigidbody>()->Sleep();
  Step(2);
  ASSERT_TRUE(targetBody->IsSleeping());
  const int entersBefore = log->enters;

  GameObject* thrown = Sphere(Vector3(-0.4f, 1.8f, 0), 0.15f);
  Step();
  thrown->GetComponent<Rigidbody>()->SetVelocity(glm::normalize(Vector3(0.4f, -1.65f, 0)) * 10.0f);
  for (int i = 0; i < 20 && log->enters == entersBefore; ++i) Step();
  EXPECT_GT(log->enters, entersBefore) << "the hit was not reported";
  EXPECT_GT(log->impulse, 0.1f);
  EXPECT_FALSE(targetBody->IsSleeping());
}

}  // namespace
}  // namespace engine::test
