/*
 * Decides when the game may show ads and passes the showing on to the interstitial, rewarded and
 * banner units. Start subscribes to the SDK and the application, then initialises the SDK; the
 * units are created only when the SDK reports back, so requests before that find none. Two
 * one-second countdowns, run as sequences, gate interstitials: the cooldown between them and the
 * time for which ads are disabled. Time spent paused is taken off the cooldown, and a regained
 * connection asks for new ads. OnDestroy releases the subscriptions, whose handlers capture this.
 */
#include "game/telemetry/ads/AdvertisingService.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/ApplicationService.h"
#include "game/telemetry/ads/AdEventDelay.h"
#include "game/telemetry/ads/AdsSdkEvents.h"
#include "game/telemetry/ads/Banner.h"
#include "game/telemetry/ads/Interstitial.h"
#include "game/telemetry/ads/Rewarded.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {

// Nanoseconds on the clock that keeps counting while the device sleeps.
int64_t BootClockNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  // The seconds are widened before multiplying, since a 32-bit time_t would overflow past 2 s; 3 s
  // and 500 ns give 3,000,000,500.
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills our own struct, where localtime would hand out a shared static one.
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

void AdvertisingService::Construct(IAnalyticsService* analyticsService, ApplicationService* applicationService) {
  engine::log::Info("[ADVERTISEMENT] AdvertisingService created!");
  _analyticsService = analyticsService;
  _applicationService = applicationService;
}

// Own settings win over the asset. With neither, an empty set is returned, static because the
// caller gets a reference that must outlive this call.
const AdsKeys& AdvertisingService::Settings() const {
  if (_hasOwnSettings) return _ownSettings;
  if (const AdsSettings* settings = _settings.get()) return *settings;
  static const AdsKeys kNone;
  return kNone;
}

int64_t AdvertisingService::Now() const { return _clock ? _clock() : BootClockNanoseconds(); }

// The SDK handlers are attached before InitializeSdk, so a report raised during that call is not
// lost. Without an SDK, the application subscriptions and the first cooldown still start.
void AdvertisingService::Start() {
  _adsDisabled = false;
  AdsMediationSdk* sdk = _sdk.Get();
  if (!sdk) {
    engine::log::Error("[ADVERTISEMENT] No ads SDK is set on the advertising service: no ads this run");
  } else {
    // Remembered apart from _sdk, so Unsubscribe reaches the SDK that holds these handlers even if
    // _sdk has been set to another since.
    _subscribedSdk = sdk;
    _sdkInitialized = sdk->SdkInitialized.Subscribe(
        [this](const AdsSdkConfiguration& configuration) { ReactOnSdkInitialized(configuration); });
    auto revenue = [this](const std::string& unit, const MediationAdInfo& info) { ReactOnRevenuePaid(unit, info); };
    _bannerRevenue = sdk->BannerRevenuePaid.Subscribe(revenue);
    _interRevenue = sdk->InterstitialEvents.RevenuePaid.Subscribe(revenue);
    _rewardedRevenue = sdk->RewardedEvents.RevenuePaid.Subscribe(revenue);
  }
  if (ApplicationService* application = _applicationService.Get()) {
    _paused = application->ApplicationPausedChanged.Subscribe([this](bool paused) { ReactOnApplicationPaused(paused); });
    _connection = application->InternetConnectionChanged.Subscribe(
        [this](bool connected) { ReactOnInternetConnectionChanged(connected); });
  }
  if (sdk) {
    if (!_settings && !_hasOwnSettings)
      engine::log::Warning("[ADVERTISEMENT] No ads settings are set: the SDK key and unit identifiers are empty");
    Settings().Validate();
    if (!_attribution)
      engine::log::Warning("[ADVERTISEMENT] No attribution service is set: ad revenue goes to the log only");
    sdk->SetSdkKey(Settings().SDK_KEY);
    sdk->InitializeSdk();
  }
  StartInterstitialCooldown(FIRST_INTER_CD);
}

