// The delete confirmation: confirming removes the save; a save that cannot be removed keeps the
// window open and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/saves/ui/UIDeleteSaveDataWindow.h"
#include "tests/game/saves/SaveWindowsFixture.h"

namespace bonebox::savewindows {
namespace {

namespace fs = std::filesystem;

using DeleteSaveWindowTest = SaveWindowsFixture;

TEST_F(DeleteSaveWindowTest, ConfirmingDeletesTheSaveAndCloses) {
  const LocationSaveFile save = Save(kPlayground, "Castle");
  UIDeleteSaveDataWindow* window = Open<UIDeleteSaveDataWindow>(save);
  EXPECT_EQ(TextOf(window, "SaveName"), "Castle");
  Click(window, "DeleteButton");
  EXPECT_FALSE(fs::exists(save.Directory()));
  EXPECT_TRUE(_files.GetLocationSaveFiles(kPlayground).empty());
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{});
}

// Before, the window closed whatever happened, as if the save were gone.
TEST_F(DeleteSaveWindowTest, ASaveThatCannotBeRemovedKeepsTheWindowOpen) {
  const LocationSaveFile save = Save(kPlayground, "Castle");
  fs::create_directories(save.Directory() / "keep");  // a save folder holding a folder is not removed
  UIDeleteSaveDataWindow* window = Open<UIDeleteSaveDataWindow>(save);
  Click(window, "DeleteButton");
  EXPECT_EQ(_files.GetLocationSaveFiles(kPlayground).size(), 1u);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UIDeleteSaveDataWindow"});
  EXPECT_EQ(TextOf(window, "Notice"), UIDeleteSaveDataWindow::kNotDeletedNotice);
}

TEST_F(DeleteSaveWindowTest, TheCloseButtonDeletesNothing) {
  const LocationSaveFile save = Save(kPlayground, "Castle");
  Click(Open<UIDeleteSaveDataWindow>(save), "CloseButton");
  EXPECT_EQ(_files.GetLocationSaveFiles(kPlayground).size(), 1u);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{});
}

}  // namespace
}  // namespace bonebox::savewindows
