// The stand-in SDK's banner on screen, and ad revenue forwarded to the attribution service, which
// starts only with the player's consent.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/ApplicationService.h"
#include "game/telemetry/ads/AdvertisingService.h"
#include "game/telemetry/ads/AttributionStarter.h"
#include "game/telemetry/ads/DataCollectionConsent.h"
#include "game/telemetry/ads/PlaceholderBanner.h"
#include "game/telemetry/ads/StandInAdsSdk.h"
#include "game/telemetry/ads/StandInAttributionSdk.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

// The same identifier goes into the service's keys and into the banner lookups, so BannerWidget
// and IsBannerShown ask about the very unit the service was set up with.
constexpr const char* kBannerUnit = "00000000000000b3";
// A key of 22 letters that IsValidDevKey accepts. The malformed keys further down are tried
// against the same check.
constexpr const char* kDevKey = "AbCdEfGhIjKlMnOpQrStUv";

// The SDK key is 86 letters long and each format has a unit identifier of its own, so a report can
// be tied to the format it came from.
AdsKeys Keys() {
  AdsKeys keys;
  keys.SDK_KEY = std::string(86, 'k');
  keys.ANDROID_REWARD_ID = "00000000000000b1";
  keys.ANDROID_INTER_ID = "00000000000000b2";
  keys.ANDROID_BANNER_ID = kBannerUnit;
  return keys;
}

// Puts the advertising service, the ads SDK and the attribution SDK on one object and joins them
// by hand. The tests drive them through time with Seconds and raise SDK events directly when they
// need a particular report.
class AdsBannerAndAttributionTest : public ::testing::Test {
 protected:
  AdsBannerAndAttributionTest() {
    engine::GameObject* root = _engine.CreateGameObject("Context");
    _application = root->AddComponent<ApplicationService>();
    _sdk = root->AddComponent<StandInAdsSdk>();
    // With no ad window, a test ends a showing ad itself through FinishShowing.
    _sdk->SetShowsWindow(false);
    _attribution = root->AddComponent<StandInAttributionSdk>();
    _starter = root->AddComponent<AttributionStarter>();
    // The starter gets its SDK, key and preferences before any frame is stepped. Consent is left
    // unset here, so a test that needs attribution writes it into the preferences first.
    _starter->SetSdk(_attribution);
    _starter->SetDevKey(kDevKey);
    _starter->SetPreferences(&_preferences);
    _ads = root->AddComponent<AdvertisingService>();
    _ads->SetSdk(_sdk);
    _ads->SetSettings(Keys());
    _ads->SetAttribution(_attribution);
    _ads->Construct(&_analytics, _application);
  }
  void Seconds(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a float product just below a
    // whole number does not lose one: 0.5 s gives 5.5, cut to 5 frames of 0.1 s.
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5f); i < n; ++i) _engine.Step(0.1f);
  }
  // Placement and network placement differ on purpose: a mix-up of the two would show in the
  // forwarded details. Revenue is the parameter because the tests also send a negative one.
  static MediationAdInfo Info(double revenue) {
    MediationAdInfo info;
    info.AdUnitIdentifier = "00000000000000b2";
    info.NetworkName = "SomeNetwork";
    info.Placement = "menu";
    info.NetworkPlacement = "net_menu";
    info.Revenue = revenue;
    return info;
  }

  // Declaration order matters. The folder must exist before the preferences take their path from
  // it, and the engine, declared after the preferences and the analytics, is destroyed before
  // them, so its components never outlive what they were handed.
  testing::TempContent _folder;
  engine::Preferences _preferences{_folder.root() / "preferences.json"};
  DummyAnalyticsService _analytics;
  engine::Engine _engine;
  ApplicationService* _application = nullptr;
  StandInAdsSdk* _sdk = nullptr;
  StandInAttributionSdk* _attribution = nullptr;
  AttributionStarter* _starter = nullptr;
  AdvertisingService* _ads = nullptr;
};

// Follows the banner through its stages: absent at 0.5 s, created but inactive at 1.5 s, active at
// 2.5 s. The later calls take effect at once, with no frame stepped between a call and its check.
TEST_F(AdsBannerAndAttributionTest, TheBannerIsATransparentStripAtTheTopShownAndHiddenAsAsked) {
  Seconds(0.5f);
  EXPECT_EQ(_sdk->BannerWidget(kBannerUnit), nullptr);  // nothing before the SDK is ready
  Seconds(1.0f);
  PlaceholderBanner* banner = _sdk->BannerWidget(kBannerUnit);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->transform().parent(), &engine::Canvas::WindowsRoot(_engine).transform());
  EXPECT_EQ(banner->position(), BannerPosition::TopCenter);
  auto* strip = banner->gameObject().GetComponent<engine::RectTransform>();
  // Equal y anchors of 1 with x running from 0 to 1 pin the strip to the top edge across the full
  // width.
  EXPECT_EQ(strip->anchorMin(), engine::Vector2(0.0f, 1.0f));
  EXPECT_EQ(strip->anchorMax(), engine::Vector2(1.0f, 1.0f));
  EXPECT_EQ(banner->backgroundColor(), engine::Color(0, 0, 0, 0));
  EXPECT_FALSE(banner->gameObject().activeSelf());

  Seconds(1.0f);  // shown 1 s after the SDK is ready
  EXPECT_TRUE(banner->gameObject().activeSelf());
  _ads->HideBannerAds();
  EXPECT_FALSE(banner->gameObject().activeSelf());
  _ads->ShowBannerAds();
  EXPECT_TRUE(banner->gameObject().activeSelf());
  _ads->DisableAds(true);
  EXPECT_FALSE(_sdk->IsBannerShown(kBannerUnit));
}

