// The chase's way to its target: round a wall along the level's navmesh, straight where nothing
// stands between or where there is no navmesh.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/npc/ChaseRoute.h"

namespace bonebox::npc {
namespace {

using engine::Vector3;

constexpr float kDt = 0.02f;

// A 20 m floor (top at y = 0) and, unless `open`, a wall 1 m thick at x = 0 from z = -4 to 3.
class ChaseRouteTest : public ::testing::Test {
 protected:
  void Level(bool withWall) {
    Box({0, -0.5f, 0}, {20, 1, 20});
    if (withWall) Box({0, 1, -0.5f}, {1, 2, 7});
    engine.CreateGameObject("Level")->AddComponent<engine::NavMeshSurface>()->settings().agentRadius = 0.4f;
    engine.Step(kDt);
    ASSERT_NE(engine::NavMesh::Active(), nullptr);
  }
  void Box(const Vector3& center, const Vector3& size) {
    engine::GameObject* o = engine.CreateGameObject("Box");
    o->transform().SetPosition(center);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
  }
  // Walks a point along the route at 2 m/s; true once within `reach` of the goal.
  bool Walk(Vector3& at, const Vector3& goal, float seconds, float reach = 0.5f) {
    for (float t = 0; t < seconds; t += kDt) {
      if (glm::distance(at, goal) < reach) return true;
      at += route.DirectionTowards(at, goal, t) * (2 * kDt);
      EXPECT_FALSE(at.x > -0.5f && at.x < 0.5f && at.z > -4 && at.z < 3) << "walked into the wall";
    }
    return glm::distance(at, goal) < reach;
  }

  engine::Engine engine;
  ChaseRoute route;
};

TEST_F(ChaseRouteTest, WithoutANavmeshItHeadsStraightOverAllThreeAxes) {
  ASSERT_EQ(engine::NavMesh::Active(), nullptr);
  const Vector3 direction = route.DirectionTowards({0, 1, 0}, {3, 5, 0}, 0);
  EXPECT_LT(glm::distance(direction, glm::normalize(Vector3(3, 4, 0))), 1e-5f);
  EXPECT_FALSE(route.FollowingPath());
  EXPECT_EQ(route.DirectionTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(0)) << "no way to go at the goal";
}

TEST_F(ChaseRouteTest, WithNothingBetweenItHeadsStraightEvenOnANavmesh) {
  Level(false);
  const Vector3 from(-4, 1, 0), goal(4, 1.5f, 0);
  EXPECT_LT(glm::distance(route.DirectionTowards(from, goal, 0), glm::normalize(goal - from)), 1e-5f);
  EXPECT_FALSE(route.FollowingPath());
}

TEST_F(ChaseRouteTest, GoesRoundAWallAlongTheGround) {
  Level(true);
  Vector3 at(-4, 1, 0);
  const Vector3 goal(4, 1, 0);
  const Vector3 first = route.DirectionTowards(at, goal, 0);
  EXPECT_TRUE(route.FollowingPath());
  EXPECT_EQ(first.y, 0) << "corners are followed across the ground";
  EXPECT_GT(first.z, 0.3f) << "heads for the wall's open end at z = 3";
  EXPECT_TRUE(Walk(at, goal, 20)) << "stopped at " << at.x << ", " << at.z;
}

TEST_F(ChaseRouteTest, PlansAgainWhenTheTargetMovesOn) {
  Level(true);
  const Vector3 from(-4, 1, 0);
  route.DirectionTowards(from, {4, 1, 0}, 0);
  const Vector3 before = route.Path().corners.back();
  route.DirectionTowards(from, {4, 1, 0.3f}, 0.1f);
  EXPECT_EQ(route.Path().corners.back(), before) << "a small move keeps the plan";
  route.DirectionTowards(from, {4, 1, 2}, 0.2f);
  EXPECT_NEAR(route.Path().corners.back().z, 2, 0.05f) << "a large one plans anew";
}

}  // namespace
}  // namespace bonebox::npc
