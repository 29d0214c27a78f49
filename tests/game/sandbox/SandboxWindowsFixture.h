/*
 * Gives the sandbox window tests their base class, and a persistence fake that keeps what was
 * saved so that tests can inspect it. Time moves only when a test asks for it: Step advances a
 * fixed number of frames, while Await and Open advance until a task has ended or a limit is
 * reached. A typical test opens a window, clicks objects by name, steps, and then compares the
 * state of windows, tools and fakes. The data members are declared in dependency order, since many
 * are constructed from references to earlier ones.
 */
#pragma once
// The sandbox's windows over the shipped templates and catalogue: the window service and the
// entities factory as a location makes them, the player bound to a crate that stands in for its
// character, the shipped "SandboxController" rig and a main camera, stepped headless.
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
#include "game/core/services/ApplicationService.h"
#include "game/core/services/GameSettingsService.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/TimeService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIService.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/player/Player.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/ui/UISandboxWindow.h"
#include "game/sandbox/ui/UISpawnPanel.h"
#include "tests/game/core/TempContent.h"
#include "tests/game/locationwindows/LocationWindowsFakes.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox::sandboxtests {

// Records the unlock progress and statuses the panel stores.
class StoringPersistance final : public IPersistanceDataService {
 public:
  // Both lists grow by one pair per save, in call order and with repeats kept, so a test can check
  // the latest save as well as the number of saves.
  std::vector<std::pair<std::string, int>> salableSaves;
  std::vector<std::pair<std::string, EntityStatus>> statusSaves;
  void LoadPersistanceDataToStaticData() override {}
  void ClearData() override {}
  void ClearLocationSaves() override {}
  bool SaveLocationData(const LocationSaveData&, bool) override { return true; }
  // Null tells the caller that there is no saved state for the location.
  const LocationSaveData* GetLocationSavesData(const std::string&) const override { return nullptr; }
  void SaveResourceEntityStatus(const std::string& id, EntityStatus status) override { statusSaves.emplace_back(id, status); }
  void SaveTaskStatus(const std::string&, int, GameplayTaskState) override {}
  void SaveSalableEntityStatus(const SalableEntity& entry) override;
  void SaveSelectedPlayerSkin(SkinID) override {}
  SkinID GetSelectedPlayerSkin() const override { return SkinID::Player; }
  bool IsItFirstLaunch() const override { return false; }
  void SetNotFirstLaunch() override {}
};

class SandboxWindowsFixture : public ::testing::Test {
 protected:
  // Keys of records in the shipped catalogue: the constructor creates the crate from the first,
  // and the unlocking tests use the second.
  static constexpr const char* kCrateID = "f691dca3f69988ce1c0cc2d0cdbe0b72";
  static constexpr const char* kMinigunID = "6f73a8d19bdc7819802ace31ae21b249";

  SandboxWindowsFixture();
  ~SandboxWindowsFixture() override;

  // Returns whether the task ended within the limit of 240. A failed task has ended too, so
  // callers that need its result must also check IsCompletedSuccessfully.
  template <class T>
  bool Await(const engine::Task<T>& task) {
    return _engine.StepUntil([&] { return task.IsCompleted(); }, 240);
  }
  // A fixed frame time keeps runs repeatable: Step(3) advances the game by 3/60 = 0.05 seconds.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine.Step(1.0f / 60.0f);
  }
  // Looks without stepping the engine. The result is null when the type is not registered, when
  // its task is still running, or when the window is not a T.
  template <class T>
  T* Window() {
    if (!_ui.IsRegistered(typeid(T))) return nullptr;
    engine::Task<UIWindow*> window = _ui.GetWindow<T>();
    return window.IsCompleted() ? dynamic_cast<T*>(window.Result()) : nullptr;
  }
  // A failed opening is recorded as a test failure but does not stop the test, so the caller must
  // still check the result for null before using it.
  template <class T>
  T* Open() {
    engine::Task<void> opening = _ui.OpenWindow<T>();
    EXPECT_TRUE(Await(opening) && opening.IsCompletedSuccessfully()) << opening.ErrorMessage();
    return Window<T>();
  }
  // Enters the sandbox mode and opens the sandbox window with its catalogue shown and built.
  UISandboxWindow* OpenSandbox();
  UISpawnPanel* SpawnPanel(UISandboxWindow* window);
  std::vector<std::string> OpenWindows() const;
  // Clicks the toolkit button of the object `name` below `root`, as a player would.
  void Click(engine::GameObject& root, const std::string& name);
  // The window must not be null here, unlike in Find.
  void Click(UIWindow* window, const std::string& name) { Click(window->gameObject(), name); }
  UIEntityItemButton* ItemOf(UISpawnPanel& panel, const std::string& recordID) const;
  engine::GameObject* Find(UIWindow* window, const std::string& name) const;

  // Declared first, so it is constructed before and destroyed after all the other members, and the
  // capture spans the whole life of the scene.
  engine::log::LogCapture _log;
  locationwindows::FakeAds _ads;
  locationwindows::RecordingAnalytics _analytics;
  locationwindows::FakeTasks _tasks;
  StoringPersistance _persistance;
  // Must stay above _preferences, whose path is built from this directory.
  testing::TempContent _preferencesDir;
  engine::Preferences _preferences{_preferencesDir.root() / "preferences.json"};
  // Members are destroyed in reverse order, so the engine and the store outlive the container,
  // factories and services declared below them.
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
  // These five point to objects that live in _engine, so the fixture does not delete them. The
  // constructor fills them in, and _character and _sandbox stay null if their creation failed.
  Player* _player = nullptr;
  InteractableObject* _character = nullptr;
  Sandbox* _sandbox = nullptr;
  engine::GameObject* _mainCamera = nullptr;
  engine::GameObject* _cameraHolder = nullptr;
};

}  // namespace bonebox::sandboxtests
