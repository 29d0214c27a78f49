#pragma once
// The menu's windows (shop, wardrobe, tasks, notices) over the shipped templates and catalogue,
// with the window service and factory made as a scene makes them and stand-ins for the services
// they call, each remembering what it was asked; stepped headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIService.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"
#include "tests/game/locationwindows/LocationWindowsFakes.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox::metawindows {

using locationwindows::FakeAds;

class RecordingAnalytics final : public DummyAnalyticsService {
 public:
  int shopOpened = 0;
  int devSupported = 0;
  int workshopOpened = 0;
  int votingOpened = 0;
  std::vector<std::string> downloadsStarted;
  std::vector<std::string> downloadsFinished;
  std::vector<std::string> votes;
  std::vector<std::string> rewards;
  void SendDevSupported() override { ++devSupported; }
  void WorkshopWindowOpen() override { ++workshopOpened; }
  void WorkshopSaveDownloadStart(const std::string& name) override { downloadsStarted.push_back(name); }
  void WorkshopSaveDownloadFinish(const std::string& name) override { downloadsFinished.push_back(name); }
  void VotingOpen() override { ++votingOpened; }
  void VotingPressed(const std::string& item) override { votes.push_back(item); }
  void RewardWatched(const std::string& reward) override { rewards.push_back(reward); }
  std::vector<std::pair<std::string, int>> purchases;  // name, cost
  std::vector<std::pair<int, CoinsReceivedType>> coins;
  std::vector<std::pair<TaskID, int>> taskRewards;
  void ShopOpen() override { ++shopOpened; }
  void ItemPurchased(const std::string&, const std::string& name, int cost) override { purchases.emplace_back(name, cost); }
  void CoinsReceived(int count, CoinsReceivedType type) override { coins.emplace_back(count, type); }
  void SendTaskRewardTakedEvent(TaskID taskID, int value) override { taskRewards.emplace_back(taskID, value); }
};

// A balance that grants a spend when it covers it.
class FakeEconomy final : public IEconomicService {
 public:
  int balance = 0;
  bool TrySpendPlayerCurrency(PlayerCurrencyType, int count) override {
    if (balance < count) return false;
    balance -= count;
    return true;
  }
  void AddPlayerCurrency(PlayerCurrencyType, int count) override {
    balance += count;
    CurrencyChanged.Raise(PlayerCurrency(balance));
  }
  bool IsEnoughCurrency(PlayerCurrencyType, int count) const override { return balance >= count; }
  int GetCurrentCurrency(PlayerCurrencyType) const override { return balance; }
  void IncreaseSalableEntityState(SalableEntity&) override {}
};

class FakePersistance final : public IPersistanceDataService {
 public:
  SkinID selectedSkin = SkinID::Player;
  std::vector<std::pair<std::string, EntityStatus>> statuses;
  int salableSaves = 0;
  void LoadPersistanceDataToStaticData() override {}
  void ClearLocationSaves() override {}
  void ClearData() override {}
  bool SaveLocationData(const LocationSaveData&, bool) override { return true; }
  const LocationSaveData* GetLocationSavesData(const std::string&) const override { return nullptr; }
  void SaveResourceEntityStatus(const std::string& id, EntityStatus status) override { statuses.emplace_back(id, status); }
  void SaveTaskStatus(const std::string&, int, GameplayTaskState) override {}
  void SaveSalableEntityStatus(const SalableEntity&) override { ++salableSaves; }
  void SaveSelectedPlayerSkin(SkinID skinID) override {
    selectedSkin = skinID;
    PersistanceDataChanged.Raise();
  }
  SkinID GetSelectedPlayerSkin() const override { return selectedSkin; }
  bool IsItFirstLaunch() const override { return false; }
  void SetNotFirstLaunch() override {}
};

// Rewards by marking the catalogue's record, as the real service does.
class FakeTasks final : public IGameplayTasksService {
 public:
  explicit FakeTasks(IStaticDataService& catalogue) : _catalogue(catalogue) {}
  void RewardTask(TaskID taskID) override { SetState(taskID, GameplayTaskState::Rewarded); }
  void CompleteTaskProgressByID(TaskID taskID) override { SetState(taskID, GameplayTaskState::Completed); }
  void RestoreTask(TaskID) override {}
  void IncreaseGameplayTaskProgressByID(TaskID) override {}
  bool HasAnyCompletedTasks() const override;
  GameplayTask* Find(TaskID taskID) const;

 private:
  void SetState(TaskID taskID, GameplayTaskState state);
  IStaticDataService& _catalogue;
};

// The windows' stage without a test of its own, so that a fixture over other services can stand
// on it too.
class MetaWindowsStage {
 protected:
  MetaWindowsStage();

  template <class T>
  bool Await(const engine::Task<T>& task) {
    return _engine.StepUntil([&] { return task.IsCompleted(); }, 120);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine.Step(0.02f);
  }
  template <class T>
  T* Window() {
    if (!_ui.IsRegistered(typeid(T))) return nullptr;
    engine::Task<UIWindow*> window = _ui.GetWindow<T>();
    return window.IsCompleted() ? dynamic_cast<T*>(window.Result()) : nullptr;
  }
  template <class T, class... Parameters>
  T* Open(Parameters&&... parameters) {
    engine::Task<void> opening = _ui.OpenWindow<T>(std::forward<Parameters>(parameters)...);
    EXPECT_TRUE(Await(opening) && opening.IsCompletedSuccessfully()) << opening.ErrorMessage();
    Step(2);  // lists built after the opening
    return Window<T>();
  }
  // The names of the open windows that are not on their way out, sorted.
  std::vector<std::string> OpenWindows() const;
  // Clicks the toolkit button of the object `name` below `root`, as a player would.
  void Click(engine::GameObject& root, const std::string& name);
  void Click(UIWindow* window, const std::string& name) { Click(window->gameObject(), name); }
  std::string TextOf(engine::GameObject& root, const std::string& name);
  std::string TextOf(UIWindow* window, const std::string& name) { return TextOf(window->gameObject(), name); }
  bool Shown(engine::GameObject& root, const std::string& name);
  bool Shown(UIWindow* window, const std::string& name) { return Shown(window->gameObject(), name); }

  engine::log::LogCapture _log;
  FakeAds _ads;
  RecordingAnalytics _analytics;
  FakeEconomy _economy;
  FakePersistance _persistance;
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  AssetProviderService _assets{_store};
  StaticDataService _catalogue{_store};
  FakeTasks _tasks{_catalogue};
  engine::DiContainer _container;
  UIFactory _factory{_container, _assets, &_catalogue};
  UIService _ui{_factory, nullptr};
};

class MetaWindowsFixture : public ::testing::Test, public MetaWindowsStage {};

}  // namespace bonebox::metawindows
