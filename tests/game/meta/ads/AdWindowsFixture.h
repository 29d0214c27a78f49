#pragma once
// The ads windows over their shipped templates with the real advertising service on the stand-in
// SDK (no ad window on screen: FinishShowing ends an ad as the player would), stepped headless in
// tenths of a second, real and game time together.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIService.h"
#include "game/telemetry/ads/AdvertisingService.h"
#include "game/telemetry/ads/StandInAdsSdk.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"
#include "tests/game/support/WindowDriving.h"

namespace bonebox::adwindows {

class RecordingAnalytics final : public DummyAnalyticsService {
 public:
  int adsDisabled = 0;
  std::vector<std::string> rewards;
  std::vector<DisableAdsWindowEvent> windowEvents;
  int votingBannerClicks = 0;
  std::vector<EntityType> categories;
  void SendAdsDisabled() override { ++adsDisabled; }
  void RewardWatched(const std::string& reward) override { rewards.push_back(reward); }
  void SendDisableAdsWindowButtonClickedEvent(DisableAdsWindowEvent event) override { windowEvents.push_back(event); }
  void SendVotingBannerClickedEvent() override { ++votingBannerClicks; }
  void SendSandboxEntityPanelOpenedEvent(EntityType type) override { categories.push_back(type); }
};

class AdWindowsFixture : public ::testing::Test, public testing::WindowDriving {
 protected:
  AdWindowsFixture();

  engine::Engine& DrivenEngine() override { return _engine; }
  UIService& DrivenUI() override { return _ui; }

  void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5f); i < n; ++i) _engine.Step(0.1f);
  }
  // Start-up, the SDK initialised and both full-screen ads loaded (when the fill rate allows).
  void Ready() { Seconds(2.0f); }
  // An object read from template text, its components injected from the fixture's container.
  engine::GameObject* Instantiate(const std::string& json);

  engine::log::LogCapture _log;
  RecordingAnalytics _analytics;
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  AssetProviderService _assets{_store};
  StaticDataService _catalogue{_store};
  engine::DiContainer _container;
  UIFactory _factory{_container, _assets, &_catalogue};
  UIService _ui{_factory, nullptr};
  ApplicationService* _application = nullptr;
  StandInAdsSdk* _sdk = nullptr;
  AdvertisingService* _ads = nullptr;
  std::vector<std::unique_ptr<engine::Template>> _templates;
};

}  // namespace bonebox::adwindows
