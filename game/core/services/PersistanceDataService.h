#pragma once
// Progress kept in the preferences under fixed key forms (task ID + "value" / "state", an unlock
// record's ID, a thing's ID) and copied into the shared catalogue records on request.
// The location-save operations (SaveLocationData, ClearLocationSaves, GetLocationSavesData) join
// with the file service that writes the save files.
#include "engine/di/Dependencies.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/services/PreferenceKeys.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class IStaticDataService;

class PersistanceDataService final : public IPersistanceDataService {
 public:
  static constexpr const char* ID_PLAYER_SELECTED_SKIN = prefs::SelectedPlayerSkin;
  static constexpr const char* ID_FIRST_LAUNCH = prefs::FirstLaunch;

  using InjectConstructor = engine::Deps<IStaticDataService*, engine::Preferences*>;
  PersistanceDataService(IStaticDataService* staticDataService, engine::Preferences* preferences);

  void LoadPersistanceDataToStaticData() override;
  void ClearData() override;
  void SaveResourceEntityStatus(const std::string& resourceID, EntityStatus entityStatus) override;
  void SaveTaskStatus(const std::string& taskID, int value, GameplayTaskState gameplayTaskState) override;
  void SaveSalableEntityStatus(const SalableEntity& salableEntity) override;
  void SaveSelectedPlayerSkin(SkinID skinID) override;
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
};

}  // namespace bonebox
