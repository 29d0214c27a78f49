/*
 * Switches the game from one location scene to another and empties the current one on request. The
 * load methods all end in LoadLocation, which refuses bad or overlapping requests, detaches
 * drivers and grabbers, closes windows and starts the Loading sequence. That sequence waits for
 * the scene, settles which location is current, runs the callback and raises one of the two
 * events; a failed load falls back to the main menu. ClearLocation works apart from this: it keeps
 * the scene and destroys entities one by one unless a skip test protects them.
 */
#include "game/core/locations/LocationsService.h"

#include <exception>
#include <typeindex>
#include <unordered_set>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/services/IPlayer.h"
#include "game/core/services/TimeService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UILoadingWindow.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/IPhysicalConnection.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/effects/interactions/ThudraDecalPool.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

namespace {

// The entity an interactive belongs to, when it is a live one.
InteractableObject* OwnerOf(IInteractable* interactable) {
  // An entity already being destroyed counts as no owner, so callers do not destroy it a second
  // time.
  auto* entity = dynamic_cast<InteractableObject*>(interactable);
  if (!entity || entity->IsBeingDestroyed()) return nullptr;
  return entity;
}

bool NamesBootstrapScene(const LocationEntity* location) {
  return location->SceneAssetReference == LocationsService::kBootstrapScene;
}

template <class T>
InteractableObject* OwnerOfInteractive(T* interactive) {
  if (!interactive) return nullptr;
  // A grabbable or driver interface says nothing about its entity, so this casts across to the
  // interface that does; an object without it has no owner here.
  auto* asInteractive = dynamic_cast<IInteractive<IInteractable>*>(interactive);
  return asInteractive ? OwnerOf(asInteractive->Interactable()) : nullptr;
}

}  // namespace

void LocationsService::Construct(TimeService* timeService, IStaticDataService* staticDataService,
                                 IAdvertisingService* advertisingService, IAssetProvider* assetsProvider,
                                 IPersistanceDataService* persistanceDataService, engine::SceneLoader* sceneLoader,
                                 engine::Optional<engine::AssetStore> assetStore,
                                 engine::Optional<IUIService> uiService) {
  _timeService = timeService;
  _staticDataService = staticDataService;
  _advertisingService = advertisingService;
  _assetsProvider = assetsProvider;
  _persistanceDataService = persistanceDataService;
  _sceneLoader = sceneLoader;
  _assetStore = assetStore;
  _uiService = uiService;
  if (!_staticDataService) return;
  // This pass only logs. AllLocationsData filters such a record out and LoadLocation refuses it,
  // so the catalogue itself stays as it is.
  for (const LocationEntity* location : _staticDataService->GetAllLocationsData()) {
    if (NamesBootstrapScene(location))
      engine::log::Error("[LOCATIONS] The location \"" + location->ID() + "\" names the bootstrap scene \"" +
                         kBootstrapScene + "\" as its scene: it is not offered");
  }
}

std::vector<LocationEntity*> LocationsService::AllLocationsData() const {
  std::vector<LocationEntity*> locations = _staticDataService->GetAllLocationsData();
  // The vector is a copy, so the filter leaves the catalogue's own list alone.
  std::erase_if(locations, NamesBootstrapScene);
  return locations;
}

void LocationsService::LoadSandboxLocationByID(const std::string& id) {
  // IDs come from saves and downloads: an unknown one is reported and changes nothing.
  LocationEntity* location = _staticDataService->GetLocationData(id);
  if (!location) {
    engine::log::Warning("[LOCATIONS] No location with ID \"" + id + "\": nothing is loaded");
    return;
  }
  LoadLocation(location, nullptr);
}

void LocationsService::LoadMissionLocationByID(const std::string& id) { LoadSandboxLocationByID(id); }

// With no current location this passes null, which LoadLocation turns down without a log line.
void LocationsService::ReloadLocation() { LoadLocation(_currentLocation, nullptr); }

void LocationsService::LoadNextMissionLocation() {
  // The cast gives null for a null pointer too, so having no current location ends in the same
  // warning as being in a sandbox.
  auto* mission = dynamic_cast<MissionLocationEntity*>(_currentLocation);
  if (!mission) {
    engine::log::Warning("[LOCATIONS] The current location is no mission: there is no next mission to load");
    return;
  }
  MissionLocationEntity* next = _staticDataService->GetNextMission(mission);
  if (!next) {
    engine::log::Warning("[LOCATIONS] No next mission after \"" + mission->ID() + "\"");
    return;
  }
  LoadMissionLocationByID(next->ID());
}

