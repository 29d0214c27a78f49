// The mission volumes count a collider as leaving only when it moved out: a collider that stops
// colliding inside (a knocked-down character's capsule) is reported as leaving by the physics, and
// a lying character must not lose the mission for it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/meta/missions/MissionVolumes.h"

namespace bonebox::testing {
namespace {

class ExitRecorder : public engine::Component, public engine::ITriggerHandler {
 public:
  void OnTriggerExit(engine::Collider& other) override { movedOut.push_back(MovedOut(other)); }
  std::vector<bool> movedOut;
};

class MissionVolumesTest : public ::testing::Test {
 protected:
  MissionVolumesTest() {
    engine::GameObject* area = _engine.CreateGameObject("Area");
    auto* box = area->AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vector3(10));
    box->SetIsTrigger(true);
    _exits = area->AddComponent<ExitRecorder>();
  }
  engine::GameObject* BodyInside() {
    engine::GameObject* o = _engine.CreateGameObject("Capsule");
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Step(3);
    return o;
  }
  void Step(int steps) {
    for (int i = 0; i < steps; ++i) _engine.Step(0.02f);
  }

  engine::Engine _engine;
  ExitRecorder* _exits = nullptr;
};

TEST_F(MissionVolumesTest, OnlyACollidersWayOutCountsAsLeaving) {
  engine::GameObject* lying = BodyInside();
  lying->GetComponent<engine::Rigidbody>()->SetDetectCollisions(false);
  Step(2);
  ASSERT_EQ(_exits->movedOut.size(), 1u) << "the physics reports the capsule that stopped colliding";
  EXPECT_FALSE(_exits->movedOut[0]);

  engine::GameObject* walker = BodyInside();
  walker->transform().SetPosition(engine::Vector3(20, 0, 0));
  Step(2);
  ASSERT_EQ(_exits->movedOut.size(), 2u);
  EXPECT_TRUE(_exits->movedOut[1]);
}

}  // namespace
}  // namespace bonebox::testing
