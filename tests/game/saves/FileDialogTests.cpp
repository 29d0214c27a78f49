// The game's file dialog: what it lists, where it lets the player go, and what it answers; and the
// picker over it, which copies an export into the chosen folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/saves/ui/GameFilePicker.h"
#include "game/saves/ui/UIFileCopiedWindow.h"
#include "game/saves/ui/UIFileDialogEntry.h"
#include "game/saves/ui/UIFileDialogWindow.h"
#include "tests/game/saves/SaveWindowsFixture.h"

namespace bonebox::savewindows {
namespace {

namespace fs = std::filesystem;

class FileDialogTest : public SaveWindowsFixture {
 protected:
  // Builds a home folder in which the entries stand for different rules of the listing: two files
  // of accepted kinds, one of another kind, a hidden file, a hidden folder, a plain sub-folder and
  // a link to a folder outside the root.
  FileDialogTest() {
    WriteText(Home() / "a.zip", "zip");
    WriteText(Home() / "notes.txt", "text");
    WriteText(Home() / "castle.tvsave.png", "{}");
    WriteText(Home() / ".hidden.zip", "zip");
    WriteText(Home() / "Downloads" / "b.zip", "zip");
    fs::create_directories(Home() / ".cache");
    // A sibling of the home folder that really exists, so a refusal to go there cannot be
    // explained by a missing target.
    WriteText(_data / "outside" / "secret.zip", "zip");
    fs::create_directory_symlink(_data / "outside", Home() / "link");
  }
  fs::path Home() const { return _data / "home"; }

  UIFileDialogWindow* OpenDialog(FileDialogRequest::Purpose purpose, std::string fileName = {}) {
    auto request = std::make_shared<FileDialogRequest>();
    request->purpose = purpose;
    // The order gives the root numbers: the dialog starts in root 0, HOME, and ShowRoot(1)
    // switches to the saves folder.
    request->roots = {{"HOME", Home()}, {"GAME DATA", _data / "SAVES"}};
    request->extensions = {".zip", ".tvsave.png"};
    request->fileName = std::move(fileName);
    // Counts as well as stores, so a second answer to the same request is noticed.
    request->answer = [this](std::optional<fs::path> chosen) {
      ++_answers;
      _answer = std::move(chosen);
    };
    UIFileDialogWindow* window = Open<UIFileDialogWindow>(request);
    EXPECT_NE(window, nullptr);
    Settle(window);
    return window;
  }
  // Folders are listed asynchronously. Call this after whatever changes the folder; before it, the
  // entries may still be those of the previous one.
  void Settle(UIFileDialogWindow* window) {
    EXPECT_TRUE(Await(window->Listing()));
    Step(2);
  }
  // Keeps the order of the window's entries and marks folders with a trailing slash, so one
  // comparison covers order, names and kinds.
  static std::vector<std::string> Listed(UIFileDialogWindow* window) {
    std::vector<std::string> names;
    for (UIFileDialogEntry* entry : window->Entries()) names.push_back(entry->Name() + (entry->IsFolder() ? "/" : ""));
    return names;
  }
  void Press(UIFileDialogWindow* window, const std::string& name) {
    for (UIFileDialogEntry* entry : window->Entries())
      if (entry->Name() == name) {
        entry->ButtonClicked.Raise(entry);
        Settle(window);
        // The loop must end here: pressing a folder replaces the entries it is walking over.
        return;
      }
    ADD_FAILURE() << "no entry " << name;
  }

