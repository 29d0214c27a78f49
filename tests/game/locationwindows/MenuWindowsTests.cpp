// The pause menu, the settings window with its tabs, and the exit window's close button.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/saves/ui/UIExitToMainMenuWindow.h"
#include "game/meta/menus/UIGameSettingsWindow.h"
#include "game/meta/menus/UIGraphicsSettingsPanel.h"
#include "game/meta/menus/UIPauseMenuWindow.h"
#include "tests/game/locationwindows/WindowsFixture.h"

namespace bonebox::locationwindows {
namespace {

using Names = std::vector<std::string>;

class MenuWindowsTest : public WindowsFixture {
 protected:
  // Clicks and steps until the windows on screen have settled.
  void ClickAndSettle(UIWindow* window, const std::string& name) {
    Click(window, name);
    Step(3);
  }
  // A missing object or text gives a marker such as "<no text State>", so the comparison fails
  // with the name in its message and nothing is dereferenced.
  std::string TextOf(UIWindow* window, const std::string& name) {
    engine::GameObject* object = testing::FindChild(window->gameObject(), name);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text " + name + ">";
  }
  // Takes the parents into account, so a label on a hidden panel is not shown. An absent object
  // also counts as not shown; a check that something is hidden therefore means little unless the
  // same name is also seen shown.
  bool Shown(UIWindow* window, const std::string& name) {
    engine::GameObject* object = testing::FindChild(window->gameObject(), name);
    return object && object->activeInHierarchy();
  }
  // Needs a tab that exists and carries a UIHighlightedButton, as neither is checked.
  bool Highlighted(UIWindow* window, const std::string& tab) {
    return testing::FindChild(window->gameObject(), tab)->GetComponent<UIHighlightedButton>()->IsHighlighted();
  }
};

// The pause menu must be gone once the settings are up, and closing the settings must not bring it
// back: the list ends empty.
TEST_F(MenuWindowsTest, SettingsFromThePauseMenuReplaceItAndClosingThemReturnsToTheLocation) {
  ClickAndSettle(Open<UIPauseMenuWindow>(), "SettingsButton");
  EXPECT_EQ(OpenWindows(), Names{"UIGameSettingsWindow"});
  ClickAndSettle(Window<UIGameSettingsWindow>(), "CloseButton");
  EXPECT_EQ(OpenWindows(), Names{});
}

TEST_F(MenuWindowsTest, MainMenuFromThePauseMenuAsksInTheExitWindowWhoseCloseButtonStaysInTheLocation) {
  ClickAndSettle(Open<UIPauseMenuWindow>(), "MainMenuButton");
  EXPECT_EQ(OpenWindows(), Names{"UIExitToMainMenuWindow"});
  ClickAndSettle(Window<UIExitToMainMenuWindow>(), "StayButton");
  EXPECT_EQ(OpenWindows(), Names{});
}

// Walks through three tabs of one open window. The clicks are checked at once, with no step
// between, so each button has to update its text and its panel within the click itself.
TEST_F(MenuWindowsTest, TheSettingsShowOnePanelAtATimeAndEachButtonStoresAndShowsItsSetting) {
  UIGameSettingsWindow* settings = Open<UIGameSettingsWindow>();
  // Opening shows the first category.
  EXPECT_TRUE(Shown(settings, "GorePanel"));
  EXPECT_TRUE(Highlighted(settings, "GoreTab"));
  EXPECT_FALSE(Shown(settings, "GraphicsPanel"));
  EXPECT_EQ(TextOf(settings, "State"), "NO");
  Click(settings, "SwitchButton");
  EXPECT_EQ(TextOf(settings, "State"), "YES");
  // The stored number has to agree with the label: YES is kept as 1.
  EXPECT_EQ(_preferences.GetInt(GoreSettings::ADVANCED_GORE), 1);

  Click(settings, "GraphicsTab");
  EXPECT_FALSE(Shown(settings, "GorePanel"));
  EXPECT_FALSE(Highlighted(settings, "GoreTab"));
  EXPECT_TRUE(Shown(settings, "GraphicsPanel"));
  EXPECT_TRUE(Highlighted(settings, "GraphicsTab"));
  EXPECT_EQ(TextOf(settings, "FpsValue"), "60");
  // The rates go round in a ring: up from 60 comes UNLIMITED, up again wraps to AUTO, and down
  // from there goes back to UNLIMITED.
  Click(settings, "FpsIncrease");
  EXPECT_EQ(TextOf(settings, "FpsValue"), "UNLIMITED");
  Click(settings, "FpsIncrease");
  EXPECT_EQ(TextOf(settings, "FpsValue"), "AUTO");
  Click(settings, "FpsDecrease");
  EXPECT_EQ(TextOf(settings, "FpsValue"), "UNLIMITED");
  EXPECT_EQ(TextOf(settings, "QualityValue"), "VeryLow");
  // The quality levels wrap as well: one down from the lowest, VeryLow, is High.
  Click(settings, "QualityDecrease");
  EXPECT_EQ(TextOf(settings, "QualityValue"), "High");

  Click(settings, "PlayerTab");
  EXPECT_EQ(TextOf(settings, "SensitivityValue"), "20");
  Click(settings, "SensitivityIncrease");
  EXPECT_EQ(TextOf(settings, "SensitivityValue"), "21");
  EXPECT_EQ(settings->CurentActiveCategoryButton(),
            testing::FindChild(settings->gameObject(), "PlayerTab")->GetComponent<UIHighlightedButton>());

  // Clicking the shown category shows it again, fresh.
  _settings->PlayerSettings().DecreaseCameraSensitivity();
  Click(settings, "PlayerTab");
  EXPECT_TRUE(Shown(settings, "PlayerPanel"));
  EXPECT_EQ(TextOf(settings, "SensitivityValue"), "20");
}

// The two functions are static, so no window is needed. Only exact values have names: 144 frames
// falls back to AUTO and is not rounded to a near rate, and levels outside 0 to 3, such as 7 and
// -1, both give High.
TEST(GraphicsSettingsNames, RatesAndLevelsHaveTheirNamesAndAnythingElseFallsBack) {
  const std::pair<int, const char*> rates[] = {{30, "30"}, {60, "60"}, {300, "UNLIMITED"}, {-1, "AUTO"}, {144, "AUTO"}, {0, "AUTO"}};
  for (const auto& [fps, name] : rates) EXPECT_EQ(UIGraphicsSettingsPanel::GetFPSName(fps), name) << fps;
  const std::pair<int, const char*> levels[] = {{0, "VeryLow"}, {1, "Low"}, {2, "Medium"}, {3, "High"}, {7, "High"}, {-1, "High"}};
  for (const auto& [level, name] : levels) EXPECT_EQ(UIGraphicsSettingsPanel::GetQualityNameByLevelIndex(level), name) << level;
}

}  // namespace
}  // namespace bonebox::locationwindows
