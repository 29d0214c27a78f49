// The persistence service's location saves, written through the file service: a named save with
// its 1024x576 picture asked of the screenshot taker (height first), an automatic save without,
// and clearing every save while the location folders stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Preferences.h"
#include "game/core/services/PersistanceDataService.h"
#include "game/saves/IScreenshotTaker.h"
#include "game/saves/LocationSaveFiles.h"
#include "tests/game/saves/SavesFixture.h"

namespace bonebox {
namespace {

namespace fs = std::filesystem;

class AskedScreenshots final : public IScreenshotTaker {
 public:
  std::vector<std::pair<int, int>> asked;  // height, width
  void TakeScreenshot(const std::string&, const std::string&) override {}
  engine::PixelImage TakeScreenshot(int heigth, int width) override {
    asked.emplace_back(heigth, width);
    engine::PixelImage image;
    image.width = width;
    image.height = heigth;
    image.channels = 3;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(heigth) * 3u, 90);
    return image;
  }
};

class PersistanceLocationSavesTest : public testing::SavesTest {
 protected:
  PersistanceLocationSavesTest() { _service.Init(); }
  AskedScreenshots _screenshots;
  LocationSaveFiles _files{&_service, &_screenshots};
  // The location saves never touch the preferences: they are read from nowhere and never written.
  engine::Preferences _preferences{FreshFolder() / "preferences.json"};
  PersistanceDataService _persistance{nullptr, &_preferences, &_files};
};

TEST_F(PersistanceLocationSavesTest, ANamedSaveGetsThePictureOfTheLocationAtThePreviewSize) {
  _persistance.SaveLocationData(Named("beach", "castle"), true);
  EXPECT_EQ(_screenshots.asked, (std::vector<std::pair<int, int>>{{576, 1024}}));
  auto saves = _service.GetLocationSaveFiles("beach");
  ASSERT_EQ(saves.size(), 1u);
  ASSERT_TRUE(saves[0].PreviewPicture());
  EXPECT_EQ(saves[0].PreviewPicture()->filename(), "big_preview.png");
  auto preview = saves[0].GetLocationPreviewTexture();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->width, 1024);
  EXPECT_EQ(preview->height, 576);
  // 8-bit RGB without alpha, as the header of the file says (bit depth, then colour type 2).
  std::ifstream file(*saves[0].PreviewPicture(), std::ios::binary);
  std::string header(26, '\0');
  file.read(header.data(), 26);
  EXPECT_EQ(header[24], 8);
  EXPECT_EQ(header[25], 2);
}

TEST_F(PersistanceLocationSavesTest, AnAutomaticSaveHasNoPictureAndClearingDeletesEverySave) {
  _persistance.SaveLocationData(Autosave("beach"), false);
  _persistance.SaveLocationData(Named("city", "tower"), false);
  EXPECT_TRUE(_screenshots.asked.empty());
  EXPECT_TRUE(fs::exists(saves() / "beach" / "AUTOSAVE" / "AUTOSAVE.tvsave.png"));
  EXPECT_FALSE(fs::exists(saves() / "beach" / "AUTOSAVE" / "big_preview.png"));
  EXPECT_EQ(_persistance.GetLocationSavesData("beach"), nullptr);

  _persistance.ClearLocationSaves();
  EXPECT_EQ(Tree(), (std::vector<std::string>{"SAVES", "SAVES/beach", "SAVES/city"}));
}

TEST_F(PersistanceLocationSavesTest, WithoutSaveFilesBoundNothingIsWritten) {
  PersistanceDataService alone{nullptr, &_preferences};
  alone.SaveLocationData(Named("beach", "castle"), true);
  EXPECT_TRUE(_service.GetLocationSaveFiles("beach").empty());
}

}  // namespace
}  // namespace bonebox
