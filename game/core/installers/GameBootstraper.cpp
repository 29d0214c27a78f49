/*
 * Waits for the ads SDK or a time-out, whichever comes first, and then runs the opening steps.
 * Both paths end in BeginStarting, where _started lets only the first through. Construct has to
 * supply the services before Start, which uses them from its first line.
 */
#include "game/core/installers/GameBootstraper.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UILoadingWindow.h"
#include "game/telemetry/ads/AdsSdkEvents.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void GameBootstraper::Construct(LocationsService* locationsService, IUIService* uiService,
                                IAnalyticsService* analyticsService, IAdvertisingService* advertisingService) {
  _locationsService = locationsService;
  _uiService = uiService;
  _analyticsService = analyticsService;
  _advertisingService = advertisingService;
  engine::log::Info("Game bootstraper get dependensies!");
}

void GameBootstraper::Start() {
  // The SDK may have reported before this component started, so its state is asked before waiting
  // for the event.
  if (_advertisingService->IsInitialized()) {
    BeginStarting();
    return;
  }
  _adsInitialized = AdsSdkInitialized().Subscribe([this] { BeginStarting(); });
  _adsTimeout = StartSequence(GiveUpWaitingForAds());
}

void GameBootstraper::OnDestroy() { Unsubscribe(); }

void GameBootstraper::Unsubscribe() {
  if (_adsInitialized) AdsSdkInitialized().Unsubscribe(_adsInitialized);
  // Clearing the token makes a repeated call do nothing, which matters because BeginStarting and
  // OnDestroy both come here.
  _adsInitialized = {};
}

void GameBootstraper::BeginStarting() {
  if (_started) return;
  _started = true;
  Unsubscribe();
  // Left running, the time-out would later announce a start without ads although the SDK is ready.
  if (_adsTimeout) StopSequence(_adsTimeout);
  _adsTimeout = {};
  _starting = StartSequence(Starting());
}

// Real time: the wait is for the SDK, which does not follow the game's clock.
engine::Sequence GameBootstraper::GiveUpWaitingForAds() {
  co_await engine::WaitForSecondsRealtime(kAdsReadyTimeoutSeconds);
  // Cleared before BeginStarting, which would otherwise stop the very sequence that is calling it.
  _adsTimeout = {};
  engine::log::Warning(fmt::format(
      "[BOOT] The ads SDK has not reported ready after {} s: the game starts without ads", kAdsReadyTimeoutSeconds));
  // In the order of the SDK's own report: analytics first, then the game.
  StartedWithoutAdsSdk().Raise();
  BeginStarting();
}

engine::Sequence GameBootstraper::Starting() {
  // Not awaited: the delay below runs alongside the opening, and a window that fails to open is
  // logged without holding back the main menu.
  _uiService->OpenWindow<UILoadingWindow>().Then([](const engine::Task<void>& opened) {
    if (opened.IsFaulted()) engine::log::Error("The loading window could not be opened: " + opened.ErrorMessage());
  });
  co_await engine::WaitForSeconds(kStartDelaySeconds);
  _locationsService->LoadMainMenu();
  _analyticsService->SendGameStartEvent();
}

ENGINE_REGISTER_COMPONENT(GameBootstraper, "bonebox.GameBootstraper")

}  // namespace bonebox
