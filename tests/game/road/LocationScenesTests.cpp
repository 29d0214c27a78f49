// Each playable location of the shipped content, entered along the real road: its installers bind
// the factories and the registry, and the registry records the player's character and whatever
// the factory makes there until the location ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/factories/EffectsFactory.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/services/LocationsService.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/saves/registry/RuntimeLocationData.h"
#include "tests/game/core/TempContent.h"

namespace bonebox::road {
namespace {

constexpr const char* kCrateID = "f691dca3f69988ce1c0cc2d0cdbe0b72";

struct LocationCase {
  const char* scene;
  const char* id;
};

class LocationScenes : public ::testing::TestWithParam<LocationCase> {
 protected:
  LocationScenes() {
    _container.Bind<engine::Preferences>().FromInstance(&_preferences);
    _container.Bind<engine::AssetStore>().FromInstance(&_store);
    _container.Bind<engine::Engine>().FromInstance(&_engine);
    _container.Bind<engine::SceneLoader>().FromInstance(&_scenes);
    auto context = _scenes.InstantiateContext("ProjectContext");
    EXPECT_TRUE(context) << (context ? "" : context.error());
    _scenes.LoadSceneAsync("Scenes/Bootstrap");
  }
  ~LocationScenes() override { _preferencesDir.reset(); }

  bool StepUntil(const std::function<bool()>& condition) { return _engine.StepUntil(condition, 1200, 1.0f / 60.0f); }
  std::string SceneName() const { return _engine.activeScene() ? _engine.activeScene()->name() : ""; }
  LocationsService& Locations() { return *_container.Resolve<LocationsService>(); }
  engine::DiContainer& SceneContainer() { return *_scenes.ContainerOf(_engine.activeScene()); }

  engine::log::LogCapture _log;
  std::unique_ptr<bonebox::testing::TempContent> _preferencesDir = std::make_unique<bonebox::testing::TempContent>();
  engine::Preferences _preferences{_preferencesDir->root() / "preferences.json"};
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  engine::DiContainer _container;
  engine::SceneLoader _scenes{_engine, _store, &_container};
};

TEST_P(LocationScenes, BindTheFactoriesAndRecordThePlayerAndSpawnedThings) {
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "MainMenu" && !Locations().IsLoading(); }));
  _log.Clear();
  Locations().LoadSandboxLocationByID(GetParam().id);
  // The location's set-up opens the unfade window and then closes the loading window.
  ASSERT_TRUE(StepUntil([&] {
    return SceneName() == GetParam().scene && _log.Contains("Open Window UIUnfadeWindow") && !_engine.Find("UILoadingWindow");
  }));

  engine::DiContainer& scene = SceneContainer();
  EXPECT_NE(scene.TryResolve<EffectsFactory>(), nullptr);
  EXPECT_EQ(scene.TryResolve<IEffectsFactory>(), scene.TryResolve<EffectsFactory>());
  auto* registry = scene.TryResolve<RuntimeLocationData>();
  ASSERT_NE(registry, nullptr);
  ASSERT_EQ(registry->Characters().size(), 1u) << "the player's character, made while the registry listens";
  EXPECT_EQ(registry->Characters()[0].id, EntitiesFactory::kPlayerRecordID);
  EXPECT_FALSE(_log.Contains("[LOCATION DATA]")) << "the scene lists its factory before the registry";

  auto crate = scene.Resolve<EntitiesFactory>()->CreateProp(kCrateID, {0, 2, 4}, engine::Quaternion(1, 0, 0, 0), nullptr);
  ASSERT_TRUE(StepUntil([&] { return crate.IsCompleted(); }));
  ASSERT_TRUE(crate.IsCompletedSuccessfully());
  ASSERT_EQ(registry->Entities().size(), 1u);
  EXPECT_EQ(registry->Entities()[0].entity.Get(), crate.Result());
  crate.Result()->Destroy();
  EXPECT_TRUE(registry->Entities().empty());

  Locations().LoadMainMenu();
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "MainMenu" && !Locations().IsLoading(); }));
}

INSTANTIATE_TEST_SUITE_P(Playable, LocationScenes,
                         ::testing::Values(LocationCase{"Playground", "d232e0e381c3c3ef0eaab861b5f14d96"},
                                           LocationCase{"City", "a79d0359fcd7a2a833d8de362ad491f1"},
                                           LocationCase{"Arena", "e1b852cf2c042111e42bd9c4a55f5381"}),
                         [](const ::testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace bonebox::road
