// The windows that hand out rewards and the appearance window, over their shipped templates: the
// task reward's roulette bands, its usual and rewarded-ad choices (each granted once), the
// reward-taken window's one take, and the appearance window's body category.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/Reward.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/meta/missions/UIRewardTakedWindow.h"
#include "game/meta/shop/UICoinsPurshasedWindow.h"
#include "game/meta/tasks/UITasksRewardWindow.h"
#include "game/meta/wardrobe/UIPlayerAppearanceWindow.h"
#include "tests/game/meta/MetaWindowsFixture.h"

namespace bonebox::metawindows {
namespace {

// The cases sit on both sides of each edge, and an edge belongs to the band above it: 0.124 pays
// 160 but 0.125 pays 120, and 0.379 pays 120 but 0.38 pays 80. Both ends, 0 and 1, are valid
// places.
TEST(RouletteBands, TheNeedlesPlaceNamesItsPrize) {
  struct Case {
    float needle;
    int coins;
  };
  for (const Case c : {Case{0.0f, 160}, Case{0.124f, 160}, Case{0.125f, 120}, Case{0.379f, 120}, Case{0.38f, 80},
                       Case{1.0f, 80}}) {
    // Adds the needle's place to a failure message, since all the cases share one EXPECT line.
    SCOPED_TRACE(c.needle);
    EXPECT_EQ(UITasksRewardWindow::RouletteReward(c.needle), c.coins);
  }
}

// Completes the catalogue's first task before each test, which leaves it waiting for its reward.
// The windows are opened on that same task, so its state can be read directly after a choice. The
// catalogue must hold at least one task.
class TasksRewardWindowTest : public MetaWindowsFixture {
 protected:
  TasksRewardWindowTest() {
    _task = _catalogue.GetAllGameplayTasks().front();
    _tasks.CompleteTaskProgressByID(_task->TaskID);
  }
  // Passes the completed task as the window's parameter. EXPECT is used because the fatal ASSERT
  // macros only work in functions that return void.
  UITasksRewardWindow* OpenReward() {
    UITasksRewardWindow* window = Open<UITasksRewardWindow>(_task);
    EXPECT_NE(window, nullptr);
    return window;
  }
  // The coins notice that took the reward window's place.
  void ExpectCoinsNotice(const std::string& count, bool big) {
    auto* notice = Window<UICoinsPurshasedWindow>();
    // A fatal assertion leaves only this helper, so the calling test runs on after it; here it
    // keeps the lines below from reading a null notice.
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TextOf(notice, "Count"), count);
    EXPECT_EQ(Shown(notice, "BigCoins"), big);
    // Exactly one of the two pictures may be visible, so both are checked against the same flag.
    EXPECT_EQ(Shown(notice, "LowCoins"), !big);
    EXPECT_EQ(Window<UITasksRewardWindow>(), nullptr);
  }

  GameplayTask* _task = nullptr;
};

TEST_F(TasksRewardWindowTest, TheNeedleSweepsToAndFroAndThePrizeLabelFollowsIt) {
  UITasksRewardWindow* window = OpenReward();
  EXPECT_EQ(window->RewardedTask(), _task);
  std::vector<float> seen;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    seen.push_back(window->NeedlePosition());
    // Read after each single step, so the label must be brought up to date in the same frame as
    // the needle and may not lag one behind.
    EXPECT_EQ(TextOf(window, "Value"), std::to_string(UITasksRewardWindow::RouletteReward(window->NeedlePosition())));
  }
  EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 0.9f);
  // The first 60 frames are left out so that low places at the start of the sweep can't satisfy
  // the check; the needle has to come down again after frame 60.
  EXPECT_LT(*std::min_element(seen.begin() + 60, seen.end()), 0.1f);  // and back again
}

TEST_F(TasksRewardWindowTest, TheUsualChoiceGrantsFortyCoinsOnceAndMarksTheTaskRewarded) {
  UITasksRewardWindow* window = OpenReward();
  // Both presses come before any Step, while the window is still there. Granting twice would leave
  // a balance of 80 and two entries in taskRewards.
  window->TakeUsualRewardClicked();
  window->TakeUsualRewardClicked();  // a second press before the window goes grants nothing more
  Step(3);
  EXPECT_EQ(_economy.balance, 40);
  EXPECT_EQ(_task->GameplayTaskState, GameplayTaskState::Rewarded);
  EXPECT_EQ(_analytics.taskRewards, (std::vector<std::pair<TaskID, int>>{{_task->TaskID, 40}}));
  EXPECT_TRUE(_analytics.coins.empty());  // only an ad's coins are reported as received
  ExpectCoinsNotice("40 COINS", false);
}

TEST_F(TasksRewardWindowTest, TheAdChoicePaysTheBandTheNeedleWasInAtThePress) {
  UITasksRewardWindow* window = OpenReward();
  // Puts the needle in the first band before the press, the one below 0.125 that pays 160.
  window->MoveNeedle(0.1f);
  window->TakeMultipliedRewardClicked();
  Step(7);  // the needle sweeps on while the ad plays
  // By now the needle has left the 160 band, so a prize worked out when the ad ends would be 120
  // or 80. A balance of 160 therefore proves that the prize was fixed at the press.
  ASSERT_GT(window->NeedlePosition(), 0.125f);
  ASSERT_EQ(_ads.rewarded.size(), 1u);
  // The number picks the ad request by its order, so 0 is the first one made. Nothing is paid
  // until this call reports the ad as watched.
  _ads.Watch(0);
  Step(3);
  EXPECT_EQ(_economy.balance, 160);
  EXPECT_EQ(_task->GameplayTaskState, GameplayTaskState::Rewarded);
  EXPECT_EQ(_analytics.coins, (std::vector<std::pair<int, CoinsReceivedType>>{{160, CoinsReceivedType::Task}}));
  EXPECT_EQ(_analytics.taskRewards, (std::vector<std::pair<TaskID, int>>{{_task->TaskID, 160}}));
  ExpectCoinsNotice("160 COINS", true);
}

