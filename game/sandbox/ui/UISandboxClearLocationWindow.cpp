/*
 * Carries the confirm press through to the clear: the press goes to the advertising service, one
 * of its two callbacks leads back into Clear, and Clear drives the location, window, task and
 * analytics services in turn. Construct has to run before a button can be pressed, because the
 * handlers use the service pointers as they are. The confirm button is bound from Open to Close,
 * and IsOpen decides whether a late ad callback may still act.
 */
#include "game/sandbox/ui/UISandboxClearLocationWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UISandboxClearLocationWindow::Construct(IUIService* uiService, IGameplayTasksService* gameplayTasksService,
                                             LocationsService* locationsService,
                                             IAdvertisingService* advertisingService,
                                             IAnalyticsService* analyticsService) {
  _uiService = uiService;
  _gameplayTasksService = gameplayTasksService;
  _locationsService = locationsService;
  _advertisingService = advertisingService;
  _analyticsService = analyticsService;
}

engine::Task<void> UISandboxClearLocationWindow::Open(const WindowParameters&) {
  // Opening an open window ends here, so the confirm button is not bound a second time.
  if (IsOpen()) co_return;
  _buttons.Bind(_clearLocationButton, [this] { OnClearLocationButtonClicked(_clearLocationButton.Get()); });
  const WindowParameters noParameters;
  co_await UIWindow::Open(noParameters);
}

void UISandboxClearLocationWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UISandboxClearLocationWindow::CloseWindowButtonClicked(UIButton*) {
  _uiService->CloseWindow<UISandboxClearLocationWindow>();
}

void UISandboxClearLocationWindow::OnClearLocationButtonClicked(UIButton*) {
  // The ad may end after the window is gone (a scene change): then nothing is cleared. A second
  // press while the ad shows finds the window closed by the first clear.
  engine::Handle<UISandboxClearLocationWindow> self(this);
  // The callbacks can outlive the window, so they carry a handle instead of `this` and look the
  // window up when they run.
  auto clear = [self](bool adWatched) {
    if (UISandboxClearLocationWindow* window = self.Get(); window && window->IsOpen()) window->Clear(adWatched);
  };
  _advertisingService->ShowRewardAds([clear] { clear(true); }, [clear] { clear(false); });
}

void UISandboxClearLocationWindow::Clear(bool adWatched) {
  // The sound is optional: without a source the clear goes on silently.
  if (engine::AudioSource* source = _clearLocationSource.Get()) source->Play();
  _locationsService->ClearLocation();
  _uiService->CloseWindow<UISandboxClearLocationWindow>();
  _gameplayTasksService->IncreaseGameplayTaskProgressByID(TaskID::Cleanliness);
  if (adWatched) _analyticsService->RewardWatched("CleanMap");
}

ENGINE_REGISTER_COMPONENT(UISandboxClearLocationWindow, "bonebox.UISandboxClearLocationWindow")

}  // namespace bonebox
