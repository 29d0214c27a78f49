#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/services/ApplicationService.h"
#include "game/telemetry/ads/AdEventDelay.h"
#include "game/telemetry/ads/AdsSdkEvents.h"
#include "game/telemetry/ads/AdvertisingService.h"
#include "game/telemetry/ads/DummyAdvertisingService.h"
#include "game/telemetry/ads/Rewarded.h"
#include "game/telemetry/ads/StandInAdsSdk.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"

namespace bonebox {
namespace {

// Keeps the ad events the units report, as "name type placement result network".
class AdEventsRecorder : public DummyAnalyticsService {
 public:
  // The internet flag is left out of the line. The brackets keep a blank placement or network
  // visible, as in "triggered rewarded [ ] fail [ ]".
  void AdsTriggered(const std::string& t, const std::string& p, const std::string& r, bool, const std::string& n) override {
    events.push_back("triggered " + t + " [" + p + "] " + r + " [" + n + "]");
  }
  // A start keeps only type and result, so its line has no brackets.
  void AdsStarted(const std::string& t, const std::string&, const std::string& r, bool, const std::string&) override {
    events.push_back("started " + t + " " + r);
  }
  void AdsComplete(const std::string& t, const std::string& p, const std::string& r, bool, const std::string& n) override {
    events.push_back("ended " + t + " [" + p + "] " + r + " [" + n + "]");
  }
  // Impressions are counted apart, which leaves the event list free for checks on its last
  // entries.
  void SendAdImpressionEvent(const AdInfo&) override { ++impressions; }

  std::vector<std::string> events;
  int impressions = 0;
};

// The banner identifier is repeated as a literal in the tests that ask whether the banner is
// shown, so the two must change together.
AdsKeys StandInKeys() {
  AdsKeys keys;
  keys.SDK_KEY = std::string(86, 'k');
  keys.ANDROID_REWARD_ID = "00000000000000a1";
  keys.ANDROID_INTER_ID = "00000000000000a2";
  keys.ANDROID_BANNER_ID = "00000000000000a3";
  return keys;
}

class AdvertisingServiceTest : public ::testing::Test {
 protected:
  AdvertisingServiceTest() {
    engine::GameObject* root = _engine.CreateGameObject("Context");
    _application = root->AddComponent<ApplicationService>();
    _sdk = root->AddComponent<StandInAdsSdk>();
    _sdk->SetShowsWindow(false);
    // The SDK is ready after 1 s and a load takes 0.5 s more, so ads are available at about 1.5 s.
    // Ready waits 2 s; raising either delay means raising that wait too.
    _sdk->SetInitializeDelaySeconds(1.0f);
    _sdk->SetLoadLatencySeconds(0.5f);
    _ads = root->AddComponent<AdvertisingService>();
    _ads->SetSdk(_sdk);
    _ads->SetSettings(StandInKeys());
    // The service reads its clock from _now, in nanoseconds. Seconds moves only the engine, so a
    // test that simulates time away must add to _now itself.
    _ads->SetClock([this] { return _now; });
    _ads->Construct(&_analytics, _application);
    // Subscribed before the first frame, so the opening value of 300 is recorded too.
    _ads->InterstitialTimerCounterChanged.Subscribe([this](int left) { _interAnnounced.push_back(left); });
    // This event is reached through a free function and is not a member of the fixture, so the
    // token is kept for the destructor.
    _sdkReady = AdsSdkInitialized().Subscribe([this] { ++_sdkReadyRaised; });
  }
  // The handler captures this fixture. Left subscribed, it would be called on a destroyed object
  // when a later test's SDK initialises.
  ~AdvertisingServiceTest() override { AdsSdkInitialized().Unsubscribe(_sdkReady); }

  // Real and game time advance together here, in tenths of a second.
  void Seconds(float seconds) {
    // Rounds to the nearest whole number of 0.1 s frames: 1.5 s becomes 15 steps.
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5f); i < n; ++i) _engine.Step(0.1f);
  }
  // Start-up, the SDK initialised and both full-screen ads loaded.
  void Ready() { Seconds(2.0f); }

