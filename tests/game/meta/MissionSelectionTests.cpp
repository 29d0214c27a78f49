// The way into the missions: the main menu's game modes, the game-mode window and the mission
// selection with its tabs, its mission buttons in each state and the preview's Play.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/ui/items/UIMissionButton.h"
#include "game/meta/menus/UIMainMenuWindow.h"
#include "game/meta/missions/selection/UIGameModeSelectionWindow.h"
#include "game/meta/missions/selection/UIMissionPanel.h"
#include "game/meta/missions/selection/UIMissionSelectionWindow.h"
#include "tests/game/meta/MenuWindowsFixture.h"

namespace bonebox::metawindows {
namespace {

// Helpers for looking into the mission selection by object name. GoogleTest makes a new fixture
// for each test, so a mission state set in one test does not reach the next, though it does last
// across several openings within one test.
class MissionSelectionTest : public MenuWindowsTest {
 protected:
  static constexpr const char* kWalk = "dcf13550fb2cea6a55e452df3f379991";   // on foot
  static constexpr const char* kShoot = "af72c67fedf6202a30466896cbdaaab1";  // guns

  // Returns the catalogue's own entity, so a state set on it is what the windows read when they
  // open.
  LocationEntity* Mission(const char* id) { return _catalogue.GetLocationData(id); }
  // Null both when no child has the name and when the child carries no panel, so callers assert on
  // it before relying on it.
  UIMissionPanel* Panel(UIWindow* window, const std::string& name) {
    engine::GameObject* object = testing::FindChild(window->gameObject(), name);
    return object ? object->GetComponent<UIMissionPanel>() : nullptr;
  }
  // Keeps the order of the panel's buttons, so a comparison checks the order of the missions as
  // well as which ones are there.
  std::vector<std::string> Listed(UIMissionPanel* panel) {
    std::vector<std::string> ids;
    for (const auto& button : panel->MissionButtons()) ids.push_back(button->GetMissionLocationEntity()->ID());
    return ids;
  }
};

TEST_F(MissionSelectionTest, TheMenusGameModesLeadToTheMissionsAndToTheSandbox) {
  UIMainMenuWindow* menu = Open<UIMainMenuWindow>();
  ASSERT_NE(menu, nullptr);
  Click(menu, "GameModesButton");
  Step(3);
  // The expected names are in alphabetical order, not opening order: the menu was opened first but
  // comes second.
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UIGameModeSelectionWindow", "UIMainMenuWindow"}));
  auto* modes = Window<UIGameModeSelectionWindow>();
  ASSERT_NE(modes, nullptr);
  Click(modes, "MissionsButton");
  Step(3);
  EXPECT_EQ(OpenWindows(),
            (std::vector<std::string>{"UIGameModeSelectionWindow", "UIMainMenuWindow", "UIMissionSelectionWindow"}));
  Click(Window<UIMissionSelectionWindow>(), "CloseButton");
  // The game-mode window stayed open beneath the mission selection, so the pointer taken earlier
  // can still be clicked.
  Click(modes, "SandboxButton");
  Step(3);
  EXPECT_EQ(OpenWindows(),
            (std::vector<std::string>{"UIGameModeSelectionWindow", "UIMainMenuWindow", "UISandboxSelectionWindow"}));
}

TEST_F(MissionSelectionTest, OpeningShowsTheFirstCategoryWithItsFirstMissionPreviewed) {
  UIMissionSelectionWindow* selection = Open<UIMissionSelectionWindow>();
  ASSERT_NE(selection, nullptr);
  Step(3);
  UIMissionPanel* onFoot = Panel(selection, "OnFootPanel");
  UIMissionPanel* guns = Panel(selection, "GunsPanel");
  ASSERT_NE(onFoot, nullptr);
  ASSERT_NE(guns, nullptr);
  EXPECT_TRUE(onFoot->IsShowed());
  EXPECT_FALSE(guns->IsShowed());
  EXPECT_FALSE(guns->Initialized());  // a tab builds its buttons when first shown
  // An assertion that stops the test, because the lines below take front() of the button list,
  // which must not be empty.
  ASSERT_EQ(Listed(onFoot), std::vector<std::string>{kWalk});
  // Nothing has been clicked yet: the opening itself selects the first mission, which is what
  // fills the preview.
  EXPECT_EQ(onFoot->CurentSelectedButton(), onFoot->MissionButtons().front().Get());
  EXPECT_TRUE(onFoot->MissionButtons().front()->IsHighlighted());
  EXPECT_EQ(selection->CurentActivePanelButton()->gameObject().name(), "OnFootTab");
  EXPECT_EQ(TextOf(selection, "LocationName"), "OBSTACLE COURSE");
  EXPECT_EQ(TextOf(selection, "LevelName"), "OBSTACLE COURSE");
  EXPECT_TRUE(Shown(selection, "PlayButton"));
}

TEST_F(MissionSelectionTest, TabsShowTheirOwnMissionsAndClickingTheActiveTabSelectsTheFirstAgain) {
  UIMissionSelectionWindow* selection = Open<UIMissionSelectionWindow>();
  ASSERT_NE(selection, nullptr);
  UIMissionPanel* onFoot = Panel(selection, "OnFootPanel");
  UIMissionPanel* guns = Panel(selection, "GunsPanel");
  Click(selection, "GunsTab");
  Step(3);
  EXPECT_FALSE(onFoot->IsShowed());
  EXPECT_TRUE(guns->IsShowed());
  ASSERT_EQ(Listed(guns), std::vector<std::string>{kShoot});
  EXPECT_EQ(TextOf(selection, "LocationName"), "SHOOTING RANGE");
  // Leaving a tab switches off its buttons' own active flag, not just the panel around them;
  // coming back switches it on again.
  EXPECT_FALSE(onFoot->MissionButtons().front()->gameObject().activeSelf());

  UIMissionButton* shoot = guns->MissionButtons().front().Get();
  // The search starts at the guns panel and uses the button's actual object name, so the click
  // does not depend on how buttons are named when they are built.
  Click(guns->gameObject(), shoot->gameObject().name());  // the selected one: it stays selected
  EXPECT_EQ(guns->CurentSelectedButton(), shoot);
  EXPECT_TRUE(shoot->IsHighlighted());
  // Clicking the tab already shown must neither hide its panel nor clear the selection.
  Click(selection, "GunsTab");
  EXPECT_TRUE(guns->IsShowed());
  EXPECT_EQ(guns->CurentSelectedButton(), shoot);
  EXPECT_TRUE(shoot->IsHighlighted());

  // This panel got its buttons at the opening, so its preview is expected back without further
  // steps from the test, while the button selected under the guns tab loses its highlight.
  Click(selection, "OnFootTab");
  EXPECT_EQ(TextOf(selection, "LocationName"), "OBSTACLE COURSE");
  EXPECT_TRUE(onFoot->MissionButtons().front()->gameObject().activeSelf());
  EXPECT_FALSE(shoot->IsHighlighted());
}

TEST_F(MissionSelectionTest, EachStateShowsItsMarksAndPlayOnlyForAPlayableMission) {
  // One row holds a state and what the window should show for it. The Locked row, for example,
  // reads: listed, closed lock, not completed, no Play, locked button instead. Hidden is still
  // listed but gets neither button, and InDevelopment is not listed, so its remaining flags go
  // unread.
  struct Case {
    LocationState state;
    bool listed, lockedMark, completedMark, play, lockedButton;
  };
  for (const Case c : {Case{LocationState::Unlocked, true, false, false, true, false},
                       Case{LocationState::Completed, true, false, true, true, false},
                       Case{LocationState::Locked, true, true, false, false, true},
                       Case{LocationState::Hidden, true, false, false, false, false},
                       Case{LocationState::InDevelopment, false, false, false, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Set before the window opens, because the state decides whether the panel makes a button for
    // the mission at all.
    Mission(kWalk)->SetState(c.state);
    UIMissionSelectionWindow* selection = Open<UIMissionSelectionWindow>();
    ASSERT_NE(selection, nullptr);
    Step(3);
    UIMissionPanel* onFoot = Panel(selection, "OnFootPanel");
    // The on-foot tab has this one mission in the catalogue, so the count is 1 when it is listed
    // and 0 when it is not.
    ASSERT_EQ(onFoot->MissionButtons().size(), c.listed ? 1u : 0u);
    if (c.listed) {
      EXPECT_EQ(onFoot->CurentSelectedButton(), onFoot->MissionButtons().front().Get());
      EXPECT_EQ(Shown(selection, "LockClosed"), c.lockedMark);
      // The two locks are opposites, as are Completed and Reward. A hidden mission therefore shows
      // the open lock and the reward, although it cannot be played.
      EXPECT_EQ(Shown(selection, "LockOpened"), !c.lockedMark);
      EXPECT_EQ(Shown(selection, "Completed"), c.completedMark);
      EXPECT_EQ(Shown(selection, "Reward"), !c.completedMark);
      EXPECT_EQ(Shown(selection, "PlayButton"), c.play);
      EXPECT_EQ(Shown(selection, "LockedButton"), c.lockedButton);
    } else {
      // With no mission to select, the panel must hold no button and the preview must offer no
      // Play.
      EXPECT_EQ(onFoot->CurentSelectedButton(), nullptr);
      EXPECT_FALSE(Shown(selection, "PlayButton"));
    }
    // Closed and stepped at the end of each pass, so the next state is met by a new opening and
    // not by a window still showing the previous one.
    _ui.CloseWindow<UIMissionSelectionWindow>();
    Step(2);
  }
}

TEST_F(MissionSelectionTest, AMissionCompletedMeanwhileShowsItsMarkAtTheNextOpening) {
  UIMissionSelectionWindow* selection = Open<UIMissionSelectionWindow>();
  ASSERT_NE(selection, nullptr);
  // Checked first to show that the mission starts out uncompleted, so the later marks come from
  // the change of state.
  EXPECT_TRUE(Shown(selection, "Reward"));
  _ui.CloseWindow<UIMissionSelectionWindow>();
  Step(2);
  Mission(kWalk)->SetState(LocationState::Completed);
  // The pointer is taken again because the window it referred to has been closed.
  selection = Open<UIMissionSelectionWindow>();
  ASSERT_NE(selection, nullptr);
  EXPECT_TRUE(Shown(selection, "Completed"));
  EXPECT_FALSE(Shown(selection, "Reward"));
  EXPECT_TRUE(Shown(selection, "PlayButton"));
}

TEST_F(MissionSelectionTest, PlayClosesEveryWindowShowsTheLoadingWindowAndLoadsTheMission) {
  // The menu is opened as well, so the later check covers a window other than the one holding
  // Play.
  Open<UIMainMenuWindow>();
  UIMissionSelectionWindow* selection = Open<UIMissionSelectionWindow>();
  ASSERT_NE(selection, nullptr);
  Click(selection, "GunsTab");
  Click(selection, "PlayButton");
  Step(5);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UILoadingWindow"});
  // The load fails back for want of a scene loader, and that failure is what adds the entry;
  // front() needs the list to be non-empty.
  ASSERT_FALSE(_loads.empty());
  EXPECT_EQ(_loads.front(), (std::pair<std::string, std::string>{kShoot, ""}));
}

TEST_F(MissionSelectionTest, ATabLeftWhileItsButtonsAreBuiltLeavesThePreviewToTheTabShown) {
  // The test makes no step of its own between the two tab choices below, and calls the handler
  // directly instead of clicking. A step there could let the guns finish building while their tab
  // is still shown, and the overlap would not arise.
  engine::Task<void> opening = _ui.OpenWindow<UIMissionSelectionWindow>();
  ASSERT_TRUE(Await(opening));
  auto* selection = Window<UIMissionSelectionWindow>();
  ASSERT_NE(selection, nullptr);
  auto tab = [&](const char* name) {
    // The result of the search is used unchecked, so the name has to be that of a tab in the
    // window.
    return testing::FindChild(selection->gameObject(), name)->GetComponent<UIHighlightedButton>();
  };
  // Both tabs begin building before either has its buttons; the guns' finish last, hidden.
  selection->ShopEntitiesCategoryButtonClicked(tab("GunsTab"));
  selection->ShopEntitiesCategoryButtonClicked(tab("OnFootTab"));
  Step(10);
  UIMissionPanel* guns = Panel(selection, "GunsPanel");
  ASSERT_TRUE(guns->Initialized());
  ASSERT_EQ(guns->MissionButtons().size(), 1u);
  // The guns finished building after their tab was left, and must not have put their own mission
  // in the preview.
  EXPECT_EQ(TextOf(selection, "LocationName"), "OBSTACLE COURSE");
  // activeInHierarchy also takes the parents into account, so this asks whether the button can be
  // seen and not just whether its own flag is set.
  EXPECT_FALSE(guns->MissionButtons().front()->gameObject().activeInHierarchy());
  Click(selection, "GunsTab");
  EXPECT_EQ(TextOf(selection, "LocationName"), "SHOOTING RANGE");
  EXPECT_TRUE(guns->MissionButtons().front()->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace bonebox::metawindows
