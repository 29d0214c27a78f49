#pragma once
// The working analytics service, a component on the composition root's object. Each operation
// builds one event and hands it to the back ends in a fixed order: A (event, then its ad event),
// B (event, then a flush where asked), C, and last the log line. Nothing is queued or retried.
//
// Nothing is kept without the player's consent to data collection (preference "gdpr" = 1): an
// event raised before it is dropped, not held, and the back ends start in Init only once it is
// given, so nothing is forwarded off the device before either. With consent, events sent before
// Init reach the back ends' local files just the same.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/di/Dependencies.h"
#include "game/telemetry/ads/DataCollectionConsent.h"
#include "game/telemetry/analytics/AnalyticsParameters.h"
#include "game/telemetry/analytics/AnalyticsSettings.h"
#include "game/telemetry/analytics/IAnalyticsService.h"
#include "game/telemetry/backends/AnalyticsBackends.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class HttpForwarder;
class JsonlSink;

class AnalyticsService : public engine::Component, public IAnalyticsService {
 public:
  static constexpr const char* kConsentKey = kDataCollectionConsentKey;
  static constexpr int kDaysSinceRegistration = -1;

  void Construct(engine::Optional<engine::Preferences> preferences);

  // Replaces the settings read from the config folder; before the first report.
  void SetSettings(AnalyticsSettings settings);
  bool started() const { return _started; }

  // Back ends A and B for the scene components that report to them directly (a level's start
  // and end, the main menu), whichever analytics service is bound; null until the player has
  // consented, like every other report.
  IEventBackend* DirectEventBackend();
  IBufferedEventBackend* DirectBufferedEventBackend();

  void Init() override;
  void SendMissionStartEvent(const std::string& missionName) override;
  void SendMissionCompleteEvent(const std::string& missionName, int spendedTime) override;
  void SendMissionFailedEvent(const std::string& missionName, int spendedTime) override;
  void SendMissionLeaveEvent(const std::string& missionName, int spendedTime) override;
  void SendSandboxStartEvent(const std::string& sadnboxName) override;
  void SendSandboxEndEvent(const std::string& sadnboxName, int spendedTime) override;
  void SendSpawnerWindowOpenedEvent() override;
  void SendEntitySpawnedEvent(const std::string& entityName) override;
  void SendPlayerInMainMenuEvent() override;
  void SendGameStartEvent() override;
  void SendFistDayRetention(int hours) override;
  void AdsTriggered(const std::string& adType, const std::string& placement, const std::string& result, bool internet, const std::string& adNetwork) override;
  void AdsStarted(const std::string& adType, const std::string& placement, const std::string& result, bool internet, const std::string& adNetwork) override;
  void AdsComplete(const std::string& adType, const std::string& placement, const std::string& result, bool internet, const std::string& adNetwork) override;
  void SendAdsDisabled() override;
  void SendDevSupported() override;
  void ItemPurchased(const std::string& id, const std::string& name, int cost) override;
  void CoinsReceived(int count, CoinsReceivedType type) override;
  void GameplayTaskCompleted(const std::string& taskName) override;
  void VotingOpen() override;
  void VotingPressed(const std::string& voteItem) override;
  void ShopOpen() override;
  void SendTaskCompleteEvent(TaskID taskID) override;
  void SendTaskRewardTakedEvent(TaskID taskID, int value) override;
  void SendLocationSavedEvent(LocationSaveType locationSaveType, const std::string& locationName) override;
  void SendLocationLoadedFromSaveEvent(const std::string& locationName) override;
  void SendAdImpressionEvent(const AdInfo& adInfo) override;
  void SendSandboxEntityPanelOpenedEvent(EntityType entityType) override;
  void SendVotingBannerClickedEvent() override;
  void SendDisableAdsWindowButtonClickedEvent(DisableAdsWindowEvent disableAdsWindowEvent) override;
  void RewardWatched(const std::string& takedRewardID) override;
  void WorkshopSaveDownloadStart(const std::string& saveName) override;
  void WorkshopSaveDownloadFinish(const std::string& saveName) override;
  void WorkshopWindowOpen() override;
  void WorkshopGameplayButtonPressed() override;
  void UnlockEntityFromMapButtonPressed(const std::string& type, const std::string& entityName) override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 private:
  struct Backends;

  Backends& EnsureBackends();
  // The back ends when the player has consented; null (the event is dropped) before.
  Backends* KeptBackends();
  // A, B and C in order; flush after B when asked; the log line last (none when empty).
  void SendToAbc(const std::string& name, const AnalyticsParameters* parameters, bool flush, const std::string& logLine);
  void SendToB(const std::string& name, const AnalyticsParameters& parameters);
  void SendToB(const std::string& name);
  void SendAdEvent(const char* name, AdAction action, const std::string& adType, const std::string& placement,
                   const std::string& result, bool internet, const std::string& adNetwork, bool jsonToB,
                   const std::string& logLine);

  engine::Preferences* _preferences = nullptr;
  std::optional<AnalyticsSettings> _settings;
  std::shared_ptr<Backends> _backends;
  bool _started = false;
  bool _reportedDropping = false;
};

}  // namespace bonebox
