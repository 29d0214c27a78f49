/*
 * Lets window code run with no real advertising, analytics, tasks or saves behind it. Calls that
 * tests look at are appended to public lists, counted or kept in a public field; the others do
 * nothing or give a fixed answer. Rewarded ads are held open: the request is stored with its two
 * callbacks, and nothing further happens until the test runs one of them. This lets a test look at
 * the state before an ad ends, and choose how and when it does.
 */
#pragma once
// Stand-ins for the application services that the location's windows call, each remembering
// what it was asked.
#include <functional>
#include <string>
#include <vector>

#include "game/core/services/IPersistanceDataService.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"

namespace bonebox::locationwindows {

// Holds each rewarded request until the test ends it, watched or failed.
class FakeAds final : public IAdvertisingService {
 public:
  struct Request {
    std::function<void()> afterReward;
    std::function<void()> afterFailure;
  };
  // In the order they were asked for. Ending a request does not remove it, so the size counts
  // every request made and an index stays with its request.
  std::vector<Request> rewarded;
  // What ReadyToShowInter answers; a test sets it before the click that depends on it.
  bool interstitialReady = false;
  // Ends the i-th request as watched or as failed.
  void Watch(size_t i = 0) { rewarded.at(i).afterReward(); }
  // Like Watch, throws std::out_of_range when there is no i-th request.
  void Fail(size_t i = 0) { rewarded.at(i).afterFailure(); }

  bool IsInitialized() const override { return true; }
  bool AdsDisabled() const override { return false; }
  int AdsDisabledTimer() const override { return 0; }
  int InterstitialTimer() const override { return 0; }
  bool ReadyToShowInter() const override { return interstitialReady; }
  void ShowRewardAds(std::function<void()> afterReward, std::function<void()> afterFailure) override {
    rewarded.push_back({std::move(afterReward), std::move(afterFailure)});
  }
  // Drops its callback, so whatever was to follow an interstitial does not run.
  void ShowInterstitialAds(std::function<void()>) override {}
  void ShowBannerAds() override {}
  void HideBannerAds() override {}
  void DisableAds(bool) override {}
  void DropInterCooldown() override {}
  void DropDisableAdsCooldown() override {}
};

class RecordingAnalytics final : public DummyAnalyticsService {
 public:
  std::vector<std::string> rewards;
  int workshopPressed = 0;
  void RewardWatched(const std::string& takedRewardID) override { rewards.push_back(takedRewardID); }
  void WorkshopGameplayButtonPressed() override { ++workshopPressed; }
};

class FakeTasks final : public IGameplayTasksService {
 public:
  // One entry for each call, repeats included, so comparing with a list of one also shows that the
  // task was advanced only once.
  std::vector<TaskID> increased;
  void RewardTask(TaskID) override {}
  void CompleteTaskProgressByID(TaskID) override {}
  void RestoreTask(TaskID) override {}
  void IncreaseGameplayTaskProgressByID(TaskID taskID) override { increased.push_back(taskID); }
  bool HasAnyCompletedTasks() const override { return false; }
};

// Remembers the chosen skin and nothing else: saving a location reports success but stores
// nothing, and asking for a save gives null.
class FakePersistance final : public IPersistanceDataService {
 public:
  SkinID selectedSkin = SkinID::Player;
  void LoadPersistanceDataToStaticData() override {}
  void ClearData() override {}
  void ClearLocationSaves() override {}
  bool SaveLocationData(const LocationSaveData&, bool) override { return true; }
  const LocationSaveData* GetLocationSavesData(const std::string&) const override { return nullptr; }
  void SaveResourceEntityStatus(const std::string&, EntityStatus) override {}
  void SaveTaskStatus(const std::string&, int, GameplayTaskState) override {}
  void SaveSalableEntityStatus(const SalableEntity&) override {}
  void SaveSelectedPlayerSkin(SkinID skinID) override { selectedSkin = skinID; }
  SkinID GetSelectedPlayerSkin() const override { return selectedSkin; }
  bool IsItFirstLaunch() const override { return false; }
  void SetNotFirstLaunch() override {}
};

}  // namespace bonebox::locationwindows
