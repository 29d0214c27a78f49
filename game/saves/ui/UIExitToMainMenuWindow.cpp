/*
 * Writes an automatic save of the running location, when there is one to write, and then leaves
 * for the main menu. The button leads to WriteAutosave, which takes the snapshot from the registry
 * and passes it to the persistence service; a successful write is reported to analytics. The
 * leaving itself is a separate coroutine that gets the services as arguments, because this window
 * is closed along the way.
 */
#include "game/saves/ui/UIExitToMainMenuWindow.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UILoadingWindow.h"
#include "game/core/ui/WindowsByName.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/saves/LocationSaveData.h"
#include "game/saves/loader/LocationLoader.h"
#include "game/saves/registry/RuntimeLocationData.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {

// Runs on after this window is gone (closing every window destroys it), so it holds only the
// services.
engine::Task<void> LeaveForMainMenu(IUIService* uiService, LocationsService* locationsService) {
  // Has to come before the loading window opens, or that one would be closed too. The menu loads
  // only after the wait for the loading window.
  uiService->CloseAllWindows();
  co_await uiService->OpenWindow<UILoadingWindow>();
  locationsService->LoadMainMenu();
}

// One loader with a restore still pending is enough; with no loader there is nothing pending.
bool RestorePending() {
  for (const LocationLoader* loader : engine::Engine::Current().FindObjectsOfType<LocationLoader>())
    if (loader->IsRestorePending()) return true;
  return false;
}

}  // namespace

void UIExitToMainMenuWindow::Construct(IUIService* uiService, LocationsService* locationsService,
                                       IPersistanceDataService* persistanceDataService,
                                       engine::Optional<RuntimeLocationData> runtimeLocationData, IGameplayTasksService*,
                                       IAnalyticsService* analyticsService) {
  _uiService = uiService;
  _locationService = locationsService;
  _persistanceDataService = persistanceDataService;
  _runtimeLocationData = runtimeLocationData;
  _analyticsService = analyticsService;
}

engine::Task<void> UIExitToMainMenuWindow::Open(const WindowParameters& parameters) {
  // Binds only on the first Open, as a second binding could run the save and exit twice for one
  // press.
  if (!IsOpen())
    _buttons.Bind(_saveAndExitButton, [this] { SaveAndExitButtonClicked(_saveAndExitButton.Get()); });
  return UIWindow::Open(parameters);
}

void UIExitToMainMenuWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIExitToMainMenuWindow::CloseWindowButtonClicked(UIButton*) {
  _uiService->CloseWindow<UIExitToMainMenuWindow>();
}

bool UIExitToMainMenuWindow::WriteAutosave() {
  // Comes before the snapshot: until the chosen save is restored, the registry does not hold its
  // content, and writing that state would replace the earlier automatic save.
  if (RestorePending()) {
    engine::log::Warning("[SAVES] Leaving without the automatic save: the chosen save was not restored, and the "
                         "automatic save is kept as it was");
    return false;
  }
  // The registry is optional, so without one there is no location to save and leaving goes on
  // without a write.
  if (!_runtimeLocationData || !_persistanceDataService) return false;
  LocationSaveData snapshot = _runtimeLocationData->GetSaveLocationData();
  // The snapshot has no location ID when there is no current location; such a record is not
  // written.
  if (snapshot.LocationResourceID.empty()) return false;
  // GetSaveLocationData leaves this flag false, so it must be set before the record is written.
  snapshot.IsAutosave = true;
  if (!_persistanceDataService->SaveLocationData(snapshot, false)) {
    engine::log::Error("[SAVES] The automatic save of " + snapshot.LocationResourceID + " could not be written");
    return false;
  }
  return true;
}

void UIExitToMainMenuWindow::SaveAndExitButtonClicked(UIButton*) {
  // False covers both a skipped and a failed write, so the event is sent only for a save that was
  // written.
  if (WriteAutosave() && _analyticsService) {
    // Read before leaving starts, while the location that was saved is still the current one.
    const LocationEntity* location = _locationService ? _locationService->CurrentLocation() : nullptr;
    _analyticsService->SendLocationSavedEvent(LocationSaveType::FromExitMenu, location ? location->SceneName : std::string());
  }
  // Runs whatever the result of the save, so a failed write is logged but does not keep the player
  // here. The task is not awaited, and no member is used after this call.
  LeaveForMainMenu(_uiService, _locationService);
}

ENGINE_REGISTER_COMPONENT(UIExitToMainMenuWindow, "bonebox.UIExitToMainMenuWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UIExitToMainMenuWindow)

}  // namespace bonebox