  // The announced values and the recorder are declared before the engine and so destroyed after
  // it, which keeps them valid for as long as the service may report to them.
  std::vector<int> _interAnnounced;
  AdEventsRecorder _analytics;
  engine::Engine _engine;
  ApplicationService* _application = nullptr;
  StandInAdsSdk* _sdk = nullptr;
  AdvertisingService* _ads = nullptr;
  int64_t _now = 0;
  int _sdkReadyRaised = 0;
  engine::SubscriptionToken _sdkReady;
};

// The cooldown begins on the first frame, while the units wait for the SDK. At 1.1 s the 1 s
// initialisation is over and the units exist; the banner follows only by 2.1 s.
TEST_F(AdvertisingServiceTest, StartsTheFirstCooldownAndBuildsTheUnitsOnceTheSdkIsReady) {
  _engine.Step(0.1f);
  EXPECT_EQ(_ads->InterstitialTimer(), 300);
  ASSERT_FALSE(_interAnnounced.empty());
  EXPECT_EQ(_interAnnounced.front(), 300);
  EXPECT_FALSE(_ads->IsInitialized());
  EXPECT_EQ(_ads->rewarded(), nullptr);
  Seconds(1.0f);
  EXPECT_TRUE(_ads->IsInitialized());
  EXPECT_NE(_ads->rewarded(), nullptr);
  EXPECT_NE(_ads->interstitial(), nullptr);
  EXPECT_EQ(_sdkReadyRaised, 1);
  EXPECT_FALSE(_sdk->IsBannerShown("00000000000000a3"));
  Seconds(1.0f);
  EXPECT_TRUE(_sdk->IsBannerShown("00000000000000a3"));  // 1 s after initialisation
}

// Walks through both cooldown lengths: 300 s after start-up, then 240 s after each shown ad.
TEST_F(AdvertisingServiceTest, InterstitialsWaitForTheirCooldownsAndRunTheirActionAfterTheAd) {
  Ready();
  int after = 0;
  _ads->ShowInterstitialAds([&] { ++after; });
  EXPECT_FALSE(_sdk->IsShowing());  // within the first 300 s
  Seconds(300.0f);
  EXPECT_EQ(_ads->InterstitialTimer(), 0);
  EXPECT_TRUE(_ads->ReadyToShowInter());
  _ads->ShowInterstitialAds([&] { ++after; });
  EXPECT_TRUE(_sdk->IsShowing());
  EXPECT_EQ(_ads->InterstitialTimer(), 240);
  _sdk->FinishShowing(true);
  Seconds(0.5f);
  // One and not two: the request refused during the first cooldown never ran its action, neither
  // at once nor later.
  EXPECT_EQ(after, 1);
  EXPECT_EQ(_analytics.impressions, 1);
  Seconds(100.0f);
  _ads->ShowInterstitialAds([&] { ++after; });
  EXPECT_FALSE(_sdk->IsShowing());  // the 240 s cooldown still runs
  // A rewarded request restarts the cooldown with the last length.
  _ads->ShowRewardAds(nullptr, nullptr);
  // About 140 s were left before this request. The value returns to 240, not to the 300 of
  // start-up, and null callbacks are accepted.
  EXPECT_EQ(_ads->InterstitialTimer(), 240);
}

// The SDK may report the reward before or after the ad is hidden, and both orders must give one
// reward and no failure. The service lives through both passes, so Ready runs only in the first.
TEST_F(AdvertisingServiceTest, ARewardedAdWatchedToTheEndGrantsOnceWhateverOrderTheReportsCome) {
  for (bool rewardAfterHidden : {false, true}) {
    _sdk->SetRewardAfterHidden(rewardAfterHidden);
    if (!_ads->IsInitialized()) Ready();
    int rewarded = 0, failed = 0;
    _ads->ShowRewardAds([&] { ++rewarded; }, [&] { ++failed; });
    ASSERT_TRUE(_sdk->IsShowing());
    _sdk->FinishShowing(true);
    // Long enough for the outcome to be settled and for the next ad, with its 0.5 s load, to be
    // there for the second pass.
    Seconds(1.5f);
    EXPECT_EQ(rewarded, 1) << rewardAfterHidden;
    EXPECT_EQ(failed, 0) << rewardAfterHidden;
    EXPECT_EQ(_analytics.events.back(), "ended rewarded [default] watched [StandInNetwork]");
  }
}

