/*
 * Sets up a window stage whose parts are ordinary members, built in order: the store, the
 * providers that read it, the container, then the factory and the window service. The container
 * links windows to the fakes, so the outcome of a click can be read straight from the fakes'
 * public fields. Economy, persistence and tasks also raise change events, as a window may need to
 * refresh. The stage is not a GoogleTest class itself; MetaWindowsFixture adds that.
 */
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
#include "tests/game/support/WindowDriving.h"

namespace bonebox::metawindows {

using locationwindows::FakeAds;

// Overrides only the events these tests look at; the rest fall through to the dummy service.
// Counters and lists start empty with each fixture and are not cleared between steps of one test.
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
  // The first argument is dropped, so a purchase is identified by name and cost alone.
  void ItemPurchased(const std::string&, const std::string& name, int cost) override { purchases.emplace_back(name, cost); }
  void CoinsReceived(int count, CoinsReceivedType type) override { coins.emplace_back(count, type); }
  void SendTaskRewardTakedEvent(TaskID taskID, int value) override { taskRewards.emplace_back(taskID, value); }
};

// A balance that grants a spend when it covers it.
class FakeEconomy final : public IEconomicService {
 public:
  int balance = 0;
  // The currency type is ignored, as there is one balance. With 200 held, a spend of 200 succeeds
  // and leaves 0, while 201 is refused and leaves 200. A spend raises no CurrencyChanged, unlike
  // an addition.
  bool TrySpendPlayerCurrency(PlayerCurrencyType, int count) override {
    if (balance < count) return false;
    balance -= count;
    return true;
  }
  void AddPlayerCurrency(PlayerCurrencyType, int count) override {
    balance += count;
    // Raised after the sum is updated, so the event carries the new balance: 50 added to 200
    // announces 250.
    CurrencyChanged.Raise(PlayerCurrency(balance));
  }
  bool IsEnoughCurrency(PlayerCurrencyType, int count) const override { return balance >= count; }
  int GetCurrentCurrency(PlayerCurrencyType) const override { return balance; }
  void IncreaseSalableEntityState(SalableEntity&) override {}
};

// Keeps the selected skin, the status changes and a count of salable saves. Location saves are
// accepted but not stored, so reading one back gives null even after a successful save.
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
  // Counts the call without noting which entity was saved.
  void SaveSalableEntityStatus(const SalableEntity&) override { ++salableSaves; }
  void SaveSelectedPlayerSkin(SkinID skinID) override {
    selectedSkin = skinID;
    // The skin is stored before the event, so a listener that asks for the selected skin gets the
    // new one.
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
  // Restoring a task and raising its progress do nothing here; a test moves a task on by
  // completing or rewarding it.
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
class MetaWindowsStage : public testing::WindowDriving {
 protected:
  MetaWindowsStage();
  // These two hooks give the driving base the members it steps and queries. The base is
  // constructed before those members, so the hooks are only usable once the stage itself is built.
  engine::Engine& DrivenEngine() override { return _engine; }
  UIService& DrivenUI() override { return _ui; }


  engine::log::LogCapture _log;
  FakeAds _ads;
  RecordingAnalytics _analytics;
  FakeEconomy _economy;
  FakePersistance _persistance;
  engine::Engine _engine;
  // Declaration order matters from here on: the providers, the task fake, the factory and the
  // window service are each built from members above them, and C++ destroys them in the reverse
  // order. Moving one above what it uses would hand it an object not yet constructed.
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  AssetProviderService _assets{_store};
  StaticDataService _catalogue{_store};
  // Holds a reference to the same catalogue the windows are given, so both work on one set of task
  // records.
  FakeTasks _tasks{_catalogue};
  engine::DiContainer _container;
  UIFactory _factory{_container, _assets, &_catalogue};
  UIService _ui{_factory, nullptr};
};

// Adds the GoogleTest base for tests that need no other services. MenuWindowsTest takes the stage
// directly instead, since it already has a test base through WorkshopTest and a second one would
// make the two ambiguous.
class MetaWindowsFixture : public ::testing::Test, public MetaWindowsStage {};

}  // namespace bonebox::metawindows
