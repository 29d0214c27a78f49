// The UI factory's location-save items, built from the shipped templates: each keeps its own copy
// of the save and shows the save's name in every name label.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/saves/ui/UIFileManagerSaveButton.h"
#include "game/saves/ui/UILocationSaveDataButton.h"
#include "game/saves/LocationSaveFile.h"
#include "tests/game/core/UIFactoryFixture.h"
#include "tests/game/core/UIItemTexts.h"

namespace bonebox {
namespace {

using UIFactorySaveItemsTest = testing::UIFactoryFixture;

TEST_F(UIFactorySaveItemsTest, SaveButtonsKeepTheirSaveAndShowItsName) {
  std::optional<LocationSaveFile> save(
      LocationSaveFile(std::filesystem::path("/saves/Playground/My fort/My fort.tvsave.png"), std::nullopt));
  ASSERT_FALSE(save->SaveName().empty());
  const std::string name = save->SaveName();
  const std::filesystem::path file = save->SaveFile();
  UILocationSaveDataButton* data = Made(CreateLocationSaveDataButton(_factory, *save, &_parent->transform()));
  UIFileManagerSaveButton* manager = Made(CreateFileManagerSaveButton(_factory, *save, &_parent->transform()));
  save.reset();  // the items hold copies of their own
  ASSERT_TRUE(data && manager);
  EXPECT_EQ(testing::TextsUnder(data->gameObject()), std::vector<std::string>{name});
  EXPECT_EQ(testing::TextsUnder(manager->gameObject()), std::vector<std::string>{name});
  ASSERT_TRUE(data->LocationSave() && manager->GetLocationSaveFile());
  EXPECT_EQ(data->LocationSave()->SaveFile(), file);
  EXPECT_EQ(manager->GetLocationSaveFile()->SaveName(), name);
  EXPECT_EQ(_parent->transform().children().size(), 2u);
}

}  // namespace
}  // namespace bonebox