TEST_F(AdvertisingServiceTest, ASkippedRewardedAdRunsTheFailureAction) {
  Ready();
  int rewarded = 0, failed = 0;
  _ads->ShowRewardAds([&] { ++rewarded; }, [&] { ++failed; });
  _sdk->FinishShowing(false);
  Seconds(1.5f);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(failed, 1);
}

TEST_F(AdvertisingServiceTest, WithNoFillTheFailureRunsAfterTheShortDelay) {
  // Set before Ready, so that no load during start-up succeeds.
  _sdk->SetFillRate(0.0f);
  Ready();
  int rewarded = 0, failed = 0;
  _ads->ShowRewardAds([&] { ++rewarded; }, [&] { ++failed; });
  EXPECT_EQ(failed, 0);  // not inside the call
  Seconds(0.2f);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(rewarded, 0);
  ASSERT_GE(_analytics.events.size(), 2u);
  // With no ad there is no placement or network to name, so both are blank. The two entries are
  // adjacent: no "started" line comes between the failed request and its end.
  EXPECT_EQ(_analytics.events[_analytics.events.size() - 2], "triggered rewarded [ ] fail [ ]");
  EXPECT_EQ(_analytics.events.back(), "ended rewarded [ ] canceled [ ]");
  EXPECT_GT(_ads->rewarded()->retryAttempt(), 0);  // it keeps retrying
}

// The order of the outcomes is the proof. The second request fails during the 0.2 s wait while the
// first ad is still showing, and the first then gets its reward from FinishShowing.
TEST_F(AdvertisingServiceTest, ASecondRewardedRequestWhileOneIsPendingFailsAndLeavesTheFirstAlone) {
  Ready();
  std::vector<std::string> outcomes;
  _ads->ShowRewardAds([&] { outcomes.push_back("first reward"); }, [&] { outcomes.push_back("first failed"); });
  _ads->ShowRewardAds([&] { outcomes.push_back("second reward"); }, [&] { outcomes.push_back("second failed"); });
  Seconds(0.2f);
  _sdk->FinishShowing(true);
  Seconds(1.0f);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"second failed", "first reward"}));
}

TEST_F(AdvertisingServiceTest, ARewardedAdThatNeverReportsFailsOnceAfterTheTimeOutAndFreesTheUnit) {
  Ready();
  int rewarded = 0, failed = 0;
  _ads->ShowRewardAds([&] { ++rewarded; }, [&] { ++failed; });
  ASSERT_TRUE(_sdk->IsShowing());
  // Stops 1 s short of the time-out; the next 1.5 s end half a second past it. The margins keep
  // the test from depending on the exact frame.
  Seconds(Rewarded::kOutcomeTimeoutSeconds - 1.0f);
  EXPECT_EQ(failed, 0);
  Seconds(1.5f);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(_ads->rewarded()->IsPending());
  // The outcome that comes after all is ignored.
  _sdk->FinishShowing(true);
  Seconds(1.5f);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(failed, 1);
  // And the next request is served.
  Seconds(1.0f);
  _ads->ShowRewardAds([&] { ++rewarded; }, [&] { ++failed; });
  ASSERT_TRUE(_sdk->IsShowing());
  _sdk->FinishShowing(true);
  Seconds(1.5f);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(failed, 1);
}

TEST_F(AdvertisingServiceTest, BlockedAdsRunTheFailureActionRatherThanNeither) {
  _ads->SetAdsBlocked(true);
  Ready();
  int failed = 0;
  // A null success action is fine here: with ads blocked only the failure is run.
  _ads->ShowRewardAds(nullptr, [&] { ++failed; });
  Seconds(0.2f);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(_sdk->IsShowing());
}

TEST_F(AdvertisingServiceTest, TimeAwayShortensTheCooldownAndARegainWithoutALossDropsIt) {
  Ready();
  Seconds(48.0f);  // about 250 s left
  // Ready took 2 s and the wait 48 s, so about 250 of the 300 s are left. The exact value is read
  // rather than assumed, and the later checks are relative to it.
  const int before = _ads->InterstitialTimer();
  ASSERT_GT(before, 240);
  _application->ApplicationPausedChanged.Raise(true);
  _now += 100'000'000'000;  // 100 s
  _application->ApplicationPausedChanged.Raise(false);
  // No frame is stepped after the return, so the cut is made and announced inside the event: 250
  // would become 150.
  EXPECT_EQ(_ads->InterstitialTimer(), before - 100);
  EXPECT_EQ(_interAnnounced.back(), before - 100);
  _application->ApplicationPausedChanged.Raise(true);
  // 400 s is more than the roughly 150 s left, so the timer stops at 0 and does not go negative.
  _now += 400'000'000'000;
  _application->ApplicationPausedChanged.Raise(false);
  EXPECT_EQ(_ads->InterstitialTimer(), 0);
}

