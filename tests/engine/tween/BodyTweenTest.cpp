// Tweens of rigid bodies: kinematic moves made in the physics step.
#include <gtest/gtest.h>

#include "engine/math/Euler.h"
#include "engine/tween/BodyTweens.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

// Kinematic or not, the bodies float: only the tweens and their pushes move them.
class BodyTweenTest : public test::PhysicsFixture {
 protected:
  Rigidbody* Body(const Vector3& at, bool kinematic) {
    auto* body = Box(at)->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(kinematic);
    return body;
  }
};

TEST_F(BodyTweenTest, MoveSweepsAKinematicBodyThroughTheStepsAndPushesWhatItMeets) {
  Rigidbody* pusher = Body(Vector3(0), true);
  Rigidbody* crate = Body(Vector3(3, 0, 0), false);
  Move(*pusher, Vector3(10, 0, 0), 1).SetEase(Ease::Linear);
  Step(25);
  EXPECT_NEAR(pusher->position().x, 5, 1e-3f);
  EXPECT_NEAR(pusher->transform().position().x, 5, 1e-3f);
  // A teleport would have left the crate where it was, inside the pusher.
  EXPECT_GT(crate->position().x, 5.5f);
  Step(30);
  EXPECT_NEAR(pusher->position().x, 10, 1e-3f);
}

TEST_F(BodyTweenTest, RotateTurnsTheBodyInFixedTime) {
  Rigidbody* door = Body(Vector3(0), true);
  Rotate(*door, Vector3(0, 180, 0), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Rigidbody* lid = Body(Vector3(5, 0, 0), true);
  Rotate(*lid, Vector3(90, 0, 0), 1).SetEase(Ease::Linear);
  Step(25);
  EXPECT_NEAR(QuaternionToEuler(door->rotation()).y, 90, 1e-2f);
  EXPECT_NEAR(QuaternionToEuler(lid->rotation()).x, 45, 1e-2f);
  Step(25);
  EXPECT_NEAR(QuaternionToEuler(door->rotation()).y, 180, 1e-2f);
}

TEST_F(BodyTweenTest, DiesWithItsBody) {
  Rigidbody* body = Body(Vector3(0), true);
  Tween tween = Move(*body, Vector3(10, 0, 0), 1);
  Step(5);
  engine.Destroy(&body->gameObject());
  Step(2);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(TweenManager::Of(engine).ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
