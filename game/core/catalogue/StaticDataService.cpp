/*
 * Reads the catalogue folders through the asset store into lists and indexes kept per kind, then
 * answers lookups and listings from those alone. Load() must run before the getters, which
 * otherwise find nothing, and only once, since a second run would meet its own keys and throw.
 * Entities, locations, rewards and unlock records pass through AddUnique into a map plus a
 * load-order list, while the remaining kinds are plain lists with no uniqueness check. Getters
 * hand out the record pointers the store returned, so callers share the records.
 */
#include "game/core/catalogue/StaticDataService.h"

#include <algorithm>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "game/core/catalogue/CatalogueError.h"
#include "game/core/catalogue/CharacterSkin.h"
#include "game/core/catalogue/CurrencyEntity.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/PhysicalConnectionParameters.h"
#include "game/core/catalogue/Reward.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/catalogue/VotingBanner.h"

namespace bonebox {
namespace {

// A record's asset name is the last part of its address ("StaticData/Locations/Desert").
std::string_view AssetName(const engine::Asset& asset) {
  std::string_view address = asset.address();
  const size_t slash = address.rfind('/');
  // For "StaticData/Locations/Desert" the last slash is at 20, so the name starts at 21: "Desert".
  // An address without a slash is its own name.
  return slash == std::string_view::npos ? address : address.substr(slash + 1);
}

// Takes the list by value, so sorting leaves the caller's load order alone. Names compare
// character by character, so "Level10" comes before "Level2"; records with equal names keep their
// load order.
template <class T>
std::vector<T*> SortedByAssetName(std::vector<T*> records) {
  std::stable_sort(records.begin(), records.end(),
                   [](const T* a, const T* b) { return AssetName(*a) < AssetName(*b); });
  return records;
}

// `kind` and `keyText` only feed the error message; the text is passed separately because a key
// may be an integer.
template <class K, class V, class Index>
void AddUnique(Index& index, const K& key, V* record, std::string_view kind, std::string_view keyText) {
  // On a duplicate, emplace leaves the first record in place and returns it, which is how the
  // error can name both files. The throw comes before the push, so the map and the list keep the
  // same records.
  auto [it, inserted] = index.byKey.emplace(key, record);
  if (!inserted)
    throw CatalogueError("The catalogue has two " + std::string(kind) + " records with the ID \"" + std::string(keyText) +
                         "\": \"" + it->second->address() + "\" and \"" + record->address() + "\"");
  index.inOrder.push_back(record);
}

}  // namespace

StaticDataService::StaticDataService(engine::AssetStore& assets) : _assets(assets) {}

// Every file of the folder must read as a data asset: a broken record fails start-up instead of
// silently vanishing from the catalogue. Records of other kinds sharing the folder are skipped.
template <class T>
std::vector<T*> StaticDataService::LoadFolder(const char* folder) {
  std::vector<T*> out;
  for (const std::string& address : _assets.AddressesIn(folder)) {
    std::string error;
    engine::Asset* asset = _assets.Load<engine::Asset>(address, &error);
    if (!asset) throw CatalogueError("The catalogue record \"" + address + "\" cannot be read: " + error);
    // The cast is what separates kinds that share a folder: unlock records and currencies are both
    // read from "StaticData/ShopCards", each call keeping its own type.
    if (T* typed = dynamic_cast<T*>(asset)) out.push_back(typed);
  }
  return out;
}

void StaticDataService::Load() {
  for (ResourceEntity* e : LoadFolder<ResourceEntity>(RESOURCE_ENTITIES_DATA_PATH))
    AddUnique(_entities, e->ID(), e, "entity", e->ID());
  for (LocationEntity* l : LoadFolder<LocationEntity>(LOCATIONS_ENTITIES_DATA_PATH))
    AddUnique(_levels, l->ID(), l, "location", l->ID());
  for (Reward* r : LoadFolder<Reward>(REWARDS_ENTITIES_DATA_PATH))
    AddUnique(_rewards, r->ID(), r, "reward", std::to_string(r->ID()));
  for (SalableEntity* s : LoadFolder<SalableEntity>(SHOP_ENTITIES_DATA_PATH)) {
    // The index key is the ID of the thing being unlocked, not the record's own ID, so two unlock
    // records for one thing are rejected here. The thing must be checked for null before its ID is
    // read.
    ResourceEntity* thing = s->GetSalableResourceEntity();
    if (!thing)
      throw CatalogueError("The unlock record \"" + s->address() + "\" does not name the thing it unlocks");
    AddUnique(_salableEntities, thing->ID(), s, "unlock (for one thing)", thing->ID());
  }
  _currencyEntities = LoadFolder<CurrencyEntity>(SHOP_CURRENCY_DATA_PATH);
  _votingBanners = LoadFolder<VotingBanner>(VOTING_BANNERS_DATA_PATH);
  _gameplayTasks = LoadFolder<GameplayTask>(GAMEPLAY_TASKS_DATA_PATH);
  _characterSkins = LoadFolder<CharacterSkin>(CHARACTER_SKINS_DATA_PATH);
  _physicalConnectionParameters = LoadFolder<PhysicalConnectionParameters>(PHYSICAL_CONNECTIONS_DATA_PATH);
  // Needs both the entity and the unlock indexes filled, so it follows the loading. The summary
  // below is logged only for a catalogue that passed.
  ValidateSalableRecords();
  engine::log::Infof("[STATIC DATA] Catalogue loaded: {} entities, {} locations, {} rewards, {} unlock records, {} tasks",
                     _entities.inOrder.size(), _levels.inOrder.size(), _rewards.inOrder.size(),
                     _salableEntities.inOrder.size(), _gameplayTasks.size());
}

// Checks the record's own ID, which is not the key it is indexed under, so it walks the list and
// looks each ID up among the entities.
void StaticDataService::ValidateSalableRecords() const {
  for (const SalableEntity* s : _salableEntities.inOrder) {
    if (auto it = _entities.byKey.find(s->ID()); it != _entities.byKey.end())
      throw CatalogueError("The unlock record \"" + s->address() + "\" has the ID \"" + s->ID() +
                           "\" of the thing \"" + it->second->address() +
                           "\": their stored progress would overwrite each other");
  }
}

// An unknown ID gives null, not an exception, so callers must check the result.
ResourceEntity* StaticDataService::GetEntityData(const std::string& id) const {
  auto it = _entities.byKey.find(id);
  return it == _entities.byKey.end() ? nullptr : it->second;
}

LocationEntity* StaticDataService::GetLocationData(const std::string& id) const {
  auto it = _levels.byKey.find(id);
  return it == _levels.byKey.end() ? nullptr : it->second;
}

std::vector<ResourceEntity*> StaticDataService::GetAllEntitiesData() const { return _entities.inOrder; }

// Sorted by asset name, unlike the entity, reward and unlock listings, which stay in load order.
std::vector<LocationEntity*> StaticDataService::GetAllLocationsData() const {
  return SortedByAssetName(_levels.inOrder);
}

std::vector<LocationEntity*> StaticDataService::GetAllLocationsDataByType(LocationType locationType) const {
  std::vector<LocationEntity*> out;
  for (LocationEntity* l : _levels.inOrder)
    if (l->Type() == locationType) out.push_back(l);
  return SortedByAssetName(std::move(out));
}

// The successor of a mission within its category, in asset-name order. With missions A, B and C, A
// gives B and C gives C again, so a caller detects the end by getting back what it passed in. Null
// in gives null out, as does a category with no loaded missions.
MissionLocationEntity* StaticDataService::GetNextMission(const MissionLocationEntity* mission) const {
  if (!mission) return nullptr;
  std::vector<MissionLocationEntity*> sameCategory;
  for (LocationEntity* l : GetAllLocationsDataByType(LocationType::Mission)) {
    auto* m = dynamic_cast<MissionLocationEntity*>(l);
    if (m && m->MissionCategory == mission->MissionCategory) sameCategory.push_back(m);
  }
  if (sameCategory.empty()) return nullptr;
  // Handling the last mission first is what keeps `it + 1` below inside the list.
  if (sameCategory.back() == mission) return sameCategory.back();
  auto it = std::find(sameCategory.begin(), sameCategory.end(), mission);
  // A mission that is not among the loaded records starts its category from the beginning.
  if (it == sameCategory.end()) return sameCategory.front();
  return *(it + 1);
}

std::vector<Reward*> StaticDataService::GetAllRewardsData() const { return _rewards.inOrder; }

std::vector<SalableEntity*> StaticDataService::GetAllSalableEntities() const { return _salableEntities.inOrder; }

// The first main-menu location in load order, or null if the catalogue has none.
LocationEntity* StaticDataService::GetMainMenuLocation() const {
  for (LocationEntity* l : _levels.inOrder)
    if (l->Type() == LocationType::MainMenu) return l;
  return nullptr;
}

}  // namespace bonebox
