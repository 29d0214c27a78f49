// The pause menu's save and load buttons open their windows over it; load lists the current
// location's saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/meta/menus/UIPauseMenuWindow.h"
#include "game/saves/ui/UILoadLocationWindow.h"
#include "tests/game/saves/SaveWindowsFixture.h"

namespace bonebox::savewindows {
namespace {

class PauseMenuSaveButtonsTest : public SaveWindowsFixture {
 protected:
  // Set before a window opens, because the load window takes its location from the current one.
  PauseMenuSaveButtonsTest() { _locations->SetCurrentLocation(Location(kPlayground)); }
};

TEST_F(PauseMenuSaveButtonsTest, SaveOpensTheSaveWindowOverThePauseMenu) {
  Click(Open<UIPauseMenuWindow>(), "SaveLocationButton");
  Step(10);
  // The names are expected in alphabetical order, here and in the test below, so this list does
  // not tell which window is on top.
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UIPauseMenuWindow", "UISaveLocationWindow"}));
}

TEST_F(PauseMenuSaveButtonsTest, LoadListsTheCurrentLocationsSavesOverThePauseMenu) {
  Save(kPlayground, "Castle");
  // A save of another location: without filtering, the window would show two buttons instead of
  // one.
  Save(kCity, "Tower");
  Click(Open<UIPauseMenuWindow>(), "LoadLocationButton");
  Step(20);
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UILoadLocationWindow", "UIPauseMenuWindow"}));
  UILoadLocationWindow* load = Window<UILoadLocationWindow>();
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->LocationID(), kPlayground);
  ASSERT_EQ(load->DataButtons().size(), 1u);

  // Closing the load window must take away that window alone, not the pause menu under it.
  Click(load, "CloseButton");
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UIPauseMenuWindow"}) << "the pause menu is still there";
}

}  // namespace
}  // namespace bonebox::savewindows
