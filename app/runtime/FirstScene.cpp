/*
 * Matches the address against the catalogue's locations and hands the first match to the locations
 * service, or else loads the scene directly.
 */
#include "app/runtime/FirstScene.h"

#include "engine/platform/Log.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"

namespace bonebox::app {

engine::Task<engine::Scene*> OpenFirstScene(const std::string& address, engine::SceneLoader& scenes,
                                            engine::DiContainer& container) {
  auto* locations = container.TryResolve<LocationsService>();
  auto* catalogue = container.TryResolve<IStaticDataService>();
  // Without both services there is nothing to match against, and the direct load is used.
  if (locations && catalogue) {
    for (LocationEntity* location : locations->AllLocationsData()) {
      if (location->SceneAssetReference != address) continue;
      // A refused location ends the search, and the scene is still opened by the direct load
      // below.
      if (!locations->LoadLocation(location, nullptr)) break;
      engine::log::Info("Opening \"" + address + "\" as the location \"" + location->SceneName + "\" (" + location->ID() + ")");
      return {};
    }
  }
  return scenes.LoadSceneAsync(address);
}

}  // namespace bonebox::app
