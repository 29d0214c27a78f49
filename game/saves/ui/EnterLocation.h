#pragma once
// Leaves the menus for a location: every window closes, the loading window shows, and the location
// loads afresh or from the given save. Runs on after the window that started it is gone, so it
// holds only the services.
#include <memory>
#include <string>

#include "engine/core/Task.h"

namespace bonebox {

class IUIService;
class LocationsService;
struct LocationSaveData;

engine::Task<void> EnterLocation(IUIService* uiService, LocationsService* locationsService, std::string locationID,
                                 std::shared_ptr<LocationSaveData> save);

}  // namespace bonebox