void AdvertisingService::ReactOnSdkInitialized(const AdsSdkConfiguration&) {
  AdsMediationSdk* sdk = _sdk.Get();
  if (!sdk) return;
  // Released first, so a second report cannot construct the units again or schedule another
  // banner.
  sdk->SdkInitialized.Unsubscribe(_sdkInitialized);
  _sdkInitialized = {};
  const AdsKeys& settings = Settings();
  if (!_rewarded) _rewarded = gameObject().AddComponent<Rewarded>();
  if (!_interstitial) _interstitial = gameObject().AddComponent<Interstitial>();
  if (!_banner) _banner = gameObject().AddComponent<Banner>();
  _rewarded->Construct(settings.ANDROID_REWARD_ID, _analyticsService, sdk);
  _interstitial->Construct(settings.ANDROID_INTER_ID, _analyticsService, sdk);
  _banner->Construct(settings.ANDROID_BANNER_ID, sdk);
  _isInitialized = true;
  StartSequence(ShowBannerAfterDelay());
  engine::log::Info("[ADVERTISEMENT] AdvertisingService initialized!");
  // Raised last, so listeners find the units constructed and the service marked as initialised.
  AdsSdkInitialized().Raise();
}

engine::Sequence AdvertisingService::ShowBannerAfterDelay() {
  co_await engine::WaitForSeconds(kBannerDelaySeconds);
  // Asked after the wait, since ads may have been disabled during it; EnableAdsAfterTime shows the
  // banner itself when that period ends.
  if (!_adsDisabled) ShowBannerAds();
}

// ---- countdowns ----

void AdvertisingService::StartInterstitialCooldown(int seconds) {
  // Stopping the old sequence first keeps a single countdown running; two would both take seconds
  // off the same counter.
  StopInterstitialCooldown();
  WaitingInterstitial = StartSequence(ShowInterstitialAfterTime(seconds));
}

// Drops the sequence and its handle but leaves _interstitialTimer at the value it had reached.
void AdvertisingService::StopInterstitialCooldown() {
  if (WaitingInterstitial) StopSequence(WaitingInterstitial);
  WaitingInterstitial = {};
}

// Counts in real seconds, so a time scale of 0 does not hold it up. Starting at 3, it raises 3, 2,
// 1 and 0. lastInterTimer_ keeps the full length for RestartInterstitialCooldown.
engine::Sequence AdvertisingService::ShowInterstitialAfterTime(int time) {
  InterstitialTimerCounterChanged.Raise(time);
  lastInterTimer_ = time;
  _interstitialTimer = time;
  while (_interstitialTimer > 0) {
    co_await engine::WaitForSecondsRealtime(1.0f);
    // DropInterCooldown or a resume may have lowered the counter during the wait; the floor keeps
    // a 0 from turning into -1.
    _interstitialTimer = std::max(_interstitialTimer - 1, 0);
    InterstitialTimerCounterChanged.Raise(_interstitialTimer);
  }
  // ShowInterstitialAds refuses while this handle is set, so clearing it opens the way for the
  // next ad.
  WaitingInterstitial = {};
}

// Ends a temporary DisableAds. DisableAds stopped the interstitial countdown wherever it stood, so
// the counter is zeroed here; a remainder would keep ReadyToShowInter false with no sequence left
// to count it down.
engine::Sequence AdvertisingService::EnableAdsAfterTime(int time) {
  EnableAdsTimerCounterChanged.Raise(time);
  _interstitialTimer = 0;
  _adsDisabledTimer = time;
  while (_adsDisabledTimer > 0) {
    co_await engine::WaitForSecondsRealtime(1.0f);
    _adsDisabledTimer = std::max(_adsDisabledTimer - 1, 0);
    EnableAdsTimerCounterChanged.Raise(_adsDisabledTimer);
  }
  ShowBannerAds();
  EnablingAds = {};
  _interstitialTimer = 0;
  _adsDisabled = false;
}

