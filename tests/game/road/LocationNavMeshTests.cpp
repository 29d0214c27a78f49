// Every location the menu opens builds its navmesh from its own static colliders when it starts,
// so the NPCs spawned there chase round what stands in their way; in the city a chase from the
// street to behind a house goes round the house.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/navigation/NavMesh.h"
#include "game/characters/npc/ChaseRoute.h"
#include "game/core/locations/LocationsService.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox::road {
namespace {

using engine::Vector3;

constexpr const char* kCityID = "a79d0359fcd7a2a833d8de362ad491f1";

struct LocationCase {
  const char* scene;
  const char* id;
};

class LocationNavMesh : public ::testing::Test, public testing::ShippedGame {
 protected:
  LocationNavMesh() { EXPECT_TRUE(Boot()); }

  ::testing::AssertionResult Enter(const LocationCase& location) {
    if (!StepUntil([&] { return SceneName() == "MainMenu" && !Locations().IsLoading(); }))
      return ::testing::AssertionFailure() << "the main menu never opened";
    Locations().LoadSandboxLocationByID(location.id);
    if (!StepUntil([&] { return SceneName() == location.scene && !Locations().IsLoading(); }))
      return ::testing::AssertionFailure() << location.scene << " never opened";
    _engine.Step(1.0f / 60.0f);  // the navmesh is built when the scene starts
    return ::testing::AssertionSuccess();
  }
};

class EveryLocation : public LocationNavMesh, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(EveryLocation, BuildsItsNavmeshWhenItStarts) {
  ASSERT_TRUE(Enter(GetParam()));
  ASSERT_NE(engine::NavMesh::Active(), nullptr);
  EXPECT_GT(engine::NavMesh::Active()->polygonCount(), 0);
  EXPECT_TRUE(_log.Contains("Navmesh of \"Navigation\" built"));
}

INSTANTIATE_TEST_SUITE_P(Menu, EveryLocation,
                         ::testing::Values(LocationCase{"Arena", "e1b852cf2c042111e42bd9c4a55f5381"},
                                           LocationCase{"Armoury", "6f1f3c1f0e3b4a8e9d2c7b5a4e3d2c1b"},
                                           LocationCase{"City", kCityID},
                                           LocationCase{"FightClub", "f7b8008be6be829da06cd9243dda25c9"},
                                           LocationCase{"Helipad", "4c1f0d2a9b7e4e6f8a3d5b2c1e0f9a87"},
                                           LocationCase{"Playground", "d232e0e381c3c3ef0eaab861b5f14d96"},
                                           LocationCase{"PropYard", "f85127b197d790990d1c8f4820f2c056"}),
                         [](const ::testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.scene); });

TEST_F(LocationNavMesh, InTheCityAChaseFromTheStreetToBehindAHouseGoesRoundIt) {
  ASSERT_TRUE(Enter({"City", kCityID}));
  // House N2 stands on x -3.5..3.5, z 8..16; the street runs along z = 0.
  const Vector3 goal(0, 1, 20);
  Vector3 at(0, 1, 0);
  npc::ChaseRoute route;
  constexpr float kDt = 0.02f;
  bool reached = false;
  for (float t = 0; t < 30 && !reached; t += kDt) {
    const Vector3 direction = route.DirectionTowards(at, goal, t);
    if (t == 0) {
      EXPECT_TRUE(route.FollowingPath()) << "the house stands between";
    }
    at += direction * (2 * kDt);
    ASSERT_FALSE(at.x > -3.5f && at.x < 3.5f && at.z > 8 && at.z < 16) << "walked into the house at " << at.x << ", " << at.z;
    reached = glm::distance(Vector3(at.x, 0, at.z), Vector3(goal.x, 0, goal.z)) < 0.5f;
  }
  EXPECT_TRUE(reached) << "stopped at " << at.x << ", " << at.z;
}

}  // namespace
}  // namespace bonebox::road