// Three seconds is beyond the 2.5 s at which the unblocked banner is seen active. The widget must
// still exist, so the test shows that blocking stops the showing and not the creation.
TEST_F(AdsBannerAndAttributionTest, WithAdsBlockedTheBannerNeverShows) {
  _ads->SetAdsBlocked(true);
  Seconds(3.0f);
  ASSERT_NE(_sdk->BannerWidget(kBannerUnit), nullptr);
  EXPECT_FALSE(_sdk->IsBannerShown(kBannerUnit));
}

// Raises the three formats' revenue events by hand, so forwarding is checked without showing an
// ad. Consent is written before the first frame, and two seconds let both the SDK and attribution
// start.
TEST_F(AdsBannerAndAttributionTest, EveryFormatsRevenueIsForwardedWithItsDetails) {
  _preferences.SetInt(kDataCollectionConsentKey, 1);
  Seconds(2.0f);
  ASSERT_TRUE(_attribution->IsAdRevenueStarted());
  // The three events share one signature, so one loop can raise them all. Index 1 is the
  // interstitial's, used again below for the negative amount.
  engine::Event<const std::string&, const MediationAdInfo&>* reports[] = {
      &_sdk->BannerRevenuePaid, &_sdk->InterstitialEvents.RevenuePaid, &_sdk->RewardedEvents.RevenuePaid};
  for (auto* report : reports) report->Raise("00000000000000b2", Info(0.25));
  reports[1]->Raise("00000000000000b2", Info(-1));  // not a revenue: never forwarded

  // Four reports were raised and three are logged: the one of -1 is left out.
  ASSERT_EQ(_attribution->loggedRevenues().size(), 3u);
  const AdRevenue& revenue = _attribution->loggedRevenues().front();
  EXPECT_EQ(revenue.monetizationNetwork, "SomeNetwork");
  EXPECT_EQ(revenue.mediationNetwork, StandInAdsSdk::kMediationName);
  EXPECT_DOUBLE_EQ(revenue.revenue, 0.25);
  EXPECT_EQ(revenue.currency, "USD");
  // The whole map is compared, so an extra detail fails as well as a missing one. The country code
  // is not part of Info.
  const std::map<std::string, std::string> expected = {{"countryCode", "ZZ"},
                                                       {"adUnitIdentifier", "00000000000000b2"},
                                                       {"placement", "menu"},
                                                       {"networkPlacement", "net_menu"}};
  EXPECT_EQ(revenue.additionalParameters, expected);
}

// Here the SDK itself reports the revenue when an ad is shown and finished, which covers the path
// from the request to the attribution log. Exactly one entry may appear.
TEST_F(AdsBannerAndAttributionTest, AShownAdsRevenueReachesTheAttributionService) {
  _preferences.SetInt(kDataCollectionConsentKey, 1);
  Seconds(2.0f);
  bool rewarded = false;
  _ads->ShowRewardAds([&] { rewarded = true; }, [] {});
  _sdk->FinishShowing(true);
  Seconds(1.0f);
  EXPECT_TRUE(rewarded);
  ASSERT_EQ(_attribution->loggedRevenues().size(), 1u);
  EXPECT_EQ(_attribution->loggedRevenues()[0].monetizationNetwork, StandInAdsSdk::kNetworkName);
}

TEST_F(AdsBannerAndAttributionTest, AttributionWaitsForConsentAndStartsWhenItIsGiven) {
  engine::log::LogCapture log;
  Seconds(0.2f);
  EXPECT_FALSE(_starter->started());
  _sdk->InterstitialEvents.RevenuePaid.Raise("00000000000000b2", Info(0.25));
  EXPECT_TRUE(_attribution->loggedRevenues().empty()) << "nothing is attributed before consent";

  _preferences.SetInt(kDataCollectionConsentKey, 1);
  // The preference is set before the notice is raised, and no frame runs before the checks, so the
  // start happens inside Raise.
  DataCollectionConsentGiven().Raise();
  EXPECT_TRUE(_starter->started());
  EXPECT_EQ(_attribution->devKey(), kDevKey);
  EXPECT_TRUE(_attribution->IsAdRevenueStarted());
  DataCollectionConsentGiven().Raise();  // a second notice starts nothing twice
  EXPECT_TRUE(_starter->started());
  // started() would be true after a double start too; the single log line is what proves that the
  // second notice did nothing.
  EXPECT_EQ(log.Count("[ATTRIBUTION] Attribution service started"), 1u);
}

TEST_F(AdsBannerAndAttributionTest, AMalformedDeveloperKeyStartsNothing) {
  _preferences.SetInt(kDataCollectionConsentKey, 1);
  // In turn: empty, too short, the right length of 22 with an underscore in it, and 23 letters,
  // one too many.
  for (const char* key : {"", "short", "AbCdEfGhIjKlMnOpQrStU_", "AbCdEfGhIjKlMnOpQrStUvW"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(AttributionSettings::IsValidDevKey(key));
  }
  EXPECT_TRUE(AttributionSettings::IsValidDevKey(kDevKey));
  // Consent is already given, so the replaced key is the one thing that keeps attribution from
  // starting. It is set before the first frame.
  _starter->SetDevKey("short");
  Seconds(0.2f);
  EXPECT_FALSE(_starter->started());
  EXPECT_FALSE(_attribution->IsAdRevenueStarted());
}

}  // namespace
}  // namespace bonebox
