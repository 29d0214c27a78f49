#pragma once
// Progress kept in the preferences under fixed key forms (task ID + "value" / "state", an unlock
// record's ID, a thing's ID) and copied into the shared catalogue records on request.
// The location-save operations hand over to the save files (ILocationSaveFiles); where none are
// bound (a test's container, say) they log and write nothing.
#include "engine/di/Dependencies.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/services/PreferenceKeys.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class IStaticDataService;
class ILocationSaveFiles;

class PersistanceDataService final : public IPersistanceDataService {
 public:
  static constexpr const char* ID_PLAYER_SELECTED_SKIN = prefs::SelectedPlayerSkin;
  static constexpr const char* ID_FIRST_LAUNCH = prefs::FirstLaunch;

  using InjectConstructor =
      engine::Deps<IStaticDataService*, engine::Preferences*, engine::Optional<ILocationSaveFiles>>;
  PersistanceDataService(IStaticDataService* staticDataService, engine::Preferences* preferences,
                         engine::Optional<ILocationSaveFiles> locationSaveFiles = {});

  void LoadPersistanceDataToStaticData() override;
  void ClearLocationSaves() override;
  void ClearData() override;
  bool SaveLocationData(const LocationSaveData& saveData, bool needScreenshot) override;
  void SaveResourceEntityStatus(const std::string& resourceID, EntityStatus entityStatus) override;
  void SaveTaskStatus(const std::string& taskID, int value, GameplayTaskState gameplayTaskState) override;
  void SaveSalableEntityStatus(const SalableEntity& salableEntity) override;
  void SaveSelectedPlayerSkin(SkinID skinID) override;
  const LocationSaveData* GetLocationSavesData(const std::string& locationID) const override;
  SkinID GetSelectedPlayerSkin() const override;
  bool IsItFirstLaunch() const override;
  void SetNotFirstLaunch() override;
  // Flushes, then raises PersistanceDataChanged.
  void SavePrefsState();

 private:
  void LoadPersistanceTasksData();
  void LoadPersistanceSalableData();

  IStaticDataService* _staticDataService;
  engine::Preferences* _preferences;
  ILocationSaveFiles* _locationSaveFiles;
};

}  // namespace bonebox
