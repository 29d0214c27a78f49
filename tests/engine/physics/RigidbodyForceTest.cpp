// Velocity changes of the force modes, drag, the angular clamp, explosions and kinematic switching.
#include <glm/geometric.hpp>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

class RigidbodyForceTest : public PhysicsFixture {
 protected:
  // Each body gets its own lane along z, so bodies of earlier cases never touch it.
  Rigidbody* FloatingBody(float mass) {
    auto* body = Box(Vector3(0, 10, 10.0f * _lane++))->GetComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    return body;
  }
  int _lane = 0;
};

struct ModeCase {
  ForceMode mode;
  float expectedDv;  // for a push of 10 on a 2 kg body over one 0.02 s step
};

TEST_F(RigidbodyForceTest, EachForceModeChangesVelocityByItsRule) {
  const ModeCase cases[] = {{ForceMode::Force, 10 * kDt / 2}, {ForceMode::Acceleration, 10 * kDt},
                            {ForceMode::Impulse, 10.0f / 2}, {ForceMode::VelocityChange, 10}};
  for (const ModeCase& c : cases) {
    Rigidbody* body = FloatingBody(2);
    body->AddForce(Vector3(10, 0, 0), c.mode);
    EXPECT_FLOAT_EQ(body->velocity().x, 0) << "adds wait for the step";
    Step();
    EXPECT_NEAR(body->velocity().x, c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
    engine.Destroy(&body->gameObject());
  }
}

TEST_F(RigidbodyForceTest, TorqueModesUseTheWorldInertia) {
  Rigidbody* body = FloatingBody(6);  // a 1 m cube of 6 kg has inertia 1 about each axis
  ASSERT_NEAR(body->inertiaTensor().y, 1, 1e-3f);
  body->AddTorque(Vector3(0, 5, 0), ForceMode::Impulse);
  Step();
  EXPECT_NEAR(body->angularVelocity().y, 5, 1e-2f);
  body->SetAngularVelocity(Vector3(0));
  body->AddTorque(Vector3(0, 3, 0), ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(body->angularVelocity().y, 3, 1e-3f);
}

TEST_F(RigidbodyForceTest, DragScalesVelocityAfterGravity) {
  Rigidbody* body = FloatingBody(1);
  body->SetUseGravity(true);
  body->SetDrag(5);
  Step();
  EXPECT_NEAR(body->velocity().y, -9.81f * kDt * (1 - 5 * kDt), 1e-4f);
  body->SetDrag(100);  // 1 - drag·dt < 0 stops the body dead
  Step();
  EXPECT_FLOAT_EQ(body->velocity().y, 0);
}

TEST_F(RigidbodyForceTest, AngularVelocityIsClampedToTheMaximum) {
  Rigidbody* body = FloatingBody(1);
  body->AddTorque(Vector3(0, 0, 50), ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(glm::length(body->angularVelocity()), 7, 1e-3f);
  body->SetMaxAngularVelocity(1000);
  body->AddTorque(Vector3(0, 0, 50), ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(glm::length(body->angularVelocity()), 57, 1e-2f);
}

TEST_F(RigidbodyForceTest, ExplosionFallsOffLinearlyAndStopsAtTheRadius) {
  // Nearest surface points at 1, 3 and 6 m from the centre, radius 4.
  const float distances[] = {1, 3, 6};
  const float expected[] = {100 * (1 - 1 / 4.0f), 100 * (1 - 3 / 4.0f), 0};
  for (int i = 0; i < 3; ++i) {
    Rigidbody* body = FloatingBody(1);
    const float z = body->transform().position().z;
    body->transform().SetPosition(Vector3(distances[i] + 0.5f, 10, z));
    Step();
    body->AddExplosionForce(100, Vector3(0, 10, z), 4, 0, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(body->velocity().x, expected[i], 1e-3f) << distances[i];
    engine.Destroy(&body->gameObject());
  }
}

TEST_F(RigidbodyForceTest, KinematicBodiesIgnoreForcesAndFollowTheirTransform) {
  Rigidbody* body = FloatingBody(1);
  body->SetUseGravity(true);
  body->SetIsKinematic(true);
  body->AddForce(Vector3(100, 0, 0), ForceMode::VelocityChange);
  Step(5);
  EXPECT_FLOAT_EQ(body->transform().position().y, 10);
  EXPECT_FLOAT_EQ(body->velocity().x, 0);
  body->MovePosition(Vector3(1, 10, 0));
  Step();
  EXPECT_NEAR(body->transform().position().x, 1, 1e-5f);

  body->SetIsKinematic(false);  // back to dynamic: gravity pulls it again
  Step(5);
  EXPECT_LT(body->transform().position().y, 10);
}

TEST_F(RigidbodyForceTest, TransformWritesTeleportTheBody) {
  Rigidbody* body = FloatingBody(1);
  Step();
  body->transform().SetPosition(Vector3(5, 2, 0));
  Step();
  EXPECT_NEAR(body->position().x, 5, 1e-5f);
  EXPECT_NEAR(body->transform().position().y, 2, 1e-5f);
}

}  // namespace
}  // namespace engine::test