void LocationsService::LoadMainMenu() {
  LoadFromSave.reset();
  LocationEntity* menu = _staticDataService->GetMainMenuLocation();
  if (!menu) {
    engine::log::Error("[LOCATIONS] The catalogue has no main-menu location");
    return;
  }
  LoadLocation(menu, [this] { ShowInterstitial(); });
}

void LocationsService::ShowInterstitial() {
  if (_advertisingService) _advertisingService->ShowInterstitialAds(nullptr);
}

// The refusals come before the first change, so a false return leaves time, windows and the
// current location untouched.
bool LocationsService::LoadLocation(LocationEntity* locationEntity, std::function<void()> actionAfterLoad) {
  if (!locationEntity) return false;
  if (NamesBootstrapScene(locationEntity)) {
    engine::log::Error("[LOCATIONS] The location \"" + locationEntity->ID() + "\" names the bootstrap scene: it is not loaded");
    return false;
  }
  if (_loading) {
    engine::log::Warning("[LOCATIONS] A location is already loading: \"" + locationEntity->SceneName + "\" is not loaded");
    return false;
  }
  // Set before the clean-up steps, so a load requested by something they set off is refused as
  // well.
  _loading = true;
  // A time value set in the old location must not carry over into the next one.
  if (_timeService) _timeService->SetTimeValue(1.0f);
  ClearBeforeLoadNextLocation();
  CloseWindowsBeforeLoad();
  // Set before the scene builds: its components read it while they wake and start.
  LocationEntity* previous = _currentLocation;
  _currentLocation = locationEntity;
  _loadingSequence = StartSequence(Loading(locationEntity, previous, std::move(actionAfterLoad)));
  return true;
}

// IPlayer is an interface and not a component type, so every component found is tested and the
// first match wins. The scan covers the whole game: call it once per operation and keep the
// result.
IPlayer* LocationsService::FindPlayer() const {
  for (engine::Component* component : engine::Engine::Current().FindObjectsOfType<engine::Component>(true))
    if (auto* player = dynamic_cast<IPlayer*>(component)) return player;
  return nullptr;
}

// Breaks the links between objects while both ends still exist: first the player's binding, then
// drivers in vehicles, then grabs. The scene load that follows removes the objects themselves.
void LocationsService::ClearBeforeLoadNextLocation() {
  if (IPlayer* player = FindPlayer()) player->BindInteractable(nullptr);
  const auto entities = engine::Engine::Current().FindObjectsOfType<InteractableObject>(true);
  for (InteractableObject* entity : entities)
    if (IVehicle* vehicle = entity->GetInteractive<IVehicle>()) vehicle->OutDriver(vehicle->CurentDriver());
  for (InteractableObject* entity : entities)
    if (IGrabber* grabber = entity->GetInteractive<IGrabber>()) grabber->Ungrab();
}

// Types are gathered first and closed afterwards, so no window pointer is used once closing has
// begun. The type test is exact: a class derived from UILoadingWindow would be closed.
void LocationsService::CloseWindowsBeforeLoad() {
  if (!_uiService) return;
  // The loading window shows while the next scene builds; the next location's set-up closes it.
  std::vector<std::type_index> open;
  for (UIWindow* window : engine::Engine::Current().FindObjectsOfType<UIWindow>(true))
    if (!window->IsBeingDestroyed() && typeid(*window) != typeid(UILoadingWindow)) open.emplace_back(typeid(*window));
  for (std::type_index type : open) _uiService->CloseWindowOfType(type);
}

engine::Sequence LocationsService::Loading(LocationEntity* locationEntity, LocationEntity* previous,
                                           std::function<void()> action) {
  const std::string address = locationEntity->SceneAssetReference;
  // A missing loader becomes a task that has already failed, so it takes the same failure path as
  // a scene that would not load.
  engine::Task<engine::Scene*> load = _sceneLoader
      ? _sceneLoader->LoadSceneAsync(address, engine::LoadSceneMode::Single)
      : engine::Task<engine::Scene*>::FromError(std::make_exception_ptr(std::runtime_error("no scene loader")));
  // Wait without letting a fault escape the sequence: the failure path below still has to run.
  // The condition is a named local: GCC 12 destroys a capturing temporary lambda twice inside
  // co_await, which released the task's shared state one time too many.
  auto loadFinished = [&load] { return load.IsCompleted(); };
  co_await engine::WaitUntil(loadFinished);
  const bool loaded = load.IsCompletedSuccessfully();
  // The old scene's objects are gone now; what nothing refers to any more can go too.
  if (_assetStore) _assetStore->UnloadUnused();
  // Cleared before the callback, the events and the menu fallback, because LoadLocation refuses
  // every request while it is set.
  _loading = false;
  // A location that never came up is not current: reloads and saves go on with the one before.
  if (!loaded) _currentLocation = previous;
  if (loaded) {
    engine::log::Info("[LOCATIONS] Location loaded: " + locationEntity->SceneName + " (" + address + ")");
  }
  // Runs after a failed load too, and before either event; for the main menu this is where the
  // interstitial is requested.
  if (action) action();
  if (loaded) {
    LocationLoaded.Raise(locationEntity);
    co_return;
  }
  const std::string error = load.ErrorMessage();
  engine::log::Error("[LOCATIONS] The location \"" + locationEntity->SceneName + "\" could not be loaded: " + error);
  LocationLoadFailed.Raise(locationEntity, error);
  // Back to a working state: the main menu, unless the main menu itself is what failed.
  LocationEntity* menu = _staticDataService->GetMainMenuLocation();
  // Example: A is current and B fails. A becomes current again, then the menu load starts with A
  // as its previous location. If the menu fails too, A is restored once more and this test stops a
  // further attempt. LoadMainMenu also drops LoadFromSave, so the save meant for B does not reach
  // a later location.
  if (menu && menu != locationEntity) LoadMainMenu();
}