// Starts over with the full length of the last cooldown, not with what is left: a 60 s cooldown
// with 10 s to go becomes 60 s again.
void AdvertisingService::RestartInterstitialCooldown() {
  if (_adsDisabled) return;
  StartInterstitialCooldown(lastInterTimer_);
}

// ---- requests ----

bool AdvertisingService::ReadyToShowInter() const {
  const Interstitial* unit = _interstitial.Get();
  return _interstitialTimer == 0 && _adsDisabledTimer == 0 && !_adsDisabled && unit && unit->Ready();
}

void AdvertisingService::ShowInterstitialAds(std::function<void()> afterInterstitialAction) {
  if (_adsBlocked || _adsDisabled || WaitingInterstitial) return;
  Interstitial* unit = _interstitial.Get();
  if (!unit) return;  // the SDK has not initialised yet
  const bool ready = unit->Ready();
  // An unready unit is still asked to show while the device is online. Offline the request is
  // dropped: the action does not run and no new cooldown starts.
  if (!ready && !(_applicationService && _applicationService->GetInternetConnection())) return;
  unit->Show(std::move(afterInterstitialAction));
  StartInterstitialCooldown(REGULAR_INTER_CD);
}

void AdvertisingService::ShowRewardAds(std::function<void()> afterRewardAction, std::function<void()> afterFailedAction) {
  if (_adsBlocked) {
    // Every caller waits for one of its actions: with ads blocked it is the failure, after the
    // same short delay as a missing ad.
    StartSequence(AfterAdEventDelay(std::move(afterFailedAction)));
    return;
  }
  // Pushes the next interstitial back by a full cooldown, so it does not follow the rewarded ad at
  // once.
  RestartInterstitialCooldown();
  Rewarded* unit = _rewarded.Get();
  if (!unit) {
    // Not initialised yet: no ad can be ready, so the failure runs after the short delay.
    StartSequence(AfterAdEventDelay(std::move(afterFailedAction)));
    return;
  }
  unit->Show(std::move(afterRewardAction), std::move(afterFailedAction));
}

void AdvertisingService::ShowBannerAds() {
  if (_adsBlocked) return;
  if (Banner* unit = _banner.Get()) unit->ShowBanner();
}

void AdvertisingService::HideBannerAds() {
  if (_adsBlocked) return;
  if (Banner* unit = _banner.Get()) unit->HideBunner();
}

// Does nothing while ads are blocked or already off. Without forever, a countdown of
// DISABLE_ADS_CD seconds turns them on again; with it, no such countdown starts.
void AdvertisingService::DisableAds(bool forever) {
  if (_adsBlocked || _adsDisabled) return;
  _adsDisabled = true;
  HideBannerAds();
  StopInterstitialCooldown();
  if (EnablingAds) StopSequence(EnablingAds);
  EnablingAds = {};
  if (!forever) EnablingAds = StartSequence(EnableAdsAfterTime(DISABLE_ADS_CD));
}

// Changes the counter and tells the listeners at once; a running countdown ends by itself at its
// next one-second wake-up.
void AdvertisingService::DropInterCooldown() {
  _interstitialTimer = 0;
  InterstitialTimerCounterChanged.Raise(0);
}

// Leaves the rest to EnableAdsAfterTime, which sees the zero at its next wake-up, shows the banner
// and clears _adsDisabled.
void AdvertisingService::DropDisableAdsCooldown() {
  _adsDisabledTimer = 0;
  _interstitialTimer = 0;
  EnableAdsTimerCounterChanged.Raise(0);
  InterstitialTimerCounterChanged.Raise(0);
}

// ---- platform reports ----

