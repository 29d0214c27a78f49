// The wardrobe (skins applied and unlocked by ads) and the tasks window, over the shipped
// templates and catalogue.
#include <gtest/gtest.h>

#include "game/core/catalogue/CharacterSkin.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/ui/items/UITaskButton.h"
#include "game/core/ui/items/UIWardrobeCharacterSkinButton.h"
#include "game/meta/shop/UIItemPurshasedWindow.h"
#include "game/meta/tasks/UITasksWindow.h"
#include "game/meta/wardrobe/UIWardrobeSkinsGrid.h"
#include "game/meta/wardrobe/UIWardrobeWindow.h"
#include "tests/game/meta/MetaWindowsFixture.h"

namespace bonebox::metawindows {
namespace {

// The helpers reach tiles by the resource name of their skin, so the tests don't depend on the
// order of the grid, only on these names being in the catalogue.
class WardrobeWindowTest : public MetaWindowsFixture {
 protected:
  // Gives nullptr when no tile carries the name. Select checks for that, while the tests that use
  // the result directly rely on the skin being in the shipped catalogue.
  UIWardrobeCharacterSkinButton* Button(UIWardrobeSkinsGrid* grid, const std::string& name) {
    for (const auto& button : grid->Buttons())
      if (button->SkinEntity()->ResourceName() == name) return button.Get();
    return nullptr;
  }
  // A failed ASSERT leaves this helper but not the test that called it, so a missing tile is
  // reported here by name and the test then goes on with the old choice.
  void Select(UIWardrobeSkinsGrid* grid, const std::string& name) {
    UIWardrobeCharacterSkinButton* button = Button(grid, name);
    ASSERT_NE(button, nullptr) << name;
    button->Press();
    Step(2);
  }
};

// Before, the grid opened on the catalogue's first tile (DUMMY, still in development) whatever the
// character wore, and a tile in development could be selected with no action to offer.
TEST_F(WardrobeWindowTest, ItOpensOnTheWornSkinWithItsDotAndOffersApplyOnlyForUnlockedSkins) {
  // Each case saves a worn skin and names the tile the grid must open on. Player and GoldenBoy can
  // be selected themselves; Zombie is in development and 9999 is a number cast to the enum, and
  // both must fall back to the first tile that can be selected.
  struct Case {
    SkinID worn;
    const char* selected;  // empty: the first tile that can be selected
  };
  for (const Case& c : {Case{SkinID::Player, "Player"}, Case{SkinID::GoldenBoy, "GoldenBoy"},
                        Case{SkinID::Zombie, ""}, Case{static_cast<SkinID>(9999), ""}}) {
    SCOPED_TRACE(static_cast<int>(c.worn));
    // Written before the window opens, because the choice made on opening is what this loop
    // checks.
    _persistance.selectedSkin = c.worn;
    UIWardrobeWindow* wardrobe = Open<UIWardrobeWindow>();
    UIWardrobeSkinsGrid* grid = wardrobe->Grid();
    ASSERT_FALSE(grid->Buttons().empty());
    UIWardrobeCharacterSkinButton* selected = grid->CurentSelectedButton();
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(selected->SkinEntity()->Status(), EntityStatus::InDevelopment);
    EXPECT_TRUE(selected->IsHighlighted());
    // Looks at the first character of the text, so "" takes the other branch.
    if (*c.selected) {
      EXPECT_EQ(selected, Button(grid, c.selected));
    } else {
      // Walks the tiles up to the selected one and requires each of them to be in development,
      // which proves the selected tile is the first that could be chosen. When it is the very
      // first tile, the loop ends without checking anything.
      for (const auto& button : grid->Buttons()) {
        if (button.Get() == selected) break;
        EXPECT_EQ(button->SkinEntity()->Status(), EntityStatus::InDevelopment) << "an earlier tile could be selected";
      }
    }
    // The dot follows the saved skin and not the selected tile. With Zombie worn, Zombie keeps the
    // dot although another tile is selected.
    for (const auto& button : grid->Buttons())
      EXPECT_EQ(Shown(button->gameObject(), "Applied"), button->SkinEntity()->SkinID == c.worn)
          << button->SkinEntity()->ResourceName();
    // Closed within the pass, so that the next case tests a fresh opening with its own worn skin.
    _ui.CloseWindow<UIWardrobeWindow>();
    Step(1);
  }
  // The loop ends with 9999 saved, so a known skin is put back before the action buttons are
  // checked.
  _persistance.selectedSkin = SkinID::Player;

  UIWardrobeWindow* wardrobe = Open<UIWardrobeWindow>();
  UIWardrobeSkinsGrid* grid = wardrobe->Grid();
  EXPECT_TRUE(Shown(wardrobe, "ApplyButton"));
  EXPECT_FALSE(Shown(wardrobe, "UnlockButton"));
  Select(grid, "GoldenBoy");
  EXPECT_FALSE(Shown(wardrobe, "ApplyButton"));
  EXPECT_TRUE(Shown(wardrobe, "UnlockButton"));
  // None of the three ads that pay for the skin has been watched yet.
  EXPECT_EQ(TextOf(wardrobe, "Count"), "0/3");
}

// A skin in development carries its mark and can never be the selected one: pressing it keeps
// the choice before it, with that skin's action.
TEST_F(WardrobeWindowTest, ASkinInDevelopmentIsShownButNeverSelected) {
  UIWardrobeWindow* wardrobe = Open<UIWardrobeWindow>();
  UIWardrobeSkinsGrid* grid = wardrobe->Grid();
  // The rest of the test depends on the shipped catalogue still holding Zombie in development;
  // should that change, it stops here instead of failing in less obvious places.
  ASSERT_EQ(Button(grid, "Zombie")->SkinEntity()->Status(), EntityStatus::InDevelopment);
  // Its button says why: the development mark, where a locked skin has its lock.
  EXPECT_TRUE(Shown(Button(grid, "Zombie")->gameObject(), "InDevelopment"));
  EXPECT_FALSE(Shown(Button(grid, "Zombie")->gameObject(), "Lock"));
  EXPECT_FALSE(Shown(Button(grid, "GoldenBoy")->gameObject(), "InDevelopment"));
  EXPECT_TRUE(Shown(Button(grid, "GoldenBoy")->gameObject(), "Lock"));
  EXPECT_FALSE(Shown(Button(grid, "Player")->gameObject(), "InDevelopment"));
  struct Case {
    const char* before;
    bool applyShown;
  };
  // One choice of each kind comes before the press on Zombie: Player is unlocked and offers Apply,
  // GoldenBoy is locked and offers Unlock. A press that cleared the choice, or left the wrong
  // action showing, would fail in one of them.
  for (const Case& c : {Case{"Player", true}, Case{"GoldenBoy", false}}) {
    SCOPED_TRACE(c.before);
    Select(grid, c.before);
    Select(grid, "Zombie");
    EXPECT_EQ(grid->CurentSelectedButton(), Button(grid, c.before));
    EXPECT_FALSE(Button(grid, "Zombie")->IsHighlighted());
    EXPECT_EQ(Shown(wardrobe, "ApplyButton"), c.applyShown);
    // Comparing two booleans for difference means exactly one of the two buttons is shown.
    EXPECT_NE(Shown(wardrobe, "UnlockButton"), c.applyShown);
  }
}

// Goes through a whole purchase: one failed ad that must pay nothing, then three watched ones. The
// first two move the count to 1/3 and 2/3, and the third unlocks the skin, puts it on, reports the
// purchase and opens the window that announces it.
TEST_F(WardrobeWindowTest, EachWatchedAdPaysOneStepAndThePricedStepUnlocksAppliesAndAnnouncesTheSkin) {
  UIWardrobeWindow* wardrobe = Open<UIWardrobeWindow>();
  UIWardrobeSkinsGrid* grid = wardrobe->Grid();
  Select(grid, "GoldenBoy");
  Click(wardrobe, "UnlockButton");
  // The failed request is number 0, so the watched ones in the loop are numbered from 1 to 3. A
  // new click is needed for each, as one request pays at most one step.
  _ads.Fail(0);
  Step(3);
  EXPECT_EQ(TextOf(wardrobe, "Count"), "0/3");
  for (int ad = 1; ad <= 3; ++ad) {
    Click(wardrobe, "UnlockButton");
    _ads.Watch(ad);
    Step(3);
    // After the third ad the skin is unlocked and its Unlock button hidden, so the count is read
    // for the first two ads alone.
    if (ad < 3) {
      EXPECT_EQ(TextOf(wardrobe, "Count"), std::to_string(ad) + "/3");
    }
  }
  // One save for each paid step, so progress isn't held back until the unlock; the failed ad adds
  // none.
  EXPECT_EQ(_persistance.salableSaves, 3);
  EXPECT_EQ(Button(grid, "GoldenBoy")->SkinEntity()->Status(), EntityStatus::Unlocked);
  EXPECT_EQ(_persistance.selectedSkin, SkinID::GoldenBoy);
  EXPECT_TRUE(Shown(Button(grid, "GoldenBoy")->gameObject(), "Applied"));
  EXPECT_FALSE(Shown(Button(grid, "Player")->gameObject(), "Applied"));
  EXPECT_TRUE(Shown(wardrobe, "ApplyButton"));
  EXPECT_FALSE(Shown(wardrobe, "UnlockButton"));
  ASSERT_EQ(_analytics.purchases.size(), 1u);
  // The purchase is reported once, at the unlock, with 3 beside the skin's name, and not once per
  // ad.
  EXPECT_EQ(_analytics.purchases[0], (std::pair<std::string, int>{"GoldenBoy", 3}));
  ASSERT_NE(Window<UIItemPurshasedWindow>(), nullptr);
  // The announcement shows the name in capitals, unlike the resource name GoldenBoy.
  EXPECT_EQ(TextOf(Window<UIItemPurshasedWindow>(), "ItemName"), "GOLDENBOY");
}

// The request is made from the window, but its outcome arrives when that window is already closed.
// The single save shows the step was still counted, so the code that handles the outcome must not
// depend on the window being open.
TEST_F(WardrobeWindowTest, AnAdWatchedAfterTheWardrobeClosedStillCountsForTheSkinItWasAskedFor) {
  UIWardrobeWindow* wardrobe = Open<UIWardrobeWindow>();
  Select(wardrobe->Grid(), "Soldier");
  Click(wardrobe, "UnlockButton");
  _ui.CloseWindow<UIWardrobeWindow>();
  Step(3);
  _ads.Watch();
  EXPECT_EQ(_persistance.salableSaves, 1);
}

class TasksWindowTest : public MetaWindowsFixture {};

// Follows the second task from completion to reward with the window open throughout, after
// checking that the first one is selected and previewed on opening.
TEST_F(TasksWindowTest, ItListsEveryTaskPreviewsTheFirstAndTakingARewardMarksItAtOnce) {
  UITasksWindow* tasks = Open<UITasksWindow>();
  ASSERT_EQ(tasks->TaskButtons().size(), _catalogue.GetAllGameplayTasks().size());
  UITaskButton* first = tasks->TaskButtons().front().Get();
  EXPECT_EQ(tasks->SelectedTaskButton(), first);
  EXPECT_TRUE(first->IsHighlighted());
  const GameplayTask* task = first->GetGameplayTask();
  EXPECT_EQ(TextOf(tasks, "Description"), task->TaskDescription);
  EXPECT_FALSE(Shown(tasks, "TakeRewardButton"));

  // One completes while the window is open: its button shows it at once.
  UITaskButton* second = tasks->TaskButtons()[1].Get();
  const TaskID secondID = second->GetGameplayTask()->TaskID;
  // There is no step between this call and the checks below, so the button has to change during
  // the call itself and not on a later frame.
  _tasks.CompleteTaskProgressByID(secondID);
  EXPECT_TRUE(Shown(second->gameObject(), "Completed"));
  EXPECT_FALSE(Shown(second->gameObject(), "InProgress"));

  // Completing the task doesn't select it; the reward button belongs to the selected task, so this
  // one is pressed first.
  second->Press();
  Step(2);
  EXPECT_TRUE(Shown(tasks, "TakeRewardButton"));
  Click(tasks, "TakeRewardButton");
  EXPECT_TRUE(Shown(second->gameObject(), "Rewarded"));
  // Once the reward is taken, the same button that shows the count of an unfinished task comes
  // back with COMPLETED as its label.
  EXPECT_TRUE(Shown(tasks, "NotCompletedButton"));
  EXPECT_EQ(TextOf(*testing::FindChild(tasks->gameObject(), "NotCompletedButton"), "Label"), "COMPLETED");
  ASSERT_EQ(_analytics.taskRewards.size(), 1u);
  EXPECT_EQ(_analytics.taskRewards[0], (std::pair<TaskID, int>{secondID, 0}));
}

TEST_F(TasksWindowTest, ATaskInProgressShowsItsCountAgainstItsGoal) {
  // The window opens on the first task, so the values of the catalogue's first one are set before
  // the opening. A value of 0 and a goal of 10 must then read 0/10.
  GameplayTask* task = _catalogue.GetAllGameplayTasks().front();
  task->CurrentValue = 0;
  task->MaxValue = 10;
  UITasksWindow* tasks = Open<UITasksWindow>();
  EXPECT_EQ(TextOf(*testing::FindChild(tasks->gameObject(), "NotCompletedButton"), "Label"), "0/10");
}

}  // namespace
}  // namespace bonebox::metawindows