TEST_F(TasksRewardWindowTest, AFailedAdGrantsNothingShowsTheNoticeAndTheUsualRewardStaysOnOffer) {
  UITasksRewardWindow* window = OpenReward();
  window->TakeMultipliedRewardClicked();
  _ads.Fail(0);
  Step(3);
  EXPECT_NE(Window<UIFailedToLoadAdsWindow>(), nullptr);
  EXPECT_EQ(_economy.balance, 0);
  // The task has to stay Completed after the failure, as that is the state from which the usual
  // reward can still be granted below.
  EXPECT_EQ(_task->GameplayTaskState, GameplayTaskState::Completed);
  const float before = window->NeedlePosition();
  Step(2);
  EXPECT_NE(window->NeedlePosition(), before);  // the roulette runs on
  window->TakeUsualRewardClicked();
  Step(3);
  EXPECT_EQ(_economy.balance, 40);
}

TEST_F(TasksRewardWindowTest, ATaskThatIsNotWaitingForItsRewardGetsNone) {
  // Rewards the task before the window opens, so the window gets a task that is no longer
  // Completed.
  _tasks.RewardTask(_task->TaskID);
  UITasksRewardWindow* window = OpenReward();
  window->TakeUsualRewardClicked();
  window->TakeMultipliedRewardClicked();
  // The window may refuse before or after asking for an ad. If it did ask, the ad is watched to
  // its end, so that the late path is also shown to grant nothing.
  if (!_ads.rewarded.empty()) _ads.Watch(0);
  Step(3);
  EXPECT_EQ(_economy.balance, 0);
  EXPECT_TRUE(_analytics.taskRewards.empty());
  EXPECT_TRUE(_log.Contains("[TASKS] The reward window has no completed task to reward: nothing is granted"));
  // A refused choice also leaves the window open, unlike a granted one, which gives way to the
  // coins notice.
  EXPECT_NE(Window<UITasksRewardWindow>(), nullptr);
}

class RewardTakedWindowTest : public MetaWindowsFixture {};

TEST_F(RewardTakedWindowTest, ItShowsTheLastRewardAndTakesOnceWithAnAdThatGrantsNothing) {
  const std::vector<Reward*> rewards = _catalogue.GetAllRewardsData();
  // With two rewards the test can tell the last from the first; with one, showing either would
  // pass.
  ASSERT_GE(rewards.size(), 2u);
  UIRewardTakedWindow* window = Open<UIRewardTakedWindow>(rewards[0], rewards[1]);
  ASSERT_NE(window, nullptr);
  // The expected name and picture are read from the second reward's own entity, so the test holds
  // whatever the catalogue contains.
  const ResourceEntity* thing = rewards[1]->GetResourceEntity();
  EXPECT_EQ(TextOf(window, "RewardName"), items::UpperCase(thing->ResourceName()));
  EXPECT_EQ(bonebox::testing::FindChild(window->gameObject(), "Picture")->GetComponent<engine::Image>()->sprite(),
            thing->UIIcon());
  EXPECT_FALSE(Shown(window, "CloseRewardButton"));

  Click(window, "TakeButton");
  EXPECT_EQ(_ads.rewarded.size(), 1u);
  // The buttons change places during the click, before the ad has ended, so closing does not
  // depend on how the ad turns out.
  EXPECT_FALSE(Shown(window, "TakeButton"));
  EXPECT_TRUE(Shown(window, "CloseRewardButton"));
  _ads.Watch(0);  // the ad's end does nothing more
  EXPECT_EQ(_economy.balance, 0);
  // Let go after its one press: a second press of its toolkit button asks for no second ad.
  bonebox::testing::FindChild(window->gameObject(), "TakeButton")->GetComponent<engine::Button>()->onClick.Invoke();
  Step(3);
  // The direct press above went to a button that was already hidden, and the steps have given a
  // late request time to show up. The count staying at one means the listener was gone.
  EXPECT_EQ(_ads.rewarded.size(), 1u);
  Click(window, "CloseRewardButton");
  EXPECT_EQ(Window<UIRewardTakedWindow>(), nullptr);
}

TEST_F(RewardTakedWindowTest, WithoutARewardItKeepsWhatItsTemplateShows) {
  // Opened with no parameters at all, so the window has no reward to read and must leave the
  // template's own text alone. It must also still close.
  UIRewardTakedWindow* window = Open<UIRewardTakedWindow>();
  EXPECT_EQ(TextOf(window, "RewardName"), "REWARD");
  Click(window, "CloseButton");
  EXPECT_EQ(Window<UIRewardTakedWindow>(), nullptr);
}

class AppearanceWindowTest : public MetaWindowsFixture {};

TEST_F(AppearanceWindowTest, ItOpensOnTheBodyCategoryWithItsSkinsPanel) {
  UIPlayerAppearanceWindow* window = Open<UIPlayerAppearanceWindow>();
  ASSERT_NE(window, nullptr);
  // No tab is pressed first, so the category and its panel have to be set by opening alone.
  EXPECT_EQ(TextOf(window, "Category"), "BODY");
  EXPECT_TRUE(Shown(window, "BodySkins"));
  Click(window, "CloseButton");
  EXPECT_EQ(Window<UIPlayerAppearanceWindow>(), nullptr);
}

}  // namespace
}  // namespace bonebox::metawindows
