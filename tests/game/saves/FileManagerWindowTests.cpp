// The file manager: a folder per unlocked location, the saves of a folder, the preview's states,
// deleting through the confirmation, and imports shown when the picker answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Zip.h"
#include "game/core/ui/items/UIFileManagerFolderButton.h"
#include "game/saves/ui/UIDeleteSaveDataWindow.h"
#include "game/saves/ui/UIFileManagerFoldersPanel.h"
#include "game/saves/ui/UIFileManagerPreviewPanel.h"
#include "game/saves/ui/UIFileManagerSaveButton.h"
#include "game/saves/ui/UIFileManagerSavesPanel.h"
#include "game/saves/ui/UIFileManagerWindow.h"
#include "game/saves/ui/UIReplaceSaveDataWindow.h"
#include "tests/game/saves/SaveWindowsFixture.h"

namespace bonebox::savewindows {
namespace {

namespace fs = std::filesystem;

// Steps shared by the file manager tests. Saves are made on disk before OpenManager, and the
// window is then read through its panels and through child objects found by name. Step runs after
// each action so that the window can catch up before it is looked at.
class FileManagerWindowTest : public SaveWindowsFixture {
 protected:
  UIFileManagerWindow* OpenManager() {
    UIFileManagerWindow* window = Open<UIFileManagerWindow>();
    // EXPECT and not ASSERT: GoogleTest's ASSERT macros return without a value, so they compile
    // only in functions returning void.
    EXPECT_NE(window, nullptr);
    Step(20);
    return window;
  }
  // Null means that the location has no folder button, which is itself a result the tests check
  // for.
  UIFileManagerFolderButton* FolderOf(UIFileManagerWindow* window, const char* location) {
    for (UIFileManagerFolderButton* button : window->FoldersPanel()->Buttons())
      if (button->GetLocationEntity()->ID() == location) return button;
    return nullptr;
  }
  static std::string LabelOf(engine::Component* button, const char* name) {
    engine::GameObject* object = testing::FindChild(button->gameObject(), name);
    return object ? object->GetComponent<engine::Text>()->text() : "<none>";
  }
  static bool IconShown(engine::Component* button, const char* name) {
    engine::GameObject* object = testing::FindChild(button->gameObject(), name);
    // A missing icon counts as not shown, so a false result does not prove that the object exists.
    return object && object->activeSelf();
  }
  // Opening takes two actions: the click on the folder selects it, and OpenButton then opens the
  // selected one.
  void OpenFolder(UIFileManagerWindow* window, const char* location) {
    UIFileManagerFolderButton* folder = FolderOf(window, location);
    // A failed ASSERT leaves only this helper; the calling test runs on with the folder unopened.
    ASSERT_NE(folder, nullptr);
    folder->ButtonClicked.Raise(folder);
    Click(window, "OpenButton");
    Step(20);
  }
  // Names in the order of the panel's buttons, so comparing with a list checks order as well as
  // content.
  std::vector<std::string> ListedSaves(UIFileManagerWindow* window) {
    std::vector<std::string> names;
    for (UIFileManagerSaveButton* button : window->SavesPanel()->Buttons())
      names.push_back(button->GetLocationSaveFile()->SaveName());
    return names;
  }
};

TEST_F(FileManagerWindowTest, FoldersCountTheirSavesAndOnlyUnlockedLocationsHaveOne) {
  Save(kPlayground, "A");
  Save(kPlayground, "B");
  Save(kPlayground, "C");
  Save(kDesert, "Hidden");
  UIFileManagerWindow* window = OpenManager();

  UIFileManagerFolderButton* playground = FolderOf(window, kPlayground);
  ASSERT_NE(playground, nullptr);
  // The count of saves follows the name in brackets; the City folder below, with no saves, shows
  // its bare name and the closed icon.
  EXPECT_EQ(LabelOf(playground, "FolderName"), "Playground (3)");
  EXPECT_TRUE(IconShown(playground, "FolderOpen"));
  EXPECT_FALSE(IconShown(playground, "FolderClosed"));
  UIFileManagerFolderButton* city = FolderOf(window, kCity);
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(LabelOf(city, "FolderName"), "City");
  EXPECT_TRUE(IconShown(city, "FolderClosed"));
  EXPECT_EQ(FolderOf(window, kDesert), nullptr) << "a location in development has no folder, saves or not";

  // Nothing has been clicked yet: the first folder is selected on opening, and the preview beside
  // it already describes a folder, with Open offered and Export hidden.
  EXPECT_EQ(window->FoldersPanel()->SelectedButton(), window->FoldersPanel()->Buttons().front());
  EXPECT_TRUE(window->FoldersPanel()->Buttons().front()->IsHighlighted());
  EXPECT_EQ(TextOf(window, "StateText"), "FOLDER");
  EXPECT_TRUE(Shown(window, "OpenButton"));
  EXPECT_FALSE(Shown(window, "ExportButton"));
}

TEST_F(FileManagerWindowTest, OpeningAFolderListsItsSavesWithTheFirstSelected) {
  Save(kPlayground, "A");
  Save(kPlayground, "B");
  UIFileManagerWindow* window = OpenManager();
  OpenFolder(window, kPlayground);

  EXPECT_EQ(ListedSaves(window), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(window->SavesPanel()->SelectedButton(), window->SavesPanel()->Buttons().front());
  EXPECT_EQ(TextOf(window, "StateText"), "MAP SAVE FILE");
  EXPECT_TRUE(Shown(window, "ExportButton"));
  EXPECT_TRUE(Shown(window, "DeleteButton"));
  EXPECT_FALSE(Shown(window, "OpenButton"));
  // The two panels take turns on screen: opening a folder hides the folders, and BackButton brings
  // them back.
  EXPECT_FALSE(Shown(window, "FoldersPanel"));

  Click(window, "BackButton");
  Step(20);
  EXPECT_TRUE(Shown(window, "FoldersPanel"));
  EXPECT_FALSE(Shown(window, "SavesPanel"));
  EXPECT_EQ(TextOf(window, "StateText"), "FOLDER");
}

TEST_F(FileManagerWindowTest, AFolderWithoutSavesShowsNoData) {
  UIFileManagerWindow* window = OpenManager();
  OpenFolder(window, kCity);
  EXPECT_TRUE(ListedSaves(window).empty());
  // With no save to select, the preview has its own third state, and the buttons that act on a
  // save are hidden.
  EXPECT_EQ(TextOf(window, "StateText"), "NO DATA");
  EXPECT_FALSE(Shown(window, "ExportButton"));
  EXPECT_FALSE(Shown(window, "DeleteButton"));
}

TEST_F(FileManagerWindowTest, DeletingTheOnlySaveAfterConfirmingLeavesTheFolderEmpty) {
  Save(kPlayground, "A");
  UIFileManagerWindow* window = OpenManager();
  OpenFolder(window, kPlayground);
  Click(window, "DeleteButton");
  Step(10);
  // The confirmation is a separate window with a DeleteButton of its own, so the window passed to
  // Click decides which of the two is pressed.
  UIDeleteSaveDataWindow* confirmation = Window<UIDeleteSaveDataWindow>();
  ASSERT_NE(confirmation, nullptr);
  Click(confirmation, "DeleteButton");
  Step(20);
  // The window was not reopened, so it has to refresh its list by itself after the deletion.
  EXPECT_TRUE(ListedSaves(window).empty());
  EXPECT_EQ(TextOf(window, "StateText"), "NO DATA");
}

TEST_F(FileManagerWindowTest, CancellingTheDeletionListsTheSameSavesAgain) {
  Save(kPlayground, "A");
  Save(kPlayground, "B");
  UIFileManagerWindow* window = OpenManager();
  OpenFolder(window, kPlayground);
  Click(window, "DeleteButton");
  Step(10);
  // CloseButton is the cancel answer; both saves must be listed afterwards in their former order.
  Click(Window<UIDeleteSaveDataWindow>(), "CloseButton");
  Step(20);
  EXPECT_EQ(ListedSaves(window), (std::vector<std::string>{"A", "B"}));
}

// Before, an import showed only when the picker had answered before the call returned; the
// game's file dialog always answers later.
TEST_F(FileManagerWindowTest, AnImportAnsweredLaterSwitchesToItsLocationWithTheSaveSelected) {
  // "Old" stays listed ahead of the imported save, so selecting the first button by default would
  // not pass for selecting the import.
  Save(kCity, "Old");
  const LocationSaveFile made = Save(kCity, "Tower");
  const fs::path archive = _data / "Tower.zip";
  ASSERT_TRUE(engine::ExportFolderToZip(made.Directory(), archive));
  // The save goes once its archive is made, so "Tower" can only come back through the import.
  ASSERT_TRUE(_files.DeleteLocationSaveFile(made));

  UIFileManagerWindow* window = OpenManager();
  Click(window, "ImportButton");
  // The fixture's picker just keeps the callback; nothing is imported until the test calls it with
  // a path.
  ASSERT_TRUE(_picker.pick) << "the picker was asked";
  // Time passes between question and answer, so the import cannot rely on being answered inside
  // the click.
  Step(5);
  _picker.pick(archive.string());
  Step(30);

  EXPECT_TRUE(Shown(window, "SavesPanel"));
  EXPECT_EQ(window->SavesPanel()->Location(), Location(kCity));
  EXPECT_EQ(ListedSaves(window), (std::vector<std::string>{"Old", "Tower"}));
  ASSERT_NE(window->SavesPanel()->SelectedButton(), nullptr);
  EXPECT_EQ(window->SavesPanel()->SelectedButton()->GetLocationSaveFile()->SaveName(), "Tower");
  EXPECT_TRUE(_log.Contains("[TEST] City"));
}

TEST_F(FileManagerWindowTest, AnImportOfAnUnknownLocationSaysSo) {
  // The JSON itself is well formed; only its location ID matches nothing, so the notice is about
  // the location and not about a damaged file.
  WriteText(_data / "made" / "Lost" / "Lost.tvsave.png", R"({"LocationResourceID": "nowhere", "SaveName": "Lost"})");
  UIFileManagerWindow* window = OpenManager();
  Click(window, "ImportButton");
  _picker.pick((_data / "made" / "Lost" / "Lost.tvsave.png").string());
  Step(10);
  EXPECT_EQ(TextOf(window, "Notice"), UIFileManagerWindow::kUnknownLocationNotice);
  EXPECT_TRUE(Shown(window, "FoldersPanel")) << "the folders stay on screen";
}

TEST_F(FileManagerWindowTest, ExportHandsTheSelectedSaveToThePicker) {
  Save(kPlayground, "A");
  UIFileManagerWindow* window = OpenManager();
  OpenFolder(window, kPlayground);
  Click(window, "ExportButton");
  EXPECT_EQ(fs::path(_picker.exportedPath).filename(), "A.zip");
  // The exported zip is cleaned up in this callback, so it has to be called before checking that
  // the file is gone.
  ASSERT_TRUE(_picker.exported);
  _picker.exported(true);
  EXPECT_FALSE(fs::exists(_picker.exportedPath)) << "the picker's copy goes once it answers";
}

// An import replaces a save of the same name without asking; the file manager asks first.
class ReplacingImportTest : public FileManagerWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReplacingImportTest, AsksBeforeReplacingASaveOfTheSameName) {
  const bool confirm = GetParam();
  const LocationSaveFile old = Save(kCity, "Tower", false);
  const fs::path file = _data / "picked" / "Tower.tvsave.png";
  WriteText(file, ToJson(Named(kCity, "Tower")));
  // The save on the device holds a prop; the imported one holds none.
  WriteText(old.SaveFile(), ToJson([&] {
    LocationSaveData mine = Named(kCity, "Tower");
    // One prop against none: the count read back later tells which of the two saves is on disk.
    mine.InteractableObjectsSaveDatas.resize(1);
    mine.InteractableObjectsSaveDatas[0].ResourceID = "mine";
    return mine;
  }()));

