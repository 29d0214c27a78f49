#pragma once
// The location's windows over the shipped templates and catalogue, with the window service and
// the entities factory made as a location makes them, the player object, a spawn point and
// stand-ins for the application services; stepped headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/player/Player.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/services/GameSettingsService.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/TimeService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIService.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/game/core/TempContent.h"
#include "tests/game/locationwindows/LocationWindowsFakes.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox::locationwindows {

class WindowsFixture : public ::testing::Test {
 protected:
  WindowsFixture();
  ~WindowsFixture() override;

  template <class T>
  bool Await(const engine::Task<T>& task) {
    return _engine.StepUntil([&] { return task.IsCompleted(); }, 120);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine.Step(0.02f);
  }
  // The registered window of T, or null.
  template <class T>
  T* Window() {
    if (!_ui.IsRegistered(typeid(T))) return nullptr;
    engine::Task<UIWindow*> window = _ui.GetWindow<T>();
    return window.IsCompleted() ? dynamic_cast<T*>(window.Result()) : nullptr;
  }
  template <class T>
  T* Open() {
    engine::Task<void> opening = _ui.OpenWindow<T>();
    EXPECT_TRUE(Await(opening) && opening.IsCompletedSuccessfully()) << opening.ErrorMessage();
    return Window<T>();
  }
  // The names of the open windows that are not on their way out, sorted.
  std::vector<std::string> OpenWindows() const;
  // Clicks the toolkit button of the object `name` below `window`, as a player would.
  void Click(UIWindow* window, const std::string& name);

  // The player's character, created by the factory and bound to the player.
  InteractableObject* SpawnPlayerCharacter(engine::Vector3 position);
  // Live entities, by object name.
  std::vector<InteractableObject*> LiveEntities() const;

  engine::log::LogCapture _log;
  FakeAds _ads;
  RecordingAnalytics _analytics;
  FakeTasks _tasks;
  FakePersistance _persistance;
  testing::TempContent _preferencesDir;
  engine::Preferences _preferences{_preferencesDir.root() / "preferences.json"};
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  AssetProviderService _assets{_store};
  StaticDataService _catalogue{_store};
  engine::DiContainer _container;
  UIFactory _factory{_container, _assets, &_catalogue};
  UIService _ui{_factory, nullptr};
  TimeService _time{nullptr};
  std::unique_ptr<GameSettingsService> _settings;
  EntitiesFactory _entities{_container, _assets, _catalogue};
  LocationsService* _locations = nullptr;
  Player* _player = nullptr;
  engine::GameObject* _spawnPoint = nullptr;
};

}  // namespace bonebox::locationwindows
