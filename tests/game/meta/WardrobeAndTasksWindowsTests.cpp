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

class WardrobeWindowTest : public MetaWindowsFixture {
 protected:
  UIWardrobeCharacterSkinButton* Button(UIWardrobeSkinsGrid* grid, const std::string& name) {
    for (const auto& button : grid->Buttons())
      if (button->SkinEntity()->ResourceName() == name) return button.Get();
    return nullptr;
  }
  void Select(UIWardrobeSkinsGrid* grid, const std::string& name) {
    UIWardrobeCharacterSkinButton* button = Button(grid, name);
    ASSERT_NE(button, nullptr) << name;
    button->Press();
    Step(2);
  }
};

TEST_F(WardrobeWindowTest, ItOpensOnTheFirstSkinWithTheAppliedOneMarkedAndOffersApplyOnlyForUnlockedSkins) {
  UIWardrobeWindow* wardrobe = Open<UIWardrobeWindow>();
  UIWardrobeSkinsGrid* grid = wardrobe->Grid();
  ASSERT_FALSE(grid->Buttons().empty());
  EXPECT_EQ(grid->CurentSelectedButton(), grid->Buttons().front().Get());
  EXPECT_TRUE(grid->CurentSelectedButton()->IsHighlighted());
  for (const auto& button : grid->Buttons())
    EXPECT_EQ(Shown(button->gameObject(), "Applied"), button->SkinEntity()->SkinID == SkinID::Player)
        << button->SkinEntity()->ResourceName();

  Select(grid, "Player");
  EXPECT_TRUE(Shown(wardrobe, "ApplyButton"));
  EXPECT_FALSE(Shown(wardrobe, "UnlockButton"));
  Select(grid, "GoldenBoy");
  EXPECT_FALSE(Shown(wardrobe, "ApplyButton"));
  EXPECT_TRUE(Shown(wardrobe, "UnlockButton"));
  EXPECT_EQ(TextOf(wardrobe, "Count"), "0/3");
}

// Before, a skin in development kept the previous skin's buttons: chosen after an unlocked skin
// it offered WEAR IT and could be put on, and chosen first it showed whatever the template held;
// nor did its button carry any mark.
TEST_F(WardrobeWindowTest, ASkinInDevelopmentOffersNoActionWhateverWasChosenBefore) {
  UIWardrobeWindow* wardrobe = Open<UIWardrobeWindow>();
  UIWardrobeSkinsGrid* grid = wardrobe->Grid();
  ASSERT_EQ(Button(grid, "Zombie")->SkinEntity()->Status(), EntityStatus::InDevelopment);
  // Its button says why: the development mark, where a locked skin has its lock.
  EXPECT_TRUE(Shown(Button(grid, "Zombie")->gameObject(), "InDevelopment"));
  EXPECT_FALSE(Shown(Button(grid, "Zombie")->gameObject(), "Lock"));
  EXPECT_FALSE(Shown(Button(grid, "GoldenBoy")->gameObject(), "InDevelopment"));
  EXPECT_TRUE(Shown(Button(grid, "GoldenBoy")->gameObject(), "Lock"));
  EXPECT_FALSE(Shown(Button(grid, "Player")->gameObject(), "InDevelopment"));
  for (const char* before : {"Player", "GoldenBoy"}) {
    Select(grid, before);
    Select(grid, "Zombie");
    EXPECT_FALSE(Shown(wardrobe, "ApplyButton")) << "after " << before;
    EXPECT_FALSE(Shown(wardrobe, "UnlockButton")) << "after " << before;
  }
}

TEST_F(WardrobeWindowTest, EachWatchedAdPaysOneStepAndThePricedStepUnlocksAppliesAndAnnouncesTheSkin) {
  UIWardrobeWindow* wardrobe = Open<UIWardrobeWindow>();
  UIWardrobeSkinsGrid* grid = wardrobe->Grid();
  Select(grid, "GoldenBoy");
  Click(wardrobe, "UnlockButton");
  _ads.Fail(0);
  Step(3);
  EXPECT_EQ(TextOf(wardrobe, "Count"), "0/3");
  for (int ad = 1; ad <= 3; ++ad) {
    Click(wardrobe, "UnlockButton");
    _ads.Watch(ad);
    Step(3);
    if (ad < 3) {
      EXPECT_EQ(TextOf(wardrobe, "Count"), std::to_string(ad) + "/3");
    }
  }
  EXPECT_EQ(_persistance.salableSaves, 3);
  EXPECT_EQ(Button(grid, "GoldenBoy")->SkinEntity()->Status(), EntityStatus::Unlocked);
  EXPECT_EQ(_persistance.selectedSkin, SkinID::GoldenBoy);
  EXPECT_TRUE(Shown(Button(grid, "GoldenBoy")->gameObject(), "Applied"));
  EXPECT_FALSE(Shown(Button(grid, "Player")->gameObject(), "Applied"));
  EXPECT_TRUE(Shown(wardrobe, "ApplyButton"));
  EXPECT_FALSE(Shown(wardrobe, "UnlockButton"));
  ASSERT_EQ(_analytics.purchases.size(), 1u);
  EXPECT_EQ(_analytics.purchases[0], (std::pair<std::string, int>{"GoldenBoy", 3}));
  ASSERT_NE(Window<UIItemPurshasedWindow>(), nullptr);
  EXPECT_EQ(TextOf(Window<UIItemPurshasedWindow>(), "ItemName"), "GOLDENBOY");
}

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
  _tasks.CompleteTaskProgressByID(secondID);
  EXPECT_TRUE(Shown(second->gameObject(), "Completed"));
  EXPECT_FALSE(Shown(second->gameObject(), "InProgress"));

  second->Press();
  Step(2);
  EXPECT_TRUE(Shown(tasks, "TakeRewardButton"));
  Click(tasks, "TakeRewardButton");
  EXPECT_TRUE(Shown(second->gameObject(), "Rewarded"));
  EXPECT_TRUE(Shown(tasks, "NotCompletedButton"));
  EXPECT_EQ(TextOf(*testing::FindChild(tasks->gameObject(), "NotCompletedButton"), "Label"), "COMPLETED");
  ASSERT_EQ(_analytics.taskRewards.size(), 1u);
  EXPECT_EQ(_analytics.taskRewards[0], (std::pair<TaskID, int>{secondID, 0}));
}

TEST_F(TasksWindowTest, ATaskInProgressShowsItsCountAgainstItsGoal) {
  GameplayTask* task = _catalogue.GetAllGameplayTasks().front();
  task->CurrentValue = 0;
  task->MaxValue = 10;
  UITasksWindow* tasks = Open<UITasksWindow>();
  EXPECT_EQ(TextOf(*testing::FindChild(tasks->gameObject(), "NotCompletedButton"), "Label"), "0/10");
}

}  // namespace
}  // namespace bonebox::metawindows
