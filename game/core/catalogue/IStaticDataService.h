#pragma once
// The catalogue as the rest of the game reads it: lookups by ID and listings. The records are the
// loaded assets themselves (shared, mutable run-time state), never copies.
#include <string>
#include <vector>

#include "game/core/catalogue/CatalogueEnums.h"

namespace bonebox {

class ResourceEntity;
class LocationEntity;
class MissionLocationEntity;
class Reward;
class SalableEntity;
class CurrencyEntity;
class VotingBanner;
class GameplayTask;
class CharacterSkin;
class PhysicalConnectionParameters;
class EffectEntity;

class IStaticDataService {
 public:
  virtual ~IStaticDataService() = default;

  virtual void Load() = 0;
  virtual ResourceEntity* GetEntityData(const std::string& id) const = 0;
  virtual LocationEntity* GetLocationData(const std::string& id) const = 0;
  // New lists.
  virtual std::vector<ResourceEntity*> GetAllEntitiesData() const = 0;
  // Ordered by the records' asset names.
  virtual std::vector<LocationEntity*> GetAllLocationsData() const = 0;
  virtual std::vector<LocationEntity*> GetAllLocationsDataByType(LocationType locationType) const = 0;
  // Null: the catalogue holds no effect records.
  virtual std::vector<EffectEntity*>* GetAllEffectsData() = 0;
  virtual MissionLocationEntity* GetNextMission(const MissionLocationEntity* mission) const = 0;
  virtual std::vector<Reward*> GetAllRewardsData() const = 0;
  virtual std::vector<SalableEntity*> GetAllSalableEntities() const = 0;
  // The stored lists themselves: a caller that changes one changes the catalogue.
  virtual std::vector<CurrencyEntity*>& GetAllCurrencyEntities() = 0;
  virtual std::vector<VotingBanner*>& GetAllVotingBanners() = 0;
  virtual std::vector<GameplayTask*>& GetAllGameplayTasks() = 0;
  virtual std::vector<CharacterSkin*>& GetAllCharacterSkins() = 0;
  virtual std::vector<PhysicalConnectionParameters*>& GetAllPhysicalConnectionParameters() = 0;
  // The first main-menu location in load order, or null.
  virtual LocationEntity* GetMainMenuLocation() const = 0;
};

}  // namespace bonebox
