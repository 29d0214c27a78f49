/*
 * Defines the calls through which game code reports sessions, missions, ads, purchases and window
 * use, without knowing which back ends receive them. Every operation returns void, so a caller
 * cannot tell a delivered event from a dropped one and should not depend on the difference.
 * AnalyticsService does the sending, and DummyAnalyticsService ignores every call.
 */
#pragma once
// The single door through which the game reports what happened. Each operation builds one named
// event and hands it, in a fixed order, to some of the analytics back ends.
#include <string>

#include "game/core/catalogue/CatalogueEnums.h"
#include "game/telemetry/analytics/AdInfo.h"
#include "game/telemetry/analytics/AnalyticsEnums.h"

namespace bonebox {

class IAnalyticsService {
 public:
  // Virtual, so that an implementation can be deleted through a pointer to this interface.
  virtual ~IAnalyticsService() = default;

  // In AnalyticsService this does nothing until consent is given, so it has to be called again
  // afterwards for the back ends to start.
  virtual void Init() = 0;
  virtual void SendMissionStartEvent(const std::string& missionName) = 0;
  // The time is reported as the plain number given, so all callers must use the same unit.
  virtual void SendMissionCompleteEvent(const std::string& missionName, int spendedTime) = 0;
  virtual void SendMissionFailedEvent(const std::string& missionName, int spendedTime) = 0;
  virtual void SendMissionLeaveEvent(const std::string& missionName, int spendedTime) = 0;
  virtual void SendSandboxStartEvent(const std::string& sadnboxName) = 0;
  virtual void SendSandboxEndEvent(const std::string& sadnboxName, int spendedTime) = 0;
  virtual void SendSpawnerWindowOpenedEvent() = 0;
  virtual void SendEntitySpawnedEvent(const std::string& entityName) = 0;
  virtual void SendPlayerInMainMenuEvent() = 0;
  virtual void SendGameStartEvent() = 0;
  virtual void SendFistDayRetention(int hours) = 0;
  // The ad type is free text, but AnalyticsService recognises only "rewarded", "interstitial" and
  // "banner" for A's ad event.
  virtual void AdsTriggered(const std::string& adType, const std::string& placement, const std::string& result,
                            bool internet, const std::string& adNetwork) = 0;
  virtual void AdsStarted(const std::string& adType, const std::string& placement, const std::string& result,
                          bool internet, const std::string& adNetwork) = 0;
  virtual void AdsComplete(const std::string& adType, const std::string& placement, const std::string& result,
                           bool internet, const std::string& adNetwork) = 0;
  virtual void SendAdsDisabled() = 0;
  virtual void SendDevSupported() = 0;
  virtual void ItemPurchased(const std::string& id, const std::string& name, int cost) = 0;
  virtual void CoinsReceived(int count, CoinsReceivedType type) = 0;
  // Takes the task as text, while SendTaskCompleteEvent takes a TaskID; both are reported under
  // one event name.
  virtual void GameplayTaskCompleted(const std::string& taskName) = 0;
  virtual void VotingOpen() = 0;
  virtual void VotingPressed(const std::string& voteItem) = 0;
  virtual void ShopOpen() = 0;
  virtual void SendTaskCompleteEvent(TaskID taskID) = 0;
  virtual void SendTaskRewardTakedEvent(TaskID taskID, int value) = 0;
  virtual void SendLocationSavedEvent(LocationSaveType locationSaveType, const std::string& locationName) = 0;
  virtual void SendLocationLoadedFromSaveEvent(const std::string& locationName) = 0;
  // The only report that AnalyticsService sends to D.
  virtual void SendAdImpressionEvent(const AdInfo& adInfo) = 0;
  virtual void SendSandboxEntityPanelOpenedEvent(EntityType entityType) = 0;
  virtual void SendVotingBannerClickedEvent() = 0;
  virtual void SendDisableAdsWindowButtonClickedEvent(DisableAdsWindowEvent disableAdsWindowEvent) = 0;
  virtual void RewardWatched(const std::string& takedRewardID) = 0;
  virtual void WorkshopSaveDownloadStart(const std::string& saveName) = 0;
  virtual void WorkshopSaveDownloadFinish(const std::string& saveName) = 0;
  virtual void WorkshopWindowOpen() = 0;
  virtual void WorkshopGameplayButtonPressed() = 0;
  virtual void UnlockEntityFromMapButtonPressed(const std::string& type, const std::string& entityName) = 0;
};

}  // namespace bonebox
