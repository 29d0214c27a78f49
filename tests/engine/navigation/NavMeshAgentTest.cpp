/*
 * Builds small scenes of colliders, bakes navmeshes from them and checks what agents, position
 * sampling and path calculation make of the result. The fixture's first engine step starts the
 * surface and so builds the mesh; a test that adds a box later has to build again. Agents advance
 * through engine.Step, so the tests count frames and then read the agent's state. The builder
 * tests at the end do without the fixture and either set up their own engine or hand raw triangles
 * to NavMesh::Build.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Simulated seconds per step: 50 steps make one second, so the step counts below can be read as
// times.
constexpr float kDt = 0.02f;

// Within 2 cm across and one navmesh cell (5 cm) up: the surface lies up to a cell above the floor.
void ExpectArrivedAt(const Vector3& position, const Vector3& goal) {
  EXPECT_LT(glm::distance(Vector2(position.x, position.z), Vector2(goal.x, goal.z)), 0.02f);
  EXPECT_NEAR(position.y, goal.y, 0.051f);
}

// A 20 m floor (top at y = 0) with a wall across the straight line from (-4, 0, 0) to (4, 0, 0):
// 1 m thick at x = 0, 2 m tall, from z = -4 to z = 4.
class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Box({0, -0.5f, 0}, {20, 1, 20});
    Box({0, 1, 0}, {1, 2, 8});
    surface = engine.CreateGameObject("Level")->AddComponent<NavMeshSurface>();
    // Has to be set before the step below, because the build on Start uses it. It keeps the
    // walkable surface 0.4 m off the wall, which the clearance check in the walking test relies
    // on.
    surface->settings().agentRadius = 0.4f;
    engine.Step(kDt);  // the surface builds on Start
    // The static NavMesh queries in the tests need an active mesh. A fatal failure in SetUp makes
    // GoogleTest skip the test body.
    ASSERT_NE(NavMesh::Active(), nullptr);
  }

  // No Rigidbody is added, so the box counts as fixed level geometry and enters the navmesh at the
  // next build.
  GameObject* Box(const Vector3& center, const Vector3& size) {
    GameObject* o = engine.CreateGameObject("Box");
    o->transform().SetPosition(center);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }

  NavMeshAgent* Agent(const Vector3& at) {
    GameObject* o = engine.CreateGameObject("Agent");
    o->transform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }

  // Horizontal distance from the wall's footprint.
  static float DistanceToWall(const Vector3& p) {
    // Half the wall's thickness is 0.5 and half its length 4. Each gap is cut off at 0, so beside
    // the wall just the x gap counts, past an end both do, and inside the footprint the result is
    // 0. The point (0.8, 0, 5) has gaps 0.3 and 1 and lies about 1.04 m away.
    const float dx = std::max(std::abs(p.x) - 0.5f, 0.0f), dz = std::max(std::abs(p.z) - 4, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
  }

  Engine engine;
  NavMeshSurface* surface = nullptr;
};

}  // namespace

TEST_F(NavigationTest, AnAgentWalksAroundTheWallToItsDestination) {
  NavMeshAgent* agent = Agent({-4, 0, 0});
  ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // A straight path has two corners, start and goal; a detour needs at least one more between
  // them.
  ASSERT_GE(agent->pathCorners().size(), 3u);
  bool passedTheEnd = false;
  for (const Vector3& c : agent->pathCorners()) passedTheEnd |= std::abs(c.z) > 4;
  EXPECT_TRUE(passedTheEnd) << "the path goes round an end of the wall";

  float longest = 0;
  // The cap of 1000 frames is 20 simulated seconds: an agent that gets stuck then fails the
  // arrival check below instead of looping forever.
  for (int frame = 0; frame < 1000 && agent->remainingDistance() > 0; ++frame) {
    engine.Step(kDt);
    const Vector3 p = agent->transform().position();
    // The mesh was built for a radius of 0.4 m, so this leaves 0.1 m of slack.
    ASSERT_GT(DistanceToWall(p), 0.3f) << "frame " << frame << " at " << p.x << ", " << p.z;
    longest = std::max(longest, glm::length(agent->velocity()));
  }
  ExpectArrivedAt(agent->transform().position(), Vector3(4, 0, 0));
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0);
  EXPECT_EQ(agent->velocity(), Vector3(0));
  // Checks both ways: the agent reached its full speed at some point and did not exceed it by more
  // than the tolerance.
  EXPECT_NEAR(longest, agent->speed, 0.05f);
  // The last leg runs diagonally from an end of the wall to the goal, so a heading within 60
  // degrees of +X is enough.
  EXPECT_GT(agent->transform().forward().x, 0.5f) << "it faces the way it walked in";
}

TEST_F(NavigationTest, WithPositionUpdatesOffTheAgentOnlyPlansAndSimulates) {
  NavMeshAgent* agent = Agent({-4, 0, 0});
  agent->updatePosition = false;
  agent->updateRotation = false;
  const Quaternion rotation = agent->transform().rotation();
  ASSERT_TRUE(agent->SetDestination({-4, 0, 3}));
  for (int i = 0; i < 10; ++i) engine.Step(kDt);
  // The transform must be untouched, compared exactly, while nextPosition below shows that the
  // simulated agent has moved on.
  EXPECT_EQ(agent->transform().position(), Vector3(-4, 0, 0));
  EXPECT_EQ(agent->transform().rotation(), rotation);
  EXPECT_GT(agent->nextPosition().z, 0.05f);
  EXPECT_GT(agent->desiredVelocity().z, 0);

  agent->SetNextPosition({-4, 0, 2});  // the caller moves the simulation where it put the body
  engine.Step(kDt);
  // From z = 2 the goal at z = 3 is 1 m away, and the step just taken must have closed a little of
  // that.
  EXPECT_LT(agent->remainingDistance(), 1.0f);
}

TEST_F(NavigationTest, StoppingBrakesOnThePathAndKeepsIt) {
  NavMeshAgent* agent = Agent({-4, 0, 0});
  ASSERT_TRUE(agent->SetDestination({-4, 0, 3.5f}));
  // After 0.4 s the agent is under way but well short of its goal, so Stop has a speed to brake
  // from.
  for (int i = 0; i < 20; ++i) engine.Step(kDt);
  agent->Stop();
  for (int i = 0; i < 60; ++i) engine.Step(kDt);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), Vector3(0));
  const Vector3 stoppedAt = agent->transform().position();
  // Tells a stop on the way from an arrival, which would also end with zero velocity.
  EXPECT_GT(agent->remainingDistance(), 0.5f);
  engine.Step(kDt);
  EXPECT_EQ(agent->transform().position(), stoppedAt);
  // No new destination is set: Resume has to carry on along the path that was kept.
  agent->Resume();
  for (int i = 0; i < 200; ++i) engine.Step(kDt);
  ExpectArrivedAt(agent->transform().position(), Vector3(-4, 0, 3.5f));
}

TEST_F(NavigationTest, SamplePositionFindsTheNearestWalkablePointWithinReach) {
  struct Case {
    Vector3 source;
    float maxDistance;
    bool found;
  };
  // The first two rows share a point 1.5 m above the floor, so reach alone decides: 2 finds it, 1
  // does not. The floor ends at 10, which puts (30, 0, 30) about 28 m from its corner.
  const Case cases[] = {
      {{2, 1.5f, 2}, 2, true},      // above the floor
      {{2, 1.5f, 2}, 1, false},     // the floor is out of reach
      {{30, 0, 30}, 3, false},      // beyond the floor
      {{-4, 0, 0}, 0.5f, true},     // on it
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, NavMesh::kAllAreas), c.found) << c.source.x;
    EXPECT_EQ(hit.hit, c.found);
    if (c.found) {
      EXPECT_NEAR(hit.position.y, 0, 0.25f);
    }
  }
  NavMeshHit hit;
  // The same point is found above with all areas and a shorter reach, so the empty mask alone
  // causes the miss.
  EXPECT_FALSE(NavMesh::SamplePosition({-4, 0, 0}, hit, 1, 0)) << "a mask without the walkable area";
}

TEST_F(NavigationTest, AGoalOnTopOfATallBlockGivesAPartialPath) {
  Box({6, 1.5f, 6}, {2, 3, 2});
  // The mesh from SetUp does not know the new block, so the surface is built again before any path
  // is asked for.
  ASSERT_TRUE(surface->Build());
  NavMeshPath path;
  // A partial path still counts as success. Callers have to read the status to learn that it ends
  // on the floor, short of the block's top at y = 3.
  ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, 0}, {6, 3, 6}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_LT(path.corners.back().y, 0.5f);
  EXPECT_FALSE(NavMesh::CalculatePath({-4, 0, 0}, {50, 0, 0}, NavMesh::kAllAreas, path)) << "off the navmesh";
  // The path object is reused, so this also shows that a failed call replaces the earlier
  // PathPartial.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST(NavMeshBuildTest, RoundAndMeshCollidersBecomeGroundAndObstaclesAndBodiesAreLeftOut) {
  Engine engine;
  GameObject* ground = engine.CreateGameObject("Ground");
  // Both triangles are wound so that their normals point up: the edge along +Z crossed with the
  // diagonal gives +Y.
  ground->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
  GameObject* pillar = engine.CreateGameObject("Pillar");
  pillar->transform().SetPosition({0, 1, 0});
  pillar->AddComponent<CapsuleCollider>()->SetRadius(1);
  GameObject* ball = engine.CreateGameObject("Ball");
  ball->transform().SetPosition({3, 0, 3});
  ball->AddComponent<SphereCollider>()->SetRadius(1);
  GameObject* crate = engine.CreateGameObject("Crate");  // moves, so it is no obstacle
  crate->transform().SetPosition({-3, 0.5f, -3});
  crate->AddComponent<BoxCollider>()->SetSize(Vector3(2));
  // Even a kinematic body is left out. The crate spans y from -0.5 to 1.5 and would otherwise
  // cover the ground sampled at its centre.
  crate->AddComponent<Rigidbody>()->SetIsKinematic(true);
  NavMeshSurface* surface = engine.CreateGameObject("Level")->AddComponent<NavMeshSurface>();
  engine.Step(kDt);
  ASSERT_NE(surface->navMesh(), nullptr);

  NavMeshHit hit;
  NavMesh& mesh = *surface->navMesh();
  // The reach of 0.2 is kept far below the obstacles' radius of 1, so a blocked centre cannot be
  // answered with open ground beside it.
  EXPECT_TRUE(mesh.SamplePosition({-2, 0, 2}, hit, 0.2f)) << "open ground";
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, hit, 0.2f)) << "under the pillar";
  EXPECT_FALSE(mesh.SamplePosition({3, 0, 3}, hit, 0.2f)) << "under the ball";
  EXPECT_TRUE(mesh.SamplePosition({-3, 0, -3}, hit, 0.2f)) << "under the crate";
}

TEST(NavMeshBuildTest, BadGeometryIsRefusedWithAMessage) {
  const std::vector<Vector3> vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  // Index 7 points past the three vertices.
  EXPECT_FALSE(NavMesh::Build(vertices, std::vector<uint32_t>{0, 1, 7}, {}).ok());
  EXPECT_FALSE(NavMesh::Build({}, {}, {}).ok());
  // This triangle is well formed but stands upright in the plane x = 0, so it offers no ground and
  // the error has to say so.
  auto wall = NavMesh::Build(std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, std::vector<uint32_t>{0, 1, 2}, {});
  ASSERT_FALSE(wall.ok());
  EXPECT_NE(wall.error().find("walkable"), std::string::npos) << wall.error();
}
