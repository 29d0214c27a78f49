// The root-motion walker over a navigation agent: the agent plans but never moves the object, its
// lead shows up as forward speed for the animator, and a stop halts the walk for a second.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "game/entities/props/NavmeshLocomotion.h"

namespace bonebox::test {
namespace {

constexpr float kDt = 0.02f;

class NavmeshWalker : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* floor = engine.CreateGameObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    engine.CreateGameObject("Level")->AddComponent<engine::NavMeshSurface>();
    engine.Step(kDt);  // the surface builds on Start
    ASSERT_NE(engine::NavMesh::Active(), nullptr);
    walker = engine.CreateGameObject("Walker");
    walker->AddComponent<engine::Animator>();
    agent = walker->AddComponent<engine::NavMeshAgent>();
    locomotion = walker->AddComponent<NavmeshLocomotion>();
    engine.Step(kDt);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) engine.Step(kDt);
  }

  engine::Engine engine;
  engine::GameObject* walker = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  NavmeshLocomotion* locomotion = nullptr;
};

TEST_F(NavmeshWalker, TheAgentOnlyPlansAndItsLeadBecomesForwardSpeed) {
  EXPECT_FALSE(agent->updatePosition);
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  Run(0.5f);
  EXPECT_GT(locomotion->Velocity().y, 0.1f) << "the agent leads straight ahead";
  EXPECT_NEAR(locomotion->Velocity().x, 0.0f, 1e-3f);
  // Without a walking clip there is no root motion, so the object waits where it stands.
  EXPECT_NEAR(walker->transform().position().z, 0.0f, 1e-3f);
  EXPECT_EQ(agent->nextPosition(), walker->transform().position()) << "the agent is pulled back to the object";
}

TEST_F(NavmeshWalker, AStopHaltsTheWalkForASecondAndLeavesTheAgentStopped) {
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  engine::log::LogCapture log;
  locomotion->StopMoving();
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_EQ(log.Entries()[0].text, "DA");
  EXPECT_FALSE(locomotion->CanMove());
  Run(0.9f);
  EXPECT_FALSE(locomotion->CanMove());
  Run(0.2f);
  EXPECT_TRUE(locomotion->CanMove());
  EXPECT_TRUE(agent->isStopped());
  EXPECT_EQ(agent->nextPosition(), walker->transform().position());
}

}  // namespace
}  // namespace bonebox::test
