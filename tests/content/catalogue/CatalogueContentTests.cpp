// Every shipped entity record can be spawned as it stands: whatever it names (its template, the
// behaviour an NPC runs, the item in its hand, its icon, a character's skin) is there and loads,
// and a record whose subsystem has not landed is hidden instead of pointing at nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/behaviour/BehaviourGraph.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/serialization/Template.h"
#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/CharacterSkin.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::test {
namespace {

class CatalogueContent : public ::testing::Test {
 protected:
  template <class T>
  std::vector<T*> Records(const char* folder) {
    std::vector<T*> records;
    for (const std::string& address : store.AddressesIn(folder)) {
      std::string error;
      engine::Asset* asset = store.Load<engine::Asset>(address, &error);
      EXPECT_NE(asset, nullptr) << address << ": " << error;
      if (T* typed = dynamic_cast<T*>(asset)) records.push_back(typed);
    }
    return records;
  }

  engine::Engine engine;
  engine::AssetStore store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
};

TEST_F(CatalogueContent, EveryEntityRecordNamesOnlyWhatShipsAndHidesWhatHasNotLanded) {
  const std::vector<ResourceEntity*> records = Records<ResourceEntity>("StaticData/Entities");
  ASSERT_FALSE(records.empty());
  std::vector<SkinID> skins;
  for (const CharacterSkin* skin : Records<CharacterSkin>("StaticData/Skins")) {
    skins.push_back(skin->SkinID);
    // The wardrobe shows every skin by its icon.
    std::string error;
    EXPECT_NE(store.Load<engine::Sprite>(skin->UIIcon(), &error), nullptr) << skin->address() << ": " << error;
  }

  for (const ResourceEntity* record : records) {
    SCOPED_TRACE(record->address());
    std::string error;
    const std::string& address = record->InteractableObjectReference();
    if (address.empty()) {
      EXPECT_EQ(record->Status(), EntityStatus::Hidden) << "a record with nothing to spawn is hidden";
    } else {
      const auto* source = store.Load<engine::Template>(address, &error);
      ASSERT_NE(source, nullptr) << error;
      EXPECT_NE(source->root().GetComponent<InteractableObject>(), nullptr) << address << " is no entity";
    }
    ASSERT_FALSE(record->UIIcon().empty());
    EXPECT_NE(store.Load<engine::Sprite>(record->UIIcon(), &error), nullptr) << error;

    const auto* character = dynamic_cast<const CharacterEntity*>(record);
    if (!character) continue;
    if (!character->AIBehaviour.empty()) {
      EXPECT_NE(store.Load<engine::BehaviourGraph>(character->AIBehaviour, &error), nullptr) << error;
    }
    const ResourceEntity* item = character->ItemInHand.get();
    if (item && record->Status() != EntityStatus::Hidden) {
      EXPECT_FALSE(item->InteractableObjectReference().empty()) << "a character that can be made can be given its item";
    }
    EXPECT_NE(std::find(skins.begin(), skins.end(), character->SkinID), skins.end())
        << "no skin record for skin " << static_cast<int>(character->SkinID);
  }
}

}  // namespace
}  // namespace bonebox::test
