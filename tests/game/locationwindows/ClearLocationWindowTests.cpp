// The clear-location window: a rewarded ad, then the clear, whether the ad was watched or not;
// only a watched ad is reported as a reward.
#include <gtest/gtest.h>

#include "game/sandbox/ui/UISandboxClearLocationWindow.h"
#include "tests/game/locationwindows/WindowsFixture.h"

namespace bonebox::locationwindows {
namespace {

constexpr const char* kCrateID = "f691dca3f69988ce1c0cc2d0cdbe0b72";

// Starts each test with the player's character at the origin, a crate four units away and the
// window open. The crate is held by a handle, which reads as null once the crate is destroyed,
// where a raw pointer would dangle.
class ClearLocationWindowTest : public WindowsFixture {
 protected:
  void SetUp() override {
    _character = SpawnPlayerCharacter({0.0f, 0.0f, 0.0f});
    engine::Task<InteractableObject*> crate = _entities.CreateProp(kCrateID, {4.0f, 1.0f, 0.0f}, engine::Quaternion(1, 0, 0, 0), nullptr);
    ASSERT_TRUE(Await(crate) && crate.IsCompletedSuccessfully()) << crate.ErrorMessage();
    _crate = crate.Result();
    _window = Open<UISandboxClearLocationWindow>();
    ASSERT_NE(_window, nullptr);
  }
  // Checks the three traces a clear would leave: a missing crate, an advanced task and a reported
  // reward.
  void ExpectNothingCleared() {
    EXPECT_TRUE(_crate.Get());
    EXPECT_TRUE(_tasks.increased.empty());
    EXPECT_TRUE(_analytics.rewards.empty());
  }

  InteractableObject* _character = nullptr;
  engine::Handle<InteractableObject> _crate;
  UISandboxClearLocationWindow* _window = nullptr;
};

// The parameter: whether the ad was watched.
class ClearAfterTheAd : public ClearLocationWindowTest, public ::testing::WithParamInterface<bool> {};

// Both outcomes must clear the location, close the window and advance the task once; the parameter
// changes only which callback is run and whether "CleanMap" is reported.
TEST_P(ClearAfterTheAd, ClearsTheLocationClosesAdvancesTheTaskAndReportsOnlyAWatchedAd) {
  Click(_window, "ClearButton");
  ASSERT_EQ(_ads.rewarded.size(), 1u);
  ExpectNothingCleared();  // not before the ad ends

  const FakeAds::Request& ad = _ads.rewarded.front();
  (GetParam() ? ad.afterReward : ad.afterFailure)();
  // The callback only starts the clear, and the crate and the window are looked at after a step
  // has let them go.
  Step();
  EXPECT_FALSE(_crate.Get());
  // The player's own character has to survive the clear.
  EXPECT_EQ(LiveEntities(), std::vector<InteractableObject*>{_character});
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{});
  EXPECT_EQ(_tasks.increased, std::vector<TaskID>{TaskID::Cleanliness});
  EXPECT_EQ(_analytics.rewards, GetParam() ? std::vector<std::string>{"CleanMap"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WatchedOrFailed, ClearAfterTheAd, ::testing::Bool());

TEST_F(ClearLocationWindowTest, TheCloseButtonClosesWithoutClearing) {
  Click(_window, "CancelButton");
  Step();
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{});
  EXPECT_TRUE(_ads.rewarded.empty());
  ExpectNothingCleared();
}

// The fake still holds the callback after the window is closed and gone, so the test can run it
// late. Even a watched ad must then leave the crate, the task and the analytics alone.
TEST_F(ClearLocationWindowTest, AnAdEndingAfterTheWindowWentClearsNothing) {
  Click(_window, "ClearButton");
  _ui.CloseWindow<UISandboxClearLocationWindow>();
  Step();
  ASSERT_EQ(_ads.rewarded.size(), 1u);
  _ads.rewarded.front().afterReward();
  Step();
  ExpectNothingCleared();
}

}  // namespace
}  // namespace bonebox::locationwindows
