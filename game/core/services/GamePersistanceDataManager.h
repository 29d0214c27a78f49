#pragma once
// The main menu's delete-data action: puts the player's progress back to a first launch, in
// memory and in the store.
//
// The order matters. Everything is reset in memory first (unlock steps to 0 through their
// setters, tasks to 0 and InProgress), the statuses are derived from those steps, the missions
// are reset, and only then are the preferences deleted and flushed, and the setting defaults
// written again. Saving an entity status here instead would reload the old progress from the
// store, and deleting without resetting memory would let the next save write it back.
#include "engine/core/Component.h"

namespace bonebox {

class IStaticDataService;
class IPersistanceDataService;
class IEconomicService;
class GameSettingsService;

class GamePersistanceDataManager : public engine::Component {
 public:
  void Construct(IStaticDataService* staticDataService, IPersistanceDataService* persistanceDataService,
                 IEconomicService* economicService, GameSettingsService* gameSettingsService);

  void DropAllDataAsFirstLaunch();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 private:
  void ResetProgressInMemory();
  void ResetMissions();

  IStaticDataService* _staticDataService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  IEconomicService* _economicService = nullptr;
  GameSettingsService* _gameSettingsService = nullptr;
};

}  // namespace bonebox
