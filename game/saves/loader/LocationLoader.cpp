/*
 * Rebuilds a chosen save in a running scene and writes the automatic save when focus is lost.
 * Start asks for the rewarded ad, whose reward starts a coroutine that awaits props, characters
 * and vehicles in turn and then joins props together. Later records name props by position in
 * _restoredInteractableObjects, so that list has to be complete before characters and connections
 * are handled. _switchedOffBodies carries body flags from DisableCollisions to EnableCollisions.
 * Construct has to run before Start, which uses the services at once.
 */
#include "game/saves/loader/LocationLoader.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/PhysicalConnectionParameters.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/ui/IUIService.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/InteractableObjectPhysicalConnector.h"
#include "game/characters/CharacterContracts.h"
#include "game/meta/menus/UIUnfadeWindow.h"
#include "game/saves/registry/RuntimeLocationData.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

namespace {

constexpr const char* kTag = "[LOCATION LOADER] ";

void Skip(const std::string& why) { engine::log::Warning(std::string(kTag) + "Record skipped: " + why); }

}  // namespace

void LocationLoader::Construct(EntitiesFactory* entitiesFactory, LocationsService* locationsService,
                               IStaticDataService* staticDataService, IPersistanceDataService* persistanceDataService,
                               RuntimeLocationData* runtimeLocationData, IAdvertisingService* advertisingService,
                               IAnalyticsService* analyticsService, IUIService* uiService) {
  // The services are kept as plain pointers and never deleted here, so their owners must keep them
  // alive as long as this component uses them.
  _entitiesFactory = entitiesFactory;
  _locationsService = locationsService;
  _staticDataService = staticDataService;
  _persistanceDataService = persistanceDataService;
  _runtimeLocationData = runtimeLocationData;
  _advertisingService = advertisingService;
  _analyticsService = analyticsService;
  _uiService = uiService;
}

void LocationLoader::Start() {
  if (_locationsService->LoadFromSave) {
    // The ad's outcome may come after the scene has gone.
    engine::Handle<LocationLoader> self(this);
    _advertisingService->ShowRewardAds(
        [self] {
          if (LocationLoader* loader = self.Get()) loader->StartRestore();
        },
        [self] {
          if (LocationLoader* loader = self.Get()) loader->FailRestore();
        });
    // With a save chosen, the rewarded ad takes the place of the interstitial, so entering the
    // location does not ask for both.
    return;
  }
  if (_advertisingService->ReadyToShowInter()) _advertisingService->ShowInterstitialAds(nullptr);
}

// LoadFromSave is read afresh on each call, so choosing a save before any restore has finished
// makes this true at once. After _restored is set it stays false for the rest of this loader's
// life.
bool LocationLoader::IsRestorePending() const { return _locationsService->LoadFromSave && !_restored; }

void LocationLoader::StartRestore() {
  // The returned task is not awaited, so the reward is reported even if records are skipped later
  // on.
  RestoreLocationFromSaveData();
  _analyticsService->RewardWatched("SaveLoaded");
}

void LocationLoader::FailRestore() {
  // The save stays chosen for the next reload.
  engine::log::Warning(std::string(kTag) + "The rewarded ad was not watched: the save is not restored");
  if (_uiService) _uiService->OpenWindow<UIFailedToLoadAdsWindow>();
}

engine::Task<void> LocationLoader::RestoreLocationFromSaveData() {
  co_await engine::OwnedBy(this);
  // Held for the whole restore: the choice may change while the creations are awaited.
  std::shared_ptr<LocationSaveData> save = _locationsService->LoadFromSave;
  if (!save) {
    engine::log::Info("NO SAVE DATA!");
    co_return;
  }
  _uiService->CloseWindow<UIUnfadeWindow>();
  // The window's opening is awaited before the first record is built.
  co_await _uiService->OpenWindow<UIUnfadeWindow>();
  engine::log::Info("SAVE DATA FOUND! " + save->LocationResourceID);

  for (const InteractableObjectSaveData& record : save->InteractableObjectsSaveDatas) {
    InteractableObject* prop = nullptr;
    try {
      prop = co_await RestoreInteractableObjectFromSavedData(record);
    } catch (const engine::TaskCanceled&) {
      // Cancellation has to end the whole restore; handled as a bad record, it would let the loop
      // go on to the next one.
      throw;
    } catch (const std::exception& e) {
      Skip("the prop \"" + record.ResourceID + "\" cannot be made: " + e.what());
    }
    // A failed record still takes a slot, with an empty handle. If the second of three props
    // fails, the list is prop, none, prop, and a record naming position 2 still finds the third.
    // Positions count from the start of the list, so it must be empty when the restore begins.
    _restoredInteractableObjects.emplace_back(prop);
  }
  std::size_t characters = 0;
  for (const CharacterSaveData& record : save->CharacterSaveDatas) {
    try {
      co_await RestoreCharactersFromSavedData(record);
      // Reached after the await has succeeded, so a record that threw is not counted.
      ++characters;
    } catch (const engine::TaskCanceled&) {
      throw;
    } catch (const std::exception& e) {
      Skip("the character \"" + record.ResourceID + "\" cannot be made: " + e.what());
    }
  }
  std::size_t vehicles = 0;
  for (const VehicleSaveData& record : save->VehicleSaveData) {
    try {
      co_await RestoreVehiclesFromSavedData(record);
      ++vehicles;
    } catch (const engine::TaskCanceled&) {
      throw;
    } catch (const std::exception& e) {
      Skip("the vehicle \"" + record.ResourceID + "\" cannot be made: " + e.what());
    }
  }
  std::size_t connections = 0;
  // There is no co_await from here to the end: joining the props, switching their bodies back on
  // and setting _restored happen in one go. The bodies are still without gravity and collisions
  // while they are joined.
  for (const PhysicalConnectionSaveData& record : save->PhysicalConnectionsSaveData)
    if (RestorePhysicalConnectionsFromSavedData(record)) ++connections;

  for (const engine::Handle<InteractableObject>& prop : _restoredInteractableObjects)
    if (InteractableObject* entity = prop.Get()) EnableCollisions(*entity);
  _restored = true;
  // Counts the props that still exist, so the figure can be lower than the number of records.
  const auto props = std::count_if(_restoredInteractableObjects.begin(), _restoredInteractableObjects.end(),
                                   [](const engine::Handle<InteractableObject>& prop) { return prop.Get() != nullptr; });
  engine::log::Info(std::string(kTag) + "Restored " + std::to_string(props) + " props, " + std::to_string(characters) +
                    " characters, " + std::to_string(vehicles) + " vehicles and " + std::to_string(connections) +
                    " connections");
}

