#pragma once
// Loads the catalogue from the "StaticData/..." resource folders once and answers lookups.
// Load() validates what later code relies on: unique IDs per kind, unlock records that name their
// thing, and unlock-record IDs that never equal a thing's ID (both are preference keys in one
// key space, so an overlap would let one overwrite the other's progress).
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/catalogue/IStaticDataService.h"

namespace engine {
class AssetStore;
}

namespace bonebox {

class StaticDataService final : public IStaticDataService {
 public:
  static constexpr const char* RESOURCE_ENTITIES_DATA_PATH = "StaticData/Entities";
  static constexpr const char* LOCATIONS_ENTITIES_DATA_PATH = "StaticData/Locations";
  static constexpr const char* REWARDS_ENTITIES_DATA_PATH = "StaticData/Rewards";
  static constexpr const char* SHOP_ENTITIES_DATA_PATH = "StaticData/ShopCards";
  static constexpr const char* SHOP_CURRENCY_DATA_PATH = "StaticData/ShopCards";
  static constexpr const char* VOTING_BANNERS_DATA_PATH = "StaticData/VotingBanners";
  static constexpr const char* GAMEPLAY_TASKS_DATA_PATH = "StaticData/GameplayTasks";
  static constexpr const char* CHARACTER_SKINS_DATA_PATH = "StaticData/Skins";
  static constexpr const char* PHYSICAL_CONNECTIONS_DATA_PATH = "StaticData/PhysicalConnections";

  explicit StaticDataService(engine::AssetStore& assets);

  // Throws CatalogueError naming the file(s) at fault.
  void Load() override;
  ResourceEntity* GetEntityData(const std::string& id) const override;
  LocationEntity* GetLocationData(const std::string& id) const override;
  std::vector<ResourceEntity*> GetAllEntitiesData() const override;
  std::vector<LocationEntity*> GetAllLocationsData() const override;
  std::vector<LocationEntity*> GetAllLocationsDataByType(LocationType locationType) const override;
  std::vector<EffectEntity*>* GetAllEffectsData() override { return nullptr; }
  MissionLocationEntity* GetNextMission(const MissionLocationEntity* mission) const override;
  std::vector<Reward*> GetAllRewardsData() const override;
  std::vector<SalableEntity*> GetAllSalableEntities() const override;
  std::vector<CurrencyEntity*>& GetAllCurrencyEntities() override { return _currencyEntities; }
  std::vector<VotingBanner*>& GetAllVotingBanners() override { return _votingBanners; }
  std::vector<GameplayTask*>& GetAllGameplayTasks() override { return _gameplayTasks; }
  std::vector<CharacterSkin*>& GetAllCharacterSkins() override { return _characterSkins; }
  std::vector<PhysicalConnectionParameters*>& GetAllPhysicalConnectionParameters() override {
    return _physicalConnectionParameters;
  }
  LocationEntity* GetMainMenuLocation() const override;

 private:
  // Keyed maps remember load order too: listings are "in load order".
  template <class K, class V>
  struct OrderedIndex {
    std::unordered_map<K, V*> byKey;
    std::vector<V*> inOrder;
  };

  template <class T>
  std::vector<T*> LoadFolder(const char* folder);
  void ValidateSalableRecords() const;

  engine::AssetStore& _assets;
  OrderedIndex<std::string, ResourceEntity> _entities;
  OrderedIndex<std::string, LocationEntity> _levels;
  OrderedIndex<int, Reward> _rewards;
  OrderedIndex<std::string, SalableEntity> _salableEntities;
  std::vector<CurrencyEntity*> _currencyEntities;
  std::vector<VotingBanner*> _votingBanners;
  std::vector<GameplayTask*> _gameplayTasks;
  std::vector<CharacterSkin*> _characterSkins;
  std::vector<PhysicalConnectionParameters*> _physicalConnectionParameters;
};

}  // namespace bonebox
