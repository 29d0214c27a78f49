/*
 * Wires up the services that the save-window tests share and writes saves for them through the
 * real file service. The constructor loads the catalogue and readies the file service, then
 * creates the locations service as a component, builds the registry over it and binds everything
 * in the container that the window factory was given. The container receives pointers to the
 * fixture's own members, so a window and its test see the same objects.
 */
#include "tests/game/saves/SaveWindowsFixture.h"

namespace bonebox::savewindows {

SaveWindowsFixture::SaveWindowsFixture() : testing::WindowDriving(6, 6) {
  _catalogue.Load();
  _files.Init();
  engine::GameObject* services = _engine.CreateGameObject("Services");
  _locations = services->AddComponent<LocationsService>();
  // No scene loader: a location's load starts (and is seen) but loads no scene.
  _locations->Construct(nullptr, &_catalogue, &_ads, &_assets, &_persistance, nullptr, {}, engine::Optional<IUIService>(&_ui));
  // Built here and not in the header because it needs `_locations`, which is null until the
  // component above exists.
  _registry = std::make_unique<RuntimeLocationData>(nullptr, _locations);
  _container.Bind<IUIService>().FromInstance(&_ui);
  _container.Bind<UIFactory>().FromInstance(&_factory);
  _container.Bind<IStaticDataService>().FromInstance(static_cast<IStaticDataService*>(&_catalogue));
  _container.Bind<IAdvertisingService>().FromInstance(&_ads);
  _container.Bind<IAnalyticsService>().FromInstance(&_analytics);
  _container.Bind<IGameplayTasksService>().FromInstance(&_tasks);
  _container.Bind<IPersistanceDataService>().FromInstance(&_persistance);
  _container.Bind<IFileManagementService>().FromInstance(static_cast<IFileManagementService*>(&_files));
  _container.Bind<LocationsService>().FromInstance(_locations);
  _container.Bind<RuntimeLocationData>().FromInstance(_registry.get());
}

// Reached through the lambda given to `_files` in the header, so it sees the catalogue as it
// stands at the time of the call.
std::vector<std::string> SaveWindowsFixture::CatalogueIDs() const {
  std::vector<std::string> ids;
  for (const LocationEntity* location : _catalogue.GetAllLocationsData()) ids.push_back(location->ID());
  return ids;
}

LocationSaveFile SaveWindowsFixture::Save(const std::string& location, const std::string& name, bool picture) {
  const engine::PixelImage image = Picture();
  // A null picture pointer asks for a save without a preview.
  auto save = _files.CreateLocationSaveFile(Named(location, name), picture ? &image : nullptr);
  EXPECT_TRUE(save.has_value());
  return *save;
}

LocationSaveFile SaveWindowsFixture::SaveAutosave(const std::string& location) {
  auto save = _files.CreateLocationSaveFile(Autosave(location), nullptr);
  EXPECT_TRUE(save.has_value());
  return *save;
}

}  // namespace bonebox::savewindows
