#pragma once
// The keys that save and load a location while the full save and load windows are still to come:
// F5 writes the location's automatic save ("AUTOSAVE", no preview), F9 chooses that save and
// reloads the location, whose loader then restores it after a rewarded ad. It sits beside the
// location's LocationLoader and saves nothing while that loader has a save still to restore.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace bonebox {

class LocationsService;
class IPersistanceDataService;
class IFileManagementService;
class RuntimeLocationData;
class LocationLoader;

class QuickSaveKeys : public engine::Component {
 public:
  static constexpr const char* kQuickSaveKey = "f5";
  static constexpr const char* kQuickLoadKey = "f9";

  void Construct(LocationsService* locationsService, IPersistanceDataService* persistanceDataService,
                 IFileManagementService* fileManagementService, RuntimeLocationData* runtimeLocationData);
  void Awake() override;
  void Update() override;

  // Both answer whether they did what they say (the reason is logged otherwise).
  bool QuickSave();
  bool QuickLoad();

 private:
  LocationsService* _locationsService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  IFileManagementService* _fileManagementService = nullptr;
  RuntimeLocationData* _runtimeLocationData = nullptr;
  engine::Handle<LocationLoader> _loader;
};

}  // namespace bonebox
