/*
 * Checks how saves travel in and out of the game as zip archives or single save files, directly or
 * through a file picker. Two services work on the same data folder: _service imports archives
 * straight from a path, while _picking goes through a FakePicker whose answers the test controls.
 * An import takes the location from the save's content and the folder name from the picked file,
 * and a refused one must leave the location folders as they were. An export hands a temporary
 * archive to the picker and removes it once the picker has answered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Zip.h"
#include "game/saves/ISystemFilePicker.h"
#include "game/saves/SaveLimits.h"
#include "tests/game/saves/SavesFixture.h"

namespace bonebox {
namespace {

namespace fs = std::filesystem;

// A picker the test answers by hand, at once or later.
class FakePicker final : public ISystemFilePicker {
 public:
  bool IsBusy() const override { return busy; }
  void PickFile(const std::vector<std::string>& mimeTypes,
                std::function<void(std::optional<std::string>)> answer) override {
    // Recorded before answering, so an empty list proves that the picker was never asked.
    askedTypes = mimeTypes;
    // Answering inside the call lets the import finish before the service returns; otherwise the
    // callback is kept for the test to run later.
    if (answerAtOnce) answer(picked);
    else pendingPick = std::move(answer);
  }
  void ExportFile(const std::string& path, std::function<void(bool)> answer) override {
    exported = path;
    // Looked up at this moment because the service deletes the archive after the answer, when it
    // would be too late to check.
    existedWhenHandedOver = fs::exists(path);
    pendingExport = std::move(answer);
  }

  bool busy = false;
  bool answerAtOnce = true;
  std::optional<std::string> picked;
  std::vector<std::string> askedTypes;
  std::function<void(std::optional<std::string>)> pendingPick;
  std::string exported;
  bool existedWhenHandedOver = false;
  std::function<void(bool)> pendingExport;
};

class SaveExchangeTest : public testing::SavesTest {
 protected:
  SaveExchangeTest() { _service.Init(); }

  // An archive made from a folder holding the given files.
  fs::path Archive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
    // The name decides both the source folder and the zip's file name, and an import uses the
    // latter as the save's folder.
    const fs::path folder = _data / "made" / name;
    for (const auto& [file, text] : files) WriteText(folder / file, text);
    const fs::path zip = _data / "made" / (name + ".zip");
    EXPECT_TRUE(engine::ExportFolderToZip(folder, zip));
    return zip;
  }

  // Declared before _picking, which holds its address: members are destroyed in reverse order, so
  // the picker outlives the service.
  FakePicker _picker;
  FileManagementService _picking{_data, [this] { return _locations; }, &_picker};
};

TEST_F(SaveExchangeTest, AnArchiveGoesToTheLocationNamedInsideUnderTheArchivesName) {
  // The name inside differs from the archive's, to show which is used where: the folder becomes
  // Shared, while SaveName stays "Inner name".
  LocationSaveData data = Named("city", "Inner name");
  const fs::path zip = Archive("Shared", {{"Inner name.tvsave.png", ToJson(data)}, {"big_preview.png", "png"}});
  auto save = _service.ImportLocationSaveFileFromZip(zip);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->Directory(), saves() / "city/Shared");
  EXPECT_EQ(save->SaveName(), "Inner name");
  EXPECT_TRUE(save->PreviewPicture());
  EXPECT_FALSE(fs::exists(saves() / "Shared"));  // the staging folder moved on
}

TEST_F(SaveExchangeTest, ExportingTheAutosaveAndImportingItReplacesTheAutosave) {
  auto autosave = _picking.CreateLocationSaveFile(Autosave("beach"), nullptr);
  ASSERT_TRUE(autosave);
  _picking.ExportLocationSaveFile(*autosave);
  EXPECT_EQ(_picker.exported, (saves() / "AUTOSAVE.zip").string());
  EXPECT_TRUE(_picker.existedWhenHandedOver);

  // Keep a copy of the archive before the picker answers and the service removes its own.
  fs::copy_file(_picker.exported, _data / "AUTOSAVE.zip");
  // Answers that the export failed; the temporary archive must be removed in that case too.
  _picker.pendingExport(false);
  EXPECT_FALSE(fs::exists(saves() / "AUTOSAVE.zip"));

  // A file that is not in the archive. It would survive if the import only copied its files over
  // the old folder.
  WriteText(saves() / "beach/AUTOSAVE/stale.txt", "old");
  auto imported = _service.ImportLocationSaveFileFromZip(_data / "AUTOSAVE.zip");
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->SaveFile(), saves() / "beach/AUTOSAVE/AUTOSAVE.tvsave.png");
  EXPECT_FALSE(fs::exists(saves() / "beach/AUTOSAVE/stale.txt"));  // the whole save was replaced
}

TEST_F(SaveExchangeTest, AnArchiveNamedLikeALocationFolderLeavesThatLocationsSavesAlone) {
  WriteText(saves() / "beach/Kept/Kept.tvsave.png", ToJson(Named("beach", "Kept")));
  // The archive is called beach but its save belongs to city, so unpacking under the archive's
  // name directly in the saves folder would collide with the beach folder and the save kept there.
  const fs::path zip = Archive("beach", {{"S.tvsave.png", ToJson(Named("city", "S"))}});
  auto save = _service.ImportLocationSaveFileFromZip(zip);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->Directory(), saves() / "city/beach");
  EXPECT_TRUE(fs::exists(saves() / "beach/Kept/Kept.tvsave.png"));
}

// A save of "beach" with one character more than a save may hold: a few kilobytes zipped.
std::string Crowded() {
  std::string records;
  // The <= makes one record more than the limit, and the comma is left out before the first.
  for (std::size_t i = 0; i <= saves::kMaxSavedEntities; ++i) records += i ? ",{}" : "{}";
  return R"({"LocationResourceID":"beach","CharacterSaveDatas":[)" + records + "]}";
}

TEST_F(SaveExchangeTest, RefusedArchivesLeaveTheLocationFoldersUntouched) {
  const struct {
    const char* archive;
    std::string saveText;
  } cases[] = {
      {"NoSave", ""},                                                     // no save file inside
      {"Broken", "{\"LocationResourceID\": "},                            // unreadable JSON
      {"Climbs", ToJson(Named("../..", "x"))},                            // location ID leaves SAVES
      {"NoPlace", ToJson(Named("", "x"))},                                // no location at all
      {"..", ToJson(Named("beach", "x"))},                                // the archive's own name
      {"Crowded", Crowded()},                                             // more characters than any save
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, std::string>> files{{"readme.txt", "hi"}};
    // An empty text stands for an archive without a save file, which then holds only readme.txt.
    if (!c.saveText.empty()) files.emplace_back("x.tvsave.png", c.saveText);
    // Packed under a harmless name and renamed afterwards, because a source folder called ".."
    // would be the data folder itself. The renamed file is "...zip", and without its extension the
    // name is "..".
    const fs::path zip = Archive(std::string("src-") + c.archive, files);
    const fs::path renamed = _data / "made" / (std::string(c.archive) + ".zip");
    fs::rename(zip, renamed);
    EXPECT_FALSE(_service.ImportLocationSaveFileFromZip(renamed)) << c.archive;
  }
  EXPECT_TRUE(fs::is_empty(saves() / "beach"));
  EXPECT_TRUE(fs::is_empty(saves() / "city"));
  EXPECT_FALSE(fs::exists(_data / "x"));
  std::vector<std::string> left;  // no unpacked archive stays behind either
  for (const auto& entry : fs::directory_iterator(saves())) left.push_back(entry.path().filename().string());
  // The two entries are the beach and city folders; a third would be an unpacked archive left
  // behind.
  EXPECT_EQ(left.size(), 2u) << ::testing::PrintToString(left);
  EXPECT_FALSE(_service.ImportLocationSaveFileFromZip(_data / "missing.zip"));
  WriteText(_data / "fake.zip", "not a zip");
  EXPECT_FALSE(_service.ImportLocationSaveFileFromZip(_data / "fake.zip"));
}

TEST_F(SaveExchangeTest, APickedSaveFileTakesItsFileNameAndHasNoPreview) {
  // A single file has no archive name to go by, so its own name is used for the folder and also
  // replaces the SaveName stored inside, unlike an archive import, which keeps the inner name.
  WriteText(_data / "picked/My fort.tvsave.png", ToJson(Named("city", "Something else")));
  _picker.picked = (_data / "picked/My fort.tvsave.png").string();
  auto save = _picking.ImportLocationSaveFileByPicker();
  EXPECT_EQ(_picker.askedTypes, (std::vector<std::string>{"image/png", "application/zip"}));
  ASSERT_TRUE(save);
  EXPECT_EQ(save->Directory(), saves() / "city/My fort");
  EXPECT_EQ(save->GetLocationSaveData()->SaveName, "My fort");
  EXPECT_FALSE(save->PreviewPicture());
}

TEST_F(SaveExchangeTest, APickerThatAnswersLaterImportsWhenItAnswers) {
  const fs::path zip = Archive("Later", {{"L.tvsave.png", ToJson(Named("beach", "L"))}});
  _picker.answerAtOnce = false;
  // Nothing can be returned yet because the picker has not answered. The import runs inside the
  // callback, so its result is looked for on disk.
  EXPECT_FALSE(_picking.ImportLocationSaveFileByPicker());
  _picker.pendingPick(zip.string());
  EXPECT_TRUE(fs::exists(saves() / "beach/Later/L.tvsave.png"));
}

TEST_F(SaveExchangeTest, ABusyPickerOrAnUnknownFileDoesNothing) {
  auto save = _picking.CreateLocationSaveFile(Named("beach", "Fort"), nullptr);
  _picker.busy = true;
  _picker.picked = (_data / "x.zip").string();
  EXPECT_FALSE(_picking.ImportLocationSaveFileByPicker());
  // A busy picker must not even be asked, and the export below must not hand over a file either.
  EXPECT_TRUE(_picker.askedTypes.empty());
  _picking.ExportLocationSaveFile(*save);
  EXPECT_TRUE(_picker.exported.empty());

  _picker.busy = false;
  WriteText(_data / "photo.jpg", "x");
  // A file that is neither a save nor an archive is refused although the picker did return it.
  _picker.picked = (_data / "photo.jpg").string();
  EXPECT_FALSE(_picking.ImportLocationSaveFileByPicker());
  _picker.picked.reset();  // cancelled
  EXPECT_FALSE(_picking.ImportLocationSaveFileByPicker());
  // Only Fort is left, so none of the attempts above added a save.
  EXPECT_EQ(_service.GetAllSaveFiles().size(), 1u);
}

}  // namespace
}  // namespace bonebox