  UIFileManagerWindow* window = OpenManager();
  Click(window, "ImportButton");
  _picker.pick(file.string());
  Step(10);
  UIReplaceSaveDataWindow* question = Window<UIReplaceSaveDataWindow>();
  ASSERT_NE(question, nullptr) << "asked first";
  EXPECT_EQ(TextOf(question, "SaveName"), "Tower");
  // Read from disk while the question is still open; a count of 0 here would mean that the import
  // had gone ahead without waiting.
  EXPECT_EQ(old.GetLocationSaveData()->InteractableObjectsSaveDatas.size(), 1u) << "nothing replaced while asking";

  Click(question, confirm ? "ReplaceButton" : "CloseButton");
  Step(30);
  EXPECT_EQ(Window<UIReplaceSaveDataWindow>(), nullptr);
  // Replace gives 0, the imported save's count, and Cancel keeps 1. The old handle serves for both
  // because the replacement takes the same folder and file name.
  EXPECT_EQ(old.GetLocationSaveData()->InteractableObjectsSaveDatas.size(), confirm ? 0u : 1u);
  EXPECT_EQ(Shown(window, "SavesPanel"), confirm) << "the imported save is shown once imported";
}

// Bool() runs the test with false and true, and the function turns these into the suffixes Cancel
// and Replace.
INSTANTIATE_TEST_SUITE_P(Answers, ReplacingImportTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Replace" : "Cancel"; });

TEST_F(FileManagerWindowTest, FindsTheSaveAnImportReplaces) {
  const LocationSaveFile tower = Save(kCity, "Tower");
  const fs::path archive = _data / "Tower.zip";
  ASSERT_TRUE(engine::ExportFolderToZip(tower.Directory(), archive));
  // For a loose file the file name decides and not the SaveName inside: this one counts as "Tower"
  // despite "Anything", while Bridge.tvsave.png does not, despite "Tower".
  WriteText(_data / "picked" / "Tower.tvsave.png", ToJson(Named(kCity, "Anything")));
  WriteText(_data / "picked" / "Bridge.tvsave.png", ToJson(Named(kCity, "Tower")));
  // The file name matches, but the data says Playground, where no "Tower" exists, so the location
  // has to match too.
  WriteText(_data / "picked" / "Elsewhere" / "Tower.tvsave.png", ToJson(Named(kPlayground, "Tower")));

  for (const fs::path& replacing : {archive, _data / "picked" / "Tower.tvsave.png"}) {
    std::optional<LocationSaveFile> found = _files.FindSaveReplacedByImport(replacing.string());
    ASSERT_TRUE(found.has_value()) << replacing;
    EXPECT_EQ(found->Directory(), tower.Directory()) << replacing;
  }
  // The missing archive belongs here as well: a path that cannot be read yields no match instead
  // of an error.
  for (const fs::path& fresh : {_data / "picked" / "Bridge.tvsave.png", _data / "picked" / "Elsewhere" / "Tower.tvsave.png",
                                _data / "missing.zip"})
    EXPECT_FALSE(_files.FindSaveReplacedByImport(fresh.string()).has_value()) << fresh;
  EXPECT_EQ(_files.GetLocationSaveFiles(kCity).size(), 1u) << "looking imports nothing";
}

}  // namespace
}  // namespace bonebox::savewindows
