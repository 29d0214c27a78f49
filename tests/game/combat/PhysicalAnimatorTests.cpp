// The physical animator: a push of a fixed strength, its listeners told once per push, and one
// auto-push sequence however often it is started.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/helpers/PhysicalAnimator.h"
#include "tests/game/combat/TemplateSupport.h"

namespace bonebox::test {
namespace {

class PhysicalAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source = TemplateFromText(R"({"name": "Gun", "$id": 1, "components": [
        {"$type": "engine.Rigidbody", "$id": 2, "mass": 2, "useGravity": false},
        {"$type": "engine.SphereCollider", "radius": 0.1},
        {"$type": "bonebox.PhysicalAnimator", "_rigidbody": {"$ref": 2}, "_direction": {"$ref": 1}, "_forceMode": 2,
         "_linearForceMin": 4, "_linearForceMax": 4, "_pushPeriod": [0.2, 0.2]}]})");
    ASSERT_NE(source, nullptr);
    gun = engine::Instantiate(*source);
    animator = gun->GetComponent<PhysicalAnimator>();
    body = gun->GetComponent<engine::Rigidbody>();
    animator->Pushed.Subscribe([this] { ++pushes; });
    engine.Step(0.02f);
  }

  engine::Engine engine;
  std::unique_ptr<engine::Template> source;
  engine::GameObject* gun = nullptr;
  PhysicalAnimator* animator = nullptr;
  engine::Rigidbody* body = nullptr;
  int pushes = 0;
};

TEST_F(PhysicalAnimatorTest, APushOfEqualBoundsIsExactlyThatForceAndTellsItsListenersOnce) {
  animator->Push();
  engine.Step(0.02f);
  EXPECT_NEAR(body->velocity().z, 2.0f, 1e-4f);  // a 4 N·s impulse on 2 kg, along the forward axis
  EXPECT_EQ(pushes, 1);
  animator->Pulse();
  EXPECT_EQ(pushes, 1) << "a pulse is not a push";
}

TEST_F(PhysicalAnimatorTest, StartingTheAutoPushTwiceKeepsOneSequence) {
  animator->StartAutoPush();
  animator->StartAutoPush();
  for (int i = 0; i < 55; ++i) engine.Step(0.02f);  // 1.1 s: a push every 0.2 s
  EXPECT_EQ(pushes, 5);
  animator->StopAutoPush();
  EXPECT_FALSE(animator->AutoPushing());
  for (int i = 0; i < 25; ++i) engine.Step(0.02f);
  EXPECT_EQ(pushes, 5);
}

}  // namespace
}  // namespace bonebox::test