void LocationsService::ClearLocation() {
  engine::Engine& engine = engine::Engine::Current();
  IPlayer* player = FindPlayer();
  // Connections go first and no skip test applies to them, whatever they join.
  for (engine::Component* component : engine.FindObjectsOfType<engine::Component>(true))
    if (dynamic_cast<IPhysicalConnection*>(component)) engine.Destroy(&component->gameObject());

  IInteractable* bound = player ? player->BindedInteractable() : nullptr;
  // The same tests protect an entity, what it holds and what it drives.
  std::unordered_set<InteractableObject*> destroyed;
  auto skipped = [&](InteractableObject* entity) {
    // Looked up by pointer before anything is read from the entity: one destroyed along with its
    // holder or vehicle can still come up later in the loop's list.
    if (!entity || destroyed.count(entity)) return true;
    if (entity->HasInteractive<IIndestructible>()) return true;
    if (bound && static_cast<IInteractable*>(entity) == bound) return true;
    // A mind that can control, or that has another controller, protects its entity.
    if (IMindController* mind = entity->GetInteractive<IMindController>())
      if (mind->CanControllMind() || mind->OtherMindController()) return true;
    // A held object is left to its holder's turn. If the holder is itself skipped, the object
    // stays in its grip.
    if (IGrabbable* grabbable = entity->GetInteractive<IGrabbable>(); grabbable && grabbable->IsGrabbed()) return true;
    return false;
  };

  for (InteractableObject* entity : engine.FindObjectsOfType<InteractableObject>(false)) {
    if (skipped(entity)) continue;
    if (IGrabber* grabber = entity->GetInteractive<IGrabber>(); grabber && grabber->CurentGrabbable()) {
      IGrabbable* held = grabber->CurentGrabbable();
      InteractableObject* heldEntity = OwnerOfInteractive(held);
      // Release comes before the test below, because an object still grabbed would count as
      // skipped and survive. Example: a character holding a crate drops it, the crate passes the
      // tests and is destroyed, and the character follows. An indestructible crate is only
      // dropped.
      grabber->Ungrab();
      if (heldEntity && !skipped(heldEntity)) {
        destroyed.insert(heldEntity);
        heldEntity->Destroy();
      }
    }
    // A seated driver is left to its vehicle's turn, so it stays if the vehicle is skipped. This
    // test follows the release above, so what the driver held has already been dealt with.
    if (IDriver* driver = entity->GetInteractive<IDriver>(); driver && driver->CurentVehicle()) continue;
    if (IVehicle* vehicle = entity->GetInteractive<IVehicle>(); vehicle && vehicle->CurentDriver()) {
      IDriver* driver = vehicle->CurentDriver();
      InteractableObject* driverEntity = OwnerOfInteractive(driver);
      // The driver gets out before the vehicle goes, and is then tested on its own. Example: a
      // bound character in a car is put out and kept while the car is destroyed; an unprotected
      // driver goes with it.
      vehicle->OutDriver(driver);
      if (driverEntity && !skipped(driverEntity)) {
        destroyed.insert(driverEntity);
        driverEntity->Destroy();
      }
    }
    destroyed.insert(entity);
    entity->Destroy();
    // Decals sitting on what just went would otherwise stay where it stood.
    ThudraDecalPool::ReturnAllDecalsToPools();
  }
}

ENGINE_REGISTER_COMPONENT(LocationsService, "bonebox.LocationsService")

}  // namespace bonebox