void AdvertisingService::ReactOnApplicationPaused(bool paused) {
  if (paused) {
    _storedTime = Now();
    _hasStoredTime = true;
    engine::log::Info("[ADVERTISEMENT] Catch paused event. Curent time: " + LocalTimeText());
    return;
  }
  // Saturating: a regain with no recorded loss is "forever" away.
  const int64_t now = Now();
  int64_t elapsedSeconds = std::numeric_limits<int64_t>::max();
  // A reading below the stored one also counts as forever away, so the result is never negative.
  // Part seconds are dropped: 15,500,000,000 ns give 15 s.
  if (_hasStoredTime && now >= _storedTime) elapsedSeconds = (now - _storedTime) / 1'000'000'000;
  if (_interstitialTimer > 0) {
    // With 40 s of cooldown left, 15 s away leave 25 and 90 s away leave 0. The inner min limits
    // the subtraction to what is left, so even the largest elapsed value gives 0, and the result
    // fits the cast to int.
    const int64_t left = std::clamp<int64_t>(static_cast<int64_t>(_interstitialTimer) -
                                                 std::min<int64_t>(elapsedSeconds, _interstitialTimer),
                                             0, _interstitialTimer);
    _interstitialTimer = static_cast<int>(left);
    InterstitialTimerCounterChanged.Raise(_interstitialTimer);
  }
  engine::log::Info("[ADVERTISEMENT] Catch unpaused event. Catched delta: " +
                    (_hasStoredTime ? fmt::format("{} s", elapsedSeconds) : std::string("since the earliest time")));
}

void AdvertisingService::ReactOnInternetConnectionChanged(bool connected) {
  if (!connected) return;
  // The units exist only after the SDK has initialised, so a connection gained before that loads
  // nothing here.
  if (Interstitial* unit = _interstitial.Get()) unit->LoadInterstitial();
  if (Rewarded* unit = _rewarded.Get()) unit->LoadRewardedAd();
}

void AdvertisingService::ReactOnRevenuePaid(const std::string& unit, const MediationAdInfo& info) {
  // A report with a revenue of exactly -1 is neither passed to attribution nor logged.
  if (info.Revenue == -1) return;
  AdsMediationSdk* sdk = _sdk.Get();
  const std::string countryCode = sdk ? sdk->Configuration().CountryCode : std::string();
  if (AttributionSdk* attribution = _attribution.Get()) {
    AdRevenue adRevenue;
    adRevenue.monetizationNetwork = info.NetworkName;
    adRevenue.mediationNetwork = sdk ? sdk->MediationName() : std::string();
    adRevenue.revenue = info.Revenue;
    adRevenue.currency = "USD";
    adRevenue.additionalParameters = {{"countryCode", countryCode},
                                      {"adUnitIdentifier", info.AdUnitIdentifier},
                                      {"placement", info.Placement},
                                      {"networkPlacement", info.NetworkPlacement}};
    attribution->LogAdRevenue(adRevenue);
  }
  engine::log::Info(fmt::format("[ADVERTISEMENT] Ad revenue: unit {}, network {}, revenue {}, country {}", unit,
                                info.NetworkName, info.Revenue, countryCode));
}

void AdvertisingService::Unsubscribe() {
  if (AdsMediationSdk* sdk = _subscribedSdk.Get()) {
    sdk->SdkInitialized.Unsubscribe(_sdkInitialized);
    sdk->BannerRevenuePaid.Unsubscribe(_bannerRevenue);
    sdk->InterstitialEvents.RevenuePaid.Unsubscribe(_interRevenue);
    sdk->RewardedEvents.RevenuePaid.Unsubscribe(_rewardedRevenue);
  }
  if (ApplicationService* application = _applicationService.Get()) {
    application->ApplicationPausedChanged.Unsubscribe(_paused);
    application->InternetConnectionChanged.Unsubscribe(_connection);
  }
  // Cleared so that a further call skips the SDK's events.
  _subscribedSdk = nullptr;
}

void AdvertisingService::OnDestroy() { Unsubscribe(); }

ENGINE_REGISTER_COMPONENT(AdvertisingService, "bonebox.AdvertisingService")

}  // namespace bonebox
