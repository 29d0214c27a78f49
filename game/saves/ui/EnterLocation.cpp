/*
 * Swaps the open windows for the loading window, waits for it, then hands over the save and starts
 * the load.
 */
#include "game/saves/ui/EnterLocation.h"

#include <utility>

#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UILoadingWindow.h"

namespace bonebox {

engine::Task<void> EnterLocation(IUIService* uiService, LocationsService* locationsService, std::string locationID,
                                 std::shared_ptr<LocationSaveData> save) {
  uiService->CloseAllWindows();
  co_await uiService->OpenWindow<UILoadingWindow>();
  // Set before the load starts; a null save also replaces whatever was set earlier.
  locationsService->LoadFromSave = std::move(save);
  locationsService->LoadSandboxLocationByID(locationID);
}

}  // namespace bonebox
