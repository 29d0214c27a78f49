/*
 * Loads the game's own content folder into a StaticDataService and checks rules that its records
 * must keep. Most checks walk whole lists of entities, locations or tasks, so a new content file
 * is covered without being named here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/StaticDataService.h"

namespace bonebox {
namespace {

// The catalogue the game ships with, as it is in the content folder.
class ShippedCatalogueTest : public ::testing::Test {
 protected:
  ShippedCatalogueTest() { _catalogue.Load(); }
  bool Exists(const std::string& address) const { return !_store.ResolvePath(address, {".json"}).empty(); }

  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  // Declared after _store, which it is constructed from; the records are loaded later, in the
  // constructor body.
  StaticDataService _catalogue{_store};
};

TEST_F(ShippedCatalogueTest, HasThePlayerTheMainMenuAndPlayableLocations) {
  // The cast gives null for an unknown id as well as for a record of another type.
  auto* player = dynamic_cast<CharacterEntity*>(_catalogue.GetEntityData("cbe6c795a084ade439357a6be23376e2"));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->SkinID, SkinID::Player);
  ASSERT_NE(_catalogue.GetMainMenuLocation(), nullptr);
  EXPECT_GE(_catalogue.GetAllLocationsDataByType(LocationType::Sandbox).size(), 3u);
}

TEST_F(ShippedCatalogueTest, EveryKindOfThingHasARecord) {
  // This list is kept by hand: a new entity type is not checked until it is added.
  for (EntityType type : {EntityType::Character, EntityType::Prop, EntityType::Firearm, EntityType::MeleeWeapon,
                          EntityType::Vehicle, EntityType::Aircraft, EntityType::Creatures}) {
    bool found = false;
    for (ResourceEntity* e : _catalogue.GetAllEntitiesData()) found = found || e->Type() == type;
    EXPECT_TRUE(found) << NameOf(type);
  }
}

TEST_F(ShippedCatalogueTest, NothingThatCannotSpawnShowsAsAvailable) {
  for (ResourceEntity* e : _catalogue.GetAllEntitiesData()) {
    EXPECT_FALSE(e->ResourceName().empty()) << e->address();
    EXPECT_FALSE(e->UIIcon().empty()) << e->address();
    // A thing whose subsystem has not landed is kept out of sight until it does.
    if (!Exists(e->InteractableObjectReference())) {
      // The rule runs one way: a hidden entity whose file does exist also passes.
      EXPECT_EQ(e->Status(), EntityStatus::Hidden) << e->address();
    }
  }
  // The main menu is never listed for the player; its scene comes with the start-up scenes.
  for (LocationEntity* l : _catalogue.GetAllLocationsData()) {
    if (!Exists(l->SceneAssetReference) && l->Type() != LocationType::MainMenu) {
      EXPECT_EQ(l->State(), LocationState::InDevelopment) << l->address();
    }
  }
}

TEST_F(ShippedCatalogueTest, EveryTaskHasOneRecord) {
  // Slots 1 to 17 must each end at 1; slot 0 is counted but not checked. Two files with TaskID 14
  // leave 2 in slot 14, and at() throws for an id of 18 or more rather than writing past the end.
  std::vector<int> records(18, 0);
  for (GameplayTask* t : _catalogue.GetAllGameplayTasks()) ++records.at(static_cast<size_t>(t->TaskID));
  for (int id = 1; id < 18; ++id) EXPECT_EQ(records[static_cast<size_t>(id)], 1) << NameOf(static_cast<TaskID>(id));
}

}  // namespace
}  // namespace bonebox
