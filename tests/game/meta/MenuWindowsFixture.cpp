/*
 * Wires the menu tests' services together once the base stages stand. The application and
 * locations services live as components on one engine object, while the workshop, file and voting
 * services come from the fixture's members. They are bound in the container, and a failed location
 * load is turned into an entry in _loads.
 */
#include "tests/game/meta/MenuWindowsFixture.h"

#include "game/saves/IFileManagementService.h"
#include "game/saves/LocationSaveData.h"
#include "game/saves/voting/IVotingService.h"
#include "game/saves/workshop/IWorkshopService.h"

namespace bonebox::metawindows {

MenuWindowsTest::MenuWindowsTest() {
  _locations = {kPlayground, kCity};
  _root = _engine.CreateGameObject("Services");
  _application = _root->AddComponent<ApplicationService>();
  // The probe reads the flag at each call, so a test can go offline midway by changing
  // _connection.online.
  _application->SetReachabilityProbe([this] { return _connection.online; });
  _locationsService = _root->AddComponent<LocationsService>();
  _locationsService->Construct(nullptr, &_catalogue, &_ads, &_assets, &_persistance, nullptr, nullptr, &_ui);
  _locationsService->LocationLoadFailed.Subscribe([this](LocationEntity* location, const std::string&) {
    // The save is looked up inside the handler, while the service still holds it for the failed
    // load; a load without a save is recorded too.
    const auto& save = _locationsService->LoadFromSave;
    _loads.emplace_back(location->ID(), save ? save->LocationResourceID : "");
  });
  _container.Bind<ApplicationService>().FromInstance(_application);
  _container.Bind<LocationsService>().FromInstance(_locationsService);
  _container.Bind<IWorkshopService>().FromInstance(static_cast<IWorkshopService*>(&_workshop));
  _container.Bind<IFileManagementService>().FromInstance(static_cast<IFileManagementService*>(&_service));
  _container.Bind<IVotingService>().FromInstance(static_cast<IVotingService*>(&_voting));
}

}  // namespace bonebox::metawindows
