// Tweens of rigid bodies: kinematic moves made in the physics step.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/BodyTweens.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

class BodyTweenTest : public ::testing::Test {
 protected:
  Rigidbody* Body(const char* name, const Vector3& at, bool kinematic) {
    GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>();
    auto* body = o->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(kinematic);
    return body;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kStep);
  }

  Engine engine;
};

TEST_F(BodyTweenTest, MoveSweepsAKinematicBodyThroughTheStepsAndPushesWhatItMeets) {
  Rigidbody* pusher = Body("pusher", Vector3(0), true);
  Rigidbody* crate = Body("crate", Vector3(3, 0, 0), false);
  Move(*pusher, Vector3(10, 0, 0), 1).SetEase(Ease::Linear);
  Steps(25);
  EXPECT_NEAR(pusher->position().x, 5, 1e-3f);
  EXPECT_NEAR(pusher->transform().position().x, 5, 1e-3f);
  // A teleport would have left the crate where it was, inside the pusher.
  EXPECT_GT(crate->position().x, 5.5f);
  Steps(30);
  EXPECT_NEAR(pusher->position().x, 10, 1e-3f);
}

TEST_F(BodyTweenTest, RotateTurnsTheBodyInFixedTime) {
  Rigidbody* door = Body("door", Vector3(0), true);
  Rotate(*door, Vector3(0, 180, 0), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Rigidbody* lid = Body("lid", Vector3(5, 0, 0), true);
  Rotate(*lid, Vector3(90, 0, 0), 1).SetEase(Ease::Linear);
  Steps(25);
  EXPECT_NEAR(QuaternionToEuler(door->rotation()).y, 90, 1e-2f);
  EXPECT_NEAR(QuaternionToEuler(lid->rotation()).x, 45, 1e-2f);
  Steps(25);
  EXPECT_NEAR(QuaternionToEuler(door->rotation()).y, 180, 1e-2f);
}

TEST_F(BodyTweenTest, DiesWithItsBody) {
  Rigidbody* body = Body("body", Vector3(0), true);
  Tween tween = Move(*body, Vector3(10, 0, 0), 1);
  Steps(5);
  engine.Destroy(&body->gameObject());
  Steps(2);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(TweenManager::Of(engine).ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
