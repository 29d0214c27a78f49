#include "tests/game/saves/SaveWindowsFixture.h"

namespace bonebox::savewindows {

SaveWindowsFixture::SaveWindowsFixture() {
  _catalogue.Load();
  _files.Init();
  engine::GameObject* services = _engine.CreateGameObject("Services");
  _locations = services->AddComponent<LocationsService>();
  // No scene loader: a location's load starts (and is seen) but loads no scene.
  _locations->Construct(nullptr, &_catalogue, &_ads, &_assets, &_persistance, nullptr, {}, engine::Optional<IUIService>(&_ui));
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

std::vector<std::string> SaveWindowsFixture::CatalogueIDs() const {
  std::vector<std::string> ids;
  for (const LocationEntity* location : _catalogue.GetAllLocationsData()) ids.push_back(location->ID());
  return ids;
}

LocationSaveFile SaveWindowsFixture::Save(const std::string& location, const std::string& name, bool picture) {
  const engine::PixelImage image = Picture();
  auto save = _files.CreateLocationSaveFile(Named(location, name), picture ? &image : nullptr);
  EXPECT_TRUE(save.has_value());
  return *save;
}

LocationSaveFile SaveWindowsFixture::SaveAutosave(const std::string& location) {
  auto save = _files.CreateLocationSaveFile(Autosave(location), nullptr);
  EXPECT_TRUE(save.has_value());
  return *save;
}

std::vector<std::string> SaveWindowsFixture::OpenWindows() const {
  std::vector<std::string> names;
  for (UIWindow* window : _engine.FindObjectsOfType<UIWindow>(true))
    if (window->IsOpen() && !window->gameObject().IsBeingDestroyed()) names.push_back(window->gameObject().name());
  std::sort(names.begin(), names.end());
  return names;
}

void SaveWindowsFixture::Click(engine::GameObject& root, const std::string& name) {
  engine::GameObject* object = testing::FindChild(root, name);
  ASSERT_NE(object, nullptr) << "no \"" << name << "\" in " << root.name();
  auto* button = object->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << name << " has no button";
  ASSERT_TRUE(object->activeInHierarchy()) << name << " is not on screen";
  button->onClick.Invoke();
  Step(6);
}

std::string SaveWindowsFixture::TextOf(engine::GameObject& root, const std::string& name) {
  engine::GameObject* object = testing::FindChild(root, name);
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<no text " + name + ">";
}

bool SaveWindowsFixture::Shown(engine::GameObject& root, const std::string& name) {
  engine::GameObject* object = testing::FindChild(root, name);
  return object && object->activeInHierarchy();
}

}  // namespace bonebox::savewindows
