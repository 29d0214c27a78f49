/*
 * Checks how two surface materials are blended into one value, and what that does to moving
 * bodies. The first test calls the blend function directly, without an engine. The others let
 * bodies slide, bounce and land on a fixture floor, and check which material a collider reports
 * once its own one is deleted or cleared.
 */
#include <memory>

#include "PhysicsFixture.h"

#include "engine/physics/PhysicMaterial.h"

namespace engine {

TEST(PhysicMaterialCombine, TheHigherModeWins) {
  using C = PhysicMaterialCombine;
  struct Case {
    float a;
    C modeA;
    float b;
    C modeB;
    float expected;
  };
  // The cases rank the modes Average, Minimum, Multiply, Maximum from low to high. Multiply
  // against Minimum gives 0.5 * 0.6 = 0.3, where Minimum would give 0.5.
  for (Case c : {Case{0.2f, C::Average, 0.6f, C::Average, 0.4f}, Case{0.2f, C::Minimum, 0.6f, C::Average, 0.2f},
                 Case{0.5f, C::Multiply, 0.6f, C::Minimum, 0.3f}, Case{0.2f, C::Multiply, 0.6f, C::Maximum, 0.6f}})
    EXPECT_NEAR(PhysicMaterial::Combine(c.a, c.modeA, c.b, c.modeB), c.expected, 1e-6f);
}

class PhysicMaterialTest : public test::PhysicsFixture {};

TEST_F(PhysicMaterialTest, FrictionSlowsASlideAndBouncinessBouncesABall) {
  PhysicMaterial ice, rubber, floorMaterial;
  ice.dynamicFriction = ice.staticFriction = 0;
  ice.frictionCombine = PhysicMaterialCombine::Minimum;
  rubber.bounciness = 1;
  // Maximum outranks the other modes, so the pair's bounciness is 1 whatever the floor asks for.
  rubber.bounceCombine = PhysicMaterialCombine::Maximum;
  GameObject* floor = Floor();
  floor->GetComponent<BoxCollider>()->SetMaterial(&floorMaterial);

  GameObject* slider = Box(Vector3(0, 0.5f, 0));
  slider->GetComponent<BoxCollider>()->SetMaterial(&ice);
  GameObject* brake = Box(Vector3(0, 0.5f, 5));
  Step(5);
  slider->GetComponent<Rigidbody>()->SetVelocity(Vector3(4, 0, 0));
  brake->GetComponent<Rigidbody>()->SetVelocity(Vector3(4, 0, 0));
  Step(40);  // 0.8 s: friction 0.6 stops 4 m/s in about 0.68 s
  EXPECT_GT(slider->GetComponent<Rigidbody>()->velocity().x, 3.5f);  // no friction: keeps sliding
  EXPECT_LT(brake->GetComponent<Rigidbody>()->velocity().x, 1.0f);   // default friction: stops

  GameObject* ball = Sphere(Vector3(10, 3, 0));
  ball->GetComponent<SphereCollider>()->SetMaterial(&rubber);
  GameObject* dull = Sphere(Vector3(-10, 3, 0));
  float ballPeak = 0, dullPeak = 0;
  bool ballLanded = false, dullLanded = false;
  for (int i = 0; i < 150; ++i) {
    Step();
    const float by = ball->transform().position().y, dy = dull->transform().position().y;
    // A centre below 0.6 is within 0.1 of resting height. Peaks count only from then on, otherwise
    // the 3 m drop height would be the peak.
    ballLanded |= by < 0.6f;
    dullLanded |= dy < 0.6f;
    if (ballLanded) ballPeak = std::max(ballPeak, by);
    if (dullLanded) dullPeak = std::max(dullPeak, dy);
  }
  EXPECT_GT(ballPeak, 1.5f);  // bounces back up well clear of the floor
  EXPECT_LT(dullPeak, 0.7f);  // no bounce
}

TEST_F(PhysicMaterialTest, ADeletedRunTimeMaterialGivesWayToTheSharedOne) {
  PhysicMaterial shared;
  shared.dynamicFriction = 0;
  GameObject* floor = Floor();
  auto* collider = floor->GetComponent<BoxCollider>();
  collider->SetSharedMaterial(AssetRef<PhysicMaterial>(&shared, "Shared"));
  auto runtime = std::make_unique<PhysicMaterial>();
  collider->SetMaterial(runtime.get());
  EXPECT_EQ(collider->material(), runtime.get());
  runtime.reset();
  EXPECT_EQ(collider->material(), &shared);
  // Contacts read the material in Bullet's callback: a box landing on the floor must find it.
  Box(Vector3(0, 0.6f, 0));
  // The box starts 0.1 above the floor and falls that far in about 0.14 s, so ten steps (0.2 s)
  // include the landing.
  Step(10);
  collider->SetMaterial(nullptr);
  EXPECT_EQ(collider->material(), &shared);
}

}  // namespace engine
