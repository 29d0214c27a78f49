/*
 * Implements the whole analytics interface with empty bodies, so game code can report without
 * asking whether analytics are on. It holds no state, and its methods write no files, log nothing
 * and do not look at consent. Calls may therefore come in any order, before or after Init, with
 * the same lack of effect.
 */
#pragma once
// The analytics service bound when analytics are switched off: every event is dropped, Init too.
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

// Each pure virtual of IAnalyticsService needs a body here, or the class becomes abstract and can
// no longer be created. Because of override, a signature changed only in the interface stops the
// build instead of leaving a stray method behind.
class DummyAnalyticsService : public IAnalyticsService {
 public:
  // Nothing is started, so there is nothing to repeat once consent is given, unlike
  // AnalyticsService::Init.
  void Init() override {}
  void SendMissionStartEvent(const std::string& missionName) override {}
  void SendMissionCompleteEvent(const std::string& missionName, int spendedTime) override {}
  void SendMissionFailedEvent(const std::string& missionName, int spendedTime) override {}
  void SendMissionLeaveEvent(const std::string& missionName, int spendedTime) override {}
  void SendSandboxStartEvent(const std::string& sadnboxName) override {}
  void SendSandboxEndEvent(const std::string& sadnboxName, int spendedTime) override {}
  void SendSpawnerWindowOpenedEvent() override {}
  void SendEntitySpawnedEvent(const std::string& entityName) override {}
  void SendPlayerInMainMenuEvent() override {}
  void SendGameStartEvent() override {}
  void SendFistDayRetention(int hours) override {}
  // Callers still evaluate and build the arguments; only the report itself is skipped.
  void AdsTriggered(const std::string& adType, const std::string& placement, const std::string& result, bool internet, const std::string& adNetwork) override {}
  void AdsStarted(const std::string& adType, const std::string& placement, const std::string& result, bool internet, const std::string& adNetwork) override {}
  void AdsComplete(const std::string& adType, const std::string& placement, const std::string& result, bool internet, const std::string& adNetwork) override {}
  void SendAdsDisabled() override {}
  void SendDevSupported() override {}
  void ItemPurchased(const std::string& id, const std::string& name, int cost) override {}
  void CoinsReceived(int count, CoinsReceivedType type) override {}
  void GameplayTaskCompleted(const std::string& taskName) override {}
  void VotingOpen() override {}
  void VotingPressed(const std::string& voteItem) override {}
  void ShopOpen() override {}
  void SendTaskCompleteEvent(TaskID taskID) override {}
  void SendTaskRewardTakedEvent(TaskID taskID, int value) override {}
  void SendLocationSavedEvent(LocationSaveType locationSaveType, const std::string& locationName) override {}
  void SendLocationLoadedFromSaveEvent(const std::string& locationName) override {}
  // The ad description is not read, so its fields may hold their defaults.
  void SendAdImpressionEvent(const AdInfo& adInfo) override {}
  void SendSandboxEntityPanelOpenedEvent(EntityType entityType) override {}
  void SendVotingBannerClickedEvent() override {}
  void SendDisableAdsWindowButtonClickedEvent(DisableAdsWindowEvent disableAdsWindowEvent) override {}
  void RewardWatched(const std::string& takedRewardID) override {}
  void WorkshopSaveDownloadStart(const std::string& saveName) override {}
  void WorkshopSaveDownloadFinish(const std::string& saveName) override {}
  void WorkshopWindowOpen() override {}
  void WorkshopGameplayButtonPressed() override {}
  void UnlockEntityFromMapButtonPressed(const std::string& type, const std::string& entityName) override {}
};

}  // namespace bonebox
