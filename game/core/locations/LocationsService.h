#pragma once
// The one place that switches locations. A component held by the composition root and bound by
// class for the whole run; it hosts the sequence that loads a location's scene by address,
// replacing the current scene, clears the current sandbox location on request and remembers
// which location is current.
//
// Safe forms kept here:
// - a load asked for while another runs is refused (logged), so scenes never activate in the
//   order their loads happened to complete;
// - `CurrentLocation` names the location being loaded from the moment its load starts (the new
//   scene's components read it while they wake), and goes back to the previous one when the load
//   fails; a failed load logs why and returns to the main menu (or, when the main menu itself
//   failed, leaves the game as it is);
// - every window except the loading window is closed before the scene goes, because windows
//   outlive scenes;
// - the clear's skip tests also protect what a skipped entity holds or drives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "engine/di/Dependencies.h"

namespace engine {
class SceneLoader;
class AssetStore;
}  // namespace engine

namespace bonebox {

class TimeService;
class IStaticDataService;
class IAdvertisingService;
class IAssetProvider;
class IPersistanceDataService;
class IUIService;
class LocationEntity;
class InteractableObject;
class IPlayer;

// The save to restore in the next location (written by the save and workshop windows).
class LocationSaveData;

class LocationsService : public engine::Component {
 public:
  // The scene the game starts in. A location naming it would start the game over (and its start
  // loads the main menu, and so on for ever), so such a record is refused when the service gets
  // the catalogue: logged, never offered, never loaded.
  static constexpr const char* kBootstrapScene = "Scenes/Bootstrap";

  // Raised when a location's scene is active (after its installers ran), and when a load failed.
  engine::Event<LocationEntity*> LocationLoaded;
  engine::Event<LocationEntity*, const std::string&> LocationLoadFailed;

  void Construct(TimeService* timeService, IStaticDataService* staticDataService,
                 IAdvertisingService* advertisingService, IAssetProvider* assetsProvider,
                 IPersistanceDataService* persistanceDataService, engine::SceneLoader* sceneLoader,
                 engine::Optional<engine::AssetStore> assetStore, engine::Optional<IUIService> uiService);

  LocationEntity* CurrentLocation() const { return _currentLocation; }
  void SetCurrentLocation(LocationEntity* location) { _currentLocation = location; }
  bool IsLoading() const { return _loading; }

  // The catalogue's locations that can be entered.
  std::vector<LocationEntity*> AllLocationsData() const;
  void LoadSandboxLocationByID(const std::string& id);
  void LoadMissionLocationByID(const std::string& id);
  // Returns whether a load started (none, or one already running: nothing happens).
  bool LoadLocation(LocationEntity* locationEntity, std::function<void()> actionAfterLoad);
  void ReloadLocation();
  void LoadNextMissionLocation();
  void LoadMainMenu();
  void ClearLocation();

  // Kept for the next location's loader; cleared by LoadMainMenu.
  std::shared_ptr<LocationSaveData> LoadFromSave;

 private:
  void ClearBeforeLoadNextLocation();
  void CloseWindowsBeforeLoad();
  engine::Sequence Loading(LocationEntity* locationEntity, LocationEntity* previous, std::function<void()> action);
  void ShowInterstitial();
  IPlayer* FindPlayer() const;

  LocationEntity* _currentLocation = nullptr;
  TimeService* _timeService = nullptr;
  IStaticDataService* _staticDataService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  IAssetProvider* _assetsProvider = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  engine::SceneLoader* _sceneLoader = nullptr;
  engine::AssetStore* _assetStore = nullptr;
  IUIService* _uiService = nullptr;
  engine::SequenceHandle _loadingSequence;
  bool _loading = false;
};

}  // namespace bonebox
