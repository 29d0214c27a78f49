// Each playable location of the shipped content, entered along the real road: its installers bind
// the factories and the registry, and the registry records the player's character and whatever
// the factory makes there until the location ends.
#include <gtest/gtest.h>

#include <string>

#include "game/core/factories/EffectsFactory.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/locations/LocationsService.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/saves/registry/RuntimeLocationData.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox::road {
namespace {

constexpr const char* kCrateID = "f691dca3f69988ce1c0cc2d0cdbe0b72";

// The scene name is also the test's name suffix, so it may hold only letters, digits and
// underscores.
struct LocationCase {
  const char* scene;
  const char* id;
};

class LocationScenes : public ::testing::TestWithParam<LocationCase>, public testing::ShippedGame {
 protected:
  // A constructor cannot use ASSERT, which returns from the function, so a failed boot is only
  // noted here and the test body still runs.
  LocationScenes() { EXPECT_TRUE(Boot()); }
};

TEST_P(LocationScenes, BindTheFactoriesAndRecordThePlayerAndSpawnedThings) {
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "MainMenu" && !Locations().IsLoading(); }));
  // Drops the lines of the boot and the menu, so that the unfade line awaited below and the
  // "[LOCATION DATA]" check concern this location alone.
  _log.Clear();
  Locations().LoadSandboxLocationByID(GetParam().id);
  // The location's set-up opens the unfade window and then closes the loading window.
  ASSERT_TRUE(StepUntil([&] {
    return SceneName() == GetParam().scene && _log.Contains("Open Window UIUnfadeWindow") && !_engine.Find("UILoadingWindow");
  }));

  engine::DiContainer& scene = SceneContainer();
  EXPECT_NE(scene.TryResolve<EffectsFactory>(), nullptr);
  // Both lookups must give the same instance, or users of the interface and of the class would
  // work with two separate factories.
  EXPECT_EQ(scene.TryResolve<IEffectsFactory>(), scene.TryResolve<EffectsFactory>());
  auto* registry = scene.TryResolve<RuntimeLocationData>();
  ASSERT_NE(registry, nullptr);
  ASSERT_EQ(registry->Characters().size(), 1u) << "the player's character, made while the registry listens";
  EXPECT_EQ(registry->Characters()[0].id, EntitiesFactory::kPlayerRecordID);
  EXPECT_FALSE(_log.Contains("[LOCATION DATA]")) << "the scene lists its factory before the registry";

  auto crate = scene.Resolve<EntitiesFactory>()->CreateProp(kCrateID, {0, 2, 4}, engine::Quaternion(1, 0, 0, 0), nullptr);
  // The prop is made by a task that may need further frames, so the engine is stepped until it
  // completes; success is checked apart, as a failed task is completed too.
  ASSERT_TRUE(StepUntil([&] { return crate.IsCompleted(); }));
  ASSERT_TRUE(crate.IsCompletedSuccessfully());
  // Exactly one entry also shows that entering the location had recorded no prop before this
  // crate.
  ASSERT_EQ(registry->Entities().size(), 1u);
  EXPECT_EQ(registry->Entities()[0].entity.Get(), crate.Result());
  crate.Result()->Destroy();
  // No step lies between Destroy and this check: the entry must go at once, not at the next frame
  // or snapshot.
  EXPECT_TRUE(registry->Entities().empty());

  Locations().LoadMainMenu();
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "MainMenu" && !Locations().IsLoading(); }));
}

// The lambda names each case after its scene, so the second one runs as
// Playable/LocationScenes.BindTheFactoriesAndRecordThePlayerAndSpawnedThings/City.
INSTANTIATE_TEST_SUITE_P(Playable, LocationScenes,
                         ::testing::Values(LocationCase{"Playground", "d232e0e381c3c3ef0eaab861b5f14d96"},
                                           LocationCase{"City", "a79d0359fcd7a2a833d8de362ad491f1"},
                                           LocationCase{"Arena", "e1b852cf2c042111e42bd9c4a55f5381"}),
                         [](const ::testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace bonebox::road