// The record is taken by value, so the coroutine has its own copy across its waits. A failed
// creation is expected as an exception, which the calling loop turns into a skipped record.
engine::Task<InteractableObject*> LocationLoader::RestoreInteractableObjectFromSavedData(InteractableObjectSaveData record) {
  co_await engine::OwnedBy(this);
  InteractableObject* prop = co_await _entitiesFactory->CreateProp(record.ResourceID, record.Position, record.Rotation, nullptr);
  // Done as soon as the prop is returned, before the next record is awaited. Freezing follows, so
  // the flags noted are those the prop was created with.
  DisableCollisions(*prop);
  if (record.Freezed) prop->Freeze();
  co_return prop;
}

engine::Task<void> LocationLoader::RestoreCharactersFromSavedData(CharacterSaveData record) {
  co_await engine::OwnedBy(this);
  InteractableObject* character =
      co_await _entitiesFactory->CreateCharacter(record.ResourceID, record.Position, record.Rotation, false);
  IGrabber* grabber = character->GetInteractive<IGrabber>();
  InteractableObject* held = nullptr;
  // A resource ID takes precedence and makes a new prop at the character's position; otherwise the
  // number names a prop already restored, with -1 for empty hands. An empty ID with number 3 means
  // the fourth saved prop. A prop made here does not enter the restored list, so its bodies are
  // not switched off and it is missing from the prop total.
  if (!record.GrabbedResourceID.empty()) {
    held = co_await _entitiesFactory->CreateProp(record.GrabbedResourceID, record.Position, record.Rotation, nullptr);
  } else if (record.GrabbedInteractableID != -1) {
    held = RestoredAt(record.GrabbedInteractableID, "held prop");
  }
  if (held) {
    IGrabbable* grabbable = held->GetInteractive<IGrabbable>();
    if (grabber && grabbable) grabber->Grab(grabbable);
    else Skip("\"" + record.ResourceID + "\" cannot hold \"" + held->gameObject().name() + "\"");
  }
  // Health is ended last, after the character has been given its prop.
  if (record.isDead) {
    if (IHealth* health = character->GetInteractive<IHealth>()) health->EndHealth();
  }
}

engine::Task<void> LocationLoader::RestoreVehiclesFromSavedData(VehicleSaveData record) {
  co_await engine::OwnedBy(this);
  // The driver has no record of its own here; its ID goes to the factory with the vehicle. The
  // vehicle does not join the restored list, so connections cannot name it.
  co_await _entitiesFactory->CreateVehicle(record.ResourceID, record.Position, record.Rotation, record.DriverResourceID,
                                           nullptr);
}

// Tells two failures apart in the log. With three saved props, -1 and 3 are "not a saved prop",
// while 1 is "was not restored" if its creation failed or the prop has gone since.
InteractableObject* LocationLoader::RestoredAt(int32_t position, const char* what) const {
  if (position < 0 || static_cast<std::size_t>(position) >= _restoredInteractableObjects.size()) {
    Skip(std::string("the ") + what + " " + std::to_string(position) + " is not a saved prop");
    return nullptr;
  }
  InteractableObject* prop = _restoredInteractableObjects[static_cast<std::size_t>(position)].Get();
  if (!prop) Skip(std::string("the ") + what + " " + std::to_string(position) + " was not restored");
  return prop;
}