  // Needed beside the answer itself, which is empty both before any answer and after the dialog
  // was closed without a choice.
  int _answers = 0;
  std::optional<fs::path> _answer;
};

TEST_F(FileDialogTest, ListsFoldersAndTheAskedFilesButNoHiddenEntriesOrLinks) {
  UIFileDialogWindow* window = OpenDialog(FileDialogRequest::Purpose::PickFile);
  // Folders come first. The text file is dropped for its extension, the others for being hidden or
  // a link.
  EXPECT_EQ(Listed(window), (std::vector<std::string>{"Downloads/", "a.zip", "castle.tvsave.png"}));
  EXPECT_EQ(TextOf(window, "Path"), Home().string());
  EXPECT_FALSE(Shown(window, "UpButton")) << "nothing above the root";
}

TEST_F(FileDialogTest, PickingAFileInASubFolderAnswersItsPathOnce) {
  UIFileDialogWindow* window = OpenDialog(FileDialogRequest::Purpose::PickFile);
  Press(window, "Downloads");
  EXPECT_EQ(Listed(window), std::vector<std::string>{"b.zip"});
  // Pressing a file only selects it; the answer is sent by the choose button.
  Press(window, "b.zip");
  Click(window, "ChooseButton");
  // The window also closes here, and that closing must not send a second, empty answer.
  EXPECT_EQ(_answers, 1);
  EXPECT_EQ(_answer, Home() / "Downloads" / "b.zip");
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{});
}

// Before, the saves folder listed its locations by their 32-character IDs.
TEST_F(FileDialogTest, ALocationsSavesFolderReadsAsTheLocationsNameAndOpensAsBefore) {
  WriteText(_data / "SAVES" / kPlayground / "Castle" / "Castle.tvsave.png", "{}");
  // A folder whose name is no location's ID, to check the fallback.
  fs::create_directories(_data / "SAVES" / "Mine");
  UIFileDialogWindow* window = OpenDialog(FileDialogRequest::Purpose::PickFile);
  window->ShowRoot(1);
  Settle(window);
  std::map<std::string, std::string> shown;  // folder name to what its line reads
  // The entry's name stays the folder's real one; only the text drawn on its line is replaced.
  for (UIFileDialogEntry* entry : window->Entries()) shown[entry->Name()] = TextOf(entry->gameObject(), "Name");
  EXPECT_EQ(shown[kPlayground], Location(kPlayground)->SceneName);
  EXPECT_EQ(shown["Mine"], "Mine") << "a folder of no location keeps its name";
  // Navigation goes by the real folder name, not by the name shown.
  EXPECT_TRUE(window->Enter(kPlayground));
  Settle(window);
  EXPECT_EQ(Listed(window), std::vector<std::string>{"Castle/"});
}

TEST_F(FileDialogTest, BrowsingNeverLeavesTheRoot) {
  UIFileDialogWindow* window = OpenDialog(FileDialogRequest::Purpose::PickFile);
  // Different ways out or astray: the parent, a link, a hidden folder, a file, a relative path to
  // an existing folder and an absolute path, which would replace the base when joined with
  // std::filesystem.
  for (const char* name : {"..", "link", ".cache", "a.zip", "../outside", "/tmp"}) {
    EXPECT_FALSE(window->Enter(name)) << name;
    EXPECT_EQ(window->Folder(), Home()) << name;
  }
  Press(window, "Downloads");
  window->Up();
  Settle(window);
  EXPECT_EQ(window->Folder(), Home());
  // No wait is needed here, since a refused move starts no new listing.
  window->Up();
  EXPECT_EQ(window->Folder(), Home()) << "up stops at the root";
}

TEST_F(FileDialogTest, ChoosingWithoutAFileAnswersNothingAndClosingAnswersNone) {
  UIFileDialogWindow* window = OpenDialog(FileDialogRequest::Purpose::PickFile);
  // A refused choice leaves the dialog open with a notice, so the request is still unanswered and
  // closing can answer it.
  EXPECT_FALSE(window->ChooseButtonClicked());
  EXPECT_EQ(_answers, 0);
  EXPECT_EQ(TextOf(window, "Notice"), "Choose a file first");
  Click(window, "CloseButton");
  EXPECT_EQ(_answers, 1);
  EXPECT_EQ(_answer, std::nullopt);
}

TEST_F(FileDialogTest, AnExportRefusesAFolderThatHoldsAFileOfItsName) {
  UIFileDialogWindow* window = OpenDialog(FileDialogRequest::Purpose::ChooseFolder, "a.zip");
  // Files are not listed in this mode, so the clash has to be found on disk; the player could not
  // see it coming.
  EXPECT_EQ(Listed(window), std::vector<std::string>{"Downloads/"}) << "only folders when choosing one";
  EXPECT_FALSE(window->ChooseButtonClicked());
  EXPECT_EQ(TextOf(window, "Notice"), "A file named \"a.zip\" is already here");
  // Downloads holds b.zip but no a.zip, so the same export is accepted there. The answer is the
  // folder, without the file name.
  Press(window, "Downloads");
  EXPECT_TRUE(window->ChooseButtonClicked());
  EXPECT_EQ(_answer, Home() / "Downloads");
}

TEST_F(FileDialogTest, ThePickerCopiesAnExportIntoTheChosenFolder) {
  // The picker is given a function that returns the UI rather than the UI itself.
  GameFilePicker picker([this] { return &_ui; }, {{"HOME", Home()}});
  WriteText(_data / "SAVES" / "Castle.zip", "archive bytes");
  std::optional<bool> exported;
  picker.ExportFile((_data / "SAVES" / "Castle.zip").string(), [&](bool done) { exported = done; });
  EXPECT_TRUE(picker.IsBusy());
  // The dialog is not open yet when ExportFile returns; it needs a few steps to appear.
  Step(10);
  UIFileDialogWindow* window = Window<UIFileDialogWindow>();
  ASSERT_NE(window, nullptr);
  Settle(window);
  Press(window, "Downloads");
  Click(window, "ChooseButton");
  // The callback has run by the time the click returns, with the copy already made, and the picker
  // is free for another request.
  EXPECT_EQ(exported, std::optional<bool>(true));
  EXPECT_FALSE(picker.IsBusy());
  std::ifstream copied(Home() / "Downloads" / "Castle.zip");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "archive bytes");
  // Before, the dialog closed and nothing said the file had been written.
  Step(10);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UIFileCopiedWindow"});
  Click(Window<UIFileCopiedWindow>(), "OkButton");
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{});
}

TEST_F(FileDialogTest, ThePickerAnswersTheChosenFileAsAPath) {
  GameFilePicker picker([this] { return &_ui; }, {{"HOME", Home()}});
  // Starts with a value no pick would give, so a callback that never came is told apart from one
  // that answered with no file.
  std::optional<std::string> picked = "unset";
  picker.PickFile({"application/zip"}, [&](std::optional<std::string> path) { picked = std::move(path); });
  Step(10);
  UIFileDialogWindow* window = Window<UIFileDialogWindow>();
  ASSERT_NE(window, nullptr);
  Settle(window);
  // The MIME type asked for admits .zip only, so the .tvsave.png file that the other tests list is
  // absent here.
  EXPECT_EQ(Listed(window), (std::vector<std::string>{"Downloads/", "a.zip"})) << "only the asked kinds";
  Press(window, "a.zip");
  Click(window, "ChooseButton");
  EXPECT_EQ(picked, std::optional<std::string>((Home() / "a.zip").string()));
}

}  // namespace
}  // namespace bonebox::savewindows