// About 298 s are still to run, yet a return with no earlier pause ends the cooldown at once,
// since there is no moment to measure the absence from.
TEST_F(AdvertisingServiceTest, RegainingFocusWithNoRecordedLossDropsARunningCooldown) {
  Ready();
  _application->ApplicationPausedChanged.Raise(false);
  EXPECT_EQ(_ads->InterstitialTimer(), 0);
}

// The period is 1200 s. After 10 s the repeated request leaves 1190, and stepping exactly those
// 1190 s brings it to its end.
TEST_F(AdvertisingServiceTest, TheTimedAdFreePeriodCountsDownThenBringsTheBannerBack) {
  Ready();
  std::vector<int> announced;
  _ads->EnableAdsTimerCounterChanged.Subscribe([&](int left) { announced.push_back(left); });
  _ads->DisableAds(false);
  EXPECT_TRUE(_ads->AdsDisabled());
  EXPECT_EQ(_ads->AdsDisabledTimer(), 1200);
  EXPECT_FALSE(_sdk->IsBannerShown("00000000000000a3"));
  Seconds(10.0f);
  _ads->DisableAds(false);  // already disabled: no restart
  EXPECT_EQ(_ads->AdsDisabledTimer(), 1190);
  Seconds(1190.0f);
  EXPECT_FALSE(_ads->AdsDisabled());
  EXPECT_TRUE(_sdk->IsBannerShown("00000000000000a3"));
  EXPECT_EQ(announced.front(), 1200);
  EXPECT_EQ(announced.back(), 0);
  // One announcement for each value from 1200 down to 0, both ends included. A restart or a
  // repeated value would change the count.
  EXPECT_EQ(announced.size(), 1201u);
  EXPECT_TRUE(_ads->ReadyToShowInter());  // no cooldown follows the period
}

// The delay is 2 to the power of the attempt, capped at 64 from attempt 6 on. Attempt 40 checks
// that the cap holds where the plain power would no longer fit a 32-bit integer.
TEST(AdRetryTest, FailedLoadsBackOffUpTo64Seconds) {
  const std::pair<int, float> cases[] = {{1, 2}, {2, 4}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
  for (const auto& [attempt, seconds] : cases) EXPECT_EQ(AdRetryDelaySeconds(attempt), seconds) << attempt;
}

// No engine is stepped, so the reward can only have come from inside ShowRewardAds. A caller must
// be ready for its action to run before the call returns.
TEST(DummyAdvertisingServiceTest, GrantsEveryRewardInsideTheCallAndShowsNothing) {
  DummyAdvertisingService ads;
  int rewarded = 0, failed = 0;
  ads.ShowRewardAds([&] { ++rewarded; }, [&] { ++failed; });
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_FALSE(ads.ReadyToShowInter());
  EXPECT_EQ(ads.InterstitialTimer(), 1);
  EXPECT_EQ(ads.AdsDisabledTimer(), 1);
}

// An SDK key has 86 characters; 85 letters and a dash have that length but are refused for the
// dash. A unit identifier is 16 hexadecimal digits, and capitals are refused.
TEST(AdsSettingsTest, KeysAndUnitIdentifiersHaveTheirForms) {
  EXPECT_TRUE(AdsKeys::IsValidSdkKey(std::string(86, 'a')));
  EXPECT_FALSE(AdsKeys::IsValidSdkKey(std::string(85, 'a')));
  EXPECT_FALSE(AdsKeys::IsValidSdkKey(std::string(85, 'a') + "-"));
  EXPECT_TRUE(AdsKeys::IsValidUnitId("0123456789abcdef"));
  EXPECT_FALSE(AdsKeys::IsValidUnitId("0123456789ABCDEF"));
  EXPECT_FALSE(AdsKeys::IsValidUnitId("0123"));
}

}  // namespace
}  // namespace bonebox