bool LocationLoader::RestorePhysicalConnectionsFromSavedData(const PhysicalConnectionSaveData& record) {
  const auto& kinds = _staticDataService->GetAllPhysicalConnectionParameters();
  auto kind = std::find_if(kinds.begin(), kinds.end(), [&record](const PhysicalConnectionParameters* parameters) {
    return parameters && parameters->ID() == record.ConnectionParametersID;
  });
  // The kind is settled before either end is looked up, so an unknown kind gives one log line and
  // no messages about the ends.
  if (kind == kinds.end()) {
    Skip("the connection kind \"" + record.ConnectionParametersID + "\" is not in the catalogue");
    return false;
  }
  engine::log::Info(std::to_string(record.FirstEntityID) + " " + std::to_string(record.SecondEntityID));
  // Turns a saved prop position and body index into a live connection point: entity 2 with body 0
  // is the first body of the third saved prop. The offset is passed on unchanged.
  auto pointOf = [this](int32_t entityID, int32_t bodyID, const engine::Vector3& offset,
                        const char* end) -> std::optional<ConnectPoint> {
    InteractableObject* entity = RestoredAt(entityID, end);
    if (!entity) return std::nullopt;
    const auto& bodies = entity->Rigidbodies();
    // An index outside the list and a body that no longer exists both give null, and so share the
    // message below.
    engine::Rigidbody* body =
        bodyID >= 0 && static_cast<std::size_t>(bodyID) < bodies.size() ? bodies[static_cast<std::size_t>(bodyID)].Get() : nullptr;
    if (!body) {
      Skip(std::string("the ") + end + " has no body " + std::to_string(bodyID));
      return std::nullopt;
    }
    return ConnectPoint{entity, body, nullptr, offset};
  };
  std::optional<ConnectPoint> first =
      pointOf(record.FirstEntityID, record.FirstEntityRigidbodyID, record.FirstEntityLocalOffset, "connection's first end");
  // The second end is not looked up once the first has failed, so one bad end is reported per
  // record.
  if (!first) return false;
  std::optional<ConnectPoint> second =
      pointOf(record.SecondEntityID, record.SecondEntityRigidbodyID, record.SecondEntityLocalOffset, "connection's second end");
  if (!second) return false;
  InteractableObjectPhysicalConnector::Connect(*first, *second, **kind);
  return true;
}

void LocationLoader::DisableCollisions(InteractableObject& entity) {
  for (const engine::Handle<engine::Rigidbody>& handle : entity.Rigidbodies()) {
    engine::Rigidbody* body = handle.Get();
    if (!body) continue;
    // The flags must be noted before they are cleared below. Switching the same body off twice
    // adds a second entry with both flags false, but EnableCollisions takes the first match and so
    // still finds the original values.
    _switchedOffBodies.push_back({body, body->useGravity(), body->detectCollisions()});
    body->SetUseGravity(false);
    body->SetDetectCollisions(false);
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
}

void LocationLoader::EnableCollisions(InteractableObject& entity) {
  // Asked once for the whole prop. Characters have to be restored before this, or a prop they hold
  // would not yet count as grabbed.
  const bool collide = NeedEnableCollision(entity);
  for (const engine::Handle<engine::Rigidbody>& handle : entity.Rigidbodies()) {
    engine::Rigidbody* body = handle.Get();
    if (!body) continue;
    auto state = std::find_if(_switchedOffBodies.begin(), _switchedOffBodies.end(),
                              [body](const SwitchedOffBody& off) { return off.body.Get() == body; });
    // A body with no noted entry gets both gravity and collision detection.
    const bool useGravity = state == _switchedOffBodies.end() || state->useGravity;
    const bool detectCollisions = state == _switchedOffBodies.end() || state->detectCollisions;
    body->SetUseGravity(useGravity);
    // Both conditions must hold: a body that detected collisions stays off while its prop is held,
    // though its gravity flag is restored all the same.
    body->SetDetectCollisions(detectCollisions && collide);
    // Cleared a second time, so that any speed picked up during the restore is dropped and the
    // prop starts at rest.
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
}

bool LocationLoader::NeedEnableCollision(const InteractableObject& entity) {
  const IGrabbable* grabbable = entity.GetInteractive<IGrabbable>();
  // A prop that has no IGrabbable counts as not held.
  return !(grabbable && grabbable->IsGrabbed());
}

void LocationLoader::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  WriteAutosave();
  engine::log::Info("Application focus False");
}

void LocationLoader::WriteAutosave() {
  if (IsRestorePending()) {
    engine::log::Warning(std::string(kTag) + "No automatic save: the chosen save is not restored yet");
    return;
  }
  LocationSaveData snapshot = _runtimeLocationData->GetSaveLocationData();
  // The mark is set on a local copy, not on the registry's own data.
  snapshot.IsAutosave = true;
  _persistanceDataService->SaveLocationData(snapshot, false);
}

ENGINE_REGISTER_COMPONENT(LocationLoader, "bonebox.LocationLoader")

}  // namespace bonebox
