/*
 * Drives the save service against a real folder tree and checks both what it returns and what is
 * left on disk. The layout pinned down here is SAVES/location/save name/, holding a file that ends
 * in .tvsave.png and, if a picture was given, big_preview.png. Saves go in through
 * CreateLocationSaveFile and come back as the handle it returns or through the listing of a
 * location. A handle reads its files when asked, so damage or removal shows as a failed read.
 * Where a call must change nothing, the whole tree is compared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "tests/game/saves/SavesFixture.h"

namespace bonebox {
namespace {

namespace fs = std::filesystem;
using testing::SavesTest;

TEST_F(SavesTest, InitMakesOneEmptyFolderPerLocationAndAgainChangesNothing) {
  _service.Init();
  EXPECT_EQ(Tree(), (std::vector<std::string>{"SAVES", "SAVES/beach", "SAVES/city"}));
  _service.Init();
  EXPECT_EQ(Tree(), (std::vector<std::string>{"SAVES", "SAVES/beach", "SAVES/city"}));
  // The path is text that ends in a slash, so a location name can be appended without a separator.
  EXPECT_EQ(_service.SAVES_FOLDER_ROOT_PATH(), _data.string() + "/SAVES/");
}

TEST_F(SavesTest, ANamedSaveWritesItsJsonAndPreviewAndReadsThemBack) {
  _service.Init();
  engine::PixelImage picture = Picture();
  auto save = _service.CreateLocationSaveFile(Named("beach", "Fort"), &picture);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->SaveFile(), saves() / "beach/Fort/Fort.tvsave.png");
  ASSERT_TRUE(save->PreviewPicture());
  EXPECT_EQ(*save->PreviewPicture(), saves() / "beach/Fort/big_preview.png");
  EXPECT_EQ(save->SaveName(), "Fort");
  EXPECT_EQ(save->Directory(), saves() / "beach/Fort");

  auto data = save->GetLocationSaveData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->SaveName, "Fort");
  EXPECT_EQ(data->LocationResourceID, "beach");
  auto preview = save->GetLocationPreviewTexture();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->width, 8);
  EXPECT_EQ(preview->height, 4);

  EXPECT_TRUE(_service.IsLocationHaveSaves("beach"));
  EXPECT_FALSE(_service.IsLocationHaveSaves("city"));
  // This lookup takes no location: it searches by save name alone, unlike IsLocationHaveSaves
  // above.
  EXPECT_TRUE(_service.IsLocationSaveFileExist("Fort"));
  EXPECT_FALSE(_service.IsLocationSaveFileExist("fort"));  // names compare case by case
}

TEST_F(SavesTest, AnAutosaveHasItsFixedNameNoPreviewAndKeepsAPreviewAlreadyThere) {
  engine::PixelImage picture = Picture();
  // A named save called AUTOSAVE lands in the folder the automatic save uses, which is how a
  // preview gets there before the autosave is written.
  ASSERT_TRUE(_service.CreateLocationSaveFile(Named("city", "AUTOSAVE"), &picture));
  auto save = _service.CreateLocationSaveFile(Autosave("city"), nullptr);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->SaveFile(), saves() / "city/AUTOSAVE/AUTOSAVE.tvsave.png");
  EXPECT_FALSE(save->PreviewPicture());  // none written by this save
  EXPECT_TRUE(fs::exists(saves() / "city/AUTOSAVE/big_preview.png"));
  // The flag in the data marks a save as automatic, not its folder name: the named save above
  // shared that folder.
  EXPECT_TRUE(save->GetLocationSaveData()->IsAutosave);
  EXPECT_EQ(save->GetLocationSaveData()->SaveName, "");
}

TEST_F(SavesTest, SavingTwiceReplacesTheSaveAndKeepsOtherFiles) {
  engine::PixelImage small = Picture(2, 2), large = Picture(6, 3);
  ASSERT_TRUE(_service.CreateLocationSaveFile(Named("beach", "Fort"), &small));
  WriteText(saves() / "beach/Fort/notes.txt", "mine");
  LocationSaveData second = Named("beach", "Fort");
  // One character in the second snapshot tells it apart from the first when the file is read back.
  second.CharacterSaveDatas.emplace_back().ResourceID = "npc";
  auto save = _service.CreateLocationSaveFile(second, &large);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->GetLocationSaveData()->CharacterSaveDatas.size(), 1u);
  EXPECT_EQ(save->GetLocationPreviewTexture()->width, 6);
  EXPECT_TRUE(fs::exists(saves() / "beach/Fort/notes.txt"));
  EXPECT_EQ(_service.GetLocationSaveFiles("beach").size(), 1u);
}

TEST_F(SavesTest, ASnapshotWithoutALocationWritesNothing) {
  EXPECT_FALSE(_service.CreateLocationSaveFile(Named("", "Fort"), nullptr));
  // Init was not called, so an empty tree also shows that the refused call did not create the
  // SAVES folder.
  EXPECT_TRUE(Tree().empty());
}

// Names from outside: each must stay one plain name directly inside its parent folder.
TEST_F(SavesTest, BadNamesWriteNothingAnywhere) {
  // A real folder beside SAVES, so that "../outside" would have somewhere to land if it were let
  // through.
  fs::create_directories(_data / "outside");
  // With the 11 characters of ".tvsave.png" the file name comes to 261, over the usual limit of
  // 255 for one name, while the folder's 250 still fits.
  const std::string tooLong(250, 'n');  // the folder name fits, the file name does not
  const struct {
    const char* location;
    // A std::string, because a C string would end at the zero inside "a\0b" and test plain "a"
    // instead.
    std::string name;
  } cases[] = {{"beach", ""},          {"beach", "."},         {"beach", ".."},       {"beach", "a/b"},
               {"beach", "a\\b"},      {"beach", "../../x"},   {"beach", "/tmp/x"},   {"beach", std::string("a\0b", 3)},
               {"beach", tooLong},     {"", "Fort"},           {"..", "Fort"},        {"../outside", "Fort"},
               {"beach/../..", "x"},   {".", "Fort"}};
  // The location folders exist before the loop, so a refusal for "beach" comes from the save name
  // and not from a missing parent.
  _service.Init();
  const std::vector<std::string> before = Tree();
  for (const auto& c : cases) {
    EXPECT_FALSE(_service.CreateLocationSaveFile(Named(c.location, c.name), nullptr)) << c.location << " / " << c.name;
  }
  EXPECT_EQ(Tree(), before);
}

TEST_F(SavesTest, ASaveFolderThatIsALinkLeadingOutsideIsRefused) {
  _service.Init();
  fs::create_directories(_data / "outside");
  // The name "Fort" is a valid one, so checking names alone would not catch this; where the folder
  // leads has to be looked at.
  fs::create_directory_symlink(_data / "outside", saves() / "beach/Fort");
  EXPECT_FALSE(_service.CreateLocationSaveFile(Named("beach", "Fort"), nullptr));
  EXPECT_TRUE(fs::is_empty(_data / "outside"));
}

TEST_F(SavesTest, ListingRecognisesOnlyFoldersWithASaveFile) {
  _service.Init();
  fs::create_directories(saves() / "beach/Empty");
  // The file "b" is written before "a", so order of creation cannot be what makes "a" the chosen
  // one.
  WriteText(saves() / "city/Two/b.tvsave.png", "{}");
  WriteText(saves() / "city/Two/a.tvsave.png", "{}");
  // The ending occurs twice: taking both out of "x.tvsave.pngy.tvsave.png" leaves "xy".
  WriteText(saves() / "city/Odd/x.tvsave.pngy.tvsave.png", "{}");

  EXPECT_TRUE(_service.IsLocationHaveSaves("beach"));      // a subfolder counts...
  EXPECT_TRUE(_service.GetLocationSaveFiles("beach").empty());  // ...but is no save
  auto city = _service.GetLocationSaveFiles("city");
  // Three save files in two folders make two saves, one per folder, with Odd listed before Two.
  ASSERT_EQ(city.size(), 2u);
  EXPECT_EQ(city[0].SaveName(), "xy");  // every ".tvsave.png" goes from the display name
  EXPECT_EQ(city[1].SaveFile().filename(), "a.tvsave.png");  // the first in the listing
  EXPECT_FALSE(city[1].PreviewPicture());
  EXPECT_EQ(_service.GetAllSaveFiles().size(), 2u);
  EXPECT_TRUE(_service.GetLocationSaveFiles("nowhere").empty());
  EXPECT_FALSE(_service.IsLocationHaveSaves("nowhere"));
}

TEST_F(SavesTest, OneNameInTwoLocationsIsFound) {
  // Without Init, the save has to create the root and location folders itself.
  ASSERT_TRUE(_service.CreateLocationSaveFile(Named("beach", "Same"), nullptr));
  ASSERT_TRUE(_service.CreateLocationSaveFile(Named("city", "Same"), nullptr));
  EXPECT_TRUE(_service.IsLocationSaveFileExist("Same"));
  EXPECT_EQ(_service.GetAllSaveFiles().size(), 2u);
}

TEST_F(SavesTest, DeletingRemovesSavesButNeverSubfoldersOrLocationFolders) {
  _service.Init();
  auto kept = _service.CreateLocationSaveFile(Named("beach", "Nested"), nullptr);
  fs::create_directories(saves() / "beach/Nested/inner");
  WriteText(saves() / "beach/Nested/inner/deep.txt", "x");
  ASSERT_TRUE(_service.CreateLocationSaveFile(Named("beach", "Plain"), nullptr));
  ASSERT_TRUE(_service.CreateLocationSaveFile(Named("city", "Other"), nullptr));

  // The inner folder is not removed, so the save's folder cannot go either and Clear reports
  // false.
  EXPECT_FALSE(kept->Clear());
  EXPECT_TRUE(fs::exists(saves() / "beach/Nested/inner/deep.txt"));
  // Whatever Clear left in Nested must not stop the deletion from reaching the other saves.
  _service.DeleteAllSaveFiles();
  EXPECT_FALSE(fs::exists(saves() / "beach/Plain"));
  EXPECT_FALSE(fs::exists(saves() / "city/Other"));
  EXPECT_TRUE(fs::exists(saves() / "city"));
  EXPECT_TRUE(fs::exists(saves() / "beach/Nested/inner/deep.txt"));
}

TEST_F(SavesTest, CorruptFilesAreReportedAndNothingCrashes) {
  WriteText(saves() / "beach/Broken/Broken.tvsave.png", "{\"SaveName\": ");
  WriteText(saves() / "beach/Broken/big_preview.png", "not a png");
  auto saves = _service.GetLocationSaveFiles("beach");
  // Listing goes by the file's name and not its content, so a broken save is still listed and
  // fails only when read.
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_FALSE(saves[0].GetLocationSaveData());
  EXPECT_FALSE(saves[0].GetLocationPreviewTexture());
  fs::remove(saves[0].SaveFile());
  EXPECT_FALSE(saves[0].GetLocationSaveData());  // gone since it was listed
}

TEST_F(SavesTest, TheWorkshopPreviewCacheKeepsNothing) {
  // Storing is accepted but leaves no trace, neither for the two lookups nor on disk.
  _service.SaveMapFilePreview(Picture(), "Fort");
  EXPECT_FALSE(_service.IsMapSaveFilePreviewExist("Fort"));
  EXPECT_FALSE(_service.GetMapFilePreview("Fort"));
  EXPECT_TRUE(Tree().empty());
}

}  // namespace
}  // namespace bonebox
